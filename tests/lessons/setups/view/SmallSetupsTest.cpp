// The small interface set-ups, one table per class: each row runs operations from a starting
// state and checks what the interface shows after each.
#include <gtest/gtest.h>

#include "engine/core/types/TypeBuilder.h"
#include "lessons/setups/view/SSHideText.h"
#include "lessons/setups/view/SSHideZoomBar.h"
#include "lessons/setups/view/SSPopUpTriggerButton.h"
#include "lessons/setups/view/SSSetTipActive.h"
#include "panels/content/menu/ContentMenu.h"
#include "panels/popups/PopUpTriggerManager.h"
#include "panels/tips/InteractivityManager.h"
#include "shell/interface/InterfaceInitializer.h"
#include "tests/lessons/setups/view/ViewSetupsFixture.h"

namespace tomo::test {

// A tip that counts how it was shown.
class CountingTip : public eng::Behaviour, public IInteractiveTip {
    TOMO_COMPONENT(CountingTip)
    bool shown = false;
    int shows = 0;
    // Puts the tip in the group that ShowToggles() and HideToggles() switch, which the
    // SSSetTipActive table uses for its starting states.
    InteractivityManager::TipType GetTipType() override { return InteractivityManager::TipType::TOGGLE; }
    void Show() override {
        shown = true;
        ++shows;
    }
    void Hide() override { shown = false; }
    bool IsShowable() override { return true; }
};
TOMO_REGISTER(CountingTip, eng::Behaviour)

namespace {

using Op = void (StepSetupObj::*)();
// Pointers to the base class's methods let one table type serve every set-up class; a call through
// them still runs the override of the actual set-up.
constexpr Op kEnter = &StepSetupObj::EnterStep, kExit = &StepSetupObj::ExitStep,
             kRefresh = &StepSetupObj::RefreshStep, kInterrupt = &StepSetupObj::InterruptStep;

// One operation and the state expected after it.
struct Then {
    Op op;
    bool expected;
};
// The name serves as the trace label and as the holder's name; start is handed to the table's
// setStart before the first step.
struct Row {
    const char* name;
    bool start;
    std::vector<Then> steps;
};

class SmallSetupsTest : public ViewSetupTest {
protected:
    // Runs every row on a fresh set-up from its starting state.
    template <class T>
    void RunTable(const std::vector<Row>& rows, const std::function<void(bool)>& setStart,
                  const std::function<bool()>& state, const std::function<void(T&)>& configure = {}) {
        // The set-up is new for each row but the interface it acts on is shared, so setStart has
        // to bring that back to a known state.
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            T* setup = Setup<T>(row.name);
            // Runs before the first operation, so fields that entering reads are already set; an
            // empty function is skipped.
            if (configure) configure(*setup);
            setStart(row.start);
            int i = 0;
            for (const Then& t : row.steps) {
                SCOPED_TRACE(i++);
                (setup->*t.op)();
                // Checked after each operation and not just at the end, so a wrong state in
                // between can't be hidden by a later step.
                EXPECT_EQ(state(), t.expected);
            }
            // Removed at once so that this row's set-up is gone before the next row sets its
            // starting state.
            eng::DestroyImmediate(setup->gameObject());
        }
    }
};

TEST_F(SmallSetupsTest, HideTextClosesThePanelAndReopensItOnlyWhenItWasOpen) {
    FromBook("Style-Default/ContentMenu.tpl.json");
    ContentMenu::UnlockPanel();
    auto open = [](bool on) { on ? ContentMenu::Show() : ContentMenu::Hide(); };
    // Entering has to remember whether the panel was open, since the exit restores just that. The
    // refresh row guards this memory: recording again while the panel is hidden would store
    // "closed", and the exit would leave it shut. An interrupt alone doesn't reopen the panel.
    RunTable<SSHideText>(
        {
            {"open", true, {{kEnter, false}, {kExit, true}}},
            {"closed at the entry", false, {{kEnter, false}, {kExit, false}}},
            {"refresh", true, {{kEnter, false}, {kRefresh, false}, {kExit, true}}},
            {"interrupt", true, {{kEnter, false}, {kInterrupt, false}}},
            {"left twice", true, {{kEnter, false}, {kExit, true}, {kExit, true}}},
        },
        open, [] { return ContentMenu::IsShowing(); });
    // A panel the pupil closed between two leavings stays closed.
    auto* setup = Setup<SSHideText>("again");
    ContentMenu::Show();
    setup->EnterStep();
    setup->ExitStep();
    ContentMenu::Hide();
    // The first exit has used up the remembered open state; if it were kept, this call would open
    // the panel again.
    setup->ExitStep();
    EXPECT_FALSE(ContentMenu::IsShowing());
}

TEST_F(SmallSetupsTest, HideZoomBarHidesOnlyTheBarInsideTheSlider) {
    FromBook("Style-Default/ZoomSlider.tpl.json");
    auto* init = eng::SceneObject::Create("Managers")->AddComponent<InterfaceInitializer>();
    eng::SceneObject* slider = init->GetZoomBar();
    ASSERT_NE(slider, nullptr);
    // The set-up switches this first child and not the slider around it, so the table sets and
    // reads the child.
    eng::SceneObject* bar = slider->children().front();
    // The state is the bar's own activeSelf because the slider above it is inactive, which would
    // make activeInHierarchy false in every row. After an interrupt the bar stays hidden until the
    // exit brings it back.
    RunTable<SSHideZoomBar>(
        {
            {"shown", true, {{kEnter, false}, {kExit, true}}},
            {"refresh", true, {{kEnter, false}, {kRefresh, false}, {kExit, true}}},
            {"interrupt", true, {{kEnter, false}, {kInterrupt, false}, {kExit, true}}},
            {"left twice", true, {{kEnter, false}, {kExit, true}, {kExit, true}}},
        },
        [bar](bool on) { bar->SetActive(on); }, [bar] { return bar->activeSelf(); });
    EXPECT_FALSE(slider->activeSelf());  // the pupil's choice for the whole slider stays
}

TEST_F(SmallSetupsTest, HideZoomBarWithoutABarWarnsOnce) {
    // No InterfaceInitializer is made in this test, so there is no bar to find. Three operations
    // must still log a single warning.
    auto* setup = Setup<SSHideZoomBar>("NoBar");
    setup->EnterStep();
    setup->EnterStep();
    setup->ExitStep();
    EXPECT_EQ(Lines("no zoom bar to hide"), 1);
    EXPECT_EQ(setup->bar(), nullptr);
}

TEST_F(SmallSetupsTest, SetTipActiveShowsTheTipsWhileItsStepIsShown) {
    auto* tip = eng::SceneObject::Create("Tip")->AddComponent<CountingTip>();
    // The manager shows and hides the tips registered with it, so without this line tip->shown
    // would stay false.
    InteractivityManager::Instance().Register(tip);
    // Exit hides the tips whatever came before: "left twice" starts with them shown and never
    // enters. An interrupt leaves them shown. The state asks for both the manager's flag and the
    // tip's own, so the two can't drift apart unseen.
    RunTable<SSSetTipActive>(
        {
            {"shown", false, {{kEnter, true}, {kExit, false}}},
            {"refresh", false, {{kEnter, true}, {kRefresh, true}, {kExit, false}}},
            {"interrupt", false, {{kEnter, true}, {kInterrupt, true}}},
            {"left twice", true, {{kExit, false}, {kExit, false}}},
        },
        [](bool on) { on ? InteractivityManager::ShowToggles() : InteractivityManager::HideToggles(); },
        [tip] { return InteractivityManager::IsShowingToggle() && tip->shown; });
}

TEST_F(SmallSetupsTest, PopUpTriggerButtonGivesThePopUpsAVirtualStep) {
    PopUpTriggerManager::StartUp();
    PopUpTriggerManager* popups = PopUpTriggerManager::instance();
    // Filled in directly, so the step named "virtual" has a pop-up without any lesson step of that
    // name.
    popups->triggersByStep["virtual"] = {PopUpTrigger{"DIVE", "pedagogical"}};
    // The start values have no effect here, as setStart does nothing. Each row begins with an
    // enter, so it doesn't matter that the interrupt row leaves the pop-up shown. The configure
    // function has to name the virtual step before that first enter.
    RunTable<SSPopUpTriggerButton>(
        {
            {"shown", false, {{kEnter, true}, {kExit, false}}},
            {"refresh", false, {{kEnter, true}, {kRefresh, true}, {kExit, false}}},
            {"interrupt", false, {{kEnter, true}, {kInterrupt, true}}},
            {"left twice", false, {{kEnter, true}, {kExit, false}, {kExit, false}}},
        },
        [](bool) {},
        [popups] { return popups->currentStep == "virtual" && popups->pedagogicalShown; },
        [](SSPopUpTriggerButton& s) { s.virtualStepID = "virtual"; });
}

}  // namespace
}  // namespace tomo::test
