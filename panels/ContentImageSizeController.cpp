/*
 * Gives a picture's layout element a preferred height that keeps the sprite's proportions, never
 * counting the picture wider than its own pixels and never passing a set share of the screen
 * height.
 */
#include "panels/ContentImageSizeController.h"

#include <algorithm>

#include "engine/core/TypeBuilder.h"
#include "engine/scene3d/Screen.h"

namespace tomo {

TOMO_REGISTER(ContentImageSizeController, eng::Behaviour, fields(maxScreenHeightPerc), methods(SetPreferedSize))

void ContentImageSizeController::Init() {
    if (initialized) return;
    initialized = true;
    myImage = gameObject()->GetComponent<eng::Image>();
    myLayout = gameObject()->GetComponent<eng::LayoutElement>();
    myTransform = dynamic_cast<eng::RectTransform*>(transform());
}

void ContentImageSizeController::SetPreferedSize() {
    Init();
    if (!myImage || !myLayout || !myTransform || myImage->sprite.empty()) return;
    const eng::SpriteData sprite = myImage->spriteData();
    // A picture without a width has no proportions: the template's height stays.
    if (!sprite.valid || sprite.size.x <= 0) return;
    const float width = std::min(myTransform->rect().width, sprite.size.x);
    const float maxHeight = maxScreenHeightPerc * static_cast<float>(eng::Screen::height());
    // A 400 by 200 sprite in a rect 300 wide gives 300 * 200 / 400 = 150, or maxHeight when that
    // is smaller.
    myLayout->preferredHeight_ = std::min(width * sprite.size.y / sprite.size.x, maxHeight);
}

}  // namespace tomo
