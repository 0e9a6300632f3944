#include <algorithm>
#include <mutex>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include "engine/net/HttpState.h"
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

curl_slist* HeaderList(const HttpHeaders& headers) {
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers) {
        // A header without value is sent as "Name;" so curl keeps it.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
    return list;
}

void Configure(CURL* curl, Transfer& t, curl_slist* headers, char* errorBuffer) {
    const HttpOptions& o = t.s.options;
    curl_easy_setopt(curl, CURLOPT_URL, o.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    if (o.timeoutSeconds > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(o.timeoutSeconds * 1000));
    if (o.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, o.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(o.body.size()));
    } else if (o.method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, o.method.c_str());
        if (!o.body.empty()) {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, o.body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(o.body.size()));
        }
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
}

std::string TransportError(CURLcode code, const Transfer& t, const char* errorBuffer) {
    if (t.s.cancel) return "cancelled";
    if (t.tooLarge) return "reply larger than " + std::to_string(t.s.options.maxResponseBytes) + " bytes";
    std::string text = curl_easy_strerror(code);
    if (errorBuffer[0]) text += ": " + std::string(errorBuffer);
    return text;
}

}  // namespace

void Perform(HttpRequest::State& s) {
    GlobalInit();
    HttpResponse& r = s.response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "cannot start a transfer";
        r.networkError = true;
        return;
    }
    Transfer t{s, {}, false};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* headers = HeaderList(s.options.headers);
    Configure(curl, t, headers, errorBuffer);
    CURLcode code = TrustExtraCas(curl, s.options.extraCaFile);
    if (code == CURLE_OK) code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    if (code != CURLE_OK) {
        r.error = TransportError(code, t, errorBuffer);
        r.networkError = true;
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
