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
};

}  // namespace tomo
