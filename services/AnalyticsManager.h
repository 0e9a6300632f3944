#pragma once
// Usage analytics: the scene being used and the open use of a step, with its closed records.
#include <string>
#include <vector>

#include "engine/core/Type.h"

namespace tomo {

// How a step was reached.
enum class StepSelectType { DirectClick = 0, Navigation = 1, Other = 2 };
TOMO_ENUM(StepSelectType, DirectClick, Navigation, Other)

// The tools whose use is recorded.
enum class ToolType { FreeAnnotation = 0, TextAnnotation = 1, SaveScene = 2, LoadScene = 3 };
TOMO_ENUM(ToolType, FreeAnnotation, TextAnnotation, SaveScene, LoadScene)

// One use of a tool: where (scene "/" step), which, the opening hour of the open step and the
// whole seconds since the application started (the "ToolUse" event's value).
struct ToolUse {
    std::string path;
    std::string tool;
    std::string lastUsed;
    long long seconds = 0;
};

// One use of a step: from its selection to the next one.
struct StepUse {
    std::string stepId;
    std::string displayName;
    std::string scene;
    StepSelectType selectType = StepSelectType::Other;
    float startTime = 0;       // unscaled seconds at the selection
    std::string startDate;     // UTC, ISO 8601
    float seconds = 0;         // set when the use is closed
};

// The engine's; survives scene loads.
class AnalyticsManager {
public:
    // Remembers the scene and its display name and reports a screen view to the bridge.
    static void OnSelectScene(const std::string& sceneName);
    // Closes the open step use and opens one for the step.
    static void OnSelectStep(const std::string& stepId, StepSelectType type);

    // Records a tool use in the scene and the open step.
    static void OnUseTool(ToolType tool);
    // The tool uses recorded so far, oldest first.
    static const std::vector<ToolUse>& toolUses();

    static const std::string& currentScene();
    static const std::string& currentSceneDisplayName();
    // The open use (stepId "" when none).
    static const StepUse& openUse();
    // The uses closed so far, oldest first.
    static const std::vector<StepUse>& closedUses();
};

}  // namespace tomo
