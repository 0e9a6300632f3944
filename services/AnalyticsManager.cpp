/*
 * Times how long each step of a scene stays open and turns closed steps and tool uses into usage
 * records. Scene, step and tool calls fetch the manager through instance(). OnSelectStep closes
 * the former step with finalizeStepUse and opens the next, Update adds the frame times, and
 * OnDisable closes a step that is still open. Records go to the controllers at once, or to the
 * temporary queues while isSendToServer is set. A scene should be selected before its steps, since
 * paths and translation lookups are built from currentScene.
 */
#include "services/AnalyticsManager.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/text/Culture.h"
#include "services/QorGoogleAnalyticsHandler.h"
#include "services/crypto/Util.h"
#include "shell/GlobalSettings.h"
#include "shell/language/LanguageManager.h"

namespace tomo {

TOMO_REGISTER(AnalyticsManager, eng::Behaviour,
              fields(currentScene, currentSceneName, stepInUse, stepInUseName, stepUseTimer, currSelectionType,
                     initialDate, isSendToServer))

namespace {

// The opening hour: today's date and the hour, padded to two digits so that every hour reads.
std::string OpeningHour() {
    eng::DateTime now = eng::DateTime::Now();
    char date[16], hour[4];
    std::snprintf(date, sizeof date, "%02d/%02d/%04d", now.day, now.month, now.year);
    std::snprintf(hour, sizeof hour, "%02d", now.hour);
    return Util::ParseDate(date, hour);
}

}  // namespace

AnalyticsManager* AnalyticsManager::existing() { return eng::RememberedInstanceOf<AnalyticsManager>(); }

AnalyticsManager* AnalyticsManager::instance() {
    if (AnalyticsManager* live = existing()) return live;
    auto* o = eng::SceneObject::CreateManager("AnalyticsManager");
    if (!o) return nullptr;
    eng::DontDestroyOnLoad(o);
    auto* manager = o->AddComponent<AnalyticsManager>();
    // Remembered before the controllers are built, so that existing() finds this component from
    // here on and a second one is not made.
    eng::RememberInstance(manager);
    manager->NewInstance();
    return manager;
}

void AnalyticsManager::NewInstance() {
    // The data controller must come first, because the other three are built on its analyticsData.
    // Calling this again replaces all four.
    analyticsDataController = std::make_unique<AnalyticsDataController>();
    actionHistoryController = std::make_unique<ActionHistoryController>(analyticsDataController->analyticsData);
    toolHistoryController = std::make_unique<ToolHistoryController>(analyticsDataController->analyticsData);
    eventHistoryController = std::make_unique<EventHistoryController>(analyticsDataController->analyticsData);
}

void AnalyticsManager::OnSelectScene(const std::string& scene) {
    AnalyticsManager* m = instance();
    if (!m) return;
    m->currentScene = scene;
    // The translation is checked before it is fetched, so a scene without one is shown by its raw
    // identifier.
    m->currentSceneName = LanguageManager::CheckMessage("SceneNames", scene, "Translation") ==
                                      LanguageManager::tokenStatus::tokenFound
                              ? LanguageManager::GetMessage("SceneNames", scene, "Translation")
                              : scene;
    // The report carries the identifier, not the translated name, so it does not vary with the
    // language.
    QorGoogleAnalyticsHandler::RegisterSceneLoad(scene);
}

void AnalyticsManager::OnSelectStep(const std::string& stepID, StepSelectType select) {
    AnalyticsManager* m = instance();
    if (!m) return;
    // This must run before the fields below are overwritten: the closing record is built from the
    // old step, selection type, timer and date. Selecting the open step again also closes it and
    // starts a new record.
    if (!m->stepInUse.empty()) m->finalizeStepUse();
    m->currSelectionType = select;
    m->stepInUse = stepID;
    m->stepInUseName = LanguageManager::GetMessage("TrackNames" + m->currentScene, stepID, "Translation");
    m->stepUseTimer = 0;
    m->initialDate = OpeningHour();
}

void AnalyticsManager::OnUseTool(ToolType tool) {
    AnalyticsManager* m = instance();
    if (!m) return;
    // With no step open the path ends in the slash and initialDate is empty, but the use is still
    // recorded.
    const std::string path = m->currentScene + "/" + m->stepInUse;
    const std::string name = EnumValueName(tool);
    ToolHistory record(productName, GlobalSettings::appName(), path, 0, 1, m->initialDate, name);
    if (m->isSendToServer)
        m->toolHistoryTemp.push_back(record);
    else
        m->toolHistoryController->newRegisterTool(record);
    m->lastTool = record;
    ++m->toolUses;
    // The event's value is the whole seconds on the run's clock at the time of use, not a
    // duration.
    auto seconds = static_cast<int64_t>(std::floor(eng::Time::realtimeSinceStartup()));
    QorGoogleAnalyticsHandler::RegisterEvent("ToolUse", path, name, seconds);
}

// Does nothing: both arguments are dropped and no record is made.
void AnalyticsManager::OnEvent(const std::string&, const std::string&) {}

User AnalyticsManager::OnRegisterInformation(const std::string& name, const std::string& lastName,
                                             const std::string& email, const std::string& phone,
                                             const std::string& birthName, const std::string& city,
                                             const std::string& state, const std::string& typeUserApp,
                                             const std::string& typeUse) {
    User user(name, email, Util::ParseDate(birthName, "00"));
    user.lastName = lastName;
    user.phone = phone;
    user.city = city;
    user.state = state;
    user.typeUserApp = typeUserApp;
    user.typeUse = typeUse;
    return user;
}

void AnalyticsManager::UpdateInfo() {
    // Queued uses are handed over in the order they happened, and the queue is cleared afterwards
    // so that a later call does not register them twice.
    for (const ToolHistory& t : toolHistoryTemp) toolHistoryController->newRegisterTool(t);
    toolHistoryTemp.clear();
    actionHistoryTemp.clear();
}

void AnalyticsManager::Update() {
    if (!stepInUse.empty()) stepUseTimer += eng::Time::deltaTime();
}

void AnalyticsManager::OnDisable() {
    // Without this the time of the step still open would be lost. A repeated call finds stepInUse
    // empty and adds no record.
    if (!stepInUse.empty()) finalizeStepUse();
}

void AnalyticsManager::finalizeStepUse() {
    const std::string path = currentScene + "/" + stepInUse;
    // Whole seconds, halves to the even neighbour.
    auto useTime = static_cast<int64_t>(std::nearbyint(stepUseTimer)) * Util::MilisecondsPerSeconds;
    // The rounding above turns 2.5 seconds into 2 and 3.5 into 4 before the conversion to
    // milliseconds.
    ActionHistory record(GlobalSettings::appName(), productName, path, useTime, initialDate,
                         EnumValueName(currSelectionType));
    if (isSendToServer)
        actionHistoryTemp.push_back(record);
    else
        actionHistoryController->newRegisterAction(record);
    lastAction = record;
    ++closedSteps;
    // The limit is tested on the unrounded timer: exactly 3 seconds is not reported. The event
    // cuts the fraction off while the record rounds, so 3.7 seconds is reported as 3 but recorded
    // as 4. HasInstance keeps closing a step from depending on a bridge.
    if (stepUseTimer > 3.0f && QorGoogleAnalyticsHandler::HasInstance())
        QorGoogleAnalyticsHandler::RegisterEvent("StepView", stepInUse, currentSceneName + ": " + stepInUseName,
                                                 static_cast<int64_t>(stepUseTimer));
    // An empty stepInUse is the mark that no step is open; Update and OnDisable test it.
    stepInUse.clear();
    stepInUseName.clear();
    initialDate.clear();
    stepUseTimer = 0;
}

}  // namespace tomo
