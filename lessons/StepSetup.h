#pragma once
// One step of the older lesson model, kept in the lesson hook's `stepsSetup`: the step's id, the
// selectable to select, and what the step highlights, details, fades and plays. Only the
// authoring commands read `stepID` and `toSelect`; the rest is scene data.
#include <string>
#include <vector>

#include "engine/core/objects/Object.h"
#include "engine/core/types/Type.h"
#include "objects/legacy/SelectableSetups.h"

namespace tomo {

struct StepSetup {
    TOMO_RECORD(StepSetup)
    std::string stepID;
    eng::Ref<SelectableObject> toSelect;
    std::vector<eng::Ref<eng::SceneObject>> relevantObjects;
    std::vector<std::string> specificHtmlControls;  // text resource paths
    std::vector<HighlightColorSetup> highlights;
    std::vector<PropertySwitcherSetup> details;
    std::vector<PropertySwitcherSetup> transparent;
    std::vector<AnimationControllerSetup> animations;
    bool hideAllOtherRelevantObjects = true;
    bool unhighlightAllOtherHighlights = true;
    std::vector<std::string> specificBottomHtmlControls;  // text resource paths
};

}  // namespace tomo
