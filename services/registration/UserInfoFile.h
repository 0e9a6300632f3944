#pragma once
// The user-information file: one ciphered line per field, "SENT" once the maker's server has the
// data. Reading is bounded (size and line count) so a damaged or hostile file cannot exhaust memory.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tomo {

struct UserInfo {
    // name, email, fone, nasc, country, state, muni, occ, tag: in the file's order.
    static constexpr std::array<const char*, 9> prefixes = {"name=",  "email=", "fone=", "nasc=", "country=",
                                                            "state=", "muni=",  "occ=",  "tag="};
    std::array<std::string, 9> values;
    bool sent = false;

    // The plain lines (prefix + value, then "SENT" when sent).
    std::vector<std::string> PlainLines() const;
    // Takes each value from the first line that starts with its prefix; "SENT" anywhere marks it sent.
    static UserInfo FromLines(const std::vector<std::string>& lines);
};

namespace userinfofile {

constexpr size_t kMaxBytes = 64 * 1024;
constexpr size_t kMaxLines = 64;

// The content written: the cipher of each plain line, each followed by "\n".
std::string Compose(const UserInfo& info, const std::string& passPhrase);
// The deciphered lines up to the end or the first empty line (at most kMaxLines). Throws
// CipherError when a line does not decipher.
std::vector<std::string> Parse(const std::string& content, const std::string& passPhrase);

}  // namespace userinfofile

}  // namespace tomo
