/*
 * Checks the helpers around older selectable objects: a click that runs a lesson action, a plaque
 * that follows its anchor's active state, and the conversion of a selectable's camera settings
 * into a camera set-up. The click tests feed pointer events frame by frame to a camera and a cube
 * and read the calls from a recording hook. The plaque tests switch the anchor and let a frame
 * pass before looking at the parts. The conversion tests call ConvertToCamGroup directly and
 * compare the resulting component, with no frames in between.
 */
#include <gtest/gtest.h>

#include "camera/input/DragByCollider.h"
#include "camera/selection/reactions/MCTGDefault.h"
#include "engine/core/objects/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/cameras/Screen.h"
#include "objects/legacy/AnnotationPlaque.h"
#include "objects/legacy/OnClickCallUniqueManager.h"
#include "tests/objects/legacy/LegacyFixture.h"

namespace tomo::test {
namespace {

// Compares each axis on its own, so a failure names the coordinate that is off.
void ExpectAt(eng::Vector3 actual, eng::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A main camera at the origin looking at a unit cube 5 units ahead, in the screen's centre.
class LegacyClick : public LegacyTest {
protected:
    LegacyClick() {
        eng::Screen::Reset();
        eng::SceneObject* camGo = eng::SceneObject::Create("Main Camera");
        // The tag marks this camera as the scene's main one.
        camGo->tag = "MainCamera";
        camGo->AddComponent<eng::Camera>();
        lid = eng::CreatePrimitive(eng::PrimitiveType::Cube);
        lid->name = "Lid";
        lid->transform()->SetPosition({0, 0, 5});
    }
    // The pointer position (640, 360) is the middle of the screen, where the cube lies. Move,
    // press and release each get a frame, so that they are seen one after another and make up a
    // click.
    void ClickCentre() {
        eng::Input::Feed().PointerMove({640, 360});
        Frames(1);
        eng::Input::Feed().PointerButton(0, true);
        Frames(1);
        eng::Input::Feed().PointerButton(0, false);
        Frames(1);
    }
    // The action is set before the first frame, in time for the component's start.
    OnClickCallUniqueManager* AddClick(const char* action) {
        auto* click = lid->AddComponent<OnClickCallUniqueManager>();
        click->uniqueActionParameter = action;
        Frames(2);  // its start adds the pointer input, whose own start follows
        return click;
    }
    eng::SceneObject* lid;
};

TEST_F(LegacyClick, AClickOnTheColliderRunsTheHooksNamedAction) {
    LegacyRecordingHook* hook = AddHook();
    AddClick("open-lid");
    // The click component added the pointer input by itself, and just one.
    EXPECT_EQ(lid->GetComponents<DragByCollider>().size(), 1u);
    ClickCentre();
    EXPECT_EQ(hook->calls, (std::vector<std::string>{"action open-lid"}));
    eng::Input::Feed().PointerMove({10, 10});  // off the cube: no click
    Frames(1);
    eng::Input::Feed().PointerButton(0, true);
    Frames(1);
    eng::Input::Feed().PointerButton(0, false);
    Frames(1);
    EXPECT_EQ(hook->calls.size(), 1u);
}

// An input already on the object is reused, since a second one could report each click twice.
TEST_F(LegacyClick, AnExistingPointerInputIsKeptAndNoHookMeansNoAction) {
    lid->AddComponent<DragByCollider>();
    AddClick("open-lid");
    EXPECT_EQ(lid->GetComponents<DragByCollider>().size(), 1u);
    ClickCentre();  // no hook in the scene: nothing happens, nothing fails
    // A hook added after the start is not picked up, so the second click records nothing either.
    LegacyRecordingHook* late = AddHook();  // the hook was taken on start
    ClickCentre();
    EXPECT_TRUE(late->calls.empty());
}

// A plaque with its own renderer and collider and two levels of children, anchored to a valve.
class LegacyPlaque : public LegacyTest {
protected:
    // The plaque gets its anchor before the first frame, so its first update already sees the
    // active valve.
    LegacyPlaque() {
        valve = Selectable("Valve");
        plaqueGo = eng::SceneObject::Create("Plaque");
        renderer = plaqueGo->AddComponent<eng::MeshRenderer>();
        collider = plaqueGo->AddComponent<eng::BoxCollider>();
        label = eng::SceneObject::Create("Label", plaqueGo);
        text = eng::SceneObject::Create("Text", label);
        arrow = eng::SceneObject::Create("Arrow", plaqueGo);
        plaque = plaqueGo->AddComponent<AnnotationPlaque>();
        plaque->anchor = valve;
    }
    // The plaque's own object stays active even when hidden, because an inactive object gets no
    // updates and could not notice the anchor's return. Its own renderer and collider are
    // therefore disabled instead, while the objects below it are deactivated at every level.
    void ExpectShown(bool shown) {
        EXPECT_EQ(plaque->showing, shown);
        EXPECT_TRUE(plaqueGo->activeSelf());
        for (eng::SceneObject* o : {label, text, arrow}) EXPECT_EQ(o->activeSelf(), shown) << o->name;
        EXPECT_EQ(renderer->enabled(), shown);
        EXPECT_EQ(collider->enabled(), shown);
    }

    SelectableObject* valve;
    eng::SceneObject *plaqueGo, *label, *text, *arrow;
    eng::Renderer* renderer;
    eng::Collider* collider;
    AnnotationPlaque* plaque;
};

TEST_F(LegacyPlaque, HidesBelowItselfWhileTheAnchorIsInactiveAndShowsAgainAfter) {
    Frames(1);
    ExpectShown(true);
    valve->gameObject()->SetActive(false);
    Frames(1);
    ExpectShown(false);
    valve->gameObject()->SetActive(true);
    Frames(1);
    ExpectShown(true);
}

TEST_F(LegacyPlaque, ActsOnlyWhenTheAnchorChangesAndNotWithoutAnchor) {
    arrow->SetActive(false);  // while showing, the plaque leaves its parts alone
    Frames(2);
    EXPECT_FALSE(arrow->activeSelf());
    // Without an anchor the plaque keeps its last state, so the valve going inactive no longer
    // hides it.
    plaque->anchor = nullptr;
    valve->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_TRUE(plaque->showing);
    EXPECT_TRUE(label->activeSelf());
}

TEST_F(LegacyTest, ConvertToCamGroupCopiesLimitsDistancesAndPlacesTheCameraAnchor) {
    SelectableObject* gear = Selectable("Gear");
    gear->transform()->SetPosition({1, 0, 0});
    // A first "Center" away from the expected one: if the conversion took this one, the camera
    // anchor would land elsewhere.
    eng::SceneObject::Create("Center", gear->gameObject())->transform()->SetPosition({1, 1, 0});
    eng::SceneObject* centre = eng::SceneObject::Create("Center", gear->gameObject());
    centre->transform()->SetPosition({2, 0, 0});
    centre->transform()->SetForward({1, 0, 0});
    // Without this flag the four rotation limits below would not be copied, as the next test
    // shows.
    gear->shouldLimitCameraRotation = true;
    gear->minRotationX = -10;
    gear->maxRotationX = 20;
    gear->minRotationY = -30;
    gear->maxRotationY = 40;
    gear->idealObservationDistance = 2;
    gear->minObservationDistance = 0.7f;
    gear->maxObservationDistance = 3;
    gear->ConvertToCamGroup();

    auto* setup = gear->gameObject()->GetComponent<MCTGDefault>();
    ASSERT_NE(setup, nullptr);
    EXPECT_FLOAT_EQ(setup->minX, -10);
    EXPECT_FLOAT_EQ(setup->maxX, 20);
    EXPECT_FLOAT_EQ(setup->minY, -30);
    EXPECT_FLOAT_EQ(setup->maxY, 40);
    EXPECT_FLOAT_EQ(setup->minDist, 0.7f);
    EXPECT_FLOAT_EQ(setup->maxDist, 3);
    EXPECT_EQ(setup->center.get(), centre->transform());  // the last "Center"
    eng::Transform* anchor = setup->cameraPosition.get();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->gameObject()->name, "CamPos");
    EXPECT_EQ(anchor->gameObject()->parent(), gear->gameObject());
    // The anchor stands at the ideal distance in front of the centre: (2, 0, 0) + 2 x (1, 0, 0) =
    // (4, 0, 0).
    ExpectAt(anchor->position(), {4, 0, 0});
}

TEST_F(LegacyTest, ConvertToCamGroupWithoutLimitsOrCentreUsesTheObjectItself) {
    SelectableObject* gear = Selectable("Gear");
    gear->transform()->SetPosition({0, 2, 0});
    gear->ConvertToCamGroup();
    auto* setup = gear->gameObject()->GetComponent<MCTGDefault>();
    ASSERT_NE(setup, nullptr);
    EXPECT_FLOAT_EQ(setup->minY, -75);  // the set-up's own limits stay
    EXPECT_FLOAT_EQ(setup->maxX, 180);
    EXPECT_FLOAT_EQ(setup->minDist, 0.5f);
    EXPECT_FLOAT_EQ(setup->maxDist, 1.5f);
    EXPECT_EQ(setup->center.get(), gear->transform());
    // With no "Center" child the object itself is the centre, and the anchor stands 1 unit along
    // its forward direction: (0, 2, 0) + (0, 0, 1).
    ExpectAt(setup->cameraPosition->position(), {0, 2, 1});
}

}  // namespace
}  // namespace tomo::test
