#pragma once
// File and folder services over std::filesystem. Nothing here throws: failures come back as
// false or an empty optional. Writes are atomic (temporary file in the same folder, then rename).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace eng {

enum class ListKind { Files, Directories, All };

namespace Files {

// Reads a whole UTF-8 text file; a leading byte order mark is dropped. Empty when the path is
// missing, not a regular file or unreadable.
std::optional<std::string> ReadText(const std::filesystem::path& path);
std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path);
// The same, telling a missing file from one that is there but does not read: on failure error is
// no_such_file_or_directory when nothing is at path, else the reason (permission, an I/O error,
// is_a_directory, not_supported for a pipe or device); cleared on success. A caller that would
// replace or delete the file after a failed read must keep it instead.
std::optional<std::string> ReadText(const std::filesystem::path& path, std::error_code& error);
std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path, std::error_code& error);

// Test seam: in the current engine (which must exist), every later read of the file now at path
// fails with error: ReadText, ReadBytes, ReadRegularFileNoFollow and Folder::Read ("unreadable").
// The file is known by its device and inode, so every path to it fails alike, and a file put in
// its place by a write is a new file that reads. False when nothing is at path. Faults end with
// the engine, or with ClearReadFaults.
bool FailReadsOf(const std::filesystem::path& path, std::error_code error);
void ClearReadFaults();

// Replace the file's contents atomically, creating parent folders as needed. On failure the
// previous file is left as it was, no temporary file remains, and false is returned. A write
// also removes the target's temporaries (".NAME.tmp-PID-N") left by writers that are gone.
bool WriteText(const std::filesystem::path& path, std::string_view text);
bool WriteBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);
// Whether a write makes the target's missing parent folders (the data folder's own layout) or
// needs them to exist already (a folder the user chose): then a missing one fails with
// no_such_file_or_directory and nothing is made.
enum class Parents { Make, MustExist };
// The same, giving the reason of a failure (no space, permission, read-only, not a folder...) in
// error; error is cleared on success.
bool WriteText(const std::filesystem::path& path, std::string_view text, std::error_code& error,
               Parents parents = Parents::Make);
bool WriteBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::error_code& error,
                Parents parents = Parents::Make);

bool Exists(const std::filesystem::path& path);
bool IsFile(const std::filesystem::path& path);
bool IsDirectory(const std::filesystem::path& path);
// True only for a regular file that is not a symbolic link (the link itself is looked at, never
// followed), for folders that other programs fill.
bool IsRegularFileNoFollow(const std::filesystem::path& path);
// Reads a regular file that is not a symbolic link, of at most maxBytes bytes, checking the file
// it opened (so a swap between a check and the read is caught). nullopt with the reason in why
// (when given): "missing", "not a regular file", "larger than N bytes", "unreadable".
std::optional<std::vector<uint8_t>> ReadRegularFileNoFollow(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                                            std::string* why = nullptr);

// Copies a file (atomically into place) or a folder tree. Without overwrite an existing target
// makes it fail; parent folders of the target are created.
bool Copy(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite);
// Moves a file or folder; fails when the target already exists. Works across file systems.
bool Move(const std::filesystem::path& from, const std::filesystem::path& to);
// Deletes one file (not a folder). False when there was nothing to delete.
bool Delete(const std::filesystem::path& path);
// Deletes a folder; without recursive only an empty one.
bool DeleteDirectory(const std::filesystem::path& path, bool recursive);
// Creates the folder and its parents; true when the folder exists afterwards.
bool CreateDirectories(const std::filesystem::path& path);

// Entries directly inside dir whose file name matches pattern ('*' any run, '?' one character),
// sorted by file name. Empty when dir is not a folder.
std::vector<std::filesystem::path> List(const std::filesystem::path& dir,
                                        ListKind kind = ListKind::All,
                                        std::string_view pattern = "*");
// True when name matches the '*' / '?' pattern; '?' takes one UTF-8 character.
bool MatchesPattern(std::string_view name, std::string_view pattern);

std::optional<std::uintmax_t> Size(const std::filesystem::path& path);
std::optional<std::filesystem::file_time_type> ModifiedTime(const std::filesystem::path& path);

// Joins a relative path that came from outside input under base, purely lexically. Both '/' and
// '\' separate segments. Refuses (empty result) empty input, NUL bytes, absolute or rooted paths,
// drive names ("C:") and any ".." that climbs above base. "." segments and ".." that stay inside
// are resolved.
std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& base,
                                              std::string_view relative);
// SafeJoin, then symbolic links are resolved: the joined path, with every link followed (a
// target that does not exist yet through its deepest existing parent), must still lie inside
// base with its own links followed. For folders whose contents other programs can change, such
// as the persistent and external data folders. Returns the joined (unresolved) path.
std::optional<std::filesystem::path> SafeJoinResolved(const std::filesystem::path& base,
                                                      std::string_view relative);

// Turns any text into one file name that is valid on common file systems: separators, control
// characters, <>:"|?* and broken UTF-8 become '_', trailing dots and spaces are trimmed, device
// names such as "CON" get a '_' prefix, at most 200 bytes (whole characters). Never empty, "." or
// "..".
std::string SafeFileName(std::string_view name);

// SafeFileName for a stem that a fixed safe suffix of suffixBytes bytes (at most 182, such as
// ".xml", "_prev.png" or "_07.jpg") will end: the stem is cut so that stem and suffix stay within
// 200 bytes, so the suffix is never cut. A cut stem ends, after a whole character, in "%~" and 16
// hex digits of a hash of the whole safe name, so distinct long names stay distinct.
std::string SafeFileStem(std::string_view name, std::size_t suffixBytes);

// Like SafeFileName but one-to-one, for names that hold user data: every distinct name gives a
// distinct file name. Text that SafeFileName keeps as it is stays exactly the same; each unsafe
// byte, and '%' itself, becomes "%XX" (upper-case hex), and so does the first letter of a device
// name, a trailing dot or space, and the dots of "." and "..". suffix (a safe constant such as
// "_notes.txt") always ends the name. When the result would pass 200 bytes, the escaped text is
// cut at a whole character and "%~" and 16 hex digits of a hash of the whole name go before the
// suffix ("%~" never comes out of the escape itself).
std::string EscapedFileName(std::string_view name, std::string_view suffix = "");


// True when path, with every symbolic link resolved (a path that does not exist yet through its
// deepest existing parent), lies inside base, or is base itself, with base's links resolved too.
// A link inside base that points out of it is outside.
bool IsInside(const std::filesystem::path& base, const std::filesystem::path& path);

// A folder's listing that tells an empty folder from one that could not be read.
enum class FolderStatus { Listed, Missing, NotAFolder, Unreadable };
struct FolderListing {
    FolderStatus status = FolderStatus::Missing;
    std::vector<std::filesystem::path> entries;  // sorted by file name; empty unless Listed
};
// Entries directly inside dir (links not followed for the kind test of folders: a link to a
// folder counts as a folder only when it resolves to one).
FolderListing ListChecked(const std::filesystem::path& dir, ListKind kind = ListKind::All);

}  // namespace Files
}  // namespace eng
