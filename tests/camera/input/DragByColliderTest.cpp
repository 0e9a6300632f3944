/*
 * Feeds pointer and touch events to a DragByCollider on a cube and compares the messages it sends
 * with exact expected lists. PointerLog components write into one list held by the fixture, which
 * makes both the order within a frame and the order between objects visible. The helpers that move
 * the pointer or change the button run one frame themselves, so the number of Holding entries
 * follows from the number of helper calls. Further tests cover the hit test, the camera lock and
 * small components that react to the same messages.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "camera/input/DragByCollider.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene3d/cameras/Screen.h"
#include "shell/AnnotationState.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {

// Writes every pointer message it receives, with its argument, into one shared list.
class PointerLog : public eng::Behaviour {
    TOMO_COMPONENT(PointerLog)
    std::vector<std::string>* out = nullptr;
    // Set when several objects write to the same list, to tell which of them heard a message.
    std::string prefix;
    void Say(const std::string& s) {
        if (out) out->push_back(prefix + s);
    }
    // The position is left out of the text here, as in MouseUp and SingleClick, so expected lists
    // name just the message. The drag messages do write their vector.
    void WasClicked(eng::Vector2) { Say("WasClicked"); }
    void WasDraggedAbs(DragByCollider::PosDelta d) { Say("WasDraggedAbs " + d.delta.ToString()); }
    void WasDragged(eng::Vector2 d) { Say("WasDragged " + d.ToString()); }
    void Holding() { Say("Holding"); }
    void MouseUp(eng::Vector2) { Say("MouseUp"); }
    void DragEnd(eng::Vector2 p) { Say("DragEnd " + p.ToString()); }
    void SingleClick(eng::Vector2) { Say("SingleClick"); }
    void ForceUpdate() { Say("ForceUpdate"); }
};

TOMO_REGISTER(PointerLog, eng::Behaviour,
              methods(WasClicked, WasDraggedAbs, WasDragged, Holding, MouseUp, DragEnd, SingleClick, ForceUpdate))

namespace {

using eng::Vector2;
using Lines = std::vector<std::string>;

// A main camera looking at a unit cube 5 units ahead that covers the screen's centre.
class PointerMessages : public eng::test::EngineTest {
protected:
    PointerMessages() {
        eng::Screen::Reset();
        eng::SceneObject* camGo = eng::SceneObject::Create("Main Camera");
        camGo->tag = "MainCamera";
        camGo->AddComponent<eng::Camera>();
        cube = Cube("Cube", 5);
        drag = cube->AddComponent<DragByCollider>();
    }
    // The editing flag is shared state that outlives the fixture. Clearing it here keeps a test
    // that stops halfway from silencing the pointer in the tests after it.
    ~PointerMessages() override { annotation_state::editing() = false; }

    eng::SceneObject* Cube(const char* name, float z) {
        eng::SceneObject* o = eng::CreatePrimitive(eng::PrimitiveType::Cube);
        o->name = name;
        o->transform()->SetPosition({0, 0, z});
        return o;
    }
    void Listen(eng::SceneObject* o, std::string prefix = "") {
        auto* l = o->AddComponent<PointerLog>();
        l->out = &heard;
        l->prefix = std::move(prefix);
    }
    // Moves the pointer and runs one frame, so two calls are two separate steps of travel and not
    // one jump. The position is kept for MoveBy.
    void At(Vector2 p) {
        pos = p;
        eng::Input::Feed().PointerMove(p);
        Frames(1);
    }
    void MoveBy(Vector2 d) { At(pos + d); }
    // Runs a frame of its own, so a press or release is seen at the current position before any
    // further movement.
    void Button(bool down) {
        eng::Input::Feed().PointerButton(0, down);
        Frames(1);
    }

    Vector2 centre{640, 360};
    Vector2 pos;
    eng::SceneObject* cube = nullptr;
    DragByCollider* drag = nullptr;
    Lines heard;
};

struct PressCase {
    float step;  // pointer travel in each of two frames of the press
    Lines expected;
};

class PressPaths : public PointerMessages, public ::testing::WithParamInterface<PressCase> {};

// Travel is measured from the press point. With steps of 5 the pointer ends 10 pixels away, which
// is still a click. With steps of 10 the first move is still silent and the second, at 20, starts
// the drag; its message carries the 10 pixels of that frame, not the whole 20.
TEST_P(PressPaths, ClickOrDragDependsOnTheDistanceFromThePressPoint) {
    Listen(cube);
    At(centre);
    Button(true);
    MoveBy({GetParam().step, 0});
    MoveBy({GetParam().step, 0});
    Button(false);
    EXPECT_EQ(heard, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PressPaths,
    ::testing::Values(PressCase{5, {"WasClicked", "Holding", "Holding", "Holding", "Holding", "MouseUp", "SingleClick"}},
                      PressCase{10,
                                {"WasClicked", "Holding", "Holding", "WasDraggedAbs (10.00, 0.00)",
                                 "WasDragged (10.00, 0.00)", "Holding", "Holding", "MouseUp",
                                 "DragEnd (660.00, 360.00)"}}));

TEST_F(PointerMessages, ADragNeverTurnsBackIntoAClick) {
    Listen(cube);
    At(centre);
    Button(true);
    MoveBy({20, 0});
    // The pointer is back at 645, just 5 pixels from the press point and within click distance.
    // The release must still end a drag, because the press has already become one.
    MoveBy({-15, 0});
    heard.clear();
    Button(false);
    EXPECT_EQ(heard, (Lines{"Holding", "MouseUp", "DragEnd (645.00, 360.00)"}));
}

TEST_F(PointerMessages, ZeroDragDistanceSendsDragMessagesEveryFrame) {
    // With no distance to cover, the press frame itself already counts as dragging, so zero deltas
    // are sent there and again in the idle frame after it.
    drag->minToDrag = 0;
    Listen(cube);
    At(centre);
    Button(true);
    Frames(1);
    EXPECT_EQ(heard, (Lines{"WasClicked", "WasDraggedAbs (0.00, 0.00)", "WasDragged (0.00, 0.00)", "Holding",
                            "WasDraggedAbs (0.00, 0.00)", "WasDragged (0.00, 0.00)", "Holding"}));
}

// The press belongs to no collider, so bringing the pointer over the cube later starts neither
// holding nor dragging, and the release makes no SingleClick.
TEST_F(PointerMessages, APressOffTheColliderOnlyReportsTheReleaseOverIt) {
    Listen(cube);
    At({10, 10});
    Button(true);
    At(centre);
    Button(false);
    EXPECT_EQ(heard, (Lines{"MouseUp"}));
}

TEST_F(PointerMessages, TargetsHearFirstAndUpwardDeliveryReachesParents) {
    eng::SceneObject* parent = eng::SceneObject::Create("Parent");
    eng::SceneObject* other = eng::SceneObject::Create("Other");
    cube->SetParent(parent, true);
    Listen(parent, "parent ");
    Listen(other, "other ");
    Listen(cube, "cube ");
    drag->messageTargets.emplace_back(other);
    drag->messageTargets.emplace_back(nullptr);  // a missing target is skipped
    At(centre);
    // Called directly, without a button press, so the list shows the delivery order alone: the
    // extra targets, then the component's own object, then its parents once upward delivery is on.
    drag->SendMyMessage("Holding");
    EXPECT_EQ(heard, (Lines{"other Holding", "cube Holding"}));
    heard.clear();
    drag->propagateMessageUpwards = true;
    drag->SendMyMessage("Holding");
    EXPECT_EQ(heard, (Lines{"other Holding", "cube Holding", "parent Holding"}));
}

// The front cube has no DragByCollider, yet its collider is the nearest hit and hides the cube
// behind it. Without global ray casting the component tests its own collider alone, so nothing in
// front matters.
TEST_F(PointerMessages, ColliderOnlyTestSeesThroughObjectsInFront) {
    Cube("Front", 3);
    At(centre);
    EXPECT_FALSE(drag->IsHit({centre.x, centre.y, 0}));
    drag->globalRayCasting = false;
    EXPECT_TRUE(drag->IsHit({centre.x, centre.y, 0}));
}

TEST_F(PointerMessages, AFartherHitShortlyAfterANearerOneIsRefused) {
    // Two cubes on their own layers, each seen only by its own component's mask.
    eng::SceneObject* nearCube = Cube("Near", 3);
    nearCube->layer = 8;
    cube->layer = 9;
    auto* nearDrag = nearCube->AddComponent<DragByCollider>();
    // Each mask leaves out the other cube, so neither can block the other's ray. The refusal below
    // can then come only from the hit the near component has just reported.
    nearDrag->targetLayer = 1 << 8;
    drag->targetLayer = 1 << 9;
    At(centre);
    Vector2 p = centre;
    EXPECT_TRUE(nearDrag->IsHit({p.x, p.y, 0}));
    EXPECT_FALSE(drag->IsHit({p.x, p.y, 0}));
    Frames(7);  // more than 0.1 s later
    EXPECT_TRUE(drag->IsHit({p.x, p.y, 0}));
    EXPECT_TRUE(nearDrag->IsHit({p.x, p.y, 0}));  // a nearer hit always passes
}

TEST_F(PointerMessages, TheIgnoreRaycastLayerIsNeverHit) {
    cube->layer = eng::layers::IgnoreRaycast;
    // The mask has every bit set, including that of the ignored layer, so the layer must be left
    // out by the hit test itself.
    drag->targetLayer = ~0;
    At(centre);
    EXPECT_FALSE(drag->IsHit({centre.x, centre.y, 0}));
}

TEST_F(PointerMessages, LockCameraHoldsWhileThePressOnTheColliderLasts) {
    drag->lockCamera = true;
    At({10, 10});
    Button(true);
    EXPECT_FALSE(DragByCollider::IsLockingCamera());
    Button(false);
    At(centre);
    Button(true);
    EXPECT_TRUE(DragByCollider::IsLockingCamera());
    // The flag is read at the moment of the question: clearing it in mid-press lifts the lock
    // without a frame. It is set again afterwards so that the last check depends on the release
    // alone.
    drag->lockCamera = false;
    EXPECT_FALSE(DragByCollider::IsLockingCamera());
    drag->lockCamera = true;
    Button(false);
    EXPECT_FALSE(DragByCollider::IsLockingCamera());
}

TEST_F(PointerMessages, AnnotationEditingSkipsFramesAndTheReleaseComesAfterwards) {
    Listen(cube);
    At(centre);
    Button(true);
    annotation_state::editing() = true;
    // The release falls into a frame the component skips, so nothing is heard yet. It notices the
    // raised button in its first frame after editing and then reports the end of the press, so no
    // press is left hanging.
    Button(false);
    EXPECT_EQ(heard, (Lines{"WasClicked", "Holding"}));
    annotation_state::editing() = false;
    Frames(1);
    EXPECT_EQ(heard, (Lines{"WasClicked", "Holding", "Holding", "MouseUp", "SingleClick"}));
}

// If the press were tested at the resting mouse position it would miss the cube, and WasClicked
// would be absent.
TEST_F(PointerMessages, TheFirstTouchPressesAtItsOwnPosition) {
    Listen(cube);
    At({10, 10});  // the mouse rests off the cube
    eng::Input::Feed().TouchEvent(0, eng::TouchPhase::Began, centre);
    Frames(1);
    eng::Input::Feed().TouchEvent(0, eng::TouchPhase::Ended, centre);
    // With one Holding per frame, the three frames of this test account for the three entries, and
    // the release is reported in the last of them.
    Frames(2);
    EXPECT_EQ(heard, (Lines{"WasClicked", "Holding", "Holding", "Holding", "MouseUp", "SingleClick"}));
}

TEST_F(PointerMessages, ForceUpdateRelaysTheMessagesItsFlagsChoose) {
    eng::SceneObject* plot = eng::SceneObject::Create("Plot");
    Listen(plot);
    auto* relay = cube->AddComponent<DragByColliderForceUpdate>();
    // The empty reference stands for an object that is gone and must be skipped without stopping
    // the relay.
    relay->objetos = {eng::Ref<eng::SceneObject>(plot), eng::Ref<eng::SceneObject>()};
    At(centre);
    Button(true);
    Button(false);
    // WasClicked and SingleClick are on; Holding and MouseUp are off by default.
    EXPECT_EQ(heard, (Lines{"ForceUpdate", "ForceUpdate"}));
}

TEST_F(PointerMessages, ActivateWhileDraggingSwapsObjectsForTheDrag) {
    eng::SceneObject* shown = eng::SceneObject::Create("Shown");
    eng::SceneObject* hidden = eng::SceneObject::Create("Hidden");
    shown->SetActive(false);
    auto* swap = cube->AddComponent<ActivateWhileDragging>();
    swap->toActivate.emplace_back(shown);
    swap->toDeactivate.emplace_back(hidden);
    At(centre);
    Button(true);
    // Twenty pixels are enough to turn the press into a drag, which is what swaps the objects; the
    // release swaps them back.
    MoveBy({20, 0});
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    Button(false);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(hidden->activeSelf());
}

TEST_F(PointerMessages, DeactivateWhenClickedHidesOnPressAndShowsOnEnable) {
    eng::SceneObject* tip = eng::SceneObject::Create("Tip");
    auto* hide = cube->AddComponent<DeactivateWhenClicked>();
    hide->objectList.emplace_back(tip);
    At(centre);
    Button(true);
    EXPECT_FALSE(tip->activeSelf());
    // The button is still down here. Enabling the component is what brings the object back, not
    // the release.
    hide->SetEnabled(false);
    hide->SetEnabled(true);
    EXPECT_TRUE(tip->activeSelf());
}

}  // namespace
}  // namespace tomo::test
