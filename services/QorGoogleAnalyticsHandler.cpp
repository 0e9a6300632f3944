#include "services/QorGoogleAnalyticsHandler.h"

#include "engine/core/Instance.h"
#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(QorGoogleAnalyticsHandler, eng::Behaviour)

namespace {

struct ForcedAppName {
    std::string name;
};

}  // namespace

std::string& QorGoogleAnalyticsHandler::forcedAppName() { return eng::Subsystem<ForcedAppName>().name; }

QorGoogleAnalyticsHandler* QorGoogleAnalyticsHandler::instance() {
    return eng::FindOrCreate<QorGoogleAnalyticsHandler>({});
}

void QorGoogleAnalyticsHandler::StartGoogleAnalytics() {
    if (instance()) return;
    auto* o = eng::SceneObject::Create("QorGoogleAnalyticsHandler");
    eng::DontDestroyOnLoad(o);
    eng::RememberInstance(o->AddComponent<QorGoogleAnalyticsHandler>());
}

}  // namespace tomo

namespace tomo {

void QorGoogleAnalyticsHandler::ReportScreenView(const std::string& screenName) {
    if (auto* bridge = instance()) bridge->pendingScreenViews.push_back(screenName);
}

}  // namespace tomo
