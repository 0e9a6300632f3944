/*
 * Reads and writes whole files and converts between the program's UTF-8 texts and other encodings.
 * Writing with an encoding goes through Encode and then out as bytes; reading a text takes the
 * bytes through Decode, which chooses the encoding from the byte order mark. UTF-16 passes through
 * code points in both directions, with surrogate pairs split on writing and joined on reading. The
 * remaining methods check that the path is a file before they hand over to the engine's file
 * layer.
 */
#include "shell/files/XFile.h"

#include "engine/io/Files.h"
#include "shell/text/eXtendsString.h"

namespace tomo {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Code points of well-formed UTF-8 (the text is cleaned first, so every sequence is valid).
std::u32string CodePoints(std::string_view utf8) {
    // The loop below reads continuation bytes without checking bounds, so it depends on this
    // cleaning.
    std::string clean = eXtendsString::ToUTF8(utf8);
    std::u32string out;
    for (size_t i = 0; i < clean.size();) {
        auto c = static_cast<unsigned char>(clean[i]);
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask drops the length bits of the lead byte: for n = 2 it is 0x1F, so the bytes C3
        // A9 give 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(clean[i + k]) & 0x3F);
        out += cp;
        i += n;
    }
    return out;
}

// Each further byte carries six bits, so the limits are where the next length is needed: 0x20AC
// takes three bytes, E2 82 AC. Surrogate values are not filtered here; DecodeUtf16 replaces lone
// ones before calling.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AppendUnit16(std::vector<uint8_t>& out, char16_t unit, bool bigEndian) {
    uint8_t hi = static_cast<uint8_t>(unit >> 8), lo = static_cast<uint8_t>(unit & 0xFF);
    out.push_back(bigEndian ? hi : lo);
    out.push_back(bigEndian ? lo : hi);
}

std::vector<uint8_t> EncodeUtf16(std::string_view utf8, bool bigEndian) {
    std::vector<uint8_t> out;
    // The mark is written even for an empty text; Decode needs it to recognise UTF-16 and its byte
    // order.
    AppendUnit16(out, 0xFEFF, bigEndian);
    for (char32_t cp : CodePoints(utf8)) {
        if (cp < 0x10000) {
            AppendUnit16(out, static_cast<char16_t>(cp), bigEndian);
        } else {
            // Above 0xFFFF a code point needs two units: 0x1F600 less 0x10000 is 0xF600, whose
            // upper bits give 0xD83D and lower ten bits 0xDE00.
            cp -= 0x10000;
            AppendUnit16(out, static_cast<char16_t>(0xD800 + (cp >> 10)), bigEndian);
            AppendUnit16(out, static_cast<char16_t>(0xDC00 + (cp & 0x3FF)), bigEndian);
        }
    }
    return out;
}

// Expects the bytes after the mark. Damaged input never stops the decoding; it leaves replacement
// characters in the text.
std::string DecodeUtf16(std::span<const uint8_t> bytes, bool bigEndian) {
    auto unit = [&](size_t i) -> char16_t {
        return bigEndian ? static_cast<char16_t>(bytes[i] << 8 | bytes[i + 1])
                         : static_cast<char16_t>(bytes[i + 1] << 8 | bytes[i]);
    };
    std::string out;
    size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        char16_t u = unit(i);
        bool high = u >= 0xD800 && u <= 0xDBFF, low = u >= 0xDC00 && u <= 0xDFFF;
        // The size test comes first, because unit(i + 2) reads the bytes up to i + 3.
        if (high && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 2) - 0xDC00));
            // Skips the low half just used; the loop's own step skips the high half.
            i += 2;
        } else {
            // A surrogate without its partner has no valid UTF-8 form, so it becomes the
            // replacement character.
            AppendUtf8(out, high || low ? kReplacement : u);
        }
    }
    if (i < bytes.size()) AppendUtf8(out, kReplacement);  // odd trailing byte
    return out;
}

// The size is compared first, so a file shorter than the mark is simply no match.
bool StartsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

}  // namespace

std::vector<uint8_t> XFile::Encode(std::string_view utf8, XEncoding encoding) {
    switch (encoding) {
        case XEncoding::UTF16LE: return EncodeUtf16(utf8, false);
        case XEncoding::UTF16BE: return EncodeUtf16(utf8, true);
        case XEncoding::Latin1: {
            std::vector<uint8_t> out;
            // Latin-1 holds code points below 0x100 in one byte each; anything else, such as the
            // euro sign, is written as "?".
            for (char32_t cp : CodePoints(utf8)) out.push_back(cp < 0x100 ? static_cast<uint8_t>(cp) : '?');
            return out;
        }
        case XEncoding::UTF8WithBOM:
        case XEncoding::UTF8: break;
    }
    std::vector<uint8_t> out;
    if (encoding == XEncoding::UTF8WithBOM) out = {0xEF, 0xBB, 0xBF};
    // For UTF-8 the bytes are copied as they are, without the cleaning that the other encodings
    // get from CodePoints.
    out.insert(out.end(), utf8.begin(), utf8.end());
    return out;
}

// The UTF-16 marks return at once, while a UTF-8 mark is only cut off before the common path.
// Bytes without a mark are left to ToUTF8.
std::string XFile::Decode(std::span<const uint8_t> bytes) {
    if (StartsWith(bytes, {0xFF, 0xFE})) return DecodeUtf16(bytes.subspan(2), false);
    if (StartsWith(bytes, {0xFE, 0xFF})) return DecodeUtf16(bytes.subspan(2), true);
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) bytes = bytes.subspan(3);
    return eXtendsString::ToUTF8({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

bool XFile::WriteAllText(const Path& path, std::string_view contents) {
    return eng::Files::WriteText(path, contents);
}

bool XFile::WriteAllText(const Path& path, std::string_view contents, XEncoding encoding) {
    return WriteAllBytes(path, Encode(contents, encoding));
}

bool XFile::Exists(const Path& path) { return eng::Files::IsFile(path); }

bool XFile::Copy(const Path& sourcePath, const Path& destinationPath, bool overwrite) {
    // A folder as destination is refused even with overwrite set.
    if (!eng::Files::IsFile(sourcePath) || eng::Files::IsDirectory(destinationPath)) return false;
    return eng::Files::Copy(sourcePath, destinationPath, overwrite);
}

bool XFile::Delete(const Path& path) { return eng::Files::IsFile(path) && eng::Files::Delete(path); }

bool XFile::Move(const Path& oldPath, const Path& newPath) {
    return eng::Files::IsFile(oldPath) && eng::Files::Move(oldPath, newPath);
}

std::optional<XStreamReader> XFile::OpenText(const Path& path) {
    if (!eng::Files::IsFile(path)) return std::nullopt;
    XStreamReader reader(path);
    if (!reader.isOpen()) return std::nullopt;
    return reader;
}

std::optional<std::vector<uint8_t>> XFile::ReadAllBytes(const Path& path) { return eng::Files::ReadBytes(path); }

bool XFile::WriteAllBytes(const Path& path, std::span<const uint8_t> bytes) {
    return eng::Files::WriteBytes(path, bytes);
}

// None means the bytes could not be read, which a caller can tell from an empty text;
// FileHandler::ReadFile merges the two.
std::optional<std::string> XFile::ReadAllText(const Path& path) {
    auto bytes = eng::Files::ReadBytes(path);
    if (!bytes) return std::nullopt;
    return Decode(*bytes);
}

}  // namespace tomo
