// Pointer messages on colliders: press and release on and off a collider, the nearest of
// overlapping colliders, presses over the interface, hover changes and one ray a frame.
#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/ColliderPointer.h"
#include "engine/physics/Physics.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/layout/Canvas.h"
#include "tests/support/TestSupport.h"

namespace eng {

// Records the pointer messages its object receives as "name.Message".
class PointerLog : public Behaviour {
    TOMO_COMPONENT(PointerLog)
    std::vector<std::string>* out = nullptr;
    void Note(const char* m) {
        if (out) out->push_back(gameObject()->name + "." + m);
    }
    void OnMouseDown() { Note("Down"); }
    void OnMouseUp() { Note("Up"); }
    void OnMouseUpAsButton() { Note("UpAsButton"); }
    void OnMouseEnter() { Note("Enter"); }
    void OnMouseExit() { Note("Exit"); }
    void OnMouseOver() { Note("Over"); }
    void OnMouseDrag() { Note("Drag"); }
};
TOMO_REGISTER(PointerLog, Behaviour,
              methods(OnMouseDown, OnMouseUp, OnMouseUpAsButton, OnMouseEnter, OnMouseExit, OnMouseOver, OnMouseDrag))

namespace {

using Lines = std::vector<std::string>;
constexpr Vector2 kCentre{400, 300};  // on the boxes
constexpr Vector2 kAside{20, 20};     // on nothing

class ColliderPointerTest : public test::EngineTest {
protected:
    ColliderPointerTest() {
        ui::SetScreenSize({800, 600}, 96);
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        cam->transform()->SetPosition({0, 0, -10});
    }
    SceneObject* Box(const char* name, float z) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->SetPosition({0, 0, z});
        o->AddComponent<BoxCollider>();
        o->AddComponent<PointerLog>()->out = &seen;
        return o;
    }
    // One frame with the pointer at p and the button as given (a change makes a down or an up).
    void Frame(Vector2 p, bool held) {
        Input::Feed().PointerMove(p);
        if (held != holding) Input::Feed().PointerButton(0, held);
        holding = held;
        Input::Feed().NextFrame();
        Frames(1);
    }
    // The messages of one frame, cleared afterwards.
    Lines Seen(Vector2 p, bool held) {
        seen.clear();
        Frame(p, held);
        return seen;
    }
    Lines seen;
    bool holding = false;
};

TEST_F(ColliderPointerTest, APressAndReleaseOnTheColliderIsAButtonPress) {
    Box("Box", 0);
    EXPECT_EQ(Seen(kCentre, false), (Lines{"Box.Enter", "Box.Over"}));
    EXPECT_EQ(Seen(kCentre, true), (Lines{"Box.Down", "Box.Over"}));
    EXPECT_EQ(Seen(kCentre, true), (Lines{"Box.Over", "Box.Drag"}));
    EXPECT_EQ(Seen(kCentre, false), (Lines{"Box.Up", "Box.UpAsButton", "Box.Over"}));
    EXPECT_EQ(Seen(kAside, false), (Lines{"Box.Exit"}));
}

TEST_F(ColliderPointerTest, AReleaseOffTheColliderGoesToThePressedObjectButIsNoButtonPress) {
    Box("Box", 0);
    Frame(kCentre, true);
    EXPECT_EQ(Seen(kAside, true), (Lines{"Box.Exit", "Box.Drag"}));  // the drag follows the press
    EXPECT_EQ(Seen(kAside, false), (Lines{"Box.Up"}));
    // A press off every collider presses nothing, and its release over one is no button press.
    Frame(kAside, true);
    EXPECT_EQ(Seen(kCentre, false), (Lines{"Box.Enter", "Box.Over"}));
}

TEST_F(ColliderPointerTest, TheNearestOfOverlappingCollidersGetsThePointer) {
    Box("Far", 0);
    Box("Near", -2);
    EXPECT_EQ(Seen(kCentre, true), (Lines{"Near.Enter", "Near.Down", "Near.Over"}));
    EXPECT_EQ(Seen(kCentre, false), (Lines{"Near.Up", "Near.UpAsButton", "Near.Over"}));
}

TEST_F(ColliderPointerTest, APressOverTheInterfaceReachesNoCollider) {
    Box("Box", 0);
    auto* events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    Instantiate(Template{"ui.tpl.json", Json::parse(R"({"name": "Canvas", "transform": {"type": "RectTransform"},
        "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
        "children": [{"name": "Panel", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                      "sizeDelta": [0, 0]}, "components": [{"type": "Image"}]}]})")});
    Canvas::ForceUpdateCanvases();
    events->PointerMove(kCentre);
    events->PointerDown(kCentre);
    ASSERT_TRUE(events->IsPointerOverGameObject());
    const int64_t before = ColliderPointer::Get().raysCast();
    EXPECT_TRUE(Seen(kCentre, true).empty());
    EXPECT_TRUE(Seen(kCentre, false).empty());
    EXPECT_EQ(ColliderPointer::Get().raysCast(), before);  // no ray through the interface
}

TEST_F(ColliderPointerTest, OneRayAFrameAndNoneWithoutAMainCamera) {
    Box("Box", 0);
    const int64_t before = ColliderPointer::Get().raysCast();
    Frame(kCentre, true);
    Frame(kCentre, false);
    Frames(3);
    EXPECT_EQ(ColliderPointer::Get().raysCast() - before, 5);
    Camera::main()->gameObject()->SetActive(false);
    EXPECT_EQ(Seen(kAside, false), (Lines{"Box.Exit"}));
    EXPECT_EQ(ColliderPointer::Get().raysCast() - before, 5);
}

TEST_F(ColliderPointerTest, AReceiverMayDestroyThePressedObject) {
    SceneObject* box = Box("Box", 0);
    Frame(kCentre, true);
    DestroyImmediate(box);
    EXPECT_TRUE(Seen(kCentre, false).empty());
    EXPECT_EQ(ColliderPointer::Get().pressed(), nullptr);
    EXPECT_EQ(ColliderPointer::Get().hovered(), nullptr);
}

TEST_F(ColliderPointerTest, TheFirstTouchPressesLikeTheMouse) {
    Box("Box", 0);
    Input::Feed().TouchEvent(3, TouchPhase::Began, kCentre);
    Input::Feed().NextFrame();
    seen.clear();
    Frames(1);
    EXPECT_EQ(seen, (Lines{"Box.Enter", "Box.Down", "Box.Over"}));
    Input::Feed().TouchEvent(3, TouchPhase::Ended, kCentre);
    Input::Feed().NextFrame();
    seen.clear();
    Frames(1);
    EXPECT_EQ(seen, (Lines{"Box.Up", "Box.UpAsButton", "Box.Over"}));
}

}  // namespace
}  // namespace eng
