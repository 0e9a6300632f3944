#pragma once
// The top bar's full-screen button: hides the top bar and the side panel together, or brings
// both back, and shows the icon of what a click will do.
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace tomo {

class FullscreenButton : public eng::Behaviour {
    TOMO_COMPONENT(FullscreenButton)

    static constexpr const char* goName = "GoFullScreen";
    static constexpr const char* backName = "BackFullScreen";

    // Sprite resource paths of the two icons ("" when the style has no such sprite).
    std::string goFullScreen;
    std::string backFullScreen;
    eng::Ref<eng::Image> myIcon;
    // The icon shown: goName or backName.
    std::string iconShown;

    void ButtonClicked();
    // Neither the top bar nor the side panel is showing.
    static bool IsFullScreen();

    std::string DebugState() const override;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowIcon(const char* name, const std::string& sprite);
};

}  // namespace tomo
