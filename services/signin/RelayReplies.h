#pragma once
// Readers of what the sign-in relay and the providers answer. They never throw and bound what they
// keep, so any reply is safe to hand them.
#include <optional>
#include <string>
#include <string_view>

namespace tomo {

struct RelayReply {
    enum class Kind { No, Yes, Other };
    Kind kind = Kind::Other;
    std::string payload;  // after "YES:", trimmed
};
// "NO" and "YES:..." after trimming the surrounding white space; anything else is Other.
RelayReply ReadRelayReply(std::string_view body);

// The name and e-mail of a deciphered Microsoft answer "name:email[:...]"; nothing without a ":".
struct SignedInUser {
    std::string name;
    std::string email;
};
std::optional<SignedInUser> ReadMicrosoftIdentity(std::string_view deciphered);

// The "access_token" string of a JSON token reply; nothing when absent or not JSON.
std::optional<std::string> ReadAccessToken(std::string_view body);
// The "email" (required) and "name" (empty when absent) strings of a JSON profile.
std::optional<SignedInUser> ReadProfile(std::string_view body);

}  // namespace tomo
