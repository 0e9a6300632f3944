/*
 * Splits an address into lower-cased parts with libcurl's URL API and decides from them whether a
 * transfer may call it. UsableAddress works only on what ParseUrl returns, so text the parser
 * rejects is refused before the rules on user info, scheme and host are tried. Nothing is kept
 * between calls.
 */
#include "engine/net/UrlParts.h"

#include <memory>

#include <curl/curl.h>

#include "engine/text/Ascii.h"

namespace eng {
namespace {

struct UrlHandle {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// One part of the address; nothing when it is absent.
std::optional<std::string> Part(CURLU* u, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(u, part, &text, flags) != CURLUE_OK || !text) return std::nullopt;
    // The text is curl's own allocation: copied out first, then given back with curl_free.
    std::string out = text;
    curl_free(text);
    return out;
}

}  // namespace

std::optional<UrlParts> ParseUrl(const std::string& url) {
    std::unique_ptr<CURLU, UrlHandle> u(curl_url());
    // With flags 0 no scheme is guessed, so "example.com/a" is refused instead of being read as
    // http.
    if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
    auto scheme = Part(u.get(), CURLUPART_SCHEME);
    auto host = Part(u.get(), CURLUPART_HOST);
    auto port = Part(u.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || host->empty()) return std::nullopt;
    UrlParts parts{strings::AsciiLower(*scheme), strings::AsciiLower(*host), port.value_or(""), false};
    parts.userInfo = Part(u.get(), CURLUPART_USER).has_value() || Part(u.get(), CURLUPART_PASSWORD).has_value() ||
                     Part(u.get(), CURLUPART_OPTIONS).has_value();
    return parts;
}

bool UsableAddress(const std::string& url, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    // Read as the transfer will read it, so the host decided on is the host called.
    const std::optional<UrlParts> parts = ParseUrl(url);
    if (!parts) return fail("no host");
    if (parts->userInfo) return fail("user name or password not allowed");
    if (parts->scheme == "https") return true;
    if (parts->scheme != "http") return fail("not an https address");
    static const char* const kLoopback[] = {"127.0.0.1", "localhost", "[::1]"};
    for (const char* host : kLoopback)
        if (parts->host == host) return true;
    return fail("plain http is only allowed to a loopback host");
}

}  // namespace eng
