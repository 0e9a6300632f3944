// Tool uses: the annotation pen and notes and the class files report them here.
#include <cmath>

#include "engine/core/Engine.h"
#include "services/AnalyticsManager.h"

namespace tomo {

namespace {

// Held by the engine as a subsystem, so the list does not depend on a component being alive.
struct Tools {
    std::vector<ToolUse> uses;
};

const char* ToolName(ToolType tool) {
    switch (tool) {
        case ToolType::FreeAnnotation: return "FreeAnnotation";
        case ToolType::TextAnnotation: return "TextAnnotation";
        case ToolType::SaveScene: return "SaveScene";
        case ToolType::LoadScene: return "LoadScene";
    }
    // Reached by a value outside the four enumerators. The switch has no default, so compilers can
    // warn when a new tool lacks a name.
    return "";
}

}  // namespace

void AnalyticsManager::OnUseTool(ToolType tool) {
    const StepUse& open = openUse();
    ToolUse use;
    use.path = currentScene() + "/" + open.stepId;
    use.tool = ToolName(tool);
    // The date is that of the open step's start; the time of the use itself is in seconds.
    use.lastUsed = open.startDate;
    use.seconds = static_cast<long long>(std::floor(eng::Time::realtimeSinceStartup()));
    eng::Subsystem<Tools>().uses.push_back(std::move(use));
}

// Returns the live list: a later OnUseTool can invalidate iterators into it.
const std::vector<ToolUse>& AnalyticsManager::toolUses() { return eng::Subsystem<Tools>().uses; }

}  // namespace tomo
