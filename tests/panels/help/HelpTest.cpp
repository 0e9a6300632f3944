// Didactic help markers, help indicators and tutorial panels.
#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/scene3d/meshes/ParticleSystem.h"
#include "panels/bars/TopMenu.h"
#include "panels/help/DidaticHelpManager.h"
#include "panels/help/HelpIndicators.h"
#include "panels/help/TutorialPanel.h"
#include "panels/settings/ConfigMenu.h"
#include "panels/widgets/motion/ExternalAnchors.h"
#include "tests/panels/PanelFixture.h"

namespace tomo::test {
namespace {

using Marker = DidaticHelpMarker::toggleType;

// Steps small scenes frame by frame to check three kinds of help: markers that show or hide with
// the help switch, particle indicators that replay themselves, and tutorial panels that act after
// a delay or attach to the top bar. Fixtures create the managers and menus first, and the tests
// then add objects, advance time with Frames and read the result back. Components register or act
// in their first frames, so fields have to be set before the frame that uses them. The side panel
// and settings menu are reached through static calls, so state carries over from one step to the
// next.
class HelpTest : public ShellTest {
protected:
    // The manager exists before any test body runs, so markers find it when they register. The
    // test for a missing manager has to destroy this one first.
    HelpTest() { manager = eng::SceneObject::Create(DidaticHelpManager::objectName)->AddComponent<DidaticHelpManager>(); }
    // The type is written after AddComponent returns, so it is in place only for what the marker
    // does from its next frame on.
    eng::SceneObject* MarkerObject(const std::string& name, Marker type) {
        auto* o = eng::SceneObject::Create(name);
        o->AddComponent<DidaticHelpMarker>()->type = type;
        return o;
    }
    DidaticHelpManager* manager = nullptr;
};

TEST_F(HelpTest, MarkersFollowTheHelpSwitchByTheirType) {
    eng::SceneObject* on = MarkerObject("WhileOn", Marker::Active);
    eng::SceneObject* off = MarkerObject("WhileOff", Marker::InverseActive);
    Frames(2);
    // No test code called AddObject here: both markers registered themselves during the two
    // frames.
    ASSERT_EQ(manager->markers->size(), 2u);
    struct Step {
        void (DidaticHelpManager::*op)();
        bool onShown, offShown;
    };
    // The rows run in order on one manager, so each starts from the state the row before left:
    // off, on, off, then toggled on and off again. The casts pick the ToggleState overload without
    // parameters, since the address of an overloaded name has no single type.
    const std::vector<Step> steps = {
        {&DidaticHelpManager::CheckStates, false, true},  // help starts off
        {&DidaticHelpManager::ToggleStateON, true, false},
        {&DidaticHelpManager::ToggleStateOFF, false, true},
        {static_cast<void (DidaticHelpManager::*)()>(&DidaticHelpManager::ToggleState), true, false},
        {static_cast<void (DidaticHelpManager::*)()>(&DidaticHelpManager::ToggleState), false, true},
    };
    // Through a local, as GCC 12's undefined-behaviour checker misreads `this` on a member-function
    // pointer call whose object is a member of the fixture's base (see ParticleControlTest).
    DidaticHelpManager* const help = manager;
    for (const Step& s : steps) {
        (help->*s.op)();
        EXPECT_EQ(on->activeSelf(), s.onShown);
        EXPECT_EQ(off->activeSelf(), s.offShown);
    }
}

TEST_F(HelpTest, AMarkerRegisteringBeforeTheManagersFirstFrameIsAddedLaterInTheCurrentState) {
    // Written directly rather than through ToggleStateON, so no marker is updated at this point.
    // The state is only applied once the marker is added.
    manager->isON = true;
    auto* early = eng::SceneObject::Create("Early");
    early->AddComponent<DidaticHelpMarker>()->type = Marker::InverseActive;
    manager->AddObject(early);  // the manager has had no frame yet
    // The marker list is an optional that stays empty until the manager has run, so the early
    // object is neither listed nor hidden yet.
    EXPECT_FALSE(manager->markers.has_value());
    EXPECT_TRUE(early->activeSelf());
    Frames(1, 0.005f);
    Frames(1, 0.005f);
    Frames(1, 0.005f);
    ASSERT_TRUE(manager->markers.has_value());
    // One entry, although the object was passed to AddObject by hand and its marker also registers
    // itself.
    ASSERT_EQ(manager->markers->size(), 1u);
    EXPECT_FALSE(early->activeSelf());  // help is on: an inverse marker hides
}

TEST_F(HelpTest, WithoutMarkersOneReCheckStaysPendingHoweverOftenTheStateIsSet) {
    Frames(1);
    // An even number of toggles ends in the state it began with. What matters is that each call
    // without markers could ask for a re-check of its own.
    for (int i = 0; i < 50; ++i) manager->ToggleState();
    EXPECT_TRUE(manager->recheckPending());
    Frames(3, 0.02f);
    EXPECT_TRUE(manager->recheckPending());  // still one, re-armed
    manager->isON = true;
    eng::SceneObject* on = MarkerObject("Late", Marker::Active);
    // Hidden first, so that becoming active below can only come from AddObject applying the
    // current state, with help on and a marker of type Active.
    on->SetActive(false);
    manager->AddObject(on);
    EXPECT_TRUE(on->activeSelf());
    Frames(2, 0.02f);
    EXPECT_FALSE(manager->recheckPending());  // markers exist: the re-checks end
}

TEST_F(HelpTest, AMarkerWithoutAManagerIsAnError) {
    // Destroyed at once rather than at the end of a frame, so the marker created next finds no
    // manager. The fixture's pointer must not be used after this.
    eng::DestroyImmediate(manager->gameObject());
    MarkerObject("Lost", Marker::Active);
    Frames(1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "DidaticHelpManager"));
}

class IndicatorTest : public ShellTest {
protected:
    // The effect neither loops nor plays on awake, so any start or restart seen in the tests comes
    // from a Play call. A replay is therefore visible as time() falling back towards zero.
    eng::ParticleSystem* Indicator(const std::string& name, bool active = true) {
        auto* o = eng::SceneObject::Create(name);
        auto* ps = o->AddComponent<eng::ParticleSystem>();
        ps->duration = 2;
        ps->looping = false;
        ps->playOnAwake = false;
        o->AddComponent<ParticlePlayer>();
        o->SetActive(active);
        return ps;
    }
};

TEST_F(IndicatorTest, AnIndicatorPlaysAgain1point92SecondsAfterEachPlayOfA2SecondEffect) {
    eng::ParticleSystem* ps = Indicator("Hint");
    Frames(1, 0.01f);  // first frame: plays
    EXPECT_TRUE(ps->isPlaying());
    // About 1.85 s have passed after these frames, still short of the replay. Ten more bring it to
    // about 1.95 s, so the restarted effect is only some 0.03 s old.
    Frames(185, 0.01f);
    EXPECT_GT(ps->time(), 1.8f);
    Frames(10, 0.01f);  // past 1.92 s: played again from the start
    EXPECT_LT(ps->time(), 0.1f);
    Frames(50, 0.01f);
    ps->GetComponent<ParticlePlayer>()->Play();  // a new play moves the replay
    EXPECT_LT(ps->time(), 0.01f);
    // The manual play came about 0.53 s after the last replay. Had the old timer survived, it
    // would have fired during these 1.5 s, as 0.53 + 1.5 exceeds 1.92, and time() would be near
    // 0.1 instead of 1.5.
    Frames(150, 0.01f);
    EXPECT_GT(ps->time(), 1.45f);
    EXPECT_TRUE(log.Count(eng::LogLevel::Error) == 0);  // no "HelpGeneralSwitch": nothing reported
}

TEST_F(IndicatorTest, TheHelpSwitchesPlayTheirIndicators) {
    // The object has to carry switchName, the name under which the players look for the switch to
    // register with.
    auto* help = eng::SceneObject::Create(ParticlePlayer::switchName);
    auto* active = help->AddComponent<PlayActiveModule>();
    eng::ParticleSystem* shown = Indicator("Shown");
    eng::ParticleSystem* later = Indicator("Later");
    Frames(1, 0.1f);
    ASSERT_EQ(active->indicators.size(), 2u);
    // Freezes this effect at the 0.1 s it reached in the first frame, while the other runs on to
    // about 0.6 s. That makes a restart distinguishable from a skipped one.
    later->gameObject()->SetActive(false);
    Frames(5, 0.1f);
    active->Play();
    EXPECT_LT(shown->time(), 0.01f);
    later->gameObject()->SetActive(true);
    EXPECT_NEAR(later->time(), 0.1f, 1e-4f);  // inactive at the play: not played again
    auto* all = eng::SceneObject::Create("Other")->AddComponent<InteractionIndicatorManager>();
    all->Play();  // empty: nothing
    all->AddItem(later->gameObject());
    all->Play();
    EXPECT_LT(later->time(), 0.01f);
}

class TutorialTest : public PanelTest {
protected:
    // The settings body starts hidden, so IsShown() is false until a tutorial opens it.
    TutorialTest() {
        ContentMenu::StartUp();
        ContentMenu::UnlockPanel();
        auto* config = eng::SceneObject::Create("ConfigMenu")->AddComponent<ConfigMenu>();
        config->configMenu = eng::SceneObject::Create("Body", config->gameObject());
        config->configMenu->SetActive(false);
    }
    // The object is inactive while the handler is added and configured, so its countdown starts
    // with both flags set, when the test activates it.
    eng::SceneObject* Panel(bool hideSidePanel, bool openConfigMenu) {
        auto* o = eng::SceneObject::Create("Tutorial");
        o->SetActive(false);
        auto* h = o->AddComponent<TutorialPanelHandler>();
        h->hideSidePanel = hideSidePanel;
        h->openConfigMenu = openConfigMenu;
        return o;
    }
};

TEST_F(TutorialTest, AfterTenFramesThePanelReopensTheSidePanelAndTheSettingsAsAsked) {
    struct Case {
        bool hideSidePanel, openConfigMenu;
        float side;
        bool config;
    };
    for (const Case& c : {Case{true, false, 0, false}, Case{false, true, 0.3f, true}, Case{false, false, 0.3f, false}}) {
        SCOPED_TRACE(testing::Message() << c.hideSidePanel << c.openConfigMenu);
        // The previous case leaves the automatic-open lock on, and with it the Show below would do
        // nothing.
        ContentMenu::UnlockAutomaticOpen();
        ContentMenu::Show(0.3f, false);
        eng::SceneObject* tutorial = Panel(c.hideSidePanel, c.openConfigMenu);
        tutorial->SetActive(true);
        // Nine frames stop one short of the action, which the single frame further down completes.
        Frames(9);
        ContentMenu::Show();  // locked meanwhile: stays closed
        EXPECT_FLOAT_EQ(ContentMenu::GetShowingPercentage(), 0);
        Frames(1);
        EXPECT_NEAR(ContentMenu::GetShowingPercentage(), c.side, 1e-4f);
        EXPECT_EQ(ConfigMenu::instance()->IsShown(), c.config);
        ContentMenu::Hide();
        EXPECT_NEAR(ContentMenu::GetShowingPercentage(), c.side, 1e-4f);  // the lock stays
        eng::DestroyImmediate(tutorial);
        // The settings menu is shared by all cases. Left open by the second, it would fail the
        // third, which expects it closed.
        if (ConfigMenu::instance()->IsShown()) ConfigMenu::HideConfigMenu();
    }
}

TEST_F(TutorialTest, DisablingThePanelWithinTenFramesStopsIt) {
    eng::SceneObject* tutorial = Panel(false, true);
    tutorial->SetActive(true);
    Frames(5);
    tutorial->SetActive(false);
    // Five frames ran before the panel was disabled, so a surviving countdown would end within
    // these ten and open the settings.
    Frames(10);
    EXPECT_FLOAT_EQ(ContentMenu::GetShowingPercentage(), 0);
    EXPECT_FALSE(ConfigMenu::instance()->IsShown());
}

class TutorialAnchorsTest : public ShellTest {
protected:
    // The templates and the Managers object are put in place before TopMenu::instance() is first
    // called, so the bar can be built from them.
    TutorialAnchorsTest() {
        Resource("Style-Default/OverlayCanvas.tpl.json", R"({"name": "OverlayCanvas", "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}]})");
        for (const char* t : {"TopMenu.tpl.json", "TopMenuAnimator.ctrl.json"})
            Resource(std::string("Style-Default/") + t,
                     eng::Files::ReadText(eng::test::SourceDir() / "books/sample/resources/Style-Default" / t).value_or(""));
        eng::SceneObject::Create("Managers");
        TopMenu::instance();
    }
};

TEST_F(TutorialAnchorsTest, ThePanelAnchorsUnderOrOverTheTopBarByItsType) {
    using PanelType = TutorialPanelSetExternalAnchors::PanelType;
    eng::Transform* bottom = TopMenu::GetBottomAnchor();
    eng::Transform* barRoot = TopMenu::GetSpecialButtonsHolder()->gameObject()->parent()->transform();
    struct Case {
        PanelType type;
        eng::Transform *top, *bottom, *left;
    };
    // COVER_3D hangs the panel's top from the bar's lower edge and ties its left to the bar.
    // COVER_TOP rests the panel's bottom on that same edge, so it covers the bar. PARENT sets no
    // anchors.
    for (const Case& c : {Case{PanelType::COVER_3D, bottom, nullptr, barRoot}, Case{PanelType::COVER_TOP, nullptr, bottom, nullptr},
                          Case{PanelType::PARENT, nullptr, nullptr, nullptr}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto* o = eng::SceneObject::Create("Tutorial", nullptr, &eng::TypeOf<eng::RectTransform>());
        o->SetActive(false);
        auto* anchors = o->AddComponent<ExternalAnchors>();
        anchors->autoUpdate = false;
        o->AddComponent<TutorialPanelSetExternalAnchors>()->type = c.type;
        o->SetActive(true);
        Frames(1);
        EXPECT_EQ(anchors->topAnchor.get(), c.top);
        EXPECT_EQ(anchors->bottomAnchor.get(), c.bottom);
        EXPECT_EQ(anchors->leftAnchor.get(), c.left);
        eng::DestroyImmediate(o);
    }
}

}  // namespace
}  // namespace tomo::test
