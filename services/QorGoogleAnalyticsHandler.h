#pragma once
// The analytics bridge: one component on an object kept across scene loads.
#include <string>

#include "engine/core/Component.h"

namespace tomo {

class QorGoogleAnalyticsHandler : public eng::Behaviour {
    TOMO_COMPONENT(QorGoogleAnalyticsHandler)

    // Makes the bridge on first call; later calls find it.
    static void StartGoogleAnalytics();
    static QorGoogleAnalyticsHandler* instance();
    // An application name that overrides the configured one in reports ("" when none).
    static inline std::string forcedAppName;
};

}  // namespace tomo
