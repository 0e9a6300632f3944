#include "engine/io/Folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

namespace eng {
namespace {

std::error_code LastErrno() { return {errno, std::generic_category()}; }

// Opens (making it when missing) the lock file name in dir: no link is followed, and O_NONBLOCK
// keeps a pipe put there from being waited on; fstat then checks that a regular file was opened.
int OpenLockFile(int dir, const std::string& name, std::error_code& error) {
    const int fd = ::openat(dir, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = LastErrno();
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = std::make_error_code(std::errc::invalid_argument);
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the lock on fd was taken; busy is set when another holder has it.
bool TryLock(int fd, bool& busy, std::error_code& error) {
    busy = false;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        busy = errno == EWOULDBLOCK;
        error = busy ? std::make_error_code(std::errc::resource_unavailable_try_again) : LastErrno();
        return false;
    }
}

}  // namespace

Folder::Lock::Lock(Lock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

Folder::Lock& Folder::Lock::operator=(Lock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

// Closing the descriptor releases the lock.
Folder::Lock::~Lock() {
    if (fd_ >= 0) ::close(fd_);
}

Folder::Lock Folder::LockFile(std::string_view name, int attempts, std::chrono::milliseconds pause,
                              std::error_code& error) const {
    if (!Usable(name, error)) return {};
    Lock lock(OpenLockFile(fd_, std::string(name), error));
    if (!lock.IsHeld()) return {};
    bool busy = true;
    for (int attempt = 0; busy && attempt < std::max(attempts, 1); ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(pause);
        if (TryLock(lock.fd_, busy, error)) {
            error.clear();
            return lock;
        }
    }
    return {};
}

}  // namespace eng
