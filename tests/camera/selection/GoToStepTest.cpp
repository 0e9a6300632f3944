// A selection that opens a lesson step: in the same scene (whose set-up may select another
// object) and in another scene (which loads once the hand-over is confirmed).
#include <algorithm>
#include <string>
#include <vector>

#include "camera/core/MCam.h"
#include "camera/selection/reactions/MCTGDefault.h"
#include "camera/selection/reactions/MCTSelectGoToScene.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/controls/Selectable.h"
#include "lessons/setups/view/SSSetCameraTarget.h"
#include "tests/lessons/StepFlowFixture.h"

namespace tomo::test {

// Writes its name when selected.
class SelectedLog : public MCTargetBehaviour {
    TOMO_COMPONENT(SelectedLog)
    std::vector<std::string>* out = nullptr;
    int Priority() override { return 4; }
    void Selected(MCam*) override {
        if (out) out->push_back(gameObject()->name + " selected");
    }
};

TOMO_REGISTER(SelectedLog, MCTargetBehaviour)

namespace {

class GoToStep : public StepFlowTest {
protected:
    GoToStep() {
        eng::Resources::SetRoot(eng::test::SourceDir() / "books/sample/resources");
        UseTrack();
        eng::SceneObject* camObject = eng::SceneObject::Create("Main Camera");
        camObject->AddComponent<eng::Camera>();
        cam = camObject->AddComponent<MCam>();
        TrackManager::SelectStepById("a");
        Frames(1);
    }
    std::string Current() { return TrackManager::GetCurrentTrack()->CurrentStepIDIncludingInit(); }
    eng::SceneObject* Planet(const char* name, const char* step) {
        eng::SceneObject* o = eng::SceneObject::Create(name);
        o->AddComponent<MCTSelectGoToScene>()->StepID = step;
        o->AddComponent<SelectedLog>()->out = &log;
        return o;
    }
    eng::SceneObject* Dialog() {
        for (auto* root : eng::AllRootObjects())
            if (root->name.rfind("UIM", 0) == 0 && root->FindChild("Panel/OkButton")) return root;
        eng::SceneObject* found = nullptr;
        for (auto* root : eng::AllRootObjects())
            root->Walk([&](eng::SceneObject* o) {
                if (o->name.rfind("UIM", 0) == 0 && o->FindChild("Panel/OkButton")) found = o;
                return !found;
            });
        return found;
    }

    MCam* cam = nullptr;
    std::vector<std::string> log;
};

TEST_F(GoToStep, SelectingTheObjectOpensItsStep) {
    eng::SceneObject* mars = Planet("Mars", "b");
    cam->Select(mars);
    EXPECT_EQ(Current(), "b");
    EXPECT_EQ(cam->GetSelectedTargetObject(), mars);
    EXPECT_EQ(log, (std::vector<std::string>{"Mars selected"}));
}

TEST_F(GoToStep, AStepThatSelectsAnotherObjectEndsThisSelectionsReactions) {
    eng::SceneObject* mars = Planet("Mars", "b");
    eng::SceneObject* moon = eng::SceneObject::Create("Moon");
    moon->AddComponent<SelectedLog>()->out = &log;
    Holder("h", {"b"})->GetComponent<RecordingSetup>()->onEnter = [&] { cam->Select(moon); };
    cam->Select(mars);
    EXPECT_EQ(Current(), "b");
    EXPECT_EQ(cam->GetSelectedTargetObject(), moon);
    EXPECT_EQ(log, (std::vector<std::string>{"Moon selected"}));
}

// A selectable object as scenes make it: its camera set-up with an anchor for the camera.
eng::SceneObject* WithCameraSetup(eng::SceneObject* o, eng::Vector3 anchorAt) {
    eng::SceneObject* anchor = eng::SceneObject::Create(o->name + "Anchor");
    anchor->transform()->SetPosition(anchorAt);
    o->SetActive(false);
    o->AddComponent<MCTGDefault>()->cameraPosition = anchor->transform();
    o->SetActive(true);
    return o;
}

// Door's step aims the camera at Box: Door's selection ends inside that step, so neither Door's
// later reactions nor its camera move run, and the camera glides from where it stood to Box
// without passing through Door's anchor.
TEST_F(GoToStep, AStepThatAimsTheCameraElsewhereEndsTheSelectionBeforeItsCameraMove) {
    const eng::Vector3 doorAnchor{-10, 0, 0}, boxAnchor{10, 0, 0};
    eng::SceneObject* door = WithCameraSetup(Planet("Door", "b"), doorAnchor);
    eng::SceneObject* box = WithCameraSetup(eng::SceneObject::Create("Box"), boxAnchor);
    eng::SceneObject* holder = Holder("h", {"b"});
    holder->AddComponent<SSSetCameraTarget>()->target = box;
    eng::Transform* camera = cam->camTransform();
    const eng::Vector3 start = camera->position();
    float nearestToDoor = eng::Vector3::Distance(start, doorAnchor);
    cam->Select(door);
    EXPECT_EQ(Current(), "b");
    EXPECT_EQ(cam->GetSelectedTargetObject(), box);
    EXPECT_EQ(log, std::vector<std::string>{});  // Door's reactions after the step's did not run
    for (int i = 0; i < 120; ++i) {
        nearestToDoor = std::min(nearestToDoor, eng::Vector3::Distance(camera->position(), doorAnchor));
        Frames(1);
    }
    EXPECT_GE(nearestToDoor, eng::Vector3::Distance(start, doorAnchor) - 0.01f);
    EXPECT_LT(eng::Vector3::Distance(camera->position(), boxAnchor), 0.1f);
}

// The step's set-up selects the object afresh, as a camera-target set-up does after the camera
// left it; selecting the step again would enter it again, without end.
TEST_F(GoToStep, TheStepAlreadySelectedIsNotSelectedAgain) {
    eng::SceneObject* mars = Planet("Mars", "b");
    int entered = 0;
    Holder("h", {"b"})->GetComponent<RecordingSetup>()->onEnter = [&] {
        if (++entered > 3) return;
        cam->UnSelect();
        cam->Select(mars);
    };
    TrackManager::SelectStepById("b");
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(cam->GetSelectedTargetObject(), mars);
    cam->UnSelect();
    cam->Select(mars);  // from the step itself
    EXPECT_EQ(entered, 1);
}

TEST_F(GoToStep, AStepOfAnotherSceneLoadsItOnceConfirmedAndTheSelectionCompletes) {
    eng::SceneObject* mars = Planet("Mars", "o");
    cam->Select(mars);
    EXPECT_EQ(cam->GetSelectedTargetObject(), mars);
    EXPECT_EQ(log, (std::vector<std::string>{"Mars selected"}));
    EXPECT_EQ(TrackManager::toLoadScene(), "Other");
    eng::SceneObject* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    dialog->FindChild("Panel/OkButton")->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), "Lab");  // at the end of the frame
    // The scene loads behind the loading panel, a second later.
    for (int i = 0; i < 75 && eng::SceneManager::GetActiveScene().name() != "Other"; ++i) Frames(1);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), "Other");
    EXPECT_EQ(MCam::GetInstance(), nullptr);
}

}  // namespace
}  // namespace tomo::test
