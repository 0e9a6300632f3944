#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include "engine/io/Files.h"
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
    const std::string* extraCas = nullptr;  // the extra CA file's PEM text, when one is given
    std::string reason;                     // from the status line
    bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->s.reply.body.size() + n > t->s.options.maxResponseBytes) {
        t->tooLarge = true;
        return 0;  // stops the transfer
    }
    t->s.reply.body.append(data, n);
    return n;
}

std::string Trimmed(std::string_view v) { return std::string(strings::AsciiTrim(v)); }

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    if (line.substr(0, 5) == "HTTP/") {
        // A new response (after a redirect or "100 Continue") starts over.
        t->s.reply.headers.clear();
        auto first = line.find(' ');
        auto second = first == std::string_view::npos ? first : line.find(' ', first + 1);
        t->reason = second == std::string_view::npos ? "" : Trimmed(line.substr(second + 1));
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        t->s.reply.headers.emplace_back(Trimmed(line.substr(0, colon)), Trimmed(line.substr(colon + 1)));
    }
    return size * count;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (total > 0) t->s.progress = static_cast<float>(static_cast<double>(now) / static_cast<double>(total));
    return t->s.cancel ? 1 : 0;
}

// Adds the certificates and revocation lists of PEM text to the store; false when it holds none.
// An encrypted key in the text is skipped, never asked a password for.
bool AddPemAuthorities(X509_STORE* store, const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));  // at most kMaxCaFileBytes
    if (!bio) return false;
    pem_password_cb* noPassword = [](char*, int, int, void*) { return 0; };
    STACK_OF(X509_INFO)* infos = PEM_X509_INFO_read_bio(bio, nullptr, noPassword, nullptr);
    BIO_free(bio);
    int added = 0;
    for (int i = 0; infos && i < sk_X509_INFO_num(infos); ++i) {
        const X509_INFO* info = sk_X509_INFO_value(infos, i);
        if (info->x509 && X509_STORE_add_cert(store, info->x509) == 1) ++added;
        if (info->crl && X509_STORE_add_crl(store, info->crl) == 1) ++added;
    }
    sk_X509_INFO_pop_free(infos, X509_INFO_free);
    return added > 0;
}

// Adds the authorities of the extra CA file, read before the transfer, to those curl set up (the
// system's); the peer is then verified against both.
CURLcode AddExtraCas(CURL*, void* sslCtx, void* pem) {
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslCtx));
    if (!store || !AddPemAuthorities(store, *static_cast<const std::string*>(pem))) return CURLE_SSL_CACERT_BADFILE;
    return CURLE_OK;
}

// Not OK when this libcurl cannot take extra authorities (a TLS library other than OpenSSL).
CURLcode TrustExtraCas(CURL* curl, const std::string* pem) {
    if (!pem) return CURLE_OK;
    // A store of its own for this transfer, so that the extra authorities stay with it.
    curl_easy_setopt(curl, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    CURLcode code = curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, AddExtraCas);
    return code == CURLE_OK ? curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, pem) : code;
}

// The extra CA file's text into pem: read as a regular file that is not a link, capped, without
// waiting on it (a pipe or device named there is refused, never opened). An error text when it
// cannot be read so.
std::string ReadExtraCas(const std::string& file, std::string& pem) {
    std::string why;
    auto bytes = Files::ReadRegularFileNoFollow(file, HttpOptions::kMaxCaFileBytes, &why);
    if (!bytes)
        return std::string(curl_easy_strerror(CURLE_SSL_CACERT_BADFILE)) + ": extra CA file \"" + file + "\": " + why;
    pem.assign(bytes->begin(), bytes->end());
    return {};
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

// The refusal of an address outside the rule. It names scheme, host and port only: the rest
// (user info, path, query) may hold secrets or user data.
std::string Refused(const char* what, const std::string& url, const std::string& why) {
    const Origin o = OriginOf(url);
    const std::string shown = o.host.empty() ? "" : " \"" + o.scheme + "://" + o.host + ":" + o.port + "\"";
    return what + shown + ": " + why;
}

bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Moves hop to the redirect's target. An error text when the redirect is refused: one from https
// to http, to an address that the first one could not have been (UsableAddress), or past the
// limit. The caller's headers go only to the host (and port) they were meant for; 301, 302 and
// 303 turn a POST into a GET without body, as browsers do.
std::string FollowRedirect(Hop& hop, const std::string& target, long status, int count) {
    if (count >= kMaxRedirects) return "too many redirects (more than " + std::to_string(kMaxRedirects) + ")";
    const Origin from = OriginOf(hop.url), to = OriginOf(target);
    if (from.scheme == "https" && to.scheme == "http") return "refused a redirect from https to http";
    if (std::string why; !UsableAddress(target, &why)) return Refused("refused a redirect to", target, why);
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

// Milliseconds left of the whole transfer's time limit, at least 1.
long RemainingMs(const HttpOptions& o, Clock::time_point start) {
    const double limitMs = Http::TimeLimit(o.timeoutSeconds) * 1000;
    const double spentMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return std::max(1L, static_cast<long>(limitMs - spentMs));
}

// Runs one hop; the redirect target when the reply is a redirect to follow.
CURLcode PerformHop(CURL* curl, Transfer& t, const Hop& hop, long timeoutMs, char* errorBuffer,
                    std::string& redirect) {
    curl_easy_reset(curl);
    t.s.reply.body.clear();
    Configure(curl, t, hop, timeoutMs, errorBuffer);
    CURLcode code = TrustExtraCas(curl, t.extraCas);
    if (code == CURLE_OK) code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &t.s.reply.status);
    char* location = nullptr;
    redirect.clear();
    if (code == CURLE_OK && IsRedirect(t.s.reply.status) &&
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
        redirect = location;
    return code;
}

void Fail(HttpResponse& r, std::string error) {
    r.error = std::move(error);
    r.networkError = true;
}

// Why the transfer may not start, empty when it may: a forged header, a first address outside the
// rule, an extra CA file that cannot be read (read into pem otherwise).
std::string Refusal(const HttpOptions& o, std::string& pem) {
    if (std::string forged = ForgedHeader(o.headers); !forged.empty()) return forged;
    if (std::string why; !UsableAddress(o.url, &why)) return Refused("refused the address", o.url, why);
    return o.extraCaFile.empty() ? std::string() : ReadExtraCas(o.extraCaFile, pem);
}

}  // namespace

void Perform(HttpRequest::State& s) {
    GlobalInit();
    HttpResponse& r = s.reply;
    const auto start = Clock::now();
    std::string pem;
    if (std::string refused = Refusal(s.options, pem); !refused.empty()) return Fail(r, refused);
    CURL* curl = curl_easy_init();
    if (!curl) return Fail(r, "cannot start a transfer");
    Transfer t{s, s.options.extraCaFile.empty() ? nullptr : &pem, {}, false};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* headers = HeaderList(s.options.headers);
    Hop hop{s.options.url, s.options.method, true, headers};
    std::string redirect, refused;
    CURLcode code = CURLE_OK;
    for (int count = 0; refused.empty(); ++count) {
        errorBuffer[0] = 0;
        code = PerformHop(curl, t, hop, RemainingMs(s.options, start), errorBuffer, redirect);
        if (code != CURLE_OK || redirect.empty()) break;
        refused = FollowRedirect(hop, redirect, r.status, count);
    }
    if (!refused.empty()) {
        Fail(r, refused);
    } else if (code != CURLE_OK) {
        Fail(r, TransportError(code, t, errorBuffer));
        r.tooLarge = t.tooLarge && !s.cancel;
        std::string().swap(r.body);  // a partial reply is of no use: free it (up to the size cap)
    } else if (r.status >= 400) {
        r.error = "HTTP " + std::to_string(r.status) + (t.reason.empty() ? "" : " " + t.reason);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
}

}  // namespace http_detail

double Http::TimeLimit(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return kDefaultTimeoutSeconds;
    return std::min(seconds, kMaxTimeoutSeconds);
}

std::string HttpResponse::Header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (strings::EqualsIgnoringAsciiCase(n, name)) return v;
    return {};
}

}  // namespace eng
