#pragma once

#include <string>

namespace eng::detail {

// The first `n` characters of a UTF-8 text.
inline std::string Utf8Prefix(const std::string& s, int n) {
    size_t i = 0;
    for (int k = 0; k < n && i < s.size(); ++k) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return s.substr(0, i);
}

}  // namespace eng::detail
