/*
 * Switches an MCTGDefault between prepared camera configurations. Start finds the target and
 * applies the initial index; later changes come by index, by title, or by stepping to the next
 * one, and they meet in ApplyCamConfig. That method overwrites the target's fields and reruns its
 * Setup.
 */
#include "camera/selection/reactions/MCTToggleConfig.h"

#include "camera/core/DeveloperKeys.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(CamConfig, void,
              fields(title, minDist, maxDist, minY, maxY, minX, maxX, cameraPosition, center, targetCollider,
                     parentSelectable))
TOMO_REGISTER(MCTToggleConfig, eng::Behaviour, fields(camConfigs, currentConfigIndex, mctgDefault),
              methods(ApplyCamConfig, ApplyCamConfigWithTitle, ToggleCamConfig))

void MCTToggleConfig::Start() {
    const std::string tag = " [obj:" + gameObject()->name + "]";
    if (!mctgDefault) {
        mctgDefault = GetComponent<MCTGDefault>();
        if (!mctgDefault) {
            eng::Log::Error("Error: MCTGDefault cannot be null in MCToggleConfig." + tag);
            return;
        }
        eng::Log::Warning("Warning: MCTGDefault not set, setting automatically." + tag);
    }
    // A negative index leaves the target with its own values until a configuration is applied.
    if (currentConfigIndex >= 0) ApplyCamConfig(currentConfigIndex);
}

void MCTToggleConfig::Update() {
    // The S key steps through the configurations by way of DeveloperKeys.
    if (DeveloperKeys::Down(eng::KeyCode::S)) ToggleCamConfig();
}

bool MCTToggleConfig::ApplyCamConfig(int index) {
    MCTGDefault* target = mctgDefault.get();
    if (index < 0 || index >= static_cast<int>(camConfigs.size())) {
        eng::Log::Error("MCTToggleConfig: no camConfig at index " + std::to_string(index) + " [obj:" +
                        gameObject()->name + "]");
        return false;
    }
    if (!target) return false;
    // Recorded only after the checks, so a failed call keeps the previous index.
    currentConfigIndex = index;
    const CamConfig& c = camConfigs[static_cast<size_t>(index)];
    target->minDist = c.minDist;
    target->maxDist = c.maxDist;
    target->minY = c.minY;
    target->maxY = c.maxY;
    target->minX = c.minX;
    target->maxX = c.maxX;
    target->cameraPosition = c.cameraPosition;
    target->center = c.center;
    target->targetCollider = c.targetCollider;
    target->parentSelectable = c.parentSelectable;
    // The camera behaviours work from copies, so the new fields take effect there only through
    // Setup.
    target->Setup();
    return true;
}

bool MCTToggleConfig::ApplyCamConfigWithTitle(std::string title) {
    // Titles need not be unique: the first match is applied.
    for (size_t i = 0; i < camConfigs.size(); ++i)
        if (camConfigs[i].title == title) return ApplyCamConfig(static_cast<int>(i));
    eng::Log::Error("Error: There is no camConfig with title '" + title + "'. [obj:" + gameObject()->name + "]");
    return false;
}

void MCTToggleConfig::ToggleCamConfig() {
    if (camConfigs.empty()) return;
    // With three configurations index 2 wraps round to 0, and a starting index of -1 also leads to
    // 0.
    int next = currentConfigIndex + 1;
    if (next >= static_cast<int>(camConfigs.size())) next = 0;
    ApplyCamConfig(next);
}

}  // namespace tomo
