/*
 * Works on the entries of one folder through an open descriptor, so names keep resolving in that
 * folder even when its path is moved or replaced. Open and Sub produce a Folder, which holds -1
 * after a failure. Write runs WriteTemporary, Rename and RemoveStaleTemporaries in that order, so
 * the target changes only once the new contents are complete. Remove goes down a tree through
 * descriptors and does not follow links. Each Folder owns its descriptor, and a move hands it
 * over.
 */
#include "engine/io/Folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <utility>

#include "engine/io/FileReads.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// O_DIRECTORY and O_NOFOLLOW make the open fail on a link or on anything but a folder. Sub and
// RemoveAt rely on that; Folder::Open leaves O_NOFOLLOW out and follows links in the caller's
// path.
constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// How often a removal starts again on a name that another program changed under it.
constexpr int kRemoveAttempts = 4;

std::error_code LastErrno() { return {errno, std::generic_category()}; }
std::error_code Error(std::errc e) { return std::make_error_code(e); }

// One name inside a folder: no separator, no NUL, not "." or "..".
bool IsPlainName(std::string_view name) {
    // A '/' or ".." would lead the *at calls out of the folder, and a NUL would cut the name short
    // in c_str().
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

Folder::Kind KindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return Folder::Kind::File;
    if (S_ISDIR(mode)) return Folder::Kind::Directory;
    if (S_ISLNK(mode)) return Folder::Kind::Link;
    return Folder::Kind::Other;
}

Folder::Kind KindAt(int dir, const std::string& name) {
    struct stat st {};
    // Each failure of the lookup counts as Missing, not just an absent name. A link is reported as
    // itself.
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Folder::Kind::Missing;
    return KindOfMode(st.st_mode);
}

// The names in the folder dir, without "." and "..".
std::optional<std::vector<std::string>> NamesIn(int dir, std::error_code& error) {
    // Opens the folder anew instead of duplicating dir: a duplicate would share its read position,
    // so a second listing could start at the end.
    const int fd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!listing) {
        error = LastErrno();
        // fdopendir takes over fd only when it succeeds, and closedir then closes it. On failure
        // fd is still ours, and errno is saved before the close.
        if (fd >= 0) ::close(fd);
        return std::nullopt;
    }
    // All names are gathered before returning, so a caller can remove entries without disturbing a
    // running readdir.
    std::vector<std::string> names;
    for (;;) {
        // readdir returns null both at the end and on an error; only errno tells them apart, so it
        // is cleared before each call.
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (!entry) break;
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    // Saved here because closedir may change errno.
    const int readError = errno;
    ::closedir(listing);
    if (readError != 0) {
        error = {readError, std::generic_category()};
        return std::nullopt;
    }
    return names;
}

// --- writes ------------------------------------------------------------------------------------

bool WriteAll(int fd, const uint8_t* data, std::size_t size, std::error_code& ec) {
    // write may take fewer bytes than asked: if it takes 4 of 10, data moves on by 4 and 6 remain.
    // A result of 0 counts as an I/O error, so the loop cannot spin. Empty input succeeds at once.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ec = n < 0 ? LastErrno() : Error(std::errc::io_error);
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes, syncs and closes the temporary; ec tells why when it fails.
bool FillTemporary(int fd, std::span<const uint8_t> bytes, std::error_code& ec) {
    bool ok = WriteAll(fd, bytes.data(), bytes.size(), ec);
    // The data must be on disk before the rename; otherwise a crash could leave the target's name
    // on an incomplete file.
    if (ok && ::fsync(fd) != 0) {
        ec = LastErrno();
        ok = false;
    }
    // close can report a delayed write error, so its result counts. It runs after an earlier
    // failure too, but then the first reason stays in ec.
    if (::close(fd) != 0 && ok) {
        ec = LastErrno();
        ok = false;
    }
    return ok;
}

// Only the first 100 bytes of the target go in, which keeps the temporary's name within the usual
// 255-byte limit even for a long target. Targets that agree in those bytes share a prefix.
std::string TemporaryPrefix(std::string_view target) { return "." + std::string(target.substr(0, 100)) + ".tmp-"; }

// The writer's process id in a temporary's name, or 0 when the name is not one of ours.
pid_t TemporaryOwner(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return 0;
    name.remove_prefix(prefix.size());
    // From ".a.txt.tmp-4321-7" the prefix leaves "4321-7"; the dash is at 4 and the owner is 4321.
    // Both numbers must be present and consist of digits only.
    const auto dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size()) return 0;
    const auto digits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // At most nine digits are accepted, so the value stays below 2^31 and neither stol nor a
    // 32-bit pid_t overflows.
    if (dash > 9 || !digits(name.substr(0, dash)) || !digits(name.substr(dash + 1))) return 0;
    return static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
}

// Signal 0 delivers nothing and only tests whether the process exists. EPERM means that it does
// but belongs to another user.
bool IsLiveProcess(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// An interrupted write leaves its temporary behind; the next write of the same target removes
// those whose writer is gone (a live writer's, this process's included, may still be in use).
void RemoveStaleTemporariesIn(int dir, std::string_view target) {
    std::error_code ignored;
    const auto names = NamesIn(dir, ignored);
    // Cleaning up is optional, so a folder that cannot be listed is passed over without reporting
    // an error.
    if (!names) return;
    const std::string prefix = TemporaryPrefix(target);
    for (const std::string& name : *names) {
        const pid_t owner = TemporaryOwner(name, prefix);
        // owner must be above 0 because kill with 0 would address the caller's own process group.
        if (owner > 0 && owner != ::getpid() && !IsLiveProcess(owner)) ::unlinkat(dir, name.c_str(), 0);
    }
}

// Creates a fresh temporary file for target in dir; -1 (and ec) when none can be made.
int OpenTemporary(int dir, std::string_view target, std::string& tmp, std::error_code& ec) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        tmp = Folder::TemporaryName(target);
        // O_EXCL refuses a name that already exists, even as a link, so no other file is opened by
        // mistake. Only that case is tried again, with the next counter value; 0666 is narrowed by
        // the umask.
        const int fd = ::openat(dir, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        ec = LastErrno();
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// A replaced file keeps its permission bits.
void KeepMode(int fd, int dir, const std::string& target) {
    // The rename puts a new file in place, so without this a target with mode 0600 would come back
    // with the default mode. For a missing target or a link the temporary keeps its default.
    struct stat st {};
    if (::fstatat(dir, target.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
        ::fchmod(fd, st.st_mode & 07777);
}

// --- removal -----------------------------------------------------------------------------------

bool RemoveAt(int dir, const std::string& name, int depth, std::error_code& error);

// Removes everything inside the open folder dir.
bool EmptyFolder(int dir, int depth, std::error_code& error) {
    // Each level keeps a descriptor open and adds a recursion step, so the limit bounds both.
    if (depth > Folder::maxRemoveDepth) {
        error = Error(std::errc::filename_too_long);
        return false;
    }
    const auto names = NamesIn(dir, error);
    if (!names) return false;
    for (const std::string& name : *names)
        if (!RemoveAt(dir, name, depth, error)) return false;
    return true;
}

// Removes name in dir: unlinkat removes a file or a link as itself; a folder is opened without
// following links, emptied through that descriptor and then removed. When another program puts
// something else under the name meanwhile, the removal starts again on what is there now.
bool RemoveAt(int dir, const std::string& name, int depth, std::error_code& error) {
    for (int attempt = 0; attempt < kRemoveAttempts; ++attempt) {
        if (::unlinkat(dir, name.c_str(), 0) == 0) return true;
        error = LastErrno();
        // Linux answers EISDIR for a folder and POSIX allows EPERM. A file that may not be deleted
        // gives EPERM as well: the open below then fails with ENOTDIR, and after the last attempt
        // that EPERM is still in error.
        if (errno != EISDIR && errno != EPERM) return false;
        const int sub = ::openat(dir, name.c_str(), kDirectoryFlags);
        if (sub < 0) {
            if (errno == ELOOP || errno == ENOTDIR) continue;  // no longer a folder
            error = LastErrno();
            return false;
        }
        const bool emptied = EmptyFolder(sub, depth + 1, error);
        ::close(sub);
        if (!emptied) return false;
        // AT_REMOVEDIR removes only an empty folder, so something added since it was emptied is
        // not lost.
        if (::unlinkat(dir, name.c_str(), AT_REMOVEDIR) == 0) return true;
        error = LastErrno();
        // A non-empty folder may be reported as ENOTEMPTY or EEXIST, and ENOTDIR means that the
        // name now holds something else. These start the next attempt.
        if (errno != ENOTEMPTY && errno != EEXIST && errno != ENOTDIR) return false;
    }
    return false;
}

}  // namespace

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
Folder::Folder(Folder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

Folder& Folder::operator=(Folder&& other) noexcept {
    // Without this test a self-move would close the descriptor and then keep its stale number.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

Folder::~Folder() {
    if (fd_ >= 0) ::close(fd_);
}

Folder Folder::Open(const fs::path& path, std::error_code& error) {
    // An empty path means the current folder, which is what parent_path() gives for a bare file
    // name.
    const int fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    error = fd < 0 ? LastErrno() : std::error_code();
    return Folder(fd);
}

Folder Folder::Sub(std::string_view relative, std::error_code& error) const {
    error.clear();
    if (fd_ < 0) {
        error = Error(std::errc::bad_file_descriptor);
        return {};
    }
    if (relative.starts_with('/') || relative.find('\0') != std::string_view::npos) {
        error = Error(std::errc::invalid_argument);
        return {};
    }
    // Works on a duplicate, so the result owns its own descriptor and an empty relative path
    // yields this same folder again. F_DUPFD_CLOEXEC keeps it from being inherited by started
    // programs, which plain dup would not.
    Folder here(::fcntl(fd_, F_DUPFD_CLOEXEC, 0));
    if (!here.IsOpen()) error = LastErrno();
    while (here.IsOpen() && !relative.empty()) {
        // Takes one step per turn: "a//b" gives "a", then an empty step that is skipped, then "b".
        // Without a '/' the rest is the step, and min keeps remove_prefix within the text.
        const std::size_t cut = std::min(relative.find('/'), relative.size());
        const std::string step(relative.substr(0, cut));
        relative.remove_prefix(std::min(cut + 1, relative.size()));
        if (step.empty() || step == ".") continue;
        // Refused even where it would stay inside, since the parent on disk need not be the folder
        // the walk came from.
        if (step == "..") {
            error = Error(std::errc::invalid_argument);
            return {};
        }
        // Each step opens one name without following links, so a link at any level ends the walk.
        // openat uses the old descriptor before the assignment closes it.
        here = Folder(::openat(here.fd_, step.c_str(), kDirectoryFlags));
        if (!here.IsOpen()) error = LastErrno();
    }
    return here;
}

Folder::Kind Folder::KindOf(std::string_view name) const {
    // A closed Folder and an unusable name also count as Missing, as there is no error to return.
    if (fd_ < 0 || !IsPlainName(name)) return Kind::Missing;
    return KindAt(fd_, std::string(name));
}

std::optional<std::vector<Folder::Entry>> Folder::List(std::error_code& error) const {
    error.clear();
    if (fd_ < 0) {
        error = Error(std::errc::bad_file_descriptor);
        return std::nullopt;
    }
    auto names = NamesIn(fd_, error);
    if (!names) return std::nullopt;
    std::sort(names->begin(), names->end());
    std::vector<Entry> out;
    out.reserve(names->size());
    for (std::string& name : *names) {
        const Kind kind = KindAt(fd_, name);
        if (kind != Kind::Missing) out.push_back({std::move(name), kind});  // gone since the listing
    }
    return out;
}

// Clears error before checking, so methods that begin with it do not pass on an old failure.
bool Folder::Usable(std::string_view name, std::error_code& error) const {
    error.clear();
    if (fd_ < 0)
        error = Error(std::errc::bad_file_descriptor);
    else if (!IsPlainName(name))
        error = Error(std::errc::invalid_argument);
    return !error;
}

bool Folder::MakeFolder(std::string_view name, std::error_code& error) const {
    if (!Usable(name, error)) return false;
    // An existing entry of that name is a failure (file_exists), even when it is a folder.
    if (::mkdirat(fd_, std::string(name).c_str(), 0777) == 0) return true;
    error = LastErrno();
    return false;
}

bool Folder::Write(std::string_view name, std::span<const uint8_t> bytes, std::error_code& error) const {
    const auto tmp = WriteTemporary(name, bytes, error);
    if (!tmp) return false;
    // The rename swaps the contents in one step: a reader opens either the old file or the
    // complete new one. After a failure the temporary is removed and error keeps the rename's
    // reason.
    if (!Rename(*tmp, name, error)) {
        ::unlinkat(fd_, tmp->c_str(), 0);
        return false;
    }
    RemoveStaleTemporaries(name);
    return true;
}

std::optional<std::string> Folder::WriteTemporary(std::string_view target, std::span<const uint8_t> bytes,
                                                  std::error_code& error) const {
    // On success the temporary is synced and closed, and the caller has to rename or remove it. On
    // failure none is left behind.
    if (!Usable(target, error)) return std::nullopt;
    const std::string name(target);
    std::string tmp;
    const int fd = OpenTemporary(fd_, name, tmp, error);
    if (fd < 0) return std::nullopt;
    // Done before any byte is written, so the new contents of a private file do not sit under the
    // wider default mode.
    KeepMode(fd, fd_, name);
    if (FillTemporary(fd, bytes, error)) return tmp;
    ::unlinkat(fd_, tmp.c_str(), 0);
    return std::nullopt;
}

bool Folder::Rename(std::string_view from, std::string_view to, std::error_code& error) const {
    if (!Usable(from, error) || !Usable(to, error)) return false;
    if (::renameat(fd_, std::string(from).c_str(), fd_, std::string(to).c_str()) == 0) return true;
    error = LastErrno();
    return false;
}

void Folder::RemoveStaleTemporaries(std::string_view target) const {
    if (fd_ >= 0) RemoveStaleTemporariesIn(fd_, target);
}

bool Folder::Write(std::string_view name, std::string_view text, std::error_code& error) const {
    return Write(name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

std::optional<std::vector<uint8_t>> Folder::Read(std::string_view name, std::uintmax_t maxBytes,
                                                 std::string* why) const {
    auto fail = [why](std::string reason) -> std::optional<std::vector<uint8_t>> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Looks before opening, so a device is not opened at all. A closed Folder or a name with a '/'
    // comes out as "missing".
    const Kind kind = KindOf(name);
    if (kind == Kind::Missing) return fail("missing");
    if (kind != Kind::File) return fail("not a regular file");
    // O_NOFOLLOW and O_NONBLOCK: a link or a pipe put in place after the check is not followed
    // nor waited on; fstat then checks what was opened.
    const int fd = ::openat(fd_, std::string(name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // With O_NOFOLLOW, ELOOP is the answer for a link that appeared after the check.
    if (fd < 0) return fail(errno == ELOOP ? "not a regular file" : errno == ENOENT ? "missing" : "unreadable");
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    // The limit itself is allowed: with maxBytes 10 a file of 10 bytes passes and one of 11 is
    // refused without being read.
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail(tooLarge);
    }
    if (file_reads::InjectedFault(st)) {
        ::close(fd);
        return fail("unreadable");
    }
    std::error_code error;
    auto bytes = file_reads::ReadToEnd(fd, maxBytes, error, static_cast<std::uintmax_t>(st.st_size));
    ::close(fd);
    // file_too_large: it grew while being read.
    if (!bytes) return fail(error == std::errc::file_too_large ? tooLarge : "unreadable");
    return bytes;
}

bool Folder::Remove(std::string_view name, std::error_code& error) const {
    if (!Usable(name, error)) return false;
    const bool removed = RemoveAt(fd_, std::string(name), 0, error);
    // Removing a folder leaves the EISDIR or EPERM of the first unlinkat in error, so success has
    // to clear it.
    if (removed) error.clear();
    return removed;
}

bool Folder::RemoveFile(std::string_view name, std::error_code& error) const {
    if (!Usable(name, error)) return false;
    if (::unlinkat(fd_, std::string(name).c_str(), 0) == 0) return true;
    // Systems that report EPERM for a folder give the same is_a_directory here as those that
    // answer EISDIR.
    error = errno == EPERM && KindOf(name) == Kind::Directory ? Error(std::errc::is_a_directory) : LastErrno();
    return false;
}

std::string Folder::TemporaryName(std::string_view target) {
    static std::atomic<unsigned> counter{0};
    // The process id separates running processes and the atomic counter separates threads and
    // calls: "a.txt" in process 4321 gives ".a.txt.tmp-4321-0" first. TemporaryOwner parses this
    // form, so the two must change together.
    return TemporaryPrefix(target) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

}  // namespace eng
