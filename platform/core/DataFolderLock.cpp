/*
 * Holds an flock on a file in the data folder for as long as its descriptor stays open. The
 * descriptor and the in-use flag are process-wide, so one folder is held at a time, and Take first
 * gives up the one before.
 */
#include "platform/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/Application.h"
#include "platform/core/Files.h"

namespace Platform {
namespace {
int g_fd = -1;
bool g_inUse = false;
} // namespace

std::string DataFolderLock::FileName() { return Application::productName() + ".lock"; }

DataFolderLock::Result DataFolderLock::Take(const std::string& folder, std::string& error) {
    Release();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = Files::Join(folder, FileName());
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "can't open " + path + ": " + std::strerror(errno);
        return Result::Unlocked;
    }
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting for it.
    int taken = ::flock(fd, LOCK_EX | LOCK_NB);
    while (taken != 0 && errno == EINTR) taken = ::flock(fd, LOCK_EX | LOCK_NB);
    if (taken != 0) {
        // Kept because close may change errno.
        const int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK) {
            g_inUse = true;
            error = "another copy of the game is using " + folder;
            return Result::InUse;
        }
        error = "can't lock " + path + ": " + std::strerror(reason);
        return Result::Unlocked;
    }
    g_fd = fd;
    // Done only with the lock held: before that, the temporaries could belong to a writer still at
    // work.
    Files::RemoveLeftoverTemporaries(folder);
    return Result::Writer;
}

void DataFolderLock::Release() {
    if (g_fd >= 0) ::close(g_fd);
    g_fd = -1;
    g_inUse = false;
}

bool DataFolderLock::writesAllowed() { return !g_inUse; }

} // namespace Platform
