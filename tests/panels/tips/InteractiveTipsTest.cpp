// The tip registry with its three top-bar buttons, and the scene's tip components.
#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/meshes/ParticleSystem.h"
#include "engine/ui/controls/Selectable.h"
#include "panels/bars/TopMenu.h"
#include "panels/tips/InteractiveTips.h"
#include "panels/tips/InteractivityManager.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {

// A tip of any kind that records its calls and answers IsShowable by its object's state.
class RecordingTip : public eng::Behaviour, public IInteractiveTip {
    TOMO_COMPONENT(RecordingTip)
    InteractivityManager::TipType type = InteractivityManager::TipType::TOGGLE;
    // Calls are kept in the order they arrive, so one comparison checks both how many there were
    // and their sequence.
    std::vector<std::string> calls;
    InteractivityManager::TipType GetTipType() override { return type; }
    void Show() override { calls.push_back("show"); }
    void Hide() override { calls.push_back("hide"); }
    // Uses the state in the hierarchy, so a tip under an inactive parent is not showable either;
    // tests switch the answer with SetActive on the tip's object.
    bool IsShowable() override { return gameObject()->activeInHierarchy(); }
};
TOMO_REGISTER(RecordingTip, eng::Behaviour)

namespace {

using Calls = std::vector<std::string>;
using Type = InteractivityManager::TipType;

// The "Managers" object and the top bar exist before each test body runs, so a registry made by
// the first Register or M() call finds both. The one test about a registry that comes too early
// starts a new engine to get rid of them.
class TipsTest : public ShellTest {
protected:
    TipsTest() {
        // The resources are put in place before the bar is made at the end of the constructor. The
        // canvas is a small inline template; the rest comes from the sample book.
        Resource("Style-Default/OverlayCanvas.tpl.json", R"({"name": "OverlayCanvas", "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}, {"type": "GraphicRaycaster"}]})");
        for (const char* t : {"TopMenu.tpl.json", "TopMenuAnimator.ctrl.json", "ToggleTipBtn.tpl.json", "PulsateTipBtn.tpl.json",
                              "SelectableTipBtn.tpl.json", "MenuButtonBackground.png"})
            FromBook(std::string("Style-Default/") + t);
        eng::SceneObject::Create("Managers");
        TopMenu::instance();
    }
    void FromBook(const std::string& file) {
        // A file that cannot be read becomes an empty resource instead of failing here, so a
        // mistyped name shows up only later, in whatever uses the template.
        Resource(file, eng::Files::ReadText(eng::test::SourceDir() / "books/sample/resources" / file).value_or(""));
    }
    // RecordingTip does not register itself, so this does it. The type has to be set before
    // Register, because the registry files a tip under its GetTipType() and calls toggle tips at
    // once.
    RecordingTip* Tip(const std::string& name, Type type, bool active = true) {
        auto* o = eng::SceneObject::Create(name);
        o->SetActive(active);
        auto* tip = o->AddComponent<RecordingTip>();
        tip->type = type;
        InteractivityManager::Register(tip);
        return tip;
    }
    InteractivityManager& M() { return InteractivityManager::Instance(); }
    // Which buttons are visible: T(oggle), P(ulse), S(electable).
    std::string Buttons() {
        // The letters are always added in the order T, P, S, so "TS" means toggle and selectable
        // whichever tip became showable first.
        std::string s;
        if (M().toggleBtn->activeSelf()) s += "T";
        if (M().pulsateBtn->activeSelf()) s += "P";
        if (M().selectableBtn->activeSelf()) s += "S";
        return s.empty() ? "-" : s;
    }
};

TEST_F(TipsTest, TheRegistryAddsItsThreeButtonsToTheTopBar) {
    InteractivityManager& m = M();
    EXPECT_EQ(m.gameObject()->name, "InteractivityManager");
    EXPECT_EQ(m.gameObject()->parent()->name, "Managers");
    eng::RectTransform* holder = TopMenu::GetSpecialButtonsHolder();
    ASSERT_NE(holder, nullptr);
    for (eng::SceneObject* b : {m.toggleBtn.get(), m.pulsateBtn.get(), m.selectableBtn.get()}) {
        ASSERT_NE(b, nullptr);
        // The buttons must be direct children of the bar's holder, not merely somewhere below it.
        EXPECT_EQ(b->parent(), holder->gameObject());
    }
    EXPECT_EQ(m.toggleBtn->name, "ToggleTipBtn");
    EXPECT_EQ(m.pulsateBtn->name, "PulsateTipBtn");
    EXPECT_EQ(m.selectableBtn->name, "SelectableTipBtn");
    EXPECT_NE(m.toggleElement.get(), nullptr);
}

TEST_F(TipsTest, ARegistryMadeBeforeTheTopBarGetsItsButtonsWhenTheBarIsThere) {
    NewEngine();
    // The type stays at its default, TOGGLE, and the object is active; that is why the last check
    // expects "T".
    auto* tip = eng::SceneObject::Create("Early")->AddComponent<RecordingTip>();
    InteractivityManager::Register(tip);  // makes the registry: no "Managers", no top bar yet
    EXPECT_EQ(M().toggleBtn.get(), nullptr);
    EXPECT_EQ(M().gameObject()->parent(), nullptr);
    eng::SceneObject::Create("Managers");
    TopMenu::instance();
    // The first frame with a bar moves the registry under "Managers" and makes the buttons. Their
    // visibility is checked only after one more frame.
    Frames(1);
    ASSERT_NE(M().toggleBtn.get(), nullptr);
    EXPECT_EQ(M().gameObject()->parent()->name, "Managers");
    Frames(1);
    EXPECT_EQ(Buttons(), "T");
}

TEST_F(TipsTest, EachButtonShowsOnTheFrameAfterATipOfItsKindCanBeShown) {
    Frames(1);
    EXPECT_EQ(Buttons(), "-");  // no tips
    // All three tips start inactive, so they are registered but not showable.
    RecordingTip* toggle = Tip("Toggle", Type::TOGGLE, false);
    RecordingTip* pulse = Tip("Pulse", Type::PULSE, false);
    RecordingTip* selectable = Tip("Selectable", Type::SELECTABLE, false);
    struct Step {
        RecordingTip* tip;
        bool active;
        const char* buttons;
    };
    // The steps build on each other, since each changes one tip and leaves the others as they
    // were: toggle on gives "T", selectable on gives "TS", pulse on gives "TPS", then toggle off
    // leaves "PS". The first step has no tip and checks that registered but inactive tips show no
    // button.
    for (const Step& s : {Step{nullptr, false, "-"}, Step{toggle, true, "T"}, Step{selectable, true, "TS"},
                          Step{pulse, true, "TPS"}, Step{toggle, false, "PS"}, Step{selectable, false, "P"}}) {
        SCOPED_TRACE(s.buttons);
        if (s.tip) s.tip->gameObject()->SetActive(s.active);
        Frames(1);
        EXPECT_EQ(Buttons(), s.buttons);
    }
}

TEST_F(TipsTest, ToggleTipsFollowTheStateWhenTheyRegisterAndTheButtonEchoIsIgnored) {
    RecordingTip* early = Tip("Early", Type::TOGGLE);
    RecordingTip* other = Tip("Pulse", Type::PULSE);
    // Toggles are off at this point, so registering brings the tip to that state with one Hide.
    EXPECT_EQ(early->calls, (Calls{"hide"}));
    InteractivityManager::ShowToggles();
    EXPECT_TRUE(InteractivityManager::IsShowingToggle());
    EXPECT_TRUE(M().toggleElement->isOn());
    EXPECT_EQ(early->calls, (Calls{"hide", "show"}));  // switching the button on showed nothing twice
    EXPECT_TRUE(other->calls.empty());                // only toggle tips
    RecordingTip* late = Tip("Late", Type::TOGGLE);
    // Registered while toggles are on, so it gets a Show and no Hide before it.
    EXPECT_EQ(late->calls, (Calls{"show"}));
    InteractivityManager::Register(early);  // again: listed once, brought to the state
    // The two entries are Early and Late; the second registration of Early added none.
    EXPECT_EQ(M().Tips(Type::TOGGLE).size(), 2u);
    M().toggleElement->SetIsOn(false);  // the user switches the button off
    EXPECT_FALSE(InteractivityManager::IsShowingToggle());
    EXPECT_EQ(late->calls, (Calls{"show", "hide"}));
    M().toggleElement->SetIsOn(true);
    EXPECT_EQ(late->calls, (Calls{"show", "hide", "show"}));
    // Toggles were on, so this flips them off, and the button has to follow the state just as the
    // state followed the button above.
    InteractivityManager::Toggle();
    EXPECT_EQ(late->calls.back(), "hide");
    EXPECT_FALSE(M().toggleElement->isOn());
}

TEST_F(TipsTest, ThePulseAndSelectableButtonsShowEveryTipOfTheirKindShowableOrNot) {
    RecordingTip* hidden = Tip("Hidden", Type::PULSE, false);
    RecordingTip* pulse = Tip("Pulse", Type::PULSE);
    RecordingTip* selectable = Tip("Selectable", Type::SELECTABLE, false);
    RecordingTip* toggle = Tip("Toggle", Type::TOGGLE);
    // The click event is invoked directly, so it does not matter whether the button is visible; no
    // frame has run yet to update that.
    M().pulsateBtn->GetComponent<eng::Button>()->onClick.Invoke();
    EXPECT_EQ(hidden->calls, (Calls{"show"}));
    EXPECT_EQ(pulse->calls, (Calls{"show"}));
    EXPECT_TRUE(selectable->calls.empty());
    M().selectableBtn->GetComponent<eng::Button>()->onClick.Invoke();
    EXPECT_EQ(selectable->calls, (Calls{"show"}));
    EXPECT_EQ(toggle->calls, (Calls{"hide"}));  // from its registration only
}

TEST_F(TipsTest, DeadTipsAreDroppedEverywhere) {
    // Inactive, so this live tip cannot light the toggle button, and the "-" below depends on the
    // dead tips alone.
    RecordingTip* kept = Tip("Kept", Type::TOGGLE, false);
    for (Type type : {Type::TOGGLE, Type::PULSE, Type::SELECTABLE}) {
        RecordingTip* dead = Tip("Dead", type);
        // Each doomed tip is active and lives through a frame, so the registry has dealt with it
        // as a live, showable tip before it is destroyed.
        Frames(1);
        eng::DestroyImmediate(dead->gameObject());
    }
    Frames(1);
    EXPECT_EQ(Buttons(), "-");
    // These three calls walk all three lists, and would reach destroyed tips if any were still
    // listed.
    InteractivityManager::ShowToggles();
    InteractivityManager::PulsateTips();
    InteractivityManager::SelectableTips();
    EXPECT_EQ(kept->calls, (Calls{"hide", "show"}));
    EXPECT_EQ(M().Tips(Type::TOGGLE).size(), 1u);
    EXPECT_TRUE(M().Tips(Type::PULSE).empty());
    EXPECT_TRUE(M().Tips(Type::SELECTABLE).empty());
}

TEST_F(TipsTest, AGenericTipSwitchesItsListsRegistersWhenEnabledAndHidesWhenDisabled) {
    auto* on = eng::SceneObject::Create("On");
    auto* off = eng::SceneObject::Create("Off");
    // On starts inactive and Off active, the look of a hidden tip, so the first Show has to change
    // both.
    on->SetActive(false);
    auto* holder = eng::SceneObject::Create("Labels");
    // The holder is inactive while the component is added, so the tip does not register before its
    // lists are filled.
    holder->SetActive(false);
    auto* tip = holder->AddComponent<GenericInteractiveTip>();
    // The second entry is an empty reference: switching has to pass over it, and Purge at the end
    // has to remove it, leaving one.
    tip->tipsOn = {eng::Ref<eng::SceneObject>(on), {}};
    tip->tipsOff = {eng::Ref<eng::SceneObject>(off)};
    InteractivityManager::ShowToggles();
    holder->SetActive(true);  // registers, and toggle tips are shown
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_EQ(M().Tips(Type::TOGGLE).size(), 1u);
    InteractivityManager::HideToggles();
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    // Shown again first, so that disabling the tip has something to hide.
    InteractivityManager::ShowToggles();
    tip->SetEnabled(false);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    tip->Purge();
    EXPECT_EQ(tip->tipsOn.size(), 1u);
}

TEST_F(TipsTest, AParticleTipRestartsItsEffectsAndClearsThemWhenDisabled) {
    auto* effect = eng::SceneObject::Create("Sparks");
    auto* ps = effect->AddComponent<eng::ParticleSystem>();
    // One burst of 10 particles at time 0 and no steady rate, so the burst is the only source of
    // particles. It runs once for 2 seconds, which the 30 frames below do not use up.
    ps->looping = false;
    ps->duration = 2;
    ps->bursts = {{0, 10}};
    ps->rateOverTime = 0;
    Frames(30);
    EXPECT_GT(ps->time(), 0.4f);
    auto* holder = eng::SceneObject::Create("Sun");
    auto* tip = holder->AddComponent<PulseInteractiveParticleTip>();
    // Besides the effect the list holds an empty reference and an object without a particle
    // system; neither may stop the restart.
    tip->myTips = {eng::Ref<eng::SceneObject>(effect), {}, eng::Ref<eng::SceneObject>(holder)};
    EXPECT_EQ(M().Tips(Type::PULSE).size(), 1u);  // on creation
    InteractivityManager::PulsateTips();
    // The time was past 0.4 before the pulse, so a value near zero shows a restart, not an effect
    // that simply kept playing.
    EXPECT_LT(ps->time(), 0.01f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
    tip->SetEnabled(false);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(TipsTest, TheDebuggerTipLogs) {
    auto* tip = eng::SceneObject::Create("Probe")->AddComponent<DebuggerInteractiveTip>();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Probe can NOT do something neat"));  // registered hidden
    InteractivityManager::ShowToggles();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Probe can do something neat"));
    EXPECT_TRUE(tip->IsShowable());
}

}  // namespace
}  // namespace tomo::test
