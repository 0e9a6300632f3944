/*
 * Feeds mouse and touch input frame by frame to the ScreenInput layer and counts how often each
 * registered gesture callback runs. Handlers are registered first, then Begin runs the layer's
 * first cycle and places the pointer, and after that each helper call advances a frame. Counts
 * depend on which step of a press calls a handler, so many tests check exact numbers per cycle.
 * The rest cover touches turned into buttons, blocking, changes made from inside callbacks, the
 * lifetime of handlers and their owners, and the binding of layers to cameras.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "camera/input/ScrInTest2.h"
#include "camera/input/ScreenInput.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/text/Text.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

using eng::Vector2;

// A main camera at the origin looking along +Z at a unit cube 5 units away, which covers the
// centre of the screen; gestures count their callbacks by name.
class Gestures : public eng::test::EngineTest {
protected:
    Gestures() {
        eng::Screen::Reset();
        eng::SceneObject* camGo = eng::SceneObject::Create("Main Camera");
        camGo->tag = "MainCamera";
        camera = camGo->AddComponent<eng::Camera>();
        cube = eng::CreatePrimitive(eng::PrimitiveType::Cube);
        cube->transform()->SetPosition({0, 0, 5});
        box = cube->GetComponent<eng::Collider>();
    }
    // Puts the screen back to its defaults, since the touch tests derived from this fixture change
    // its size and dpi.
    ~Gestures() override { eng::Screen::Reset(); }

    // The callback keeps a pointer to the fixture, so it must not run after the fixture is gone.
    ScreenInput::Callback Count(const std::string& name) {
        return [this, name] { ++fired[name]; };
    }
    // Starts the layer (its first cycle) and rests the pointer on the centre.
    void Begin() {
        Frames(1, dt);
        At(centre);
    }
    void At(Vector2 p) {
        pos = p;
        eng::Input::Feed().PointerMove(p);
        Frames(1, dt);
    }
    void MoveBy(Vector2 d) { At(pos + d); }
    // Button 0 is the left one. The frame run here is the one in which the layer sees the change.
    void Button(bool down, int b = 0) {
        eng::Input::Feed().PointerButton(b, down);
        Frames(1, dt);
    }
    // The press lasts as many frames as given: with 2 frames of 0.25 s, one runs at the press and
    // one while held, and the release is seen 0.5 s after the press.
    void Click(int frames = 1) {
        Button(true);
        if (frames > 1) Frames(frames - 1, dt);
        Button(false);
    }
    // A name that was never counted reads as 0, so a misspelt name would pass a check for zero.
    int Fired(const std::string& name) { return fired[name]; }

    float dt = 0.25f;  // exact in binary, so press times land on the thresholds
    Vector2 centre{640, 360};
    Vector2 pos;
    eng::Camera* camera = nullptr;
    eng::SceneObject* cube = nullptr;
    eng::Collider* box = nullptr;
    std::map<std::string, int> fired;
};

struct ClickCase {
    int downFrames;  // frames of 0.25 s from press to release
    int shortClicks, longClicks;
};

class ClickDuration : public Gestures, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickDuration, ShortAndLongClickFollowThePressTime) {
    ScreenInput::ShortClick(Count("short"), box, 0);
    ScreenInput::LongClick(Count("long"), box, 0);
    // Registered to show that time alone makes no drag: even the longest press here, without
    // travel, must not report one.
    ScreenInput::DragEnd(Count("dragEnd"));
    Begin();
    Click(GetParam().downFrames);
    EXPECT_EQ(Fired("short"), GetParam().shortClicks);
    EXPECT_EQ(Fired("long"), GetParam().longClicks);
    EXPECT_EQ(Fired("dragEnd"), 0);
}

INSTANTIATE_TEST_SUITE_P(Times, ClickDuration,
                         ::testing::Values(ClickCase{1, 1, 0},    // 0.25 s
                                           ClickCase{2, 1, 1},    // exactly 0.5 s: both
                                           ClickCase{4, 0, 1},    // 1 s
                                           ClickCase{10, 0, 0}));  // 2.5 s: neither

TEST_F(Gestures, SmallTravelIsStillAClick) {
    ScreenInput::ShortClick(Count("short"));
    ScreenInput::Drag(Count("drag"));
    Begin();
    Button(true);
    // Two pixels of jitter stay below the drag limit, so the release still counts as a click.
    MoveBy({2, 0});
    Button(false);
    EXPECT_EQ(Fired("short"), 1);
    EXPECT_EQ(Fired("drag"), 0);
}

TEST_F(Gestures, DragIsSilentInTheCycleItReachesTheLimitThenFiresUntilTheRelease) {
    dt = 1.0f / 60;
    ScreenInput::DragStart(Count("start"), box);
    ScreenInput::Drag(Count("drag"), box);
    ScreenInput::DragEnd(Count("end"), box);
    ScreenInput::ShortClick(Count("short"), box);
    Begin();
    Button(true);
    // DragStart comes with the press itself, before any travel, so it also fires for presses that
    // end as clicks.
    EXPECT_EQ(Fired("start"), 1);
    MoveBy({10, 0});
    EXPECT_EQ(Fired("drag"), 0);
    MoveBy({1, 0});
    EXPECT_EQ(Fired("drag"), 1);
    // No movement in this cycle: once the press is a drag, the callback runs each cycle whether or
    // not the pointer moves.
    MoveBy({0, 0});
    EXPECT_EQ(Fired("drag"), 2);
    Button(false);
    EXPECT_EQ(Fired("drag"), 3);  // once more at the release
    EXPECT_EQ(Fired("end"), 1);
    EXPECT_EQ(Fired("short"), 0);
    EXPECT_EQ(Fired("start"), 1);
}

TEST_F(Gestures, HoldRunsTwiceInThePressCycleThenOncePerCycleWhileStill) {
    ScreenInput::Hold(Count("hold"));
    ScreenInput::HoldOnce(Count("once"));
    Begin();
    Button(true);
    // The press cycle runs the begin step and then the move step, which makes two calls. Three
    // more cycles bring the count to 5 and the end step at the release to 6.
    EXPECT_EQ(Fired("hold"), 2);
    Frames(3, dt);
    EXPECT_EQ(Fired("hold"), 5);
    EXPECT_EQ(Fired("once"), 1);  // at 0.5 s
    Button(false);
    EXPECT_EQ(Fired("hold"), 6);
    EXPECT_EQ(Fired("once"), 1);
}

TEST_F(Gestures, DoubleClickFiresOnTheSecondQuickReleaseOnly) {
    // A click takes two frames, so consecutive releases are 0.2 s apart, which counts as quick.
    dt = 0.1f;
    ScreenInput::DoubleClick(Count("double"));
    Begin();
    Click();
    EXPECT_EQ(Fired("double"), 0);
    Click();
    EXPECT_EQ(Fired("double"), 1);
    Click();
    EXPECT_EQ(Fired("double"), 1);  // a third quick click does not count again
    // Six idle frames and the next click put 0.8 s between the releases. The pairing starts
    // afresh, so that click is a first one and the one after it completes the pair.
    Frames(6, dt);
    Click();
    EXPECT_EQ(Fired("double"), 1);
    Click();
    EXPECT_EQ(Fired("double"), 2);
}

TEST_F(Gestures, ColliderHandlersNeedThePressOnTheirColliderAndItsButton) {
    ScreenInput::ShortClick(Count("cube"), box, 0);
    ScreenInput::ShortClick(Count("right"), box, 1);
    Begin();
    At({10, 10});  // off the cube
    Click();
    EXPECT_EQ(Fired("cube"), 0);
    At(centre);
    Click();
    EXPECT_EQ(Fired("cube"), 1);
    // The left press was on the right collider but with the wrong button for this handler; both
    // conditions must hold.
    EXPECT_EQ(Fired("right"), 0);
    Button(true, 1);
    Button(false, 1);
    EXPECT_EQ(Fired("right"), 1);
    EXPECT_EQ(Fired("cube"), 1);
}

TEST_F(Gestures, OnlyTheNearestHitCountsUnlessTheDepthIsRaised) {
    eng::SceneObject* front = eng::CreatePrimitive(eng::PrimitiveType::Cube);
    front->transform()->SetPosition({0, 0, 3});
    ScreenInput::ShortClick(Count("near"), box);
    auto deep = ScreenInput::ShortClick(Count("deep"), box);
    // Depth counts the hits in front: the default accepts the nearest alone, while 1 also accepts
    // a collider with one other before it.
    deep->SetMaxDepth(1);
    Begin();
    Click();
    EXPECT_EQ(Fired("near"), 0);
    EXPECT_EQ(Fired("deep"), 1);
    ASSERT_EQ(ScreenInput::GetHits().size(), 2u);
}

TEST_F(Gestures, MouseWheelFiresWheelHandlersEveryCycleOnScreen) {
    ScreenInput::Wheel(Count("wheel"));
    Begin();
    eng::Input::Feed().Wheel({0, 1});
    Frames(1, dt);
    EXPECT_EQ(Fired("wheel"), 1);
    EXPECT_FLOAT_EQ(ScreenInput::mouseWheel(), 1);
    // The wheel value lasts for one cycle, so a frame without new input must not fire again.
    Frames(1, dt);
    EXPECT_EQ(Fired("wheel"), 1);
    eng::Input::Feed().Wheel({0, -2});
    Frames(1, dt);
    EXPECT_EQ(Fired("wheel"), 2);
}

// Touches on a 320 dpi screen: path limits become 6 x 32 = 192 px for the whole press.
class Touches : public Gestures {
protected:
    Touches() {
        eng::Screen::SetSize(1280, 720, 320);
        dt = 0.05f;
    }
    // Only feeds the event and runs no frame, so several fingers can go down or move within the
    // same cycle.
    void Finger(int id, eng::TouchPhase phase, Vector2 p) { eng::Input::Feed().TouchEvent(id, phase, p); }
};

TEST_F(Touches, OneFingerDragStartsAfterTheScaledLimitAndTheReleaseUsesItToo) {
    ScreenInput::Drag(Count("drag"));
    ScreenInput::DragEnd(Count("end"));
    ScreenInput::ShortClick(Count("short"));
    Begin();
    EXPECT_FLOAT_EQ(ScreenInput::touchTolerance(), 32);
    Finger(0, eng::TouchPhase::Began, centre);
    Frames(1, dt);
    Finger(0, eng::TouchPhase::Moved, centre + Vector2(100, 0));
    Frames(2, dt);
    EXPECT_EQ(Fired("drag"), 0);  // 100 px is below 192 px
    Finger(0, eng::TouchPhase::Ended, centre + Vector2(100, 0));
    // Two frames are run because the layer must both take in the lifted finger and report the
    // release.
    Frames(2, dt);
    EXPECT_EQ(Fired("end"), 0);
    EXPECT_EQ(Fired("short"), 1);

    Finger(0, eng::TouchPhase::Began, centre);
    Frames(1, dt);
    Finger(0, eng::TouchPhase::Moved, centre + Vector2(200, 0));
    Frames(1, dt);
    // The 200 pixels exceed the limit of 192, yet the cycle that first crosses it stays silent, as
    // it does with the mouse.
    EXPECT_EQ(Fired("drag"), 0);
    Frames(1, dt);
    EXPECT_EQ(Fired("drag"), 1);
    Finger(0, eng::TouchPhase::Ended, centre + Vector2(200, 0));
    Frames(2, dt);
    EXPECT_EQ(Fired("end"), 1);
    // The second press became a drag, so its release adds no click to the one already counted.
    EXPECT_EQ(Fired("short"), 1);
}

TEST_F(Touches, SpreadingTwoFingersIsWheelWithoutMovementOnTheSecondButton) {
    ScreenInput::Wheel(Count("wheel"));
    ScreenInput::DragStart(Count("two"), nullptr, 1);
    Begin();
    // The fingers lie at equal distances on both sides of the centre and move apart evenly, so
    // their midpoint stays put and the gesture is pure spreading.
    Finger(0, eng::TouchPhase::Began, centre - Vector2(50, 0));
    Finger(1, eng::TouchPhase::Began, centre + Vector2(50, 0));
    Frames(1, dt);
    EXPECT_EQ(Fired("two"), 1);
    Finger(0, eng::TouchPhase::Moved, centre - Vector2(100, 0));
    Finger(1, eng::TouchPhase::Moved, centre + Vector2(100, 0));
    Frames(1, dt);
    EXPECT_FLOAT_EQ(ScreenInput::mouseWheel(), 1);  // spread 50 -> 100, 0.02 per pixel
    EXPECT_EQ(ScreenInput::deltaPos(), Vector2::zero);
    EXPECT_EQ(Fired("wheel"), 1);
}

TEST_F(Touches, ASecondFingerEndsTheOneFingerPressAndStartsTheTwoFingerOne) {
    ScreenInput::DragEnd(Count("oneEnd"), nullptr, 0);
    ScreenInput::Hold(Count("oneHold"), nullptr, 0);
    ScreenInput::DragStart(Count("twoStart"), nullptr, 1);
    Begin();
    Finger(0, eng::TouchPhase::Began, centre);
    Frames(1, dt);
    int holds = Fired("oneHold");
    // The midpoint of the two fingers is 150 pixels right of the first, at 790 instead of 640.
    // This shift comes from the change in finger count and must not be reported as travel.
    Finger(1, eng::TouchPhase::Began, centre + Vector2(300, 0));
    Frames(1, dt);
    EXPECT_EQ(ScreenInput::deltaPos(), Vector2::zero);  // the centre jumped, but no movement is reported
    EXPECT_EQ(Fired("oneHold"), holds + 1);            // the end step of button 0
    // The one-finger press ends here without having become a drag, so it reports no DragEnd.
    EXPECT_EQ(Fired("oneEnd"), 0);
    EXPECT_EQ(Fired("twoStart"), 1);
}

TEST_F(Touches, TheReleaseIsReportedWhereTheFingerLifted) {
    // A position off the screen as the start value, so a callback that never ran cannot be
    // mistaken for a correct result.
    Vector2 atEnd{-1, -1};
    // During the callback the last position is still that of the cycle before, so adding the
    // movement gives the point of the release.
    ScreenInput::DragEnd([&] { atEnd = ScreenInput::lastPos() + ScreenInput::deltaPos(); });
    Begin();
    At({5, 5});  // the idle mouse rests elsewhere
    Vector2 lift = centre + Vector2(300, 0);
    Finger(0, eng::TouchPhase::Began, centre);
    Frames(1, dt);
    Finger(0, eng::TouchPhase::Moved, lift);
    Frames(1, dt);
    Finger(0, eng::TouchPhase::Ended, lift);
    Frames(2, dt);
    EXPECT_EQ(atEnd, lift);
    // One cycle later the layer follows the mouse again. The jump from the lifted finger to (5, 5)
    // must show no movement, or it would look like a long stroke.
    Frames(1, dt);
    EXPECT_EQ(ScreenInput::deltaPos(), Vector2::zero);
    EXPECT_EQ(ScreenInput::lastPos(), Vector2(5, 5));
}

TEST_F(Touches, FourFingersPressTheThirdButton) {
    // The number is the button index: one finger presses 0, two press 1 and four press 2.
    ScreenInput::DragStart(Count("three"), nullptr, 2);
    Begin();
    for (int i = 0; i < 4; ++i) Finger(i, eng::TouchPhase::Began, centre + Vector2(10.0f * i, 0));
    Frames(1, dt);
    EXPECT_EQ(Fired("three"), 1);
    EXPECT_EQ(ScreenInput::nTouches(), 4);
}

TEST_F(Gestures, PressesOffScreenOrOnADestroyedColliderStartNothing) {
    ScreenInput::DragStart(Count("any"));
    ScreenInput::DragStart(Count("cube"), box);
    Begin();
    At({-20, 100});
    Click();
    EXPECT_EQ(Fired("any"), 0);
    At(centre);
    // A handler registered without a collider accepts a press anywhere on screen. One whose
    // collider has been destroyed must not fall into that case, so just the general handler fires
    // below.
    eng::DestroyImmediate(cube);
    Click();
    EXPECT_EQ(Fired("any"), 1);
    EXPECT_EQ(Fired("cube"), 0);
}

TEST_F(Gestures, AButtonHeldThroughABlockIsPressedWhenItEnds) {
    ScreenInput::DragStart(Count("start"));
    Begin();
    // The block lapses by itself after a short while. The button goes down during it and is still
    // held when it ends, and the layer then takes that as a new press.
    ScreenInput::BlockInput();
    Button(true);
    EXPECT_EQ(Fired("start"), 0);
    Frames(2, dt);
    EXPECT_EQ(Fired("start"), 1);
    ScreenInput::BlockInput();
    // Lifts the block at once, so the release and the click that follow are both seen, and the
    // click adds the second start.
    ScreenInput::ForceUnblock();
    Button(false);
    Click();
    EXPECT_EQ(Fired("start"), 2);
}

TEST_F(Gestures, ChangesFromInsideACallbackTakeEffectNextFrame) {
    ScreenInput::Handler self, added;
    self = ScreenInput::Hold([&] {
        ++fired["self"];
        // Runs in both steps of the press cycle, so the same handler is removed twice; the second
        // removal must do no harm.
        ScreenInput::RemoveEvent(self);
        // The check keeps the second call in the same cycle from adding another handler.
        if (!added) added = ScreenInput::Hold(Count("added"));
    });
    Begin();
    Button(true);
    EXPECT_EQ(Fired("self"), 2);  // still runs its move step in the press cycle
    EXPECT_EQ(Fired("added"), 0);
    Frames(1, dt);
    EXPECT_EQ(Fired("self"), 2);
    EXPECT_EQ(Fired("added"), 0);  // it never saw the press begin
    Button(false);
    Click();
    // A full click seen from its beginning gives two calls at the press and one at the release.
    EXPECT_EQ(Fired("added"), 3);
}

struct OwnerCase {
    const char* name;
    bool inCallback;  // destroyed by an earlier handler's callback in the same cycle
    bool deferred;    // Destroy (gone at the end of the frame), else DestroyImmediate
};

class OwnedHandlers : public Gestures, public ::testing::WithParamInterface<OwnerCase> {};

// Registers a handler that belongs to an object and destroys the object at different moments. The
// handler must go with it without being removed by hand, and a second handler without an owner
// must keep working.
TEST_P(OwnedHandlers, AHandlerGoesWithItsOwner) {
    const OwnerCase& c = GetParam();
    eng::SceneObject* owner = eng::SceneObject::Create("Owner");
    auto destroy = [&] {
        if (c.deferred) eng::Destroy(owner);
        else eng::DestroyImmediate(owner);
    };
    // The first callback runs once per click, but the owner may be destroyed just once: by the
    // second click the pointer no longer refers to a living object.
    bool done = false;
    // Registered before the owned handler and so called before it in the cycle. That is what lets
    // it destroy the owner while the owned handler is still waiting for its turn.
    ScreenInput::ShortClick([&] {
        ++fired["first"];
        if (c.inCallback && !done) destroy();
        done = true;
    });
    ScreenInput::ShortClick(owner, Count("owned"));
    Begin();
    EXPECT_EQ(ScreenInput::Instance().handlerCount(), 2);
    if (!c.inCallback) {
        destroy();
        Frames(1, dt);
    }
    Click();
    Click();
    EXPECT_EQ(Fired("first"), 2);
    // Destroyed at once, even from inside the cycle, it is skipped from then on; a deferred
    // destruction lets it finish the cycle it was asked in.
    EXPECT_EQ(Fired("owned"), c.inCallback && c.deferred ? 1 : 0);
    // Skipping the dead handler is not enough; it must also be taken out of the layer's list,
    // which leaves the handler without an owner.
    EXPECT_EQ(ScreenInput::Instance().handlerCount(), 1);
}

// The last argument turns each case's name into the suffix of its test. Google Test needs these
// names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Destruction, OwnedHandlers,
                         ::testing::Values(OwnerCase{"before", false, false}, OwnerCase{"beforeDeferred", false, true},
                                           OwnerCase{"inCallback", true, false},
                                           OwnerCase{"inCallbackDeferred", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gestures, HandlerWithoutCallbackRemovesItself) {
    ScreenInput::ShortClick(nullptr);
    ScreenInput::ShortClick(Count("short"));
    Begin();
    EXPECT_EQ(ScreenInput::Instance().handlerCount(), 1);  // purged at start
}

TEST_F(Gestures, BlockedLayerStartsNoGestureAndResumesAfterwards) {
    ScreenInput::DragStart(Count("start"));
    eng::SceneObject* blocker = eng::SceneObject::Create("Blocker");
    // While this component lives it keeps the layer blocked, so no press may begin.
    blocker->AddComponent<BlockScrIn>();
    Begin();
    Click();
    EXPECT_EQ(Fired("start"), 0);
    eng::Destroy(blocker);
    // The block outlasts its source for a moment, so some frames must pass before a click counts
    // again.
    Frames(3, dt);
    Click();
    EXPECT_EQ(Fired("start"), 1);
}

TEST_F(Gestures, DeveloperComponentsReportTheGesturesOnTheirCollider) {
    eng::SceneObject* panel = eng::SceneObject::Create("Panel");
    panel->AddComponent<ScrInTest1>()->targetCollider = box;
    auto* shown = panel->AddComponent<ScrInTest2>();
    shown->actionCollider = box;
    shown->toggleCollider = box;
    eng::SceneObject* toggled = eng::SceneObject::Create("Toggled");
    shown->toggler = toggled;
    eng::SceneObject* outGo = eng::SceneObject::Create("Out");
    shown->outputText = outGo->AddComponent<eng::Text>();
    Begin();
    for (int i = 0; i < 2; ++i) {
        Click();
        // The pause puts 1 s between the two releases, too long for a double click, so each is
        // reported as a plain ShortClick.
        Frames(2, dt);
    }
    EXPECT_TRUE(log.Contains("ShortClick"));
    EXPECT_FALSE(log.Contains("LongClick"));
    EXPECT_TRUE(toggled->activeSelf());  // flipped twice
    EXPECT_EQ(shown->outputText->text, "ShortClick\nShortClick\n");
    // With the two clicks this makes five lines, of which the last three remain; the older ones
    // give way.
    for (int i = 0; i < 3; ++i) shown->AddLine("L" + std::to_string(i));
    EXPECT_EQ(shown->outputText->text, "L0\nL1\nL2\n");
}

TEST_F(Gestures, DestroyingOneLayerKeepsTheOthersRegistered) {
    eng::SceneObject* otherGo = eng::SceneObject::Create("Other Camera");
    auto* other = otherGo->AddComponent<eng::Camera>();
    ScreenInput::ShortClick(Count("short"));
    ScreenInput& main = ScreenInput::Instance();
    ScreenInput& second = ScreenInput::Instance(other);
    EXPECT_NE(&main, &second);
    // Each camera has its own layer. Removing one must drop its own registration and leave the
    // main camera's, together with the click handler registered there.
    eng::DestroyImmediate(second.gameObject());
    EXPECT_EQ(&ScreenInput::Instance(), &main);
    Begin();
    Click();
    EXPECT_EQ(Fired("short"), 1);
}

TEST_F(Gestures, AGoneDefaultCameraGivesWayToTheNewMainCamera) {
    ScreenInput::Instance();
    eng::DestroyImmediate(camera->gameObject());
    eng::SceneObject* next = eng::SceneObject::Create("Next Camera");
    next->tag = "MainCamera";
    auto* nextCamera = next->AddComponent<eng::Camera>();
    ScreenInput& layer = ScreenInput::Instance();
    // Asking twice must give the same layer, which shows that the replacement is registered for
    // the new camera and not made anew on each call.
    EXPECT_EQ(&ScreenInput::Instance(), &layer);
    EXPECT_EQ(layer.targetCamera.get(), nextCamera);
    EXPECT_EQ(ScreenInput::defaultCamera(), nextCamera);
}

TEST_F(Gestures, ChangingTheDefaultCameraMovesTheRegistrations) {
    ScreenInput::ShortClick(Count("short"));
    ScreenInput& layer = ScreenInput::Instance();
    eng::SceneObject* otherGo = eng::SceneObject::Create("Other Camera");
    auto* other = otherGo->AddComponent<eng::Camera>();
    ScreenInput::SetDefaultCamera(other);
    EXPECT_EQ(ScreenInput::defaultCamera(), other);
    // The same layer object is moved to the other camera instead of a new one being created, so
    // the handlers it holds stay registered.
    EXPECT_EQ(&ScreenInput::Instance(), &layer);
    EXPECT_EQ(layer.targetCamera.get(), other);
    // A null camera is ignored and the current default stays in place.
    ScreenInput::SetDefaultCamera(nullptr);
    EXPECT_EQ(ScreenInput::defaultCamera(), other);
}

}  // namespace
}  // namespace tomo::test
