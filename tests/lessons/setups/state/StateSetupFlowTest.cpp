/*
 * Runs the state set-ups as a lesson does: a scene file puts them on inactive holders, and
 * StepSetupManager enters and leaves them as steps are selected. Step a changes the ring, the
 * ambient light, the camera and the sun's material and position; going on to b must undo this, the
 * sun's position apart, and starts a delayed holder that shows the marker. ExpectStepA and
 * ExpectAsLoaded describe the two scenes, and each test moves between them with some disturbance
 * on the way, such as a second entry, a second exit or an object moved by hand.
 */
#include <gtest/gtest.h>

#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/looks/Light.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "lessons/setups/state/SetupObjects.h"
#include "tests/lessons/setups/state/StateSetupFixture.h"

namespace tomo::test {
namespace {

// Set-ups configured in a scene file on inactive holders, run by the step set-up manager.
const char* kScene = R"({"objects": [
  {"name": "Sun", "components": [{"type": "MeshRenderer", "materials": ["Materials/Sun"]}]},
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "backgroundColor": "#102030"}]},
  {"name": "Ring", "active": false},
  {"name": "Marker", "active": false},
  {"name": "StepSetupManager", "components": [{"type": "StepSetupManager", "sceneSetup": [
    {"stepID": "a", "setupObjs": [{"ref": "Holders/A"}]},
    {"stepID": "b", "setupObjs": [{"ref": "Holders/B"}]}]}]},
  {"name": "Holders", "active": false, "children": [
    {"name": "A", "components": [
      {"type": "SSActivateGOs", "objectsToActivate": [{"ref": "Ring"}]},
      {"type": "SSSetAmbientLight", "ambientLightToSet": "#101010"},
      {"type": "SSChangeTexture", "targetMesh": {"ref": "Sun"}, "materialNumber": 0, "newTexture": "builtin/Black"},
      {"type": "SSChangeMatColor", "colors": [{"highlightable": {"ref": "Sun", "component": "MeshRenderer"},
                                               "materialIndex": 0, "color": "#FF0000"}]},
      {"type": "SSSetCameraProperties", "targetCam": {"ref": "Main Camera", "component": "Camera"},
       "orthographic": true, "cullingMask": 8, "backgroundColor": "#000000"},
      {"type": "SSSetTransformPosition", "target": {"ref": "Sun", "component": "Transform"},
       "position": [0, 5, 0], "fixate": true}]},
    {"name": "B", "components": [
      {"type": "SSDelayedSetup", "stepsToTriggerSlowTransition": ["a"], "delayForSlow": 0.5,
       "dependents": [{"ref": "Holders/C"}]}]},
    {"name": "C", "components": [{"type": "SSActivateGOs", "objectsToActivate": [{"ref": "Marker"}]}]}]}]})";

class StateSetupFlow : public StateSetupTest {
protected:
    StateSetupFlow() {
        UseTrack();
        Resource("Materials/Sun.mat.json", R"({"shader": "Standard", "textures": {"_MainTex": "builtin/White"},
                                              "colors": {"_Color": "#FFFFFF"}})");
        eng::RenderSettings::ambientLight() = kAmbient;
        // Loaded after the material file and the ambient light are in place: the scene's renderer
        // refers to Materials/Sun, and SSChangeTexture takes its original texture during loading.
        eng::SceneLoader::LoadScene(eng::Json::parse(kScene), "scene.json", engine->activeScene());
        sun = eng::SceneObject::Find("Sun")->GetComponent<eng::MeshRenderer>();
        cam = eng::SceneObject::Find("Main Camera")->GetComponent<eng::Camera>();
        // Ring is inactive in the scene file, so it needs the lookup below that includes inactive
        // objects.
        ring = Find("Ring");
    }
    // The scene as the file made it (the sun's pose apart).
    void ExpectAsLoaded() {
        EXPECT_FALSE(ring->activeSelf());
        EXPECT_EQ(eng::RenderSettings::ambientLight(), kAmbient);
        EXPECT_EQ(sun->sharedMaterials[0]->mainTexture(), eng::Texture2D::whiteTexture());
        EXPECT_EQ(sun->sharedMaterials[0]->color(), eng::Color::white);
        EXPECT_FALSE(cam->orthographic);
        EXPECT_EQ(cam->cullingMask, -1);
        // The scene's #102030 as bytes over 255, about 0.063, 0.125 and 0.188, with full alpha
        // since the text gives none.
        EXPECT_EQ(cam->backgroundColor, eng::Color(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1));
    }
    void ExpectStepA() {
        EXPECT_TRUE(ring->activeSelf());
        EXPECT_EQ(sun->sharedMaterials[0]->mainTexture(), eng::Texture2D::blackTexture());
        EXPECT_EQ(sun->sharedMaterials[0]->color(), eng::Color::red);
        EXPECT_TRUE(cam->orthographic);
        EXPECT_EQ(cam->cullingMask, 8);
    }
    // Inactive objects too: a root's name, then a path below it.
    static eng::SceneObject* Find(std::string_view path) {
        // For "Holders/A" the slash is at 7, so the root is "Holders" and "A" is looked up below
        // it. Without a slash, find gives npos, substr takes the whole name and the root itself is
        // returned, before npos + 1 could wrap round to 0. An unknown root gives null.
        size_t slash = path.find('/');
        eng::SceneObject* root = eng::SceneObject::FindIncludingInactive(path.substr(0, slash));
        return !root || slash == std::string_view::npos ? root : root->FindChild(path.substr(slash + 1));
    }
    // Differs from the #101010 that step a sets, so a missed restore shows.
    static constexpr eng::Color kAmbient{0.4f, 0.4f, 0.4f, 1};
    eng::MeshRenderer* sun;
    eng::Camera* cam;
    eng::SceneObject* ring;
};

TEST_F(StateSetupFlow, InactiveHoldersEnterAndLeaveAndTheSceneComesBack) {
    EXPECT_FALSE(log.Contains("scene.json"));  // every field read
    StepSetupManager::SelectStep("a");
    ExpectStepA();
    // Moves the sun off its fixed place; the set-up has "fixate" on and must bring it back to (0,
    // 5, 0) within the two frames.
    sun->transform()->SetPosition({9, 9, 9});
    Frames(2, 0.05f);
    EXPECT_EQ(sun->transform()->position(), eng::Vector3(0, 5, 0));  // pinned from an inactive holder
    StepSetupManager::SelectStep("b");
    ExpectAsLoaded();
    // The same push after leaving step a must now last, which shows that the hold on the position
    // has ended.
    sun->transform()->SetPosition({9, 9, 9});
    Frames(2, 0.05f);
    EXPECT_EQ(sun->transform()->position(), eng::Vector3(9, 9, 9));
    // Step b was reached from a, which its holder lists for the slow transition. Two frames of
    // 0.05 s make 0.1 s, short of the delay; five more of 0.1 s bring it to 0.6 s, past it.
    EXPECT_FALSE(Find("Marker")->activeSelf());  // the late holder waits for 0.5 s
    Frames(5, 0.1f);
    EXPECT_TRUE(Find("Marker")->activeSelf());
    EXPECT_FALSE(log.Contains("SS"));  // no set-up reported a fault
}

TEST_F(StateSetupFlow, AnEntryOutsideTheCycleDoesNotSaveTheChangedScene) {
    StepSetupManager::SelectStep("a");
    // Enters holder A again while its changes are showing. If this entry saved, going on to b
    // would restore the black texture, the red colour and the orthographic camera.
    StepSetupManager::ExecuteSSEnterOutsideCycle("a");  // the side panel's "SS:a" link
    ExpectStepA();
    StepSetupManager::SelectStep("b");
    ExpectAsLoaded();
}

TEST_F(StateSetupFlow, ASecondLeavingChangesNothing) {
    StepSetupManager::SelectStep("a");
    StepSetupManager::SelectStep("b");
    eng::RenderSettings::ambientLight() = eng::Color::blue;  // changed since by someone else
    cam->orthographic = true;
    // Runs the exit straight on the holder, past the manager, so that set-ups which have already
    // left leave once more. If they still wrote their saved values, the blue light and the
    // orthographic camera would be lost.
    RunHolders({eng::Ref(Find("Holders/A"))}, &StepSetupObj::ExitStep);
    EXPECT_EQ(eng::RenderSettings::ambientLight(), eng::Color::blue);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_FALSE(ring->activeSelf());
    // The next entry saves afresh, so the values changed by hand must go back first; otherwise
    // step b would restore blue and an orthographic camera, and the last check would fail.
    cam->orthographic = false;
    eng::RenderSettings::ambientLight() = kAmbient;
    StepSetupManager::SelectStep("a");
    ExpectStepA();
    StepSetupManager::SelectStep("b");
    ExpectAsLoaded();
}

}  // namespace
}  // namespace tomo::test
