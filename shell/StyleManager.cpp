/*
 * Keeps one interface style for the whole program and builds resource paths from it. The stored
 * name is read once, on the first query or lookup, and a name that matches no style leaves Default
 * in place.
 */
#include "shell/StyleManager.h"

#include "engine/io/Prefs.h"

namespace tomo {
namespace {

// Indexed by the values of Style, so the order must match the enum, and the bound 5 used below
// must follow its length. The names are also stored and used in paths: after a rename, a saved
// preference no longer matches.
const char* const kStyleNames[] = {"Default", "DefaultVertical", "DarkStyle", "LightStyle", "SimpleHorizontal"};
const char* const kPreference = "UsrStyle";

}  // namespace

const char* StyleManager::StyleName(Style style) {
    int i = static_cast<int>(style);
    return i >= 0 && i < 5 ? kStyleNames[i] : "Default";
}

StyleManager::Style StyleManager::currentStyle() {
    Init();
    return myStyle_;
}

void StyleManager::SetCurrentStyle(Style style) {
    myStyle_ = style;
    eng::Prefs::SetString(kPreference, StyleName(style));
    eng::Prefs::Save();
}

void StyleManager::Init() {
    if (initialized_) return;
    initialized_ = true;
    if (!eng::Prefs::HasKey(kPreference)) return;
    std::string stored = eng::Prefs::GetString(kPreference);
    for (int i = 0; i < 5; ++i)
        if (stored == kStyleNames[i]) {
            SetCurrentStyle(static_cast<Style>(i));
            return;
        }
}

std::string StyleManager::StylePath(Style style, std::string_view name) {
    return std::string("Style-") + StyleName(style) + "/" + std::string(name);
}

std::shared_ptr<const eng::Template> StyleManager::GetTemplate(std::string_view name) {
    Init();
    if (auto t = QorResources::LoadTemplate(StylePath(myStyle_, name))) return t;
    return QorResources::LoadTemplate(StylePath(Style::Default, name));
}

void StyleManager::ResetForTests() {
    myStyle_ = Style::Default;
    initialized_ = false;
}

}  // namespace tomo
