#include "services/QorGoogleAnalyticsHandler.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(QorGoogleAnalyticsHandler, eng::Behaviour)

QorGoogleAnalyticsHandler* QorGoogleAnalyticsHandler::instance() {
    return eng::SceneObject::FindObjectOfType<QorGoogleAnalyticsHandler>(true);
}

void QorGoogleAnalyticsHandler::StartGoogleAnalytics() {
    if (instance()) return;
    auto* o = eng::SceneObject::Create("QorGoogleAnalyticsHandler");
    eng::DontDestroyOnLoad(o);
    o->AddComponent<QorGoogleAnalyticsHandler>();
}

}  // namespace tomo

namespace tomo {

void QorGoogleAnalyticsHandler::ReportScreenView(const std::string& screenName) {
    if (auto* bridge = instance()) bridge->pendingScreenViews.push_back(screenName);
}

}  // namespace tomo
