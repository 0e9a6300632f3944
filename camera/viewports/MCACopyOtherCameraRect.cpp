/*
 * Copies the normalised rectangle whole, and does nothing while the guide or its own camera is
 * missing.
 */
#include "camera/viewports/MCACopyOtherCameraRect.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MCACopyOtherCameraRect, eng::Behaviour, fields(guide))

void MCACopyOtherCameraRect::Update() {
    if (!guide) return;
    if (auto* own = GetComponent<eng::Camera>()) own->rect = guide->rect;
}

}  // namespace tomo
