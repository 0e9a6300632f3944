#pragma once
// The upload client of the analytics data layer: posts a JSON payload to "/analytics" on the
// analytics collection server (the book's "analyticsServer", port 9002 unless it names one). No
// part of the system starts an upload yet.
#include <optional>
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/core/routines/Routine.h"

namespace tomo {

class AnalyticsManager;
class AnalyticsUser;

class RestClient : public eng::Behaviour {
    TOMO_COMPONENT(RestClient)

    // Made on first use on "RestClient", kept across scene loads.
    static RestClient* instance();

    // Posts the payload for the manager; success (status 200) removes the local data file and
    // rebuilds the manager's controllers. Either way the queued records are handed on.
    void HttpPost(const std::string& payload, const std::optional<std::string>& authKey,
                  AnalyticsManager* analyticsManager);
    // The developer screen's post to a given address; unless isUser, success removes the local
    // data file and rebuilds the screen's controllers.
    void HttpPost(const std::string& payload, const std::optional<std::string>& authKey, const std::string& url,
                  AnalyticsUser* analyticsUser, bool isUser);

    // The address of "/analytics" on the server, or "" (logged once) when unset or not usable.
    static std::string AnalyticsUrl();
    // The request headers of a payload.
    static std::vector<std::pair<std::string, std::string>> Headers(const std::string& payload,
                                                                    const std::optional<std::string>& authKey);
    // Whether the last upload succeeded (for tests and the player); unset while none ended.
    std::optional<bool> lastResult;

private:
    eng::Routine Post(std::string payload, std::optional<std::string> authKey, std::string url,
                      eng::Ref<AnalyticsManager> manager);
    eng::Routine PostForUser(std::string payload, std::optional<std::string> authKey, std::string url,
                             eng::Ref<AnalyticsUser> user, bool isUser);
};

}  // namespace tomo
