/*
 * Sends analytics payloads by HTTP POST and cleans up the local state once the server has accepted
 * them. Each HttpPost settles the address first and starts a routine only if it is usable; the
 * routine builds its request through Request and Headers, waits for the reply and records the
 * outcome in lastResult. Both kinds of upload share that field and the local data file, so the
 * upload that ends last decides lastResult.
 */
#include "services/analytics/RestClient.h"

#include "engine/core/Log.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/net/Http.h"
#include "engine/net/UrlParts.h"
#include "services/AnalyticsManager.h"
#include "services/analytics/AnalyticsUser.h"
#include "services/analytics/FileIO.h"
#include "services/crypto/Crypto.h"
#include "services/crypto/ServiceSettings.h"

namespace tomo {

TOMO_REGISTER(RestClient, eng::Behaviour)

namespace {

// Only the status goes to the log: a reply body may echo what was sent.
void LogFailure(const eng::HttpResponse& r) {
    // A transport error is the better explanation when there is one; otherwise the status is
    // logged, for example "HTTP 500".
    eng::Log::Warning("Analytics upload refused: " + (r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error));
    eng::Log::Warning("Sent all data to server: Fail");
}

eng::HttpOptions Request(const std::string& url, const std::string& payload, const std::optional<std::string>& authKey) {
    eng::HttpOptions o;
    o.method = "POST";
    o.url = url;
    o.body = payload;
    o.headers = RestClient::Headers(payload, authKey);
    o.extraCaFile = ServiceSettings::Current().extraCaFile;
    return o;
}

}  // namespace

// The new client is remembered so that later calls find it instead of making a second one. The
// result is null when the manager object cannot be made.
RestClient* RestClient::instance() {
    if (auto* live = eng::RememberedInstanceOf<RestClient>()) return live;
    auto* o = eng::SceneObject::CreateManager("RestClient");
    if (!o) return nullptr;
    eng::DontDestroyOnLoad(o);
    auto* client = o->AddComponent<RestClient>();
    eng::RememberInstance(client);
    return client;
}

std::string RestClient::AnalyticsUrl() {
    ServiceSettings& s = ServiceSettings::Current();
    if (!s.Require("Analytics upload", "analyticsServer", s.analyticsServer)) return {};
    std::string why;
    if (!eng::UsableAddress(s.analyticsServer, &why)) {
        if (s.reportedMissing.insert("analyticsServer/usable").second)
            eng::Log::Warning("Analytics upload is off: \"analyticsServer\" " + why);
        return {};
    }
    std::string base = s.analyticsServer;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // The port test must skip the colon of the scheme. With "https" and no port the last colon is
    // at 5 and host is 8, so ":9002" is added.
    const size_t host = base.find("://") + 3;
    const size_t close = base.rfind(']');
    const size_t colon = base.rfind(':');
    // In a bracketed IPv6 host the inner colons come before "]", so only a colon after the bracket
    // counts as the start of a port.
    const bool hasPort = colon != std::string::npos && colon >= host && (close == std::string::npos || colon > close);
    return base + (hasPort ? "" : ":9002") + "/analytics";
}

std::vector<std::pair<std::string, std::string>> RestClient::Headers(const std::string& payload,
                                                                     const std::optional<std::string>& authKey) {
    std::vector<std::pair<std::string, std::string>> h{{"Content-Type", "application/json"},
                                                       {"Content-Length", std::to_string(payload.size())}};
    // Only the SHA-1 text of the key goes into the header, and without a key there is no "Token"
    // header at all.
    if (authKey) h.emplace_back("Token", Crypto::sha1(*authKey));
    return h;
}

void RestClient::HttpPost(const std::string& payload, const std::optional<std::string>& authKey,
                          AnalyticsManager* analyticsManager) {
    std::string url = AnalyticsUrl();
    if (url.empty()) return;
    StartRoutine(Post(payload, authKey, url, analyticsManager));
}

void RestClient::HttpPost(const std::string& payload, const std::optional<std::string>& authKey,
                          const std::string& url, AnalyticsUser* analyticsUser, bool isUser) {
    std::string why;
    if (!eng::UsableAddress(url, &why)) {
        eng::Log::Warning("Analytics upload refused its address: " + why);
        return;
    }
    StartRoutine(PostForUser(payload, authKey, url, analyticsUser, isUser));
}

// The parameters are values because the routine goes on after HttpPost has returned, when
// references to the caller's strings could be dangling.
eng::Routine RestClient::Post(std::string payload, std::optional<std::string> authKey, std::string url,
                              eng::Ref<AnalyticsManager> manager) {
    if (manager) manager->isSendToServer = true;
    eng::HttpRequest request = eng::Http::Send(Request(url, payload, authKey));
    co_await request;
    const eng::HttpResponse& r = request.response();
    // Only status 200 counts: a 204 is logged as a failure and the local file stays for another
    // try.
    lastResult = r.ok() && r.status == 200;
    if (*lastResult) {
        FileIO().removeFile();
        if (manager) manager->NewInstance();
    } else {
        LogFailure(r);
    }
    // Runs after success and failure alike, so the sending flag set at the start does not stay on.
    if (manager) {
        manager->isSendToServer = false;
        manager->UpdateInfo();
    }
}

eng::Routine RestClient::PostForUser(std::string payload, std::optional<std::string> authKey, std::string url,
                                     eng::Ref<AnalyticsUser> user, bool isUser) {
    eng::HttpRequest request = eng::Http::Send(Request(url, payload, authKey));
    co_await request;
    const eng::HttpResponse& r = request.response();
    lastResult = r.ok() && r.status == 200;
    if (!*lastResult) {
        LogFailure(r);
        co_return;
    }
    eng::Log::Info("Sent all data to server: Success");
    // A post with isUser set ends here, leaving the data file and the screen's records as they
    // are.
    if (isUser) co_return;
    FileIO().removeFile();
    if (user) user->NewControllers();
}

}  // namespace tomo
