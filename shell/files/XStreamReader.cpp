/*
 * Reads a text file as raw bytes, without its UTF-8 byte order mark; line reads and the read to
 * the end share one stream position, so each goes on where the last stopped.
 */
#include "shell/files/XStreamReader.h"

#include <iterator>

namespace tomo {

XStreamReader::XStreamReader(const std::filesystem::path& path) : in_(path, std::ios::binary) {
    if (!in_) return;
    char bom[3] = {};
    in_.read(bom, 3);
    if (in_.gcount() == 3 && bom[0] == '\xEF' && bom[1] == '\xBB' && bom[2] == '\xBF') return;
    // A file under three bytes leaves the end and fail flags set, and the rewind would not work
    // while the fail flag stands.
    in_.clear();
    in_.seekg(0);
}

std::optional<std::string> XStreamReader::ReadLine() {
    if (!in_.is_open() || in_.peek() == std::char_traits<char>::eof()) return std::nullopt;
    std::string line;
    for (int c; (c = in_.get()) != std::char_traits<char>::eof();) {
        if (c == '\n') break;
        if (c == '\r') {
            if (in_.peek() == '\n') in_.get();
            break;
        }
        line += static_cast<char>(c);
    }
    return line;
}

std::string XStreamReader::ReadToEnd() {
    if (!in_.is_open()) return {};
    return std::string(std::istreambuf_iterator<char>(in_), std::istreambuf_iterator<char>());
}

void XStreamReader::Close() { in_.close(); }

}  // namespace tomo
