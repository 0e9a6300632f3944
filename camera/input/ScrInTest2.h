#pragma once
// Developer component: shows the gesture layer's state and the gestures made on a collider in
// interface texts, and toggles an object with a click on another collider.
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/physics/Collider.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"

namespace tomo {

class ScrInTest2 : public eng::Behaviour {
    TOMO_COMPONENT(ScrInTest2)

    eng::Ref<eng::Collider> toggleCollider;
    eng::Ref<eng::Collider> actionCollider;
    eng::Ref<eng::SceneObject> toggler;
    eng::Ref<eng::Text> outputText;
    eng::Ref<eng::Text> dragText;
    eng::Ref<eng::Text> nTouches;
    eng::Ref<eng::Text> cursor;
    eng::Ref<eng::Text> cursorDelta;
    eng::Ref<eng::Toggle> validPos;
    std::vector<std::string> lines;

    // Keeps the last three lines.
    void AddLine(const std::string& line);

protected:
    void Start() override;
    void Update() override;

private:
    void Toggle();
    void ShowDrag(const char* label);
};

}  // namespace tomo
