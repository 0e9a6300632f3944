/*
 * Runs three set-ups that save on entry, for the ambient light, the main camera's background and a
 * chosen camera's properties, through sequences of phase words and checks which value is left. One
 * table of sequences serves all three: a row resets the value, makes a fresh set-up on an inactive
 * holder, runs the phases and compares the result. Separate tests pin down what refresh does,
 * where the set-ups differ, and that a missing camera is logged once.
 */
#include <gtest/gtest.h>

#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/looks/Light.h"
#include "lessons/setups/state/looks/SSSetACameraBackgroundColor.h"
#include "lessons/setups/state/looks/SSSetAmbientLight.h"
#include "lessons/setups/state/looks/SSSetCameraProperties.h"
#include "tests/lessons/setups/state/StateSetupFixture.h"

namespace tomo::test {
namespace {

const eng::Color kBefore{0.1f, 0.2f, 0.3f, 1}, kSet{0.9f, 0.8f, 0.7f, 1}, kOther{0, 0.5f, 0, 1};

struct Case {
    const char* phases;
    bool set;  // the set-up's value shows, else the value before the first entry
};

// Save-on-entry set-ups: leaving restores what the first entry found, however many entries
// came without a leaving and however often leaving runs.
const Case kRestoring[] = {
    {"enter", true},           {"enter exit", false},          {"enter refresh", true},
    {"enter refresh exit", false}, {"enter interrupt", true},  {"enter enter exit", false},
    {"enter exit exit", false}, {"exit", false},               {"enter exit enter exit", false},
};

TEST_F(StateSetupTest, AmbientLightTable) {
    for (const auto& c : kRestoring) {
        SCOPED_TRACE(c.phases);
        // The ambient light is global, so a row that ends without an exit leaves kSet behind;
        // without this reset the next row would save that as its earlier value.
        eng::RenderSettings::ambientLight() = kBefore;
        // The saved value lives in the set-up, so a new one per row starts with nothing saved,
        // which the lone "exit" row depends on.
        auto* s = Setup<SSSetAmbientLight>(false);
        s->ambientLightToSet = kSet;
        Run(*s, c.phases);
        EXPECT_EQ(eng::RenderSettings::ambientLight(), c.set ? kSet : kBefore);
    }
}

TEST_F(StateSetupTest, AmbientLightRefreshSetsAgainWithoutSaving) {
    eng::RenderSettings::ambientLight() = kBefore;
    auto* s = Setup<SSSetAmbientLight>();
    s->ambientLightToSet = kSet;
    s->EnterStep();
    // A third colour tells the outcomes apart: refresh must bring back kSet, and if it also saved,
    // the exit would give kOther instead of kBefore.
    eng::RenderSettings::ambientLight() = kOther;
    s->RefreshStep();
    EXPECT_EQ(eng::RenderSettings::ambientLight(), kSet);
    s->ExitStep();
    EXPECT_EQ(eng::RenderSettings::ambientLight(), kBefore);
}

class CameraSetup : public StateSetupTest {
protected:
    CameraSetup() {
        auto* o = Make("Main Camera");
        // The background set-up is given no camera of its own; it goes by this tag, as the test
        // that removes it shows.
        o->tag = "MainCamera";
        cam = o->AddComponent<eng::Camera>();
        cam->backgroundColor = kBefore;
        cam->cullingMask = -1;
    }
    eng::Camera* cam;
};

TEST_F(CameraSetup, BackgroundColourTable) {
    for (const auto& c : kRestoring) {
        SCOPED_TRACE(c.phases);
        cam->backgroundColor = kBefore;
        auto* s = Setup<SSSetACameraBackgroundColor>(false);
        s->newBackGround = kSet;
        Run(*s, c.phases);
        EXPECT_EQ(cam->backgroundColor, c.set ? kSet : kBefore);
    }
}

TEST_F(CameraSetup, BackgroundColourWithoutAMainCameraIsReportedOnce) {
    cam->gameObject()->tag = "Untagged";
    auto* s = Setup<SSSetACameraBackgroundColor>();
    // Two entries, a refresh and an exit run without a main camera, yet together they may log a
    // single warning.
    Run(*s, "enter refresh exit enter");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("no main camera"));
    EXPECT_EQ(cam->backgroundColor, kBefore);
}

TEST_F(CameraSetup, PropertiesTable) {
    for (const auto& c : kRestoring) {
        SCOPED_TRACE(c.phases);
        // Starts false and is set to true, so c.set is itself the expected value below.
        cam->orthographic = false;
        cam->cullingMask = -1;
        cam->backgroundColor = kBefore;
        auto* s = Setup<SSSetCameraProperties>(false);
        s->targetCam = eng::Ref(cam);
        s->orthographic = true;
        s->cullingMask = 1 << 3;
        s->backgroundColor = kSet;
        Run(*s, c.phases);
        EXPECT_EQ(cam->orthographic, c.set);
        EXPECT_EQ(cam->cullingMask, c.set ? 1 << 3 : -1);
        EXPECT_EQ(cam->backgroundColor, c.set ? kSet : kBefore);
    }
}

TEST_F(CameraSetup, PropertiesRefreshChangesNothingAndTheSavedValuesStayAfterLeaving) {
    auto* s = Setup<SSSetCameraProperties>();
    s->targetCam = eng::Ref(cam);
    s->orthographic = true;
    s->EnterStep();
    // Undone by hand after the entry: unlike the ambient light set-up, this one must not write its
    // value again on refresh.
    cam->orthographic = false;
    s->RefreshStep();
    EXPECT_FALSE(cam->orthographic);
    s->ExitStep();
    // Leaving writes the saved values back but does not clear the fields that hold them.
    EXPECT_EQ(s->previousCullingMask, -1);
    EXPECT_EQ(s->prevBackgroundColor, kBefore);
    EXPECT_FALSE(s->wasOrthoGraphic);
}

TEST_F(CameraSetup, PropertiesWithoutACameraAreReportedOnce) {
    // targetCam stays empty, so both entries and the exit have no camera to work on.
    auto* s = Setup<SSSetCameraProperties>();
    Run(*s, "enter exit enter");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace tomo::test
