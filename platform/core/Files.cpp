/*
 * Locates the data and resource folders and reads, replaces, renames and removes files in terms of
 * plain path strings. The two folder paths are process-wide strings created on first use, which
 * the setters overwrite and the getters hand out by reference. A replacement runs in a fixed
 * order: check the target, write and flush a uniquely named sibling, rename it into place, flush
 * the folder, then raise the event. Failures come back as false, nullopt or an empty string
 * instead of being thrown by the filesystem calls that take an error_code.
 */
#include "platform/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace Platform {
namespace {
// Chosen on first use, by the product's name; empty until then.
std::string& DataPath() {
    static std::string path;
    return path;
}

// A variable that is set but empty counts as unset. With neither variable usable, the folder is
// relative to the working directory, so it depends on where the program was started.
std::string DefaultDataPath() {
    const std::string& product = Application::productName();
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/" + product;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/" + product;
    return "./" + product + "-data";
}

// The environment override is returned without checking that it exists. Otherwise a candidate
// counts only if it contains a `config` folder. For /opt/x/build/bin/game the tries are
// /opt/x/build/bin/assets, /opt/x/build/assets and /opt/x/assets, and the nearest one wins.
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

constexpr std::string_view kTempMark = ".tmp-";

// `path` with this process's id and a serial: two writers never share a temporary file.
std::string TemporaryName(const std::string& path) {
    static std::atomic<unsigned> serial{0};
    return path + std::string(kTempMark) + std::to_string(::getpid()) + "-" + std::to_string(serial++);
}

// Accepts only what TemporaryName can produce: in "save.json.tmp-812-3" the tail "812-3" splits
// into two runs of digits. "save.tmp-old" has no second dash and is rejected, as is a name with
// nothing before the mark. Searching from the right finds the last mark, the one TemporaryName
// appended. Keep the two functions in step.
bool IsTemporaryName(std::string_view name) {
    const size_t mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view tail = name.substr(mark + kTempMark.size());
    const size_t dash = tail.find('-');
    auto digits = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return dash != std::string_view::npos && digits(tail.substr(0, dash)) && digits(tail.substr(dash + 1));
}

const char* KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// write() may take fewer bytes than asked, so the loop advances by what was accepted. A signal
// arriving before anything was written (EINTR) is retried; on any other error errno is left for
// the caller to report.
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

const std::string& Files::PersistentDataPath() {
    std::string& path = DataPath();
    // Empty means "not chosen yet", which is why setting an empty path brings the default back on
    // the next call.
    if (path.empty()) path = DefaultDataPath();
    return path;
}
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

// An empty file yields an empty string, not nullopt: inserting no characters sets failbit on
// `buffer`, which is not tested.
std::optional<std::string> Files::ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return buffer.str();
}

std::optional<std::string> Files::ReadText(const std::string& path, size_t maxBytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::string out;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        // `out` never exceeds maxBytes, so the subtraction can't wrap. With a limit of 100000, a
        // first read of 65536 leaves room for 34464, and a next read of 34465 is refused before it
        // is appended.
        if (size_t(n) > maxBytes - out.size()) {
            error = "larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return std::nullopt;
        }
        out.append(buffer, size_t(n));
    }
    ::close(fd);
    return out;
}

bool Files::IsReplaceable(const std::string& path, std::string& error) {
    struct stat info {};
    // lstat examines a link itself; stat would follow it and report the file behind it as regular.
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return true;
        error = "can't examine " + path + ": " + std::strerror(errno);
        return false;
    }
    if (S_ISREG(info.st_mode)) return true;
    error = path + " is " + KindOf(info.st_mode) + ", not a regular file; it is left as it is";
    return false;
}

bool Files::WriteAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    auto fail = [error](const std::string& message) {
        if (error)
            *error = message;
        else
            Log::Warning(message);
        return false;
    };
    std::string refusal;
    if (!IsReplaceable(path, refusal)) return fail("Can't write " + refusal);
    std::error_code ec;
    const fs::path target(path);
    // The error is ignored here because a folder that could not be made shows up as a failed open
    // below.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // The temporary file sits beside the target because rename can't cross filesystems.
    std::string temp = TemporaryName(path);
    // O_EXCL refuses a name that already exists, such as one left by an earlier process with the
    // same id. Each retry takes the next serial, up to nine tries in all.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    for (int attempt = 0; fd < 0 && errno == EEXIST && attempt < 8; ++attempt) {
        temp = TemporaryName(path);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    }
    if (fd < 0) return fail("Can't write " + temp + ": " + std::strerror(errno));
    // The flush comes before the rename, so that the final name doesn't come to stand for data
    // that never reached the disk.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close and unlink may change errno, so the cause of the failure is kept first.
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
    // The new file is already in place, so failing to open or flush the folder does not turn the
    // result into false.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    onReplaced.Raise(path);
    return true;
}

void Files::RemoveLeftoverTemporaries(const std::string& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code per entry keeps one unreadable or undeletable file from ending the
        // walk, which stops only when `ec` is set.
        std::error_code entryError;
        if (it->is_regular_file(entryError) && IsTemporaryName(it->path().filename().string()))
            fs::remove(it->path(), entryError);
    }
}

std::string Files::MoveAside(const std::string& path) {
    auto copy = [&path](int i) {
        std::string name = path + ".bad";
        if (i > 0) name.append(".").append(std::to_string(i));
        return name;
    };
    std::error_code ec;
    fs::remove(copy(kKeptDamagedCopies - 1), ec);
    // Works from the oldest down so no copy overwrites one not yet moved: with three kept,
    // `.bad.2` is removed, `.bad.1` becomes `.bad.2`, then `.bad` becomes `.bad.1`. symlink_status
    // makes a dangling link count as present too.
    for (int i = kKeptDamagedCopies - 2; i >= 0; --i)
        if (fs::exists(fs::symlink_status(copy(i), ec))) fs::rename(copy(i), copy(i + 1), ec);
    return Rename(path, copy(0)) ? copy(0) : std::string();
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::Remove(const std::string& path) {
    std::error_code ec;
    // False means either that nothing was there or that the removal failed.
    return fs::remove(path, ec);
}

bool Files::Rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

} // namespace Platform
