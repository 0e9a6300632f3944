/*
 * Serves file work by path and turns outside text into file names and into paths kept under a base
 * folder. A read stats the path, opens it, checks the descriptor once more and hands it to
 * file_reads; the text version then drops the byte order mark. A write goes through WriteAtomic,
 * which prepares the parent, opens it as a Folder and leaves the temporary and the rename to
 * Folder::Write. Copy makes its own temporary sibling, and Move falls back on Copy between file
 * systems. The naming functions share one UTF-8 scanner, so replacements and cuts keep whole
 * characters.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <limits>

#include "engine/io/FileReads.h"
#include "engine/io/Folder.h"
#include "engine/text/Ascii.h"

namespace fs = std::filesystem;

namespace eng::Files {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
// Counted in bytes, not characters, and below the 255 bytes that common file systems allow for one
// name.
constexpr std::size_t kMaxFileNameBytes = 200;
// Both separators are in the set, so a cleaned name cannot turn into a path of several segments.
constexpr std::string_view kInvalidNameChars = "<>:\"/\\|?*";
constexpr std::string_view kDeviceNames[] = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

// Reads errno, so it has to run before another call can overwrite the failure. The generic
// category lets callers compare the result with std::errc values.
std::error_code LastErrno() { return {errno, std::generic_category()}; }

// Continuation bytes have the form 10xxxxxx: 0xA9 & 0xC0 is 0x80, while the lead byte 0xC3 gives
// 0xC0.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence starting at s[i], or 0 when it is broken.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return 1;
    // The lead byte fixes the length: 0xC3 gives 2, 0xE2 gives 3, 0xF0 gives 4. 0xC0 and 0xC1
    // could only begin overlong forms, and 0xF5 and above would pass the last code point, so they
    // give 0 like a stray continuation byte.
    std::size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    // A sequence cut off by the end of the text is broken too; this test also keeps the reads of
    // s[i + k] below in range.
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if (!IsContinuation(static_cast<unsigned char>(s[i + k]))) return 0;
    // n is at least 2 here, so s[i + 1] exists. The second byte decides the remaining cases: ED 9F
    // BF is U+D7FF and passes, while ED A0 80 would be the surrogate U+D800 and gives 0.
    const auto c1 = static_cast<unsigned char>(s[i + 1]);
    if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0) || (c == 0xF0 && c1 < 0x90) ||
        (c == 0xF4 && c1 >= 0x90))
        return 0;  // overlong forms, surrogates, beyond U+10FFFF
    return n;
}

// Splits text into characters; a broken byte is a character of its own.
std::vector<std::string_view> Characters(std::string_view s) {
    // The views point into the caller's text, which must outlive the result.
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < s.size();) {
        // A broken byte has length 0, so the step is raised to 1; otherwise the loop would never
        // get past it.
        const std::size_t n = std::max<std::size_t>(1, Utf8Length(s, i));
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// --- atomic writes ---------------------------------------------------------------------------

fs::path TemporarySibling(const fs::path& target) {
    // The temporary sits beside the target because a rename can replace a file in one step only
    // within one file system.
    return target.parent_path() / Folder::TemporaryName(target.filename().string());
}

// True when target names an entry of an existing folder. A path such as "dir/" has an empty file
// name and is refused before any folder is made; a bare "a.txt" has an empty parent, meaning the
// current folder.
bool PrepareParent(const fs::path& target, std::error_code& ec, Parents parents = Parents::Make) {
    if (target.filename().empty()) {
        ec = std::make_error_code(std::errc::is_a_directory);
        return false;
    }
    const fs::path parent = target.parent_path();
    if (parent.empty()) return true;
    if (parents == Parents::MustExist && !fs::exists(parent, ec)) {
        ec = std::make_error_code(std::errc::no_such_file_or_directory);
        return false;
    }
    // create_directories also returns false when there was nothing to make, so its result is
    // ignored and IsDirectory decides. A reason it left in ec is kept in preference to
    // not_a_directory.
    if (parents == Parents::Make) fs::create_directories(parent, ec);
    if (IsDirectory(parent)) return true;
    if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
    return false;
}

bool PrepareParent(const fs::path& target) {
    std::error_code ec;
    return PrepareParent(target, ec);
}

// The parent is prepared first because Folder::Open creates nothing. Temporary and rename then go
// through the one open descriptor, so both land in the same folder even if its path changes
// meanwhile.
bool WriteAtomic(const fs::path& target, std::span<const uint8_t> bytes, std::error_code& ec, Parents parents) {
    ec.clear();
    if (!PrepareParent(target, ec, parents)) return false;
    const Folder parent = Folder::Open(target.parent_path(), ec);
    return parent.IsOpen() && parent.Write(target.filename().string(), bytes, ec);
}

// --- file names ------------------------------------------------------------------------------

bool IsBadNameByte(unsigned char c) {
    // Bytes from 0x80 up pass here; callers judge those with Utf8Length first.
    return c < 0x20 || c == 0x7F || kInvalidNameChars.find(static_cast<char>(c)) != std::string_view::npos;
}

// Replaces every unsafe character by '_'; keeps well-formed UTF-8 characters whole.
std::string ReplaceUnsafe(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t n = Utf8Length(name, i);
        // U+0080 to U+009F are control characters encoded as C2 80 to C2 9F. Both bytes become a
        // single '_', so "a", C2 85, "b" gives "a_b", while C2 A0 is kept.
        const bool c1Control = n == 2 && static_cast<unsigned char>(name[i]) == 0xC2 &&
                               static_cast<unsigned char>(name[i + 1]) < 0xA0;
        if (n == 0 || c1Control || (n == 1 && IsBadNameByte(static_cast<unsigned char>(name[i])))) {
            out += '_';
        } else {
            out.append(name.substr(i, n));
        }
        i += std::max<std::size_t>(1, n);
    }
    return out;
}

// Can leave s empty, as for "..", so callers have to handle an empty result.
void TrimTrailingDotsAndSpaces(std::string& s) {
    while (!s.empty() && (s.back() == '.' || s.back() == ' ')) s.pop_back();
}

bool IsDeviceName(std::string_view name) {
    // Only the part before the first dot counts, in any case: "con.tar.gz" has the stem "CON" and
    // matches, "console" does not. Without a dot the whole name is the stem.
    std::string stem = strings::AsciiUpper(name.substr(0, name.find('.')));
    return std::find(std::begin(kDeviceNames), std::end(kDeviceNames), stem) != std::end(kDeviceNames);
}

// Cuts s to at most max bytes at a character boundary (s is well-formed UTF-8 here).
void CapBytes(std::string& s, std::size_t max) {
    if (s.size() <= max) return;
    // s[cut] is the first byte dropped; while it is a continuation byte, the cut lies inside a
    // character and moves back. For 61 C3 A9 with max 2, s[2] is A9, so cut becomes 1 and only the
    // "a" stays.
    std::size_t cut = max;
    while (cut > 0 && IsContinuation(static_cast<unsigned char>(s[cut]))) --cut;
    s.resize(cut);
}

// --- one-to-one file names ------------------------------------------------------------------

constexpr std::string_view kHashMark = "%~";
// Exactly the hex digits of a uint64_t. With the two bytes of kHashMark a cut name spends 18
// bytes, which leaves 182 of the 200 for a suffix.
constexpr std::size_t kHashDigits = 16;

// The high four bits come first: 0x2F gives "%2F".
std::string PercentByte(unsigned char c) {
    constexpr char kHex[] = "0123456789ABCDEF";
    return {'%', kHex[c >> 4], kHex[c & 0xF]};
}

// The escaped name as whole pieces (a kept character or one "%XX"), so a cut never splits one.
std::vector<std::string> EscapedPieces(std::string_view name) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t n = Utf8Length(name, i);
        const auto c = static_cast<unsigned char>(name[i]);
        const bool c1Control = n == 2 && c == 0xC2 && static_cast<unsigned char>(name[i + 1]) < 0xA0;
        // '%' has to be escaped itself, or a name holding the text "%2F" would meet the escape of
        // "/". It becomes "%252F" instead.
        const bool bad = n == 0 || (n == 1 && (IsBadNameByte(c) || c == '%'));
        if (c1Control) {
            // Both bytes form one piece, so a cut keeps or drops the character whole; U+0085 gives
            // "%C2%85".
            out.push_back(PercentByte(c) + PercentByte(static_cast<unsigned char>(name[i + 1])));
        } else if (bad) {
            out.push_back(PercentByte(c));
        } else {
            out.emplace_back(name.substr(i, n));
        }
        i += std::max<std::size_t>(1, n);
    }
    return out;
}

// Escapes what SafeFileName would trim or prefix, so nothing is lost or added.
void EscapeEdges(std::vector<std::string>& pieces, std::string_view suffix) {
    // Keeps only the first byte of the piece, so it may be used only on one-byte pieces. The
    // callers below pass a device name's first letter, a dot or a space.
    const auto escapeAt = [&](std::size_t i) { pieces[i] = PercentByte(static_cast<unsigned char>(pieces[i][0])); };
    std::string joined;
    for (const auto& p : pieces) joined += p;
    // The suffix takes part because it can complete or break a device name: "CON" with ".txt" is
    // one, "CON" with "_notes.txt" has the stem "CON_NOTES" and is not.
    if (!pieces.empty() && IsDeviceName(joined + std::string(suffix))) escapeAt(0);
    // With a suffix the last piece is no longer the end of the file name, so its dots and spaces
    // cannot be trimmed.
    if (!suffix.empty()) return;
    if (joined == "." || joined == "..")
        for (std::size_t i = 0; i < pieces.size(); ++i) escapeAt(i);
    // Escaping the last piece is enough: "a.." becomes "a.%2E", which no longer ends in a dot.
    if (!pieces.empty() && (pieces.back() == "." || pieces.back() == " ")) escapeAt(pieces.size() - 1);
}

// The result goes into file names on disk, so another algorithm would give long names a different
// file. The cast to unsigned char keeps bytes above 0x7F the same whether char is signed or not.
uint64_t NameHash(std::string_view name) {
    uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

std::string HashText(uint64_t h) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string out(kHashDigits, '0');
    // Fills from the last digit backwards, four bits at a time, so leading zeros stay: 0x2A gives
    // fourteen zeros and then "2a".
    for (std::size_t i = kHashDigits; i-- > 0; h >>= 4) out[i] = kHex[h & 0xF];
    return out;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool StartsWithDrive(std::string_view s) {
    const bool letter = !s.empty() && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
    return letter && s.size() >= 2 && s[1] == ':';
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadBytes(const fs::path& path, std::error_code& error) {
    error.clear();
    auto fail = [&](std::error_code why) -> std::optional<std::vector<uint8_t>> {
        error = why;
        return std::nullopt;
    };
    struct stat st {};
    // The kind is checked before opening, since opening a device can have effects of its own. stat
    // follows links, so a link to a regular file is read.
    if (::stat(path.c_str(), &st) != 0)  // a file where a folder should be: nothing is there
        return fail(errno == ENOTDIR ? std::make_error_code(std::errc::no_such_file_or_directory) : LastErrno());
    if (!S_ISREG(st.st_mode))
        return fail(std::make_error_code(S_ISDIR(st.st_mode) ? std::errc::is_a_directory : std::errc::not_supported));
    // O_NONBLOCK: a pipe put in place after the check is not waited on; fstat checks what opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(LastErrno());
    // The branches below set error or bytes without returning, so the single close runs for each
    // of them, after errno has been saved.
    std::optional<std::vector<uint8_t>> bytes;
    if (::fstat(fd, &st) != 0) {
        error = LastErrno();
    } else if (!S_ISREG(st.st_mode)) {
        error = std::make_error_code(std::errc::not_supported);
    } else if (auto fault = file_reads::InjectedFault(st)) {
        error = *fault;
    } else {
        // The uintmax_t maximum stands for no limit. st_size is only a hint, since the file may
        // change size while it is read.
        bytes = file_reads::ReadToEnd(fd, std::numeric_limits<std::uintmax_t>::max(), error,
                                      static_cast<std::uintmax_t>(st.st_size));
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> ReadText(const fs::path& path, std::error_code& error) {
    auto bytes = ReadBytes(path, error);
    if (!bytes) return std::nullopt;
    // The bytes are taken as they are; nothing here checks that they form valid UTF-8.
    std::string text(bytes->begin(), bytes->end());
    // Only one mark at the very start goes; a second one would stay in the text.
    if (text.starts_with(kBom)) text.erase(0, kBom.size());
    return text;
}

std::optional<std::vector<uint8_t>> ReadBytes(const fs::path& path) {
    std::error_code error;
    return ReadBytes(path, error);
}

std::optional<std::string> ReadText(const fs::path& path) {
    std::error_code error;
    return ReadText(path, error);
}

bool WriteText(const fs::path& path, std::string_view text, std::error_code& error, Parents parents) {
    // The length comes from size(), so text needs no terminator and NUL bytes inside it are
    // written too.
    return WriteAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error, parents);
}

bool WriteBytes(const fs::path& path, std::span<const uint8_t> bytes, std::error_code& error, Parents parents) {
    return WriteAtomic(path, bytes, error, parents);
}

bool WriteText(const fs::path& path, std::string_view text) {
    std::error_code error;
    return WriteText(path, text, error);
}

bool WriteBytes(const fs::path& path, std::span<const uint8_t> bytes) {
    std::error_code error;
    return WriteBytes(path, bytes, error);
}

// Follows links, so a link whose target is gone does not exist here. A path that cannot be
// examined gives false as well.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IsRegularFileNoFollow(const fs::path& path) {
    std::error_code ec;
    // A failed lookup yields a type other than regular, so errors need no test of their own.
    return fs::symlink_status(path, ec).type() == fs::file_type::regular;
}

std::optional<std::vector<uint8_t>> ReadRegularFileNoFollow(const fs::path& path, std::uintmax_t maxBytes,
                                                            std::string* why) {
    std::error_code ec;
    // Links in the parent's path are followed; the no-follow rule covers the last name, which
    // Folder::Read checks.
    const Folder parent = Folder::Open(path.parent_path(), ec);
    if (!parent.IsOpen()) {
        // not_a_directory counts as missing because nothing can be at "a/b" when "a" is a file;
        // ReadBytes treats ENOTDIR alike.
        const bool missing = ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
        if (why) *why = missing ? "missing" : "unreadable";
        return std::nullopt;
    }
    return parent.Read(path.filename().string(), maxBytes, why);
}

bool IsDirectory(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Copy(const fs::path& from, const fs::path& to, bool overwrite) {
    std::error_code ec;
    // The target is looked at without following links, so even a dangling link there counts as
    // taken when overwrite is false.
    if (!Exists(from) || (!overwrite && fs::exists(fs::symlink_status(to, ec)))) return false;
    if (!PrepareParent(to)) return false;
    // A tree is copied entry by entry straight into the target; only the single-file path below
    // goes through a temporary.
    if (IsDirectory(from)) {
        const auto options = fs::copy_options::recursive |
                             (overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none);
        fs::copy(from, to, options, ec);
        return !ec;
    }
    const fs::path tmp = TemporarySibling(to);
    fs::copy_file(from, tmp, ec);
    // The rename replaces an existing target in one step, which the overwrite test above has
    // already allowed.
    if (!ec) fs::rename(tmp, to, ec);
    if (!ec) return true;
    // Also clears away a partly written temporary when copy_file failed midway.
    fs::remove(tmp, ec);
    return false;
}

bool Move(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // rename would silently replace an existing file, so the target has to be ruled out first.
    // symlink_status lets a dangling link count as present on either side.
    if (!fs::exists(fs::symlink_status(from, ec)) || fs::exists(fs::symlink_status(to, ec))) return false;
    if (!PrepareParent(to)) return false;
    fs::rename(from, to, ec);
    // rename cannot cross file systems. The source is removed only after the copy succeeded, so a
    // failed copy leaves it in place.
    if (ec == std::errc::cross_device_link) {
        if (!Copy(from, to, false)) return false;
        fs::remove_all(from, ec);
        return true;
    }
    return !ec;
}

bool Delete(const fs::path& path) {
    std::error_code ec;
    const auto status = fs::symlink_status(path, ec);
    // The status is that of the link itself, so a link to a folder passes this test and only the
    // link is removed.
    if (ec || !fs::exists(status) || fs::is_directory(status)) return false;
    // remove gives false without an error when the file vanished after the check.
    return fs::remove(path, ec) && !ec;
}

bool DeleteDirectory(const fs::path& path, bool recursive) {
    std::error_code ec;
    // A link to a folder is refused here, which leaves the folder it points to untouched.
    if (!fs::is_directory(fs::symlink_status(path, ec))) return false;
    if (recursive) {
        fs::remove_all(path, ec);
        return !ec;
    }
    return fs::remove(path, ec) && !ec;
}

bool CreateDirectories(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // The folder's presence is the answer, since create_directories returns false when it existed
    // already.
    return IsDirectory(path);
}

// Walks both texts once and, on a mismatch, goes back to the latest '*' and lets it take one more
// character. Earlier stars need no retry. For "abab" and "*ab" the pattern runs out after the
// first "ab"; the star then grows to take "ab" and the second "ab" matches.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
    const auto n = Characters(name);
    const auto p = Characters(pattern);
    std::size_t i = 0, j = 0, star = std::string_view::npos, mark = 0;
    while (i < n.size()) {
        // Tested before the literal comparison, so a '*' in the pattern is a wildcard even where
        // the name has a '*' too.
        if (j < p.size() && p[j] == "*") {
            star = j++;
            mark = i;
        } else if (j < p.size() && (p[j] == "?" || p[j] == n[i])) {
            ++i;
            ++j;
        } else if (star != std::string_view::npos) {
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == "*") ++j;
    // Stars left over match an empty run. An empty pattern therefore matches only an empty name.
    return j == p.size();
}

namespace {

// The kind tests follow links, and an entry that cannot be examined matches neither Files nor
// Directories.
bool IsOfKind(const fs::directory_entry& entry, ListKind kind) {
    std::error_code ec;
    switch (kind) {
        case ListKind::Files: return entry.is_regular_file(ec);
        case ListKind::Directories: return entry.is_directory(ec);
        case ListKind::All: return true;
    }
    return false;
}

}  // namespace

std::vector<fs::path> List(const fs::path& dir, ListKind kind, std::string_view pattern) {
    std::vector<fs::path> out;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    // A missing folder sets ec at once and gives an empty list. An error partway ends the walk and
    // keeps the entries found so far.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (IsOfKind(*it, kind) && MatchesPattern(it->path().filename().string(), pattern))
            out.push_back(it->path());
    }
    // Directory order is unspecified. The byte comparison does not depend on the locale and puts
    // "B" before "a".
    std::sort(out.begin(), out.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
    return out;
}

std::optional<std::uintmax_t> Size(const fs::path& path) {
    std::error_code ec;
    // file_size has no portable meaning for folders and devices, so only regular files get that
    // far.
    if (!IsFile(path)) return std::nullopt;
    const auto size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return size;
}

std::optional<fs::file_time_type> ModifiedTime(const fs::path& path) {
    std::error_code ec;
    const auto time = fs::last_write_time(path, ec);
    if (ec) return std::nullopt;
    return time;
}

std::optional<fs::path> SafeJoin(const fs::path& base, std::string_view relative) {
    // A NUL would end the path early once it reaches a system call as a C string.
    if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
    // Appending an absolute path with /= would replace base altogether, so rooted input is refused
    // before any joining.
    if (IsSeparator(relative.front()) || StartsWithDrive(relative)) return std::nullopt;
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    // Segments work as a stack on which ".." pops. "a/../b\c" pushes a, pops it and pushes b and
    // c, giving base/b/c; "a/../../b" meets an empty stack at the second ".." and is refused. With
    // <=, a trailing separator yields one more empty segment, which is skipped.
    while (start <= relative.size()) {
        std::size_t end = start;
        while (end < relative.size() && !IsSeparator(relative[end])) ++end;
        const std::string_view segment = relative.substr(start, end - start);
        if (segment == "..") {
            if (segments.empty()) return std::nullopt;
            segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    fs::path joined = base;
    for (const auto segment : segments) joined /= fs::path(std::string(segment));
    return joined;
}

std::optional<fs::path> SafeJoinResolved(const fs::path& base, std::string_view relative) {
    auto joined = SafeJoin(base, relative);
    if (!joined) return std::nullopt;
    std::error_code ec;
    // base is resolved as well; otherwise a base reached through a link would never match the
    // resolved target.
    const fs::path root = fs::weakly_canonical(base, ec);
    if (ec) return std::nullopt;
    const fs::path target = fs::weakly_canonical(*joined, ec);
    if (ec) return std::nullopt;
    // Compare whole segments so that "/data/ext2" is not taken to be inside "/data/ext".
    auto r = root.begin(), t = target.begin();
    // Stops at the empty last element that a trailing separator leaves in root.
    for (; r != root.end() && !r->empty(); ++r, ++t) {
        if (t == target.end() || *r != *t) return std::nullopt;
    }
    return joined;
}

std::string SafeFileName(std::string_view name) {
    std::string out = ReplaceUnsafe(name);
    // The order matters. Trimming first lets "CON " be seen as a device name, the prefix comes
    // before the cap so that it counts towards the 200 bytes, and the second trim removes a dot or
    // space that the cut has laid bare.
    TrimTrailingDotsAndSpaces(out);
    if (IsDeviceName(out)) out.insert(0, "_");
    CapBytes(out, kMaxFileNameBytes);
    TrimTrailingDotsAndSpaces(out);
    // Names such as "", ".." or "   " are trimmed to nothing and end up here.
    if (out.empty()) out = "_";
    return out;
}

std::string SafeFileStem(std::string_view name, std::size_t suffixBytes) {
    std::string out = ReplaceUnsafe(name);
    TrimTrailingDotsAndSpaces(out);
    if (IsDeviceName(out)) out.insert(0, "_");
    if (out.empty()) return "_";
    if (out.size() + suffixBytes <= kMaxFileNameBytes) return out;
    // For ".xml" fixed is 4 + 2 + 16 = 22, so at most 178 bytes of the stem are kept and the
    // finished name is at most 200.
    const std::size_t fixed = suffixBytes + kHashMark.size() + kHashDigits;
    // Hashed before CapBytes shortens out; afterwards, long names with the same beginning would
    // get the same hash.
    const std::string hash = HashText(NameHash(out));
    CapBytes(out, fixed < kMaxFileNameBytes ? kMaxFileNameBytes - fixed : 0);
    return out + std::string(kHashMark) + hash;
}

std::string EscapedFileName(std::string_view name, std::string_view suffix) {
    if (name.empty() && suffix.empty()) return std::string(kHashMark);  // never the escape of any text
    auto pieces = EscapedPieces(name);
    EscapeEdges(pieces, suffix);
    std::string out;
    for (const auto& p : pieces) out += p;
    if (out.size() + suffix.size() <= kMaxFileNameBytes) return out + std::string(suffix);
    const std::size_t fixed = suffix.size() + kHashMark.size() + kHashDigits;
    // The comparison keeps the unsigned subtraction from wrapping when the suffix alone is too
    // long.
    const std::size_t room = fixed < kMaxFileNameBytes ? kMaxFileNameBytes - fixed : 0;
    out.clear();
    for (const auto& p : pieces) {
        // Stops at the first piece that does not fit, so the kept text is a true beginning of the
        // name. With room 178 and 177 bytes filled, "%2F" ends the loop.
        if (out.size() + p.size() > room) break;
        out += p;
    }
    return out + std::string(kHashMark) + HashText(NameHash(name)) + std::string(suffix);
}

}  // namespace eng::Files
