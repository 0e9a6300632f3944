#pragma once
// The current interface style and its resources by name, with the default style as fallback.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Type.h"
#include "shell/QorResources.h"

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
        if (auto r = QorResources::Load<T>(StylePath(myStyle_, name))) return r;
        return QorResources::Load<T>(StylePath(Style::Default, name));
    }

    static void ResetForTests();

private:
    static std::string StylePath(Style style, std::string_view name);
    static inline Style myStyle_ = Style::Default;
    static inline bool initialized_ = false;
};

TOMO_ENUM(StyleManager::Style, Default, DefaultVertical, DarkStyle, LightStyle, SimpleHorizontal)

}  // namespace tomo
