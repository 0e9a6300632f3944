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

}  // namespace eng
