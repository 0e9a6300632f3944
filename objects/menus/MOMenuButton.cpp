/*
 * Sets the sprites and tints of a menu button's icon and background, turning style sprite names
 * into resource paths on the way. A setter whose image reference is empty does nothing.
 */
#include "objects/menus/MOMenuButton.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "shell/interface/StyleManager.h"

namespace tomo {

TOMO_REGISTER(MOMenuButton, eng::Behaviour, fields(icon, backgroud), methods(SetIconSprite, SetBackgroundSprite))

std::string MOMenuButton::ResolveSprite(std::string_view sprite) {
    // A slash marks a finished path: "Style-Default/More" is returned unchanged, while "More" is
    // looked up in the style. Empty text skips the lookup.
    if (sprite.empty() || sprite.find('/') != std::string_view::npos) return std::string(sprite);
    return StyleManager::GetSpritePath(sprite);
}

void MOMenuButton::SetIconSprite(const std::string& sprite) {
    if (eng::Image* image = icon.get()) image->sprite = ResolveSprite(sprite);
}

void MOMenuButton::SetBackgroundSprite(const std::string& sprite) {
    if (eng::Image* image = backgroud.get()) image->sprite = ResolveSprite(sprite);
}

void MOMenuButton::SetIconColor(eng::Color c) {
    if (eng::Image* image = icon.get()) image->color = c;
}

void MOMenuButton::SetBackgroundColor(eng::Color c) {
    if (eng::Image* image = backgroud.get()) image->color = c;
}

}  // namespace tomo
