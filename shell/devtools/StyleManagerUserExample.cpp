/*
 * Binds a handful of keys to actions on the style manager, so styles can be switched and style
 * resources tried by hand. One table pairs keys with actions; Update runs it from the keyboard
 * while developer keys are active, and Press runs it for a given key.
 */
#include "shell/devtools/StyleManagerUserExample.h"

#include <array>
#include <utility>

#include "camera/core/DeveloperKeys.h"
#include "engine/core/Log.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/looks/Texture.h"
#include "shell/interface/StyleManager.h"

namespace tomo {

TOMO_REGISTER(StyleManagerUserExample, eng::Behaviour)

namespace {

// A path without "/" comes back whole; one ending in "/" gives an empty text.
std::string LastPart(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void LogCurrent() { eng::Log::Info(std::string("Current style is ") + StyleManager::StyleName(StyleManager::currentStyle())); }

void LoadSamples() {
    auto panel = StyleManager::GetTemplate("ColorPickerPanel");
    auto sprite = StyleManager::GetResource<eng::Sprite>("More");
    // Both are loaded before the check, so one warning can name both missing resources.
    if (!panel || !sprite) {
        eng::Log::Warning(std::string("Style resources missing:") + (panel ? "" : " ColorPickerPanel") +
                          (sprite ? "" : " More"));
        return;
    }
    std::string template_ = LastPart(panel->path);
    // 9 is the length of ".tpl.json", so "ColorPickerPanel.tpl.json" is logged as
    // "ColorPickerPanel".
    if (template_.ends_with(".tpl.json")) template_.resize(template_.size() - 9);
    eng::Log::Info("Loaded " + template_ + " and " + LastPart(sprite->path.empty() ? sprite->name : sprite->path));
}

using Action = void (*)();
const std::array<std::pair<eng::KeyCode, Action>, 5> kKeys{{
    {eng::KeyCode::S, LogCurrent},
    {eng::KeyCode::J, [] { StyleManager::SetCurrentStyle(StyleManager::Style::Default); }},
    {eng::KeyCode::L, [] { StyleManager::SetCurrentStyle(StyleManager::Style::LightStyle); }},
    {eng::KeyCode::K, [] { StyleManager::SetCurrentStyle(StyleManager::Style::DarkStyle); }},
    {eng::KeyCode::H, LoadSamples},
}};

}  // namespace

// Unlike Update, this does not ask DeveloperKeys first; a key outside the table does nothing.
void StyleManagerUserExample::Press(eng::KeyCode key) {
    for (auto& [k, action] : kKeys)
        if (k == key) action();
}

void StyleManagerUserExample::Update() {
    if (!DeveloperKeys::Active()) return;
    for (auto& [k, action] : kKeys)
        if (eng::Input::GetKeyDown(k)) action();
}

}  // namespace tomo
