#pragma once
// Usage analytics: the scene in use and the open step, timed frame by frame; each closed step and
// each tool use becomes a usage record of the data layer, and step views and tool uses are
// reported to the analytics bridge. One component on "AnalyticsManager", kept across scene loads.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/types/Type.h"
#include "services/analytics/Controllers.h"
#include "services/analytics/Records.h"

namespace tomo {

// How a step was reached.
enum class StepSelectType { DirectClick = 0, Navigation = 1, Other = 2 };
TOMO_ENUM(StepSelectType, DirectClick, Navigation, Other)

class AnalyticsManager : public eng::Behaviour {
    TOMO_COMPONENT(AnalyticsManager)

    static constexpr const char* productName = "Qorbooks";

    std::unique_ptr<AnalyticsDataController> analyticsDataController;
    std::unique_ptr<ActionHistoryController> actionHistoryController;
    std::unique_ptr<ToolHistoryController> toolHistoryController;
    std::unique_ptr<EventHistoryController> eventHistoryController;
    std::string currentScene;
    std::string currentSceneName;
    std::string stepInUse;       // "" when no step is open
    std::string stepInUseName;
    float stepUseTimer = 0;      // seconds the open step has been open
    StepSelectType currSelectionType = StepSelectType::Other;
    std::string initialDate;     // opening hour of the open step, "yyyy-MM-ddTHH:mm:ss.fff"
    bool isSendToServer = false; // an upload runs: new records are queued below
    std::vector<ActionHistory> actionHistoryTemp;
    std::vector<ToolHistory> toolHistoryTemp;

    // The single instance, made on first use on "AnalyticsManager" (kept across loads).
    static AnalyticsManager* instance();
    static AnalyticsManager* Instance() { return instance(); }
    // The instance when there is one; never creates it.
    static AnalyticsManager* existing();

    static void OnSelectScene(const std::string& scene);
    static void OnSelectStep(const std::string& stepID, StepSelectType select);
    static void OnUseTool(ToolType tool);
    static void OnEvent(const std::string& eventName, const std::string& parameter);
    // Builds a User (birth date through the date conversion at hour "00"); nothing keeps it.
    static User OnRegisterInformation(const std::string& name, const std::string& lastName, const std::string& email,
                                      const std::string& phone, const std::string& birthName, const std::string& city,
                                      const std::string& state, const std::string& typeUserApp,
                                      const std::string& typeUse);

    void NewInstance();
    void Initialize() { NewInstance(); }
    // After an upload: the queued tool records go to the tool controller; both queues empty.
    void UpdateInfo();
    void getDevice() {}
    void SendAnalyticsOver() {}

    // The record of the last closed step, for the player and tests (what the data layer was given).
    ActionHistory lastAction;
    ToolHistory lastTool;
    int closedSteps = 0;
    int toolUses = 0;

    void Update() override;
    void OnDisable() override;

private:
    void finalizeStepUse();
};

}  // namespace tomo
