#include "panels/content/media/ContentImageSizeController.h"

#include <algorithm>

#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/layout/Canvas.h"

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
    // The share is of the screen as drawn: its height in the units of the row's canvas.
    const float maxHeight = maxScreenHeightPerc * eng::Canvas::ScreenSizeInUnits(gameObject()).y;
    myLayout->preferredHeight_ = std::min(width * sprite.size.y / sprite.size.x, maxHeight);
}

}  // namespace tomo
