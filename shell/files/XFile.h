#pragma once
// Thin file helpers over the platform's file system, for callers that hold full paths. Nothing
// throws: failures come back as false or an empty result for the caller to handle. Writes are
// atomic (temporary file, then rename).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/files/XStreamReader.h"

namespace tomo {

enum class XEncoding { UTF8, UTF8WithBOM, UTF16LE, UTF16BE, Latin1 };

class XFile {
public:
    using Path = std::filesystem::path;

    // Creates or replaces the whole file as UTF-8 without a byte order mark.
    static bool WriteAllText(const Path& path, std::string_view contents);
    // The same in the given encoding; UTF-16 gets its byte order mark, Latin-1 writes '?' for
    // characters it cannot hold.
    static bool WriteAllText(const Path& path, std::string_view contents, XEncoding encoding);
    static bool Exists(const Path& path);
    // Copies one file; an existing destination is replaced only with overwrite set.
    static bool Copy(const Path& sourcePath, const Path& destinationPath, bool overwrite);
    // False when there was no such file.
    static bool Delete(const Path& path);
    // Moves or renames one file; fails when newPath exists.
    static bool Move(const Path& oldPath, const Path& newPath);
    // None when the file cannot be opened.
    static std::optional<XStreamReader> OpenText(const Path& path);
    static std::optional<std::vector<uint8_t>> ReadAllBytes(const Path& path);
    static bool WriteAllBytes(const Path& path, std::span<const uint8_t> bytes);
    // Whole file as UTF-8 text: UTF-8 unless a UTF-16 byte order mark says otherwise; invalid
    // sequences become U+FFFD.
    static std::optional<std::string> ReadAllText(const Path& path);

    // The conversions the two text operations use.
    static std::vector<uint8_t> Encode(std::string_view utf8, XEncoding encoding);
    static std::string Decode(std::span<const uint8_t> bytes);
};

}  // namespace tomo
