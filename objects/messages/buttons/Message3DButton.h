#pragma once
// A message button pressed through its collider. With `doubleTap` only a second tap within
// 0.4 s of the one before sends; the first tap only starts the count.
#include "objects/messages/buttons/MessageButton.h"

namespace tomo {

class Message3DButton : public MessageButton {
    TOMO_COMPONENT(Message3DButton)

    static constexpr float kTapWindow = 0.4f;

    bool doubleTap = false;

    // The press of the pointer on the object's collider.
    void OnMouseDown();
    // Sends as a click would, leaving the clicked state and the animation alone.
    void ManualSendMessage();
    void ResetCounter() { clickCounter = 0; }
    int taps() const { return clickCounter; }

protected:
    int clickCounter = 0;
};

}  // namespace tomo
