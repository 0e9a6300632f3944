#pragma once
// The camera fixture (main camera at (0, 0, -10) looking at the origin) with unit cubes to drag
// and a pointer that presses, moves and releases, one frame each.
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene3d/cameras/Screen.h"
#include "tests/camera/CameraFixture.h"

namespace tomo::test {

class DragTest : public CameraTest {
protected:
    DragTest() {
        eng::Screen::Reset();
        camera = camObject->GetComponent<eng::Camera>();
    }
    ~DragTest() override { eng::Screen::Reset(); }

    eng::SceneObject* Cube(const char* name, eng::Vector3 at = eng::Vector3::zero) {
        eng::SceneObject* o = eng::CreatePrimitive(eng::PrimitiveType::Cube);
        o->name = name;
        o->transform()->SetPosition(at);
        return o;
    }
    // Where a world point shows on the screen.
    eng::Vector2 ScreenOf(eng::Vector3 world) const {
        eng::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void At(eng::Vector2 p) {
        pointer = p;
        eng::Input::Feed().PointerMove(p);
        Frames(1);
    }
    void Press(eng::Vector2 p) {
        At(p);
        eng::Input::Feed().PointerButton(0, true);
        Frames(1);
    }
    void Release() {
        eng::Input::Feed().PointerButton(0, false);
        Frames(1);
    }
    // Presses on `from` and moves to `to` in `steps` equal frames, still pressed.
    void PressAndDrag(eng::Vector2 from, eng::Vector2 to, int steps = 4) {
        Press(from);
        for (int i = 1; i <= steps; ++i) At(from + (to - from) * (static_cast<float>(i) / steps));
    }
    // Drags an object by a world offset at its own depth, then releases.
    void DragBy(eng::SceneObject* o, eng::Vector3 offset, int steps = 4) {
        eng::Vector3 p = o->transform()->position();
        PressAndDrag(ScreenOf(p), ScreenOf(p + offset), steps);
        Release();
    }
    eng::Vector3 Pos(eng::SceneObject* o) const { return o->transform()->position(); }

    eng::Camera* camera = nullptr;
    eng::Vector2 pointer;
};

}  // namespace tomo::test
