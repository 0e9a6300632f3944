#pragma once
// The analytics bridge: one component on an object kept across scene loads.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace tomo {

class QorGoogleAnalyticsHandler : public eng::Behaviour {
    TOMO_COMPONENT(QorGoogleAnalyticsHandler)

    // Makes the bridge on first call; later calls find it.
    static void StartGoogleAnalytics();
    static QorGoogleAnalyticsHandler* instance();
    // An application name that overrides the configured one in reports ("" when none); kept
    // for the run.
    static std::string& forcedAppName();

    // Screen views reported and not yet sent, oldest first.
    std::vector<std::string> pendingScreenViews;
    // Queues a screen view on the bridge; nothing while the bridge is not started.
    static void ReportScreenView(const std::string& screenName);

    // With it on, the bridge writes each event it gets to the log; off, events are dropped.
    bool debugMode = false;
    // An event: logged as "Logged event category | action | label | value" while the bridge
    // exists with debugMode on; otherwise dropped.
    static void RegisterEvent(const std::string& category, const std::string& action, const std::string& label,
                              long long value);
};

}  // namespace tomo
