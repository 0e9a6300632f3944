#pragma once
// An overlay canvas filling a screen of 800 x 600 and helpers to add interface objects to it.
#include <string>

#include "engine/core/objects/SceneObject.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {

class WidgetTest : public ShellTest {
protected:
    WidgetTest() {
        eng::Screen::SetSize(800, 600);
        canvasObject = eng::SceneObject::Create("Canvas", nullptr, &eng::TypeOf<eng::RectTransform>());
        canvasObject->AddComponent<eng::Canvas>();
        Frames(1);
    }
    // A rectangle of the given size, centred in its parent.
    eng::RectTransform* Rect(const std::string& name, eng::SceneObject* parent, eng::Vector2 size) {
        auto* o = eng::SceneObject::Create(name, parent ? parent : canvasObject, &eng::TypeOf<eng::RectTransform>());
        auto* rt = eng::RectTransform::Of(o);
        rt->SetSizeDelta(size);
        return rt;
    }

    eng::SceneObject* canvasObject = nullptr;
};

}  // namespace tomo::test
