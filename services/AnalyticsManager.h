#pragma once
// Usage analytics: the scene being used and the open use of a step, with its closed records.
#include <string>
#include <vector>

#include "engine/core/Type.h"

namespace tomo {

// How a step was reached.
enum class StepSelectType { DirectClick = 0, Navigation = 1, Other = 2 };
TOMO_ENUM(StepSelectType, DirectClick, Navigation, Other)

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

    static const std::string& currentScene();
    static const std::string& currentSceneDisplayName();
    // The open use (stepId "" when none).
    static const StepUse& openUse();
    // The uses closed so far, oldest first.
    static const std::vector<StepUse>& closedUses();
};

}  // namespace tomo
