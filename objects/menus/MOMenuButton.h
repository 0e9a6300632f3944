#pragma once
// A menu button of the style's "MOMenuButton" template: a background image and an icon image.
#include <string>
#include <string_view>

#include "engine/core/objects/Component.h"
#include "engine/math/Color.h"

namespace eng {
class Image;
}

namespace tomo {

class MOMenuButton : public eng::Behaviour {
    TOMO_COMPONENT(MOMenuButton)

    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Image> backgroud;

    // `sprite` is a sprite resource path ("Style-Default/More") or a style sprite name ("More");
    // a name the style does not have, or empty text, leaves the image without a sprite.
    void SetIconSprite(const std::string& sprite);
    void SetBackgroundSprite(const std::string& sprite);
    void SetIconColor(eng::Color c);
    void SetBackgroundColor(eng::Color c);

    // The sprite path for a path or a style sprite name (empty when the style has no such sprite).
    static std::string ResolveSprite(std::string_view sprite);
};

}  // namespace tomo
