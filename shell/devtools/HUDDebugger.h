#pragma once
// The input read-out: touches (phones) or mouse buttons (other platforms), the pointer position
// and the last message of a press, drawn at the top of the screen through the developer
// overlay. One instance lives across scene loads; a later one removes itself.
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/ui/layout/Overlay.h"

namespace tomo {

class HUDDebugger : public eng::Behaviour, public eng::IOverlayDrawer {
    TOMO_COMPONENT(HUDDebugger)

    static constexpr const char* objectName = "HUDDebuggerobj";

    int numberOfTouches = 0;
    std::string firstTouchPhase = "Not Pressed";
    eng::Vector3 firstTouchPosition;
    eng::TouchPhase currentPhase = eng::TouchPhase::Canceled;
    std::string currentMessage;
    // Set in the scene; a non-empty one replaces the shared text of the same role on start.
    std::string defaultOnPressDownMessage, defaultOnPressUpMessage, defaultMoveMessage, defaultGenericMessage1,
        defaultGenericMessage2;

    // The texts shared by every instance (the engine's).
    struct Texts {
        std::string onPressDownMessage, onPressUpMessage, onMoveMessage, genericMessage1, genericMessage2;
    };
    static Texts& texts();

    // The read-out's two lines, as drawn.
    std::string ReadOut() const;
    void OnOverlay() override;

protected:
    void Start() override;
    void Update() override;

private:
    void UpdateTouches();
    void UpdateMouse();
    bool removed_ = false;
};

}  // namespace tomo
