// Submenus: how behaviours build and register them, their names and order, opening one closing
// its siblings, their scale tweens, and the templates they are copied from.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/core/scenes/SceneLoader.h"
#include "engine/ui/Graphic.h"
#include "objects/menus/MOMenuButton.h"
#include "objects/menus/MOMenuHorizontal.h"
#include "objects/menus/MOMenuSingleButton.h"
#include "tests/objects/menus/MenuFixture.h"

namespace tomo::test {
namespace {

class MenuSubmenuTest : public MenuTest {
protected:
    // Shows the object's holder and opens its list of submenus.
    void OpenList(eng::SceneObject* o) {
        ShowAndSettle(o);
        Holder(o)->GetComponent<eng::Toggle>()->SetIsOn(true);
        // 30 default frames last about 0.5 s, longer than the list's 0.3 s tween, so a test starts
        // from a fully open list.
        Frames(30);
    }
    static eng::Toggle* ToggleOf(MOMenu* m) { return m->GetComponent<eng::Toggle>(); }
    // A closed submenu's holder is inactive, and the tests must still find it then, hence the true
    // argument.
    static eng::SceneObject* ButtonsHolder(MOMenu* m) { return m->gameObject()->FindDescendant("ButtonsHolder", true); }
    // Builds a live object from JSON text, so a test can hand a behaviour a menu of its own in
    // place of a style's template.
    eng::SceneObject* FromJson(const char* json) {
        eng::Template t{"inline", eng::Json::parse(json)};
        return eng::Instantiate(t);
    }
};

TEST_F(MenuSubmenuTest, SubmenusAreNamedAndStackedInCreationOrder) {
    eng::SceneObject* a = Model("A", 3);
    ASSERT_EQ(Handler(a)->menus().size(), 3u);
    eng::SceneObject* list = Part(a, "MenusHolder");
    ASSERT_EQ(list->childCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        MOMenu* m = Submenu(a, i);
        EXPECT_EQ(m->gameObject()->name, "A - ObjectMenu(" + std::to_string(i + 1) + ")");
        EXPECT_EQ(list->GetChild(i), m->gameObject());
        EXPECT_FLOAT_EQ(m->transform()->localScale().x, 0);
        // The i-th probe on the object owns the i-th submenu, so the list follows the order of the
        // behaviours.
        EXPECT_EQ(m->gameObject(), a->GetComponents<MenuProbe>()[i]->menuObject());
    }
}

TEST_F(MenuSubmenuTest, ButtonsLandCollapsedInTheButtonsHolderAndRunTheirBehaviour) {
    eng::SceneObject* a = eng::SceneObject::Create("A");
    auto* probe = a->AddComponent<MenuProbe>();
    // Build puts the style's folder in front of this name, so Alpha reaches the icon image as
    // Style-Default/Alpha.
    probe->openMenuSprite = "Alpha";
    probe->Build();
    MOMenu* m = Submenu(a, 0);
    eng::SceneObject* holder = ButtonsHolder(m);
    ASSERT_EQ(holder->childCount(), 2u);
    EXPECT_EQ(holder->GetChild(0)->name, "Probe_A");
    EXPECT_EQ(holder->GetChild(1)->name, "Probe_B");
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_FLOAT_EQ(ButtonScale(m), 0);
    EXPECT_EQ(m->gameObject()->FindDescendant("MenuIconImg")->GetComponent<eng::Image>()->sprite, "Style-Default/Alpha");
    auto* button = holder->GetChild(1)->GetComponent<MOMenuButton>();
    EXPECT_EQ(button->icon->sprite, "Style-Default/More");
    EXPECT_EQ(button->icon->color, eng::Color::red);

    OpenList(a);
    ToggleOf(m)->SetIsOn(true);  // through the template's binding
    EXPECT_TRUE(m->IsShowing());
    // The holder goes active as soon as the toggle turns on, before any frame runs; the buttons'
    // scale reaches 1 only after the tween.
    EXPECT_TRUE(holder->activeSelf());
    Frames(30);
    EXPECT_FLOAT_EQ(ButtonScale(m), 1);
    holder->GetChild(0)->GetComponent<eng::Button>()->Press();
    holder->GetChild(1)->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(probe->clicks, 2);
}

TEST_F(MenuSubmenuTest, OpeningSubmenuTwoClosesSubmenuOne) {
    eng::SceneObject* a = Model("A", 2);
    OpenList(a);
    MOMenu* one = Submenu(a, 0);
    MOMenu* two = Submenu(a, 1);
    ToggleOf(one)->SetIsOn(true);
    Frames(30);
    ToggleOf(two)->SetIsOn(true);
    // Checked before any frame runs: the switch between siblings is immediate in state, and only
    // the scales follow over the next frames.
    EXPECT_TRUE(two->IsShowing());
    EXPECT_FALSE(one->IsShowing());
    // The sibling's toggle goes off with it; were it left on, the toggle and its submenu would
    // disagree about being open.
    EXPECT_FALSE(ToggleOf(one)->isOn());
    Frames(30);
    EXPECT_FLOAT_EQ(ButtonScale(one), 0);
    EXPECT_FALSE(ButtonsHolder(one)->activeSelf());
    EXPECT_FLOAT_EQ(ButtonScale(two), 1);
    EXPECT_TRUE(ButtonsHolder(two)->activeSelf());
}

TEST_F(MenuSubmenuTest, ClosingTheListClosesTheOpenSubmenu) {
    eng::SceneObject* a = Model("A", 2);
    OpenList(a);
    Submenu(a, 1)->ToggleButtonsShowing(true);
    Frames(30);
    Holder(a)->GetComponent<eng::Toggle>()->SetIsOn(false);
    EXPECT_FALSE(Submenu(a, 1)->IsShowing());
    Frames(30);
    EXPECT_FALSE(Part(a, "MenusHolder")->activeSelf());
    EXPECT_FLOAT_EQ(Submenu(a, 1)->transform()->localScale().x, 0);
}

TEST_F(MenuSubmenuTest, ButtonsAndSubmenusScaleLinearly) {
    eng::SceneObject* a = Model("A");
    ShowAndSettle(a);
    // With a fixed step of 0.05 s the expected scale is elapsed time over duration: after list
    // frame 3 it is 0.15 / 0.3 = 0.5.
    const float dt = 0.05f;
    Handler(a)->ShowSubmenus(true);
    for (int k = 1; k <= 5; ++k) {  // the list's tween lasts 0.3 s
        Frames(1, dt);
        EXPECT_NEAR(Submenu(a, 0)->transform()->localScale().x, k * dt / 0.3f, 1e-4f) << "list frame " << k;
    }
    // Seven frames make 0.35 s, past the end of the tween, and the scale must then be 1 without
    // overshooting.
    Frames(2, dt);
    EXPECT_FLOAT_EQ(Submenu(a, 0)->transform()->localScale().y, 1);

    Submenu(a, 0)->ToggleButtonsShowing(true);
    for (int k = 1; k <= 4; ++k) {  // the buttons' tween lasts 0.25 s
        Frames(1, dt);
        EXPECT_NEAR(ButtonScale(Submenu(a, 0)), k * dt / 0.25f, 1e-4f) << "button frame " << k;
    }
    Frames(2, dt);
    EXPECT_FLOAT_EQ(ButtonScale(Submenu(a, 0)), 1);

    // Closing takes the same 0.3 s: after two frames the scale is 1 - 0.1 / 0.3, about 0.667, and
    // the holder has to stay active until the shrinking ends.
    Handler(a)->ShowSubmenus(false);
    Frames(2, dt);
    EXPECT_NEAR(Submenu(a, 0)->transform()->localScale().x, 1 - 2 * dt / 0.3f, 1e-4f);
    EXPECT_TRUE(Part(a, "MenusHolder")->activeSelf());
    Frames(6, dt);
    EXPECT_FALSE(Part(a, "MenusHolder")->activeSelf());
}

TEST_F(MenuSubmenuTest, DisablingASubmenuEndsItsTweenAtOnce) {
    // Being disabled midway must leave the end state of the tween, not the scale it had reached:
    // opening ends at 1 with an active holder, closing at 0 with an inactive one.
    struct Case {
        bool opening;
        float scale;
        bool holderActive;
    } cases[] = {{true, 1, true}, {false, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opening ? "opening" : "closing");
        eng::SceneObject* a = Model(c.opening ? "Opening" : "Closing");
        OpenList(a);
        auto* m = static_cast<MOMenuHorizontal*>(Submenu(a, 0));
        // Closing needs something to close, so this case first opens the buttons and lets that
        // tween finish.
        if (!c.opening) {
            m->ToggleButtonsShowing(true);
            Frames(30);
        }
        m->ToggleButtonsShowing(c.opening);
        Frames(2);
        // Two frames leave the tween under way; without this check the test could pass on one that
        // had already ended.
        ASSERT_TRUE(m->tweenRunning());
        m->SetEnabled(false);
        EXPECT_FALSE(m->tweenRunning());
        EXPECT_FLOAT_EQ(ButtonScale(m), c.scale);
        EXPECT_EQ(ButtonsHolder(m)->activeSelf(), c.holderActive);
        Frames(30);  // the stopped tween does not come back
        EXPECT_FLOAT_EQ(ButtonScale(m), c.scale);
    }
}

TEST_F(MenuSubmenuTest, ASubmenuWithoutButtonsHolderIsReportedAndGetsNoButtons) {
    eng::SceneObject* a = eng::SceneObject::Create("A");
    auto* probe = a->AddComponent<MenuProbe>();
    // This menu has the toggle and the menu component but no ButtonsHolder child, the part whose
    // absence is reported.
    probe->customMenu = FromJson(R"({"name": "Bare", "transform": {"type": "RectTransform"},
        "components": [{"type": "Toggle"}, {"type": "MOMenuHorizontal"}]})");
    probe->Build();
    EXPECT_TRUE(log.Contains("Could not find some of the menu's required contents! (A - ObjectMenu)"));
    eng::SceneObject* menu = probe->menuObject();
    ASSERT_EQ(menu->childCount(), 2u);  // the buttons stay under the submenu's root, as they were
    EXPECT_FLOAT_EQ(menu->GetChild(0)->transform()->localScale().x, 1);
    // With no holder there is nothing to scale, so opening leaves the buttons at full size.
    Submenu(a, 0)->ToggleButtonsShowing(true);
    Frames(30);
    EXPECT_FLOAT_EQ(menu->GetChild(0)->transform()->localScale().x, 1);
}

TEST_F(MenuSubmenuTest, NonInteractableBehavioursDestroyTheirButtonsAndAddNothing) {
    eng::SceneObject* a = eng::SceneObject::Create("A");
    auto* probe = a->AddComponent<MenuProbe>();
    probe->interactable = false;
    probe->Build();
    EXPECT_TRUE(probe->madeButtons().empty());
    // The buttons are destroyed with a delay, so a frame has to pass before the search for them.
    Frames(1);
    EXPECT_EQ(eng::SceneObject::FindIncludingInactive("Probe_A"), nullptr);
    EXPECT_EQ(Manager(a), nullptr);
    EXPECT_EQ(eng::SceneObject::FindIncludingInactive("A - ObjectMenu"), nullptr);

    // The skipped behaviour must not use up a number, so this one's submenu is 1 and not 2.
    a->AddComponent<MenuProbe>()->Build();  // a later interactable one is the first submenu
    ASSERT_EQ(Handler(a)->menus().size(), 1u);
    EXPECT_EQ(Submenu(a, 0)->gameObject()->name, "A - ObjectMenu(1)");
}

TEST_F(MenuSubmenuTest, AGivenSingleButtonMenuJoinsTheListAndNeverShows) {
    eng::SceneObject* a = Model("A");
    auto* probe = a->AddComponent<MenuProbe>();
    probe->buttonNames.clear();
    probe->customMenu = eng::Instantiate(*StyleManager::GetTemplate("SingleButtonMOMenu"));
    probe->Build();
    ASSERT_EQ(Handler(a)->menus().size(), 2u);
    MOMenu* info = Submenu(a, 1);
    EXPECT_NE(dynamic_cast<MOMenuSingleButton*>(info), nullptr);
    EXPECT_EQ(info->gameObject()->name, "A - ObjectMenu(2)");
    OpenList(a);
    // The toggle itself turns on and stays on, but for this kind of menu that does not count as
    // showing.
    ToggleOf(info)->SetIsOn(true);
    Submenu(a, 0)->ToggleButtonsShowing(true);  // opening a sibling leaves the single button alone
    EXPECT_FALSE(info->IsShowing());
    EXPECT_TRUE(ToggleOf(info)->isOn());
}

TEST_F(MenuSubmenuTest, TemplatesAreTakenAgainWhenTheStyleChanges) {
    // The resource must be in place before the style switches and B is built. The file name is
    // matched as spelled, and DarkMarker, absent from the default template, tells which template
    // was copied.
    Resource("Style-DarkStyle/HorizontaMOMenu.tpl.json", R"({"name": "Dark", "transform": {"type": "RectTransform"},
        "components": [{"type": "Toggle"}, {"type": "MOMenuHorizontal"}],
        "children": [{"name": "DarkMarker", "transform": {"type": "RectTransform"}},
                     {"name": "ButtonsHolder", "transform": {"type": "RectTransform"}}]})");
    eng::SceneObject* a = Model("A");
    EXPECT_EQ(Submenu(a, 0)->gameObject()->FindDescendant("DarkMarker"), nullptr);
    StyleManager::SetCurrentStyle(StyleManager::Style::DarkStyle);
    eng::SceneObject* b = Model("B");
    MOMenu* dark = Submenu(b, 0);
    EXPECT_NE(dark->gameObject()->FindDescendant("DarkMarker"), nullptr);
    // The dark style has no button template of its own: the default one serves.
    EXPECT_NE(ButtonsHolder(dark)->GetChild(0)->GetComponent<MOMenuButton>(), nullptr);
}

}  // namespace
}  // namespace tomo::test
