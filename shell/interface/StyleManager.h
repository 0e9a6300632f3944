#pragma once
// The current interface style and its resources by name, with the default style as fallback.
// The style is kept for the run (the engine's).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/types/Type.h"
#include "shell/scenes/QorResources.h"

namespace tomo {

class StyleManager {
public:
    enum class Style { Default = 0, DefaultVertical = 1, DarkStyle = 2, LightStyle = 3, SimpleHorizontal = 4 };

    // Reading initialises from the stored "UsrStyle"; setting stores and saves it.
    static Style currentStyle();
    static void SetCurrentStyle(Style style);
    static void Init();
    static const char* StyleName(Style style);

    // The resource "Style-<current>/<name>", else "Style-Default/<name>", else none. Not cached
    // here; the copy returned stays valid when the resources' cache is cleared.
    static std::shared_ptr<const eng::Template> GetTemplate(std::string_view name);
    template <class T>
    static std::shared_ptr<T> GetResource(std::string_view name) {
        Init();
        if (auto r = QorResources::Load<T>(StylePath(currentStyle(), name))) return r;
        return QorResources::Load<T>(StylePath(Style::Default, name));
    }

    // The path of the style sprite `name` ("Style-<current>/<name>", else the default style's), for
    // an image's `sprite` field; empty when neither style has it.
    static std::string GetSpritePath(std::string_view name);

private:
    static std::string StylePath(Style style, std::string_view name);
};

TOMO_ENUM(StyleManager::Style, Default, DefaultVertical, DarkStyle, LightStyle, SimpleHorizontal)

}  // namespace tomo
