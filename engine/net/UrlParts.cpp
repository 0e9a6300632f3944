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
    std::string out = text;
    curl_free(text);
    return out;
}

}  // namespace

std::optional<UrlParts> ParseUrl(const std::string& url) {
    std::unique_ptr<CURLU, UrlHandle> u(curl_url());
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

}  // namespace eng
