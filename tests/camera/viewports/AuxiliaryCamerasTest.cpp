/*
 * Checks a picture-in-picture viewport, a viewport that keeps a constant aspect, and an ambient
 * transition that tints the background and can select a target. The viewport tests set a screen
 * size, add the component under test to a camera, let a frame pass and compare the camera's rect,
 * whose values are shares of the screen. The ambient tests call Enter and Exit or press keys, then
 * follow the animator state, the inside flag and the tint as time passes. A short buffer after
 * Enter decides which way out is played, and clip events change the tint.
 */
#include "camera/viewports/AmbientTransition.h"
#include "camera/viewports/CustomViewport.h"
#include "camera/viewports/KeepCameraConstantAspectRatio.h"
#include "engine/anim/Animator.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/layout/RectTransform.h"
#include "tests/camera/viewports/ViewportsFixture.h"

namespace tomo::test {
namespace {

// --- picture-in-picture -----------------------------------------------------------------------

struct CustomCase {
    const char* name;
    int width, height;
    // Both take shares of the screen or pixels: a width of 0.25 and one of 320 on a 1280 px screen
    // give the same quarter.
    eng::Vector2 size, position;
    CustomViewport::posH h;
    CustomViewport::posV v;
    eng::Rect rect;
};

class CustomViewports : public ViewportTest, public ::testing::WithParamInterface<CustomCase> {};

TEST_P(CustomViewports, SizeAndCornerPlaceTheViewportWholeOnTheScreen) {
    const CustomCase& c = GetParam();
    eng::Screen::SetSize(c.width, c.height);
    eng::SceneObject* o = eng::SceneObject::Create("PictureInPicture");
    auto* cam = o->AddComponent<eng::Camera>();
    auto* custom = o->AddComponent<CustomViewport>();
    // The fields are filled after the component is added but before the first frame, in which the
    // viewport is computed.
    custom->viewPortSize = c.size;
    custom->viewportPosition = c.position;
    custom->refH = c.h;
    custom->refV = c.v;
    Frames(1);
    ExpectRect(cam->rect, c.rect);
}

using H = CustomViewport::posH;
using V = CustomViewport::posV;
// The position is the viewport's centre, measured from the reference corner. In "pixelCentre" the
// left edge is at 200 - 320 / 2 = 40 px and the bottom edge at 200 - 240 / 2 = 80 px. In "clamped"
// the origin can be at most 1 - 0.2 = 0.8 and 1 - 0.4 = 0.6, or part of the viewport would leave
// the screen.
INSTANTIATE_TEST_SUITE_P(
    Table, CustomViewports,
    ::testing::Values(
        // A quarter of the screen at the top-right corner, touching both edges.
        CustomCase{"relativeCorner", 1280, 720, {0.25f, 0.25f}, {0, 0}, H::right, V::top, {0.75f, 0.75f, 0.25f, 0.25f}},
        // Pixels become shares of the screen.
        CustomCase{"pixels", 1280, 960, {320, 240}, {0, 0}, H::right, V::top, {0.75f, 0.75f, 0.25f, 0.25f}},
        // A centre 200 px from the left and bottom edges.
        CustomCase{"pixelCentre", 1280, 960, {320, 240}, {200, 200}, H::left, V::bottom,
                   {40.0f / 1280, 80.0f / 960, 0.25f, 0.25f}},
        // A relative centre in the middle; (0, 0) size keeps the scene's full viewport.
        CustomCase{"keepSize", 800, 600, {0, 0}, {0.5f, 0.5f}, H::left, V::bottom, {0, 0, 1, 1}},
        // A centre beyond the screen is pulled back so that the viewport stays whole.
        CustomCase{"clamped", 1000, 500, {0.2f, 0.4f}, {5000, 5000}, H::left, V::bottom, {0.8f, 0.6f, 0.2f, 0.4f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewportTest, APictureInPictureFollowsAScreenResizeOnlyWhenItUpdatesItself) {
    eng::Screen::SetSize(1280, 960);
    eng::SceneObject* o = eng::SceneObject::Create("PictureInPicture");
    auto* cam = o->AddComponent<eng::Camera>();
    auto* custom = o->AddComponent<CustomViewport>();
    custom->viewPortSize = {320, 240};
    Frames(1);
    eng::Screen::SetSize(640, 480);
    Frames(1);
    // The size in pixels is unchanged, so its share grows: 320 / 640 and 240 / 480 are both 0.5.
    ExpectRect(cam->rect, {0.5f, 0.5f, 0.5f, 0.5f});
    custom->autoUpdate = false;
    eng::Screen::SetSize(1280, 960);
    Frames(1);
    // With autoUpdate off the old share stays; a new computation would give 320 / 1280 = 0.25.
    ExpectRect(cam->rect, {0.5f, 0.5f, 0.5f, 0.5f});
}

// --- constant aspect --------------------------------------------------------------------------

struct AspectCase {
    int width, height;
    float aspect, viewportWidth;
};

class ConstantAspect : public ViewportTest, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(ConstantAspect, TheWidthFollowsTheScreenAspectKeepingTheRest) {
    const AspectCase& c = GetParam();
    eng::Screen::SetSize(c.width, c.height);
    eng::SceneObject* o = eng::SceneObject::Create("Square");
    auto* cam = o->AddComponent<eng::Camera>();
    // Four different values, so that a mixed-up or overwritten component shows in the comparison.
    cam->rect = {0.1f, 0.2f, 0.3f, 0.4f};
    o->AddComponent<KeepCameraConstantAspectRatio>()->aspect = c.aspect;
    Frames(1);
    // The width is aspect * screen height / screen width: 1 * 1080 / 1920 = 0.5625, and 1.125 for
    // aspect 2. The viewport's own height of 0.4 does not enter into it, and a result above 1 is
    // not cut.
    ExpectRect(cam->rect, {0.1f, 0.2f, c.viewportWidth, 0.4f});
}

INSTANTIATE_TEST_SUITE_P(Table, ConstantAspect,
                         ::testing::Values(AspectCase{1920, 1080, 1, 0.5625f}, AspectCase{1280, 960, 1, 0.75f},
                                           // Portrait: wider than the screen, as the aspect asks.
                                           AspectCase{720, 1280, 1, 1280.0f / 720}, AspectCase{1920, 1080, 2, 1.125f}));

TEST_F(ViewportTest, AConstantAspectWithoutACameraReportsAndStops) {
    auto* keep = eng::SceneObject::Create("NoCamera")->AddComponent<KeepCameraConstantAspectRatio>();
    Frames(1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Improperly set up KeepCameraConstantAspectRatio"));
    // The component switches itself off after reporting, so its work does not go on without a
    // camera.
    EXPECT_FALSE(keep->enabled());
}

// --- ambient ----------------------------------------------------------------------------------

constexpr const char* kTransition = R"({
 "clips": {
  "Still": {"length": 1, "curves": []},
  "In": {"length": 0.5, "curves": [], "events": [{"time": 0.5, "function": "CheckState"}]},
  "Out": {"length": 0.5, "curves": [], "events": [{"time": 0.5, "function": "CheckState"}]}
 },
 "layers": [{"name": "Base Layer", "default": "Idle",
   "states": [{"name": "Idle", "clip": "Still"}, {"name": "Enter", "clip": "In"},
              {"name": "Exit", "clip": "Out"}, {"name": "FadeOut", "clip": "Out"}]}]})";

// Base for the ambient tests, with a small controller of its own. "In" and "Out" last 0.5 s and
// fire CheckState at their end, while "Still" has no event, so idling changes nothing. "Exit" and
// "FadeOut" play the same clip; only the state's name tells which way out was taken.
class Ambient : public ViewportTest {
protected:
    Ambient() {
        eng::SceneObject* o = eng::SceneObject::Create("Ambient");
        animator = o->AddComponent<eng::Animator>();
        animator->controller = eng::AnimatorController::FromText(kTransition, "ambient.ctrl.json");
        tint = o->AddComponent<SetCameraBackgroundColor>();
        ambient = o->AddComponent<AmbientTransition>();
        ambient->transitionAnimation = animator;
        ambient->cam = tint;
        // One frame passes before a test calls Enter, so the components have started and the
        // animator rests in its default state.
        Frames(1);
    }
    // Layer 0 is the controller's only layer. The tests read the state right after Enter or Exit,
    // with no frame in between.
    std::string State() { return animator->GetCurrentAnimatorStateInfo(0).name; }
    eng::Animator* animator = nullptr;
    SetCameraBackgroundColor* tint = nullptr;
    AmbientTransition* ambient = nullptr;
};

TEST_F(Ambient, LeavingBeforeTheBufferEndsFadesOutAndNeverMarksInside) {
    ambient->Enter();
    EXPECT_EQ(State(), "Enter");
    Frames(6);  // 0.1 s
    EXPECT_FALSE(ambient->inside);
    ambient->Exit();
    EXPECT_EQ(State(), "FadeOut");
    // Another 0.5 s, well past the point where an undisturbed Enter would have set inside; the
    // next test sees it set after 0.25 s.
    Frames(30);
    EXPECT_FALSE(ambient->inside);  // the stopped buffer does not come back
    EXPECT_FLOAT_EQ(tint->colorInfluence, 0);
}

TEST_F(Ambient, InsideAfterTheBufferTheClipEventTintsAndLeavingPlaysExit) {
    ambient->Enter();
    Frames(15);  // 0.25 s
    EXPECT_TRUE(ambient->inside);
    EXPECT_TRUE(log.Contains("AmbientTransition inside: true"));
    // 35 frames, about 0.58 s since Enter, so the event at 0.5 s has fired. The buffer and the
    // clip run separately: inside is already true before the tint appears.
    Frames(20);  // the "Enter" clip's end event
    EXPECT_FLOAT_EQ(tint->colorInfluence, 1);
    // At full influence the tint replaces the background completely: green reaches 1 and red is 0.
    EXPECT_NEAR(mainCamera->backgroundColor.g, 1, 1e-5f);
    EXPECT_NEAR(mainCamera->backgroundColor.r, 0, 1e-5f);
    ambient->Exit();
    EXPECT_EQ(State(), "Exit");
    EXPECT_FALSE(ambient->inside);
    // 40 frames are about 0.67 s, past the end event of "Out", which takes the influence back to 0
    // and so restores a background without green.
    Frames(40);
    EXPECT_FLOAT_EQ(tint->colorInfluence, 0);
    EXPECT_NEAR(mainCamera->backgroundColor.g, 0, 1e-5f);
    EXPECT_NEAR(mainCamera->backgroundColor.a, 1, 1e-5f);
}

TEST_F(Ambient, OnlyATargetWithACameraControllerIsSelected) {
    eng::SceneObject* plain = Target("Plain");
    ambient->target = plain;
    ambient->Enter();
    // Enter itself still works with such a target; it just leaves the selection empty.
    EXPECT_EQ(cam->GetSelectedTargetObject(), nullptr);
    eng::SceneObject* rig = Target("Rig");
    // The MCam component is what makes this target acceptable, unlike the plain one above.
    rig->AddComponent<MCam>()->delayRestore = false;
    ambient->target = rig;
    ambient->Enter();
    EXPECT_EQ(cam->GetSelectedTargetObject(), rig);
}

struct AmbientKeyCase {
    const char* name;
    bool development, typing, shift;
    bool enters;
};

class AmbientKeys : public Ambient, public ::testing::WithParamInterface<AmbientKeyCase> {};

TEST_P(AmbientKeys, LeftShiftWithEEntersOnlyInDevelopmentBuildsAndNeverWhileTyping) {
    const AmbientKeyCase& c = GetParam();
    engine->developmentBuild = c.development;
    if (c.typing) {
        eng::SceneObject* field = eng::SceneObject::Create("Field", nullptr, &eng::TypeOf<eng::RectTransform>());
        field->AddComponent<eng::InputField>()->ActivateInputField();
    }
    if (c.shift) eng::Input::Feed().KeyDown("left shift");
    eng::Input::Feed().KeyDown("e");
    Frames(1);
    // Compares two booleans, so one line covers the rows that must enter and those that must not.
    EXPECT_EQ(State() == "Enter", c.enters);
    if (!c.enters) return;
    // No key release was fed, so left shift still counts as held. Only one frame has passed since
    // Enter, less than the buffer, which is why the way out is "FadeOut" and not "Exit".
    eng::Input::Feed().KeyDown("r");
    Frames(1);
    EXPECT_EQ(State(), "FadeOut");
    EXPECT_TRUE(log.Contains("Exit"));
}

INSTANTIATE_TEST_SUITE_P(Table, AmbientKeys,
                         ::testing::Values(AmbientKeyCase{"development", true, false, true, true},
                                           AmbientKeyCase{"release", false, false, true, false},
                                           AmbientKeyCase{"typing", true, true, true, false},
                                           AmbientKeyCase{"noShift", true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tomo::test
