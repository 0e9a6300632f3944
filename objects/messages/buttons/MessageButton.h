#pragma once
// A scene button that sends a typed message when clicked. After a send with a value it stays
// clicked (and plays its "ButtonDown" clip) until the pointer that pressed its collider is
// released.
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"
#include "objects/messages/terminals/TypedMessage.h"

namespace tomo {

class MessageButton : public eng::Behaviour {
    TOMO_COMPONENT(MessageButton)

    MessageType messageType = MessageType::String;
    std::string messageMethod;
    std::string message;  // the value text
    eng::Ref<eng::SceneObject> messageTarget;

    void OnClick();
    // The release of a press on the object's collider.
    void OnMouseUp();
    bool isClicked() const { return clicked; }

protected:
    // The method alone when `message` is empty; otherwise the typed value. False when nothing
    // went out because the value text does not parse.
    bool SendPlain();
    bool SendTyped();
    void PlayButtonDown() const;

    bool clicked = false;
};

}  // namespace tomo
