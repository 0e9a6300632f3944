#pragma once
// An absolute address read by the same parser the transfers use (libcurl's URL API), so that a
// check made on its parts holds for the request that follows.
#include <optional>
#include <string>

namespace eng {

struct UrlParts {
    std::string scheme;  // lower case
    std::string host;    // lower case; an IPv6 address in brackets ("[::1]")
    std::string port;    // the scheme's default when none is written ("" when it has none)
    bool userInfo = false;  // a user name or password before "@"
};

// The parts of an absolute address with a host; nothing when it cannot be read as one.
std::optional<UrlParts> ParseUrl(const std::string& url);

// An address the transfers may call, the first of a transfer and every redirect alike: https, or
// plain http to a loopback host ("127.0.0.1", "localhost", "[::1]"), without user name or
// password. `why` says what is wrong: "no host", "user name or password not allowed", "not an
// https address", "plain http is only allowed to a loopback host".
bool UsableAddress(const std::string& url, std::string* why = nullptr);

}  // namespace eng
