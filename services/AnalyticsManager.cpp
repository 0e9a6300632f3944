#include "services/AnalyticsManager.h"

#include <chrono>
#include <ctime>

#include "engine/core/Engine.h"
#include "services/QorGoogleAnalyticsHandler.h"
#include "shell/LanguageManager.h"

namespace tomo {

namespace {

// The analytics of the run; the engine's, kept across scene loads.
struct State {
    std::string scene;
    std::string sceneDisplayName;
    StepUse open;
    std::vector<StepUse> closed;
};

State& state() { return eng::Subsystem<State>(); }

std::string UtcNow() {
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buffer;
}

// The translation of an id in a file, or the id itself when untranslated.
std::string Translated(const std::string& file, const std::string& id) {
    std::string text = LanguageManager::GetMessage(file, id, "Translation");
    return text.empty() ? id : text;
}

}  // namespace


void AnalyticsManager::OnSelectScene(const std::string& sceneName) {
    State& s = state();
    s.scene = sceneName;
    s.sceneDisplayName = Translated("SceneNames", sceneName);
    QorGoogleAnalyticsHandler::ReportScreenView(s.sceneDisplayName);
}

void AnalyticsManager::OnSelectStep(const std::string& stepId, StepSelectType type) {
    State& s = state();
    float now = eng::Time::unscaledTime();
    if (!s.open.stepId.empty()) {
        s.open.seconds = now - s.open.startTime;
        s.closed.push_back(s.open);
    }
    s.open = StepUse{stepId, Translated("TrackNames" + s.scene, stepId), s.scene, type, now, UtcNow(), 0};
}

const std::string& AnalyticsManager::currentScene() { return state().scene; }
const std::string& AnalyticsManager::currentSceneDisplayName() { return state().sceneDisplayName; }
const StepUse& AnalyticsManager::openUse() { return state().open; }
const std::vector<StepUse>& AnalyticsManager::closedUses() { return state().closed; }

}  // namespace tomo
