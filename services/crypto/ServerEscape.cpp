/*
 * Prepares text for the server and tidies its replies. Escape each value just once: "%" is itself
 * reserved, so a second pass would turn "%20" into "%2520".
 */
#include "services/crypto/ServerEscape.h"

#include "engine/text/Ascii.h"

namespace tomo {

std::string ServerEscape(std::string_view text) {
    static constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Unsigned, so that byte 0xE9 is 233 and gives "%e9"; a negative value would index outside
        // kHex.
        auto b = static_cast<unsigned char>(ch);
        if (b == ' ') {
            out += '+';
        } else if (b < 32 || b > 126 || kReserved.find(ch) != std::string_view::npos) {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string TrimReply(std::string_view reply) { return std::string(eng::strings::AsciiTrim(reply)); }

}  // namespace tomo
