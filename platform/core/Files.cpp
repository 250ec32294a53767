#include "platform/core/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace Platform {
namespace {
std::string& DataPath() {
    static std::string path = [] {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/switchback";
        if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/switchback";
        return std::string("./switchback-data");
    }();
    return path;
}

std::string FindResources() {
    if (const char* env = std::getenv("SWITCHBACK_ASSETS"); env && *env) return env;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (const fs::path& candidate : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets",
                                          exe.parent_path().parent_path().parent_path() / "assets"})
            if (fs::is_directory(candidate / "config", ec)) return candidate.string();
    }
#ifdef SB_SOURCE_DIR
    return std::string(SB_SOURCE_DIR) + "/assets";
#else
    return "assets";
#endif
}

std::string& ResourcePath() {
    static std::string path = FindResources();
    return path;
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}
} // namespace

const std::string& Files::PersistentDataPath() { return DataPath(); }
void Files::SetPersistentDataPath(std::string path) { DataPath() = std::move(path); }
const std::string& Files::ResourcesPath() { return ResourcePath(); }
void Files::SetResourcesPath(std::string path) { ResourcePath() = std::move(path); }
std::string Files::Resource(std::string_view relative) { return Join(ResourcesPath(), relative); }

std::string Files::Join(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string out(folder);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

std::optional<std::string> Files::ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return buffer.str();
}

bool Files::WriteAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    auto fail = [error](const std::string& message) {
        if (error)
            *error = message;
        else
            Log::Warning(message);
        return false;
    };
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("Can't write " + temp + ": " + std::strerror(errno));
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temp.c_str());
        return fail("Can't write " + temp + ": " + std::strerror(savedErrno));
    }
    if (simulateCrashBeforeRename) {
        if (error) *error = "Stopped before replacing " + path;
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temp.c_str());
        return fail("Can't replace " + path + ": " + std::strerror(renameErrno));
    }
    // Make the rename itself durable.
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::Remove(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool Files::Rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

} // namespace Platform
