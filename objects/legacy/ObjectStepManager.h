#pragma once
// Scene data of the older lesson model: which selectables go on the table, and per step what
// plays, which selectables are highlighted and which show their detail view. Nothing reads it.
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/math/Color.h"

namespace tomo {

class SelectableObject;

class ObjectStepManager : public eng::Behaviour {
    TOMO_COMPONENT(ObjectStepManager)

    struct HighlightColor {
        TOMO_RECORD(HighlightColor)
        eng::Ref<SelectableObject> objectToHighlight;
        eng::Color color = eng::Color::clear;
    };

    struct ShowDetail {
        TOMO_RECORD(ShowDetail)
        eng::Ref<SelectableObject> objectToShow;
        bool show = false;
    };

    struct ObjectStepHolder {
        TOMO_RECORD(ObjectStepHolder)
        bool playScene = false;
        float playAt = 0;
        std::vector<eng::Ref<SelectableObject>> toPutOnTheTable;
        std::vector<HighlightColor> toHighlight;
        std::vector<ShowDetail> toShowDetails;
    };

    std::vector<eng::Ref<SelectableObject>> toPutOnTheTable;
    std::vector<ObjectStepHolder> steps;
};

}  // namespace tomo
