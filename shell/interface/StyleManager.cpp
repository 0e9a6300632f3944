/*
 * Keeps one interface style per engine, stores it by name in the preferences and finds resources
 * in that style's folder. The first read takes over the stored name; later reads use the state in
 * memory. A lookup tries the current style's folder first and then the default one.
 */
#include "shell/interface/StyleManager.h"

#include "engine/core/Engine.h"
#include "engine/io/Prefs.h"
#include "engine/scene3d/looks/Texture.h"

namespace tomo {
namespace {

// Indexed by the Style value, so the order must follow the enum. The names are also the stored
// preference values and part of the folder names, so changing one affects both.
const char* const kStyleNames[] = {"Default", "DefaultVertical", "DarkStyle", "LightStyle", "SimpleHorizontal"};
const char* const kPreference = "UsrStyle";

struct StyleState {
    StyleManager::Style myStyle = StyleManager::Style::Default;
    bool initialized = false;
};

StyleState& State() { return eng::Subsystem<StyleState>(); }

}  // namespace

const char* StyleManager::StyleName(Style style) {
    int i = static_cast<int>(style);
    return i >= 0 && i < 5 ? kStyleNames[i] : "Default";
}

StyleManager::Style StyleManager::currentStyle() {
    Init();
    return State().myStyle;
}

void StyleManager::SetCurrentStyle(Style style) {
    State().myStyle = style;
    eng::Prefs::SetString(kPreference, StyleName(style));
    eng::Prefs::Save();
}

void StyleManager::Init() {
    StyleState& state = State();
    if (state.initialized) return;
    state.initialized = true;
    if (!eng::Prefs::HasKey(kPreference)) return;
    std::string stored = eng::Prefs::GetString(kPreference);
    for (int i = 0; i < 5; ++i)
        if (stored == kStyleNames[i]) {
            // Stores and saves the same name again. A stored name that matches no style leaves
            // Default in place and the preference as it was.
            SetCurrentStyle(static_cast<Style>(i));
            return;
        }
}

std::string StyleManager::StylePath(Style style, std::string_view name) {
    return std::string("Style-") + StyleName(style) + "/" + std::string(name);
}

std::shared_ptr<const eng::Template> StyleManager::GetTemplate(std::string_view name) {
    if (auto t = QorResources::LoadTemplate(StylePath(currentStyle(), name))) return t;
    return QorResources::LoadTemplate(StylePath(Style::Default, name));
}

std::string StyleManager::GetSpritePath(std::string_view name) {
    Init();
    for (Style style : {currentStyle(), Style::Default})
        if (std::string path = StylePath(style, name); QorResources::Load<eng::Sprite>(path)) return path;
    return {};
}

}  // namespace tomo
