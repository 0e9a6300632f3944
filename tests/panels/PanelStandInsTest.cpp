// The slider hold listener, the tip toggles and the pedagogical press.
#include <gtest/gtest.h>

#include "camera/core/MCam.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Slider.h"
#include "panels/tips/IInteractiveTip.h"
#include "panels/popups/PopUpTriggerManager.h"
#include "panels/widgets/SliderClickHoldAndDragListener.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {

class ToggleTip : public eng::Behaviour, public IInteractiveTip {
    TOMO_COMPONENT(ToggleTip)
    InteractivityManager::TipType type = InteractivityManager::TipType::TOGGLE;
    std::vector<std::string> calls;
    InteractivityManager::TipType GetTipType() override { return type; }
    void Show() override { calls.push_back("show"); }
    void Hide() override { calls.push_back("hide"); }
    bool IsShowable() override { return true; }
};
TOMO_REGISTER(ToggleTip, eng::Behaviour)

namespace {

using Calls = std::vector<std::string>;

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
    listener->RegisterListener([this](float v) { values.push_back(v); }, false, owner);
    slider->SetValue(0.3f);
    slider->onPointerDown.Invoke();
    EXPECT_TRUE(listener->isHeldDown);
    slider->SetValue(0.6f);
    slider->onPointerUp.Invoke();
    EXPECT_FALSE(listener->isHeldDown);
    slider->SetValue(0.1f);
    EXPECT_EQ(values, (std::vector<float>{0.6f}));
    listener->RegisterListener([this](float v) { values.push_back(-v); }, true, owner);
    slider->SetValue(0.2f);
    EXPECT_EQ(values, (std::vector<float>{0.6f, -0.2f}));
    eng::DestroyImmediate(owner);
    slider->SetValue(0.4f);
    EXPECT_EQ(values.size(), 2u);
}

TEST_F(HoldListenerTest, HoldingKeepsTheCameraLocked) {
    auto* camObject = eng::SceneObject::Create("Main Camera");
    camObject->AddComponent<eng::Camera>();
    MCam* cam = camObject->AddComponent<MCam>();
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

class TipsTest : public ShellTest {};

TEST_F(TipsTest, TogglesShowAndHideEveryTipAndSwitchTheToggle) {
    auto* toggle = eng::SceneObject::Create("A")->AddComponent<ToggleTip>();
    auto* pulse = eng::SceneObject::Create("B")->AddComponent<ToggleTip>();
    pulse->type = InteractivityManager::TipType::PULSE;
    InteractivityManager& m = InteractivityManager::Instance();
    m.Register(toggle);
    m.Register(toggle);
    m.Register(pulse);
    EXPECT_EQ(toggle->calls, (Calls{"hide"}));  // a toggle tip matches the toggle at once
    EXPECT_TRUE(pulse->calls.empty());
    InteractivityManager::ShowToggles();
    EXPECT_TRUE(m.togglesOn);
    EXPECT_EQ(toggle->calls, (Calls{"hide", "show"}));
    EXPECT_EQ(pulse->calls, (Calls{"show"}));
    eng::DestroyImmediate(pulse->gameObject());
    InteractivityManager::HideToggles();
    EXPECT_FALSE(m.togglesOn);
    EXPECT_EQ(toggle->calls.back(), "hide");
    EXPECT_EQ(m.Tips().size(), 1u);
}

class PedagogicalClickTest : public ShellTest {};

TEST_F(PedagogicalClickTest, PressesOnlyAShownButton) {
    PopUpTriggerManager::SimulatePedagogicalClick();  // no manager: nothing
    PopUpTriggerManager::StartUp();
    PopUpTriggerManager* m = PopUpTriggerManager::instance();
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
