/*
 * Toggles the top bar and the content menu together and keeps the button's icon in step. No
 * full-screen flag is stored: both the click and the per-frame update ask the two panels, so the
 * icon also follows a panel shown or hidden elsewhere.
 */
#include "panels/bars/FullscreenButton.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/ui/controls/Selectable.h"
#include "panels/bars/TopMenu.h"
#include "panels/content/menu/ContentMenu.h"
#include "shell/interface/StyleManager.h"

namespace tomo {

TOMO_REGISTER(FullscreenButton, eng::Behaviour, fields(goFullScreen, backFullScreen, myIcon, iconShown),
              methods(ButtonClicked))

namespace {

std::string StyleSprite(const char* name) {
    auto sprite = StyleManager::GetResource<eng::Sprite>(name);
    if (!sprite) return "";
    // A sprite with no path is identified by its name instead; one that was not found gives an
    // empty string.
    return sprite->path.empty() ? sprite->name : sprite->path;
}

eng::Image* FindIcon(eng::SceneObject* root) {
    eng::SceneObject* o = root->FindDescendant("IconImg", true);
    return o ? o->GetComponent<eng::Image>() : nullptr;
}

}  // namespace

void FullscreenButton::Start() {
    goFullScreen = StyleSprite(goName);
    backFullScreen = StyleSprite(backName);
    myIcon = FindIcon(gameObject());
    auto* button = GetComponent<eng::Button>();
    if (!button) button = gameObject()->AddComponent<eng::Button>();
    button->onClick.AddListener(this, [this] { ButtonClicked(); });
    ShowIcon(goName, goFullScreen);
}

// One visible panel is enough to leave full screen: with only the top bar showing, a click hides
// both.
bool FullscreenButton::IsFullScreen() { return !TopMenu::IsShowing() && !ContentMenu::IsShowing(); }

void FullscreenButton::Update() {
    if (IsFullScreen())
        ShowIcon(backName, backFullScreen);
    else
        ShowIcon(goName, goFullScreen);
}

void FullscreenButton::ShowIcon(const char* name, const std::string& sprite) {
    iconShown = name;
    // Runs every frame from Update, so the image is written only when the sprite differs.
    if (eng::Image* icon = myIcon.get(); icon && icon->sprite != sprite) icon->sprite = sprite;
}

void FullscreenButton::ButtonClicked() {
    if (IsFullScreen()) {
        TopMenu::Show();
        ContentMenu::Show();
    } else {
        TopMenu::Hide();
        ContentMenu::Hide();
    }
}

std::string FullscreenButton::DebugState() const { return "icon=" + iconShown; }

}  // namespace tomo
