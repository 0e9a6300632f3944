// The bridge's events: nothing leaves the device; in debug mode each one is logged.
#include "engine/core/Log.h"
#include "services/QorGoogleAnalyticsHandler.h"

namespace tomo {

void QorGoogleAnalyticsHandler::RegisterEvent(const std::string& category, const std::string& action,
                                              const std::string& label, long long value) {
    QorGoogleAnalyticsHandler* bridge = instance();
    if (!bridge || !bridge->debugMode) return;
    eng::Log::Info("Logged event " + category + " | " + action + " | " + label + " | " + std::to_string(value));
}

}  // namespace tomo
