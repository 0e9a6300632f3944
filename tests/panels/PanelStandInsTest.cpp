// The slider hold listener and the pedagogical press.
#include <gtest/gtest.h>

#include "camera/core/MCam.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/controls/Slider.h"
#include "panels/popups/PopUpTriggerManager.h"
#include "panels/widgets/controls/SliderClickHoldAndDragListener.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {


namespace {

using Calls = std::vector<std::string>;

// Slider and listener sit on one object, and the tests invoke the slider's own press and release
// events. The owner is a separate object, so it can be destroyed while the slider lives on.
class HoldListenerTest : public ShellTest {
protected:
    HoldListenerTest() {
        auto* o = eng::SceneObject::Create("Slider");
        slider = o->AddComponent<eng::Slider>();
        listener = o->AddComponent<SliderClickHoldAndDragListener>();
        owner = eng::SceneObject::Create("Owner");
    }
    eng::Slider* slider = nullptr;
    SliderClickHoldAndDragListener* listener = nullptr;
    eng::SceneObject* owner = nullptr;
    std::vector<float> values;
};

TEST_F(HoldListenerTest, CallsOnlyWhileHeldUnlessAskedForEveryChange) {
    // False asks for changes only while held. Of 0.3 before the press, 0.6 during it and 0.1 after
    // the release, only 0.6 arrives.
    listener->RegisterListener([this](float v) { values.push_back(v); }, false, owner);
    slider->SetValue(0.3f);
    slider->onPointerDown.Invoke();
    EXPECT_TRUE(listener->isHeldDown);
    slider->SetValue(0.6f);
    slider->onPointerUp.Invoke();
    EXPECT_FALSE(listener->isHeldDown);
    slider->SetValue(0.1f);
    EXPECT_EQ(values, (std::vector<float>{0.6f}));
    // True asks for every change. The sign is flipped to tell the callbacks apart: 0.2 is set
    // while not held, so only this one runs and adds -0.2.
    listener->RegisterListener([this](float v) { values.push_back(-v); }, true, owner);
    slider->SetValue(0.2f);
    EXPECT_EQ(values, (std::vector<float>{0.6f, -0.2f}));
    // Registrations end with their owner, so the change to 0.4 calls nobody and the count stays at
    // 2.
    eng::DestroyImmediate(owner);
    slider->SetValue(0.4f);
    EXPECT_EQ(values.size(), 2u);
}

TEST_F(HoldListenerTest, HoldingKeepsTheCameraLocked) {
    auto* camObject = eng::SceneObject::Create("Main Camera");
    camObject->AddComponent<eng::Camera>();
    MCam* cam = camObject->AddComponent<MCam>();
    // Without the delay the camera is free again within the two frames run after the release.
    cam->delayRestore = false;
    slider->onPointerDown.Invoke();
    Frames(1);
    EXPECT_TRUE(cam->isLocked());
    slider->onPointerUp.Invoke();
    Frames(2);
    EXPECT_FALSE(cam->isLocked());
    slider->onPointerDown.Invoke();
    slider->gameObject()->SetActive(false);  // hidden while held: released
    EXPECT_FALSE(listener->isHeldDown);
}

class PedagogicalClickTest : public ShellTest {};

// A press needs a manager, a selected step with a pedagogical trigger, and an active manager
// object. The first three calls each lack one of these in turn; only the fourth opens anything.
TEST_F(PedagogicalClickTest, PressesOnlyAShownButton) {
    PopUpTriggerManager::SimulatePedagogicalClick();  // no manager: nothing
    PopUpTriggerManager::StartUp();
    PopUpTriggerManager* m = PopUpTriggerManager::instance();
    // The tip is listed first but is passed over, because the press goes to the trigger whose
    // second value starts with "pedagogical:".
    m->triggersByStep["s"] = {PopUpTrigger{"TIP", "tip"}, PopUpTrigger{"DIVE", "pedagogical:anchor"}};
    PopUpTriggerManager::SimulatePedagogicalClick();
    EXPECT_EQ(m->openedTrigger, "");
    PopUpTriggerManager::StepWasSelected("s");
    m->gameObject()->SetActive(false);
    PopUpTriggerManager::SimulatePedagogicalClick();
    EXPECT_EQ(m->openedTrigger, "");
    m->gameObject()->SetActive(true);
    PopUpTriggerManager::SimulatePedagogicalClick();
    EXPECT_EQ(m->openedTrigger, "DIVE");
}

}  // namespace
}  // namespace tomo::test
