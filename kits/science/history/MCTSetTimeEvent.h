#pragma once
// Camera-target behaviour of a history event: when the camera selects the event, the timeline's
// window becomes the event's span with the focus in its middle.
#include "camera/core/MCTargetBehaviour.h"
#include "kits/science/history/Timeline.h"

namespace tomo {

class MCTSetTimeEvent : public MCTargetBehaviour {
    TOMO_COMPONENT(MCTSetTimeEvent)

    eng::Ref<TimeToken> targetEvent;  // empty: the first token on its object or its active descendants
    eng::Ref<Timeline> timeline;

    void Selected(MCam* cam) override;

protected:
    void Start() override;
};

}  // namespace tomo
