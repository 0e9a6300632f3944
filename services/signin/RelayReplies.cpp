/*
 * Turns the text of relay and provider replies into small values, with an empty optional or the
 * kind Other for what does not fit. The JSON readers share one parse step, which accepts objects
 * alone, and one lookup, which accepts strings alone.
 */
#include "services/signin/RelayReplies.h"

#include <nlohmann/json.hpp>

#include "services/crypto/ServerEscape.h"

namespace tomo {

namespace {

constexpr size_t kMaxReply = 1u << 20;

std::optional<nlohmann::json> ParseObject(std::string_view body) {
    if (body.size() > kMaxReply) return std::nullopt;
    // The false argument makes the parser return a discarded value on bad input instead of
    // throwing.
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

std::optional<std::string> StringMember(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

RelayReply ReadRelayReply(std::string_view body) {
    // The cut comes before the trimming: a longer body is read by its first 1 MiB, not refused as
    // in ParseObject.
    const std::string trimmed = TrimReply(body.substr(0, kMaxReply));
    if (trimmed == "NO") return {RelayReply::Kind::No, {}};
    if (trimmed.rfind("YES:", 0) == 0) return {RelayReply::Kind::Yes, TrimReply(std::string_view(trimmed).substr(4))};
    return {};
}

std::optional<SignedInUser> ReadMicrosoftIdentity(std::string_view deciphered) {
    const size_t first = deciphered.find(':');
    if (first == std::string_view::npos) return std::nullopt;
    // "n:e:z" gives the name "n" and the email "e"; "n:e" has no second colon, so the email runs
    // to the end.
    const size_t second = deciphered.find(':', first + 1);
    std::string_view email = deciphered.substr(first + 1, second == std::string_view::npos ? std::string_view::npos
                                                                                            : second - first - 1);
    return SignedInUser{std::string(deciphered.substr(0, first)), std::string(email)};
}

std::optional<std::string> ReadAccessToken(std::string_view body) {
    auto j = ParseObject(body);
    if (!j) return std::nullopt;
    auto token = StringMember(*j, "access_token");
    if (!token || token->empty()) return std::nullopt;
    return token;
}

std::optional<SignedInUser> ReadProfile(std::string_view body) {
    auto j = ParseObject(body);
    if (!j) return std::nullopt;
    auto email = StringMember(*j, "email");
    auto name = StringMember(*j, "name");
    // A name that is present but not a string, such as null, is read as empty; without the member
    // there is no profile.
    if (!email || !j->contains("name")) return std::nullopt;
    return SignedInUser{name.value_or(""), *email};
}

}  // namespace tomo
