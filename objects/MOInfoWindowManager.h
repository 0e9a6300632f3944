#pragma once
// The scene's one information window ("MOInfoWindow" on the overlay canvas): shows the widgets of
// one model object's information panel at a time and tells that panel when it is hidden.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class RectTransform;
class SceneObject;
class Text;
}  // namespace eng

namespace tomo {

class MOInfoWindowManager : public eng::Behaviour {
    TOMO_COMPONENT(MOInfoWindowManager)

    using HideWindowListener = std::function<void()>;

    eng::Ref<eng::Text> titleText;

    // The scene's manager, made with its window on first use.
    static MOInfoWindowManager* Instance();
    // Hides the window and tells the shown panel; nothing while the scene has no manager.
    static void HideWindow();

private:
    void Hide();

    eng::Ref<eng::SceneObject> infoWindow;
    eng::Ref<eng::RectTransform> infoHolder;
    std::string currID;
    HideWindowListener currListener;
};

}  // namespace tomo
