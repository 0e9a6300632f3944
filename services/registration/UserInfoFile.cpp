/*
 * Converts user information between its fields, prefixed plain lines and ciphered file text.
 * Writing goes from PlainLines to Compose, and reading from Parse to FromLines. The same pass
 * phrase must serve both directions, and the prefixes tie each value to its place in the array.
 */
#include "services/registration/UserInfoFile.h"

#include "services/crypto/SecurityHelper.h"

namespace tomo {

std::vector<std::string> UserInfo::PlainLines() const {
    std::vector<std::string> lines;
    // A line is written even for an empty value, for example "tag=".
    for (size_t i = 0; i < prefixes.size(); ++i) lines.push_back(prefixes[i] + values[i]);
    if (sent) lines.emplace_back("SENT");
    return lines;
}

UserInfo UserInfo::FromLines(const std::vector<std::string>& lines) {
    UserInfo info;
    std::array<bool, 9> found{};
    for (const std::string& line : lines) {
        if (line == "SENT") info.sent = true;
        for (size_t i = 0; i < prefixes.size(); ++i) {
            const std::string_view prefix = prefixes[i];
            // The found flag makes the first line win, even when its value is empty. A line
            // shorter than the prefix simply compares unequal.
            if (found[i] || line.compare(0, prefix.size(), prefix) != 0) continue;
            info.values[i] = line.substr(prefix.size());
            found[i] = true;
        }
    }
    return info;
}

namespace userinfofile {

std::string Compose(const UserInfo& info, const std::string& passPhrase) {
    std::string content;
    // Parse splits at "\n", so each line is ciphered by itself and the break stays outside the
    // cipher.
    for (const std::string& line : info.PlainLines()) content += SecurityHelper::Encrypt(line, passPhrase) + "\n";
    return content;
}

std::vector<std::string> Parse(const std::string& content, const std::string& passPhrase) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < content.size() && lines.size() < kMaxLines) {
        size_t end = content.find('\n', at);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) break;
        lines.push_back(SecurityHelper::Decrypt(line, passPhrase));
        // Without a final "\n", end is the content's size, so this moves past it and ends the
        // loop.
        at = end + 1;
    }
    return lines;
}

}  // namespace userinfofile

}  // namespace tomo
