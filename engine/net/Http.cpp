#include <algorithm>
#include <chrono>
#include <mutex>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include "engine/net/HttpState.h"
#include "engine/net/UrlParts.h"
#include "engine/text/Ascii.h"

namespace eng {
namespace http_detail {
namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    HttpRequest::State& s;
    std::string reason;  // from the status line
    bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->s.response.body.size() + n > t->s.options.maxResponseBytes) {
        t->tooLarge = true;
        return 0;  // stops the transfer
    }
    t->s.response.body.append(data, n);
    return n;
}

std::string Trimmed(std::string_view v) { return std::string(strings::AsciiTrim(v)); }

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    if (line.substr(0, 5) == "HTTP/") {
        // A new response (after a redirect or "100 Continue") starts over.
        t->s.response.headers.clear();
        auto first = line.find(' ');
        auto second = first == std::string_view::npos ? first : line.find(' ', first + 1);
        t->reason = second == std::string_view::npos ? "" : Trimmed(line.substr(second + 1));
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        t->s.response.headers.emplace_back(Trimmed(line.substr(0, colon)), Trimmed(line.substr(colon + 1)));
    }
    return size * count;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (total > 0) t->s.progress = static_cast<float>(static_cast<double>(now) / static_cast<double>(total));
    return t->s.cancel ? 1 : 0;
}

// Adds the authorities of the extra CA file to those curl set up (the system's); the peer is
// then verified against both.
CURLcode AddExtraCas(CURL*, void* sslCtx, void* file) {
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslCtx));
    if (!store || X509_STORE_load_file(store, static_cast<const std::string*>(file)->c_str()) != 1)
        return CURLE_SSL_CACERT_BADFILE;
    return CURLE_OK;
}

// Not OK when this libcurl cannot take extra authorities (a TLS library other than OpenSSL).
CURLcode TrustExtraCas(CURL* curl, const std::string& file) {
    if (file.empty()) return CURLE_OK;
    // A store of its own for this transfer, so that the extra authorities stay with it.
    curl_easy_setopt(curl, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    CURLcode code = curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, AddExtraCas);
    return code == CURLE_OK ? curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &file) : code;
}

// A CR or LF in a header ends it and starts another the caller never wrote; a NUL cuts it short.
// The text of the refusal when a header holds one, empty when all are clean. The value is not
// quoted: it may be a secret.
std::string ForgedHeader(const HttpHeaders& headers) {
    constexpr std::string_view kBreaks("\r\n\0", 3);
    for (const auto& [name, value] : headers) {
        if (name.find_first_of(kBreaks) == std::string::npos && value.find_first_of(kBreaks) == std::string::npos)
            continue;
        std::string shown = name;
        std::replace_if(shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
        return "refused a header holding CR, LF or NUL (\"" + shown + "\"): nothing sent";
    }
    return {};
}

curl_slist* HeaderList(const HttpHeaders& headers) {
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers) {
        // A header without value is sent as "Name;" so curl keeps it.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
    return list;
}

// One request of a transfer: the first, or one that follows a redirect.
struct Hop {
    std::string url;
    std::string method;
    bool sendBody = true;
    curl_slist* headers = nullptr;  // the caller's; dropped once a redirect leaves the host
};

void SetBody(CURL* curl, const std::string& body) {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
}

void Configure(CURL* curl, Transfer& t, const Hop& hop, long timeoutMs, char* errorBuffer) {
    const HttpOptions& o = t.s.options;
    curl_easy_setopt(curl, CURLOPT_URL, hop.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed by hand (FollowRedirect): curl's own following would re-send the
    // caller's headers to another host and allow https to http.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    if (timeoutMs > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    if (hop.method == "POST" && hop.sendBody) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        SetBody(curl, o.body);
    } else if (hop.method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, hop.method.c_str());
        if (hop.sendBody && !o.body.empty()) SetBody(curl, o.body);
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, hop.headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
}

constexpr int kMaxRedirects = 8;

// Scheme, host name and port of an absolute URL; empty parts when it cannot be parsed.
struct Origin {
    std::string scheme, host, port;
    bool operator==(const Origin&) const = default;
};

Origin OriginOf(const std::string& url) {
    auto parts = ParseUrl(url);
    return parts ? Origin{parts->scheme, parts->host, parts->port} : Origin{};
}

bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Moves hop to the redirect's target. An error text when the redirect is refused: one from https
// to http, to another scheme, or past the limit. The caller's headers go only to the host (and
// port) they were meant for; 301, 302 and 303 turn a POST into a GET without body, as browsers do.
std::string FollowRedirect(Hop& hop, const std::string& target, long status, int count) {
    if (count >= kMaxRedirects) return "too many redirects (more than " + std::to_string(kMaxRedirects) + ")";
    const Origin from = OriginOf(hop.url), to = OriginOf(target);
    if (to.scheme != "http" && to.scheme != "https") return "refused a redirect to \"" + target + "\"";
    if (from.scheme == "https" && to.scheme == "http") return "refused a redirect from https to http";
    if (to.host != from.host || to.port != from.port) hop.headers = nullptr;
    if (status == 303 || ((status == 301 || status == 302) && hop.method == "POST")) {
        hop.method = "GET";
        hop.sendBody = false;
    }
    hop.url = target;
    return {};
}

std::string TransportError(CURLcode code, const Transfer& t, const char* errorBuffer) {
    if (t.s.cancel) return "cancelled";
    if (t.tooLarge) return "reply larger than " + std::to_string(t.s.options.maxResponseBytes) + " bytes";
    std::string text = curl_easy_strerror(code);
    if (errorBuffer[0]) text += ": " + std::string(errorBuffer);
    return text;
}

}  // namespace

// Milliseconds left of the whole transfer's time limit, at least 1; 0 when there is no limit.
long RemainingMs(const HttpOptions& o, std::chrono::steady_clock::time_point start) {
    if (o.timeoutSeconds <= 0) return 0;
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return std::max(1L, static_cast<long>(o.timeoutSeconds * 1000) - static_cast<long>(spent.count()));
}

// Runs one hop; the redirect target when the reply is a redirect to follow.
CURLcode PerformHop(CURL* curl, Transfer& t, const Hop& hop, long timeoutMs, char* errorBuffer,
                    std::string& redirect) {
    curl_easy_reset(curl);
    t.s.response.body.clear();
    Configure(curl, t, hop, timeoutMs, errorBuffer);
    CURLcode code = TrustExtraCas(curl, t.s.options.extraCaFile);
    if (code == CURLE_OK) code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &t.s.response.status);
    char* location = nullptr;
    redirect.clear();
    if (code == CURLE_OK && IsRedirect(t.s.response.status) &&
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
        redirect = location;
    return code;
}

void Perform(HttpRequest::State& s) {
    GlobalInit();
    HttpResponse& r = s.response;
    if (std::string forged = ForgedHeader(s.options.headers); !forged.empty()) {
        r.error = forged;
        r.networkError = true;
        return;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "cannot start a transfer";
        r.networkError = true;
        return;
    }
    Transfer t{s, {}, false};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* headers = HeaderList(s.options.headers);
    Hop hop{s.options.url, s.options.method, true, headers};
    const auto start = std::chrono::steady_clock::now();
    std::string redirect, refused;
    CURLcode code = CURLE_OK;
    for (int count = 0; refused.empty(); ++count) {
        errorBuffer[0] = 0;
        code = PerformHop(curl, t, hop, RemainingMs(s.options, start), errorBuffer, redirect);
        if (code != CURLE_OK || redirect.empty()) break;
        refused = FollowRedirect(hop, redirect, r.status, count);
    }
    if (!refused.empty()) {
        r.error = refused;
        r.networkError = true;
    } else if (code != CURLE_OK) {
        r.error = TransportError(code, t, errorBuffer);
        r.networkError = true;
        r.tooLarge = t.tooLarge && !s.cancel;
        std::string().swap(r.body);  // a partial reply is of no use: free it (up to the size cap)
    } else if (r.status >= 400) {
        r.error = "HTTP " + std::to_string(r.status) + (t.reason.empty() ? "" : " " + t.reason);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
}

}  // namespace http_detail

std::string HttpResponse::Header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (strings::EqualsIgnoringAsciiCase(n, name)) return v;
    return {};
}

}  // namespace eng
