#pragma once
// Keeps an interface rectangle beside the side content panel: its horizontal anchors follow the
// share of the screen width that the panel covers, with a fixed left offset.
#include "engine/core/objects/Component.h"

namespace eng {
class RectTransform;
}

namespace tomo {

class MOMenuFollowLeftSideContent : public eng::Behaviour {
    TOMO_COMPONENT(MOMenuFollowLeftSideContent)

protected:
    void Start() override;
    void Update() override;

private:
    eng::Ref<eng::RectTransform> myTransform;
};

}  // namespace tomo
