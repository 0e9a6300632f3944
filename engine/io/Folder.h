#pragma once
// A folder held open, and everything done inside it named relative to it. Each step of a path
// below it is opened without following links (openat with O_NOFOLLOW | O_DIRECTORY), and entries
// are made, renamed and removed relative to the open folder (openat, renameat, unlinkat). Another
// program that swaps a folder for a link between a check and a use therefore cannot turn the use
// outward: a step that is a link fails, and a folder already opened stays the one opened. Nothing
// here throws.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace eng {

class Folder {
public:
    // What a name in a folder is; a link is a Link whatever it points to.
    enum class Kind { Missing, File, Directory, Link, Other };
    struct Entry {
        std::string name;
        Kind kind = Kind::Missing;
    };

    Folder() = default;  // none: every operation fails with bad_file_descriptor
    Folder(Folder&& other) noexcept;
    Folder& operator=(Folder&& other) noexcept;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder();

    // Opens a folder by its path, following the links of that path: for the program's own folders
    // (the data folder, a folder the caller named), not for paths that came from outside input.
    static Folder Open(const std::filesystem::path& path, std::error_code& error);
    bool IsOpen() const { return fd_ >= 0; }

    // The folder at relative below this one ("a/b"; empty or "." gives this folder again), each
    // step opened without following links: a step that is a link or a file fails with
    // not_a_directory (too_many_symbolic_link_levels on some systems), a missing one with
    // no_such_file_or_directory. Absolute paths, ".." steps and NUL bytes are refused with
    // invalid_argument.
    Folder Sub(std::string_view relative, std::error_code& error) const;

    // The kind of name in this folder (the entry itself, never what a link points to).
    Kind KindOf(std::string_view name) const;
    // The entries of this folder, sorted by name, without "." and "..".
    std::optional<std::vector<Entry>> List(std::error_code& error) const;

    // Makes the folder name here; fails with file_exists when anything has that name.
    bool MakeFolder(std::string_view name, std::error_code& error) const;

    // Replaces name's contents atomically: the bytes go to a new temporary file in this folder
    // (".NAME.tmp-PID-N"), synced, then renamed over name (a link there is replaced, not
    // followed; a folder there makes it fail). A replaced file keeps its permission bits. On
    // failure the previous file is as it was and the temporary is removed. A write also removes
    // name's temporaries left by writers that are gone.
    bool Write(std::string_view name, std::span<const uint8_t> bytes, std::error_code& error) const;
    bool Write(std::string_view name, std::string_view text, std::error_code& error) const;

    // The steps of Write, for changes of several files: WriteTemporary writes bytes to a new
    // temporary for target (target's permission bits when it is a file), synced, and gives its
    // name (nullopt, the temporary removed, on failure); Rename renames from over to (a file or
    // link there is replaced, a folder there makes it fail); RemoveStaleTemporaries removes
    // target's temporaries left by writers that are gone.
    std::optional<std::string> WriteTemporary(std::string_view target, std::span<const uint8_t> bytes,
                                              std::error_code& error) const;
    bool Rename(std::string_view from, std::string_view to, std::error_code& error) const;
    void RemoveStaleTemporaries(std::string_view target) const;

    // Reads the regular file name (a link, pipe or device is refused and never waited on), of at
    // most maxBytes bytes, checking the file it opened. nullopt with the reason in why (when
    // given): "missing", "not a regular file", "larger than N bytes", "unreadable".
    std::optional<std::vector<uint8_t>> Read(std::string_view name, std::uintmax_t maxBytes,
                                             std::string* why = nullptr) const;

    // Removes name: a file or a link (the link itself); a folder with everything in it, each level
    // opened without following links, so a link inside is removed as a link and what it points to
    // is never touched. Folders nested deeper than maxRemoveDepth are refused.
    bool Remove(std::string_view name, std::error_code& error) const;
    static constexpr int maxRemoveDepth = 128;
    // Removes name only when it is a file or a link (the link itself); a folder stays, and the
    // removal fails with is_a_directory.
    bool RemoveFile(std::string_view name, std::error_code& error) const;

    // An exclusive lock (flock) on a file of a folder, held until it goes. Locks taken through
    // separate opens exclude each other, in one process as across processes.
    class Lock {
    public:
        Lock() = default;  // none held
        Lock(Lock&& other) noexcept;
        Lock& operator=(Lock&& other) noexcept;
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        ~Lock();
        bool IsHeld() const { return fd_ >= 0; }

    private:
        friend class Folder;
        explicit Lock(int fd) : fd_(fd) {}
        int fd_ = -1;
    };
    // Locks the regular file name here, made empty when missing and never opened through a link
    // (a link fails with too_many_symbolic_link_levels, a folder with is_a_directory, a pipe or a
    // device with invalid_argument). While someone else holds it, tries again every pause,
    // attempts times in all, then fails with resource_unavailable_try_again: a holder that hangs
    // costs a bounded wait.
    Lock LockFile(std::string_view name, int attempts, std::chrono::milliseconds pause, std::error_code& error) const;

    // The name of a new temporary for a write of target: ".TARGET.tmp-PID-N", target cut to 100
    // bytes, N counting up in this process.
    static std::string TemporaryName(std::string_view target);

private:
    explicit Folder(int fd) : fd_(fd) {}
    // Whether this folder is open and name is one plain name (no "/", not "." or ".."); error
    // says why not.
    bool Usable(std::string_view name, std::error_code& error) const;
    int fd_ = -1;
};

}  // namespace eng
