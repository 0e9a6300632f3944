// The life of an object's menu holder: showing, hiding, closing through the scene's registry,
// the camera's selection, and the object going away while its menu shows.
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "camera/core/MCam.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/ui/text/Text.h"
#include "objects/menus/MOSceneMenus.h"
#include "tests/objects/menus/MenuFixture.h"

namespace tomo::test {

namespace {

// The fade's ease written another way: (sin(180p - 90 deg) + 1) / 2 = (1 - cos(pi p)) / 2.
float Eased(float p) { return (1 - std::cos(std::numbers::pi_v<float> * p)) / 2; }

TEST_F(MenuTest, TheFirstBehaviourMakesAHiddenHolderNamedAfterTheObject) {
    eng::SceneObject* a = Model("Pump");
    // Model adds nothing but a MenuProbe, so the manager and the handler found here were brought
    // in by its Build.
    ASSERT_NE(Manager(a), nullptr);
    ASSERT_NE(Handler(a), nullptr);
    eng::SceneObject* holder = Holder(a);
    EXPECT_EQ(holder->name, "Pump Menus");
    EXPECT_EQ(holder->parent(), CanvasManager::GetOverlayCanvasGO());
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_NE(holder->GetComponent<eng::CanvasGroup>(), nullptr);
    EXPECT_FALSE(Handler(a)->isShowingMenus());
}

TEST_F(MenuTest, TheFadeInFollowsTheSineEaseAndEndsOpaqueAndInteractable) {
    eng::SceneObject* a = Model("A");
    Manager(a)->ToggleMenusShowing(true);
    EXPECT_TRUE(Holder(a)->activeSelf());
    // The holder becomes active within the call, but its opacity moves only when frames run, so it
    // starts out invisible and not interactable.
    EXPECT_FLOAT_EQ(Group(a)->alpha, 0);
    EXPECT_FALSE(Group(a)->interactable);
    const float dt = 0.04f;  // the fade lasts 0.3 s: seven steps inside it, the eighth ends it
    for (int k = 1; k <= 7; ++k) {
        Frames(1, dt);
        // Progress is the elapsed time over 0.3 s. At k = 3 that is 0.12 / 0.3 = 0.4, and the ease
        // gives (1 - cos 72 deg) / 2, about 0.345.
        EXPECT_NEAR(Group(a)->alpha, Eased(k * dt / 0.3f), 1e-4f) << "frame " << k;
        EXPECT_FALSE(Group(a)->interactable);
    }
    Frames(1, dt);
    EXPECT_FLOAT_EQ(Group(a)->alpha, 1);
    EXPECT_TRUE(Group(a)->interactable);
}

TEST_F(MenuTest, TheFadeOutMirrorsTheEaseAndDeactivatesTheHolder) {
    eng::SceneObject* a = Model("A");
    ShowAndSettle(a);
    Manager(a)->ToggleMenusShowing(false);
    // Interaction ends within the call, before the first frame of the fade, so a menu on its way
    // out takes no more input.
    EXPECT_FALSE(Group(a)->interactable);
    const float dt = 0.04f;
    for (int k : {1, 2, 3}) {
        Frames(1, dt);
        // The same curve subtracted from one: at k = 3 the alpha is about 1 - 0.345 = 0.655.
        EXPECT_NEAR(Group(a)->alpha, 1 - Eased(k * dt / 0.3f), 1e-4f) << "frame " << k;
    }
    // Only 0.12 s have passed. The holder has to stay active until the fade ends, or the rest of
    // the fade would not be seen.
    EXPECT_TRUE(Holder(a)->activeSelf());
    // Brings the total to eight frames, or 0.32 s, just past the fade's 0.3 s.
    Frames(5, dt);
    EXPECT_FLOAT_EQ(Group(a)->alpha, 0);
    EXPECT_FALSE(Holder(a)->activeSelf());
}

TEST_F(MenuTest, ShowingTwiceDoesNotRestartTheFade) {
    eng::SceneObject* a = Model("A");
    Manager(a)->ToggleMenusShowing(true);
    Frames(3, 0.04f);
    const float midway = Group(a)->alpha;
    ASSERT_GT(midway, 0);
    Manager(a)->ToggleMenusShowing(true);
    EXPECT_FLOAT_EQ(Group(a)->alpha, midway);
    // Three frames and five make 0.32 s, enough for the first fade. A fade restarted by the second
    // call would be only 0.2 s along, with an alpha of about 0.75.
    Frames(5, 0.04f);  // ends when the first fade would
    EXPECT_FLOAT_EQ(Group(a)->alpha, 1);
}

TEST_F(MenuTest, CloseMenusHidesOnlyAShownHolder) {
    struct Case {
        const char* name;
        bool shown;
        bool listOpen;
    } cases[] = {{"shown, list closed", true, false}, {"shown, list open", true, true}, {"hidden", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::SceneObject* a = Model(c.name);
        if (c.shown) ShowAndSettle(a);
        if (c.listOpen) {
            Handler(a)->ShowSubmenus(true);
            Frames(30);
        }
        // Counts the window's own report that it was hidden, so the test sees that closing the
        // menu also closed the window, and did so exactly once.
        int hidden = 0;
        ShowInfoOf(a, hidden);
        Handler(a)->CloseMenus();
        EXPECT_EQ(InfoShown(), !c.shown);  // a hidden holder leaves the window alone
        EXPECT_EQ(hidden, c.shown ? 1 : 0);
        // In the hidden case the window is still open here; it must be gone before the next case
        // starts.
        MOInfoWindowManager::HideWindow();
        Frames(30);
        EXPECT_FALSE(Handler(a)->isShowingMenus());
        EXPECT_FALSE(Handler(a)->isShowingSubMenus());
        EXPECT_FALSE(Holder(a)->activeSelf());
        // The submenu list must end up closed in all three cases, including the one where it was
        // open when the holder closed.
        EXPECT_FALSE(Part(a, "MenusHolder")->activeSelf());
    }
}

TEST_F(MenuTest, ToggleWithoutArgumentFlipsTheHolder) {
    eng::SceneObject* a = Model("A");
    Manager(a)->ToggleMenusShowing();
    EXPECT_TRUE(Handler(a)->isShowingMenus());
    Frames(30);
    // The first fade has ended by now, so this call flips a fully shown holder.
    Manager(a)->ToggleMenusShowing();
    EXPECT_FALSE(Handler(a)->isShowingMenus());
    Frames(30);
    EXPECT_FALSE(Holder(a)->activeSelf());
}

TEST_F(MenuTest, SelectingBWhileAShowsFadesAOutAndBIn) {
    eng::SceneObject* camObject = eng::SceneObject::Create("Main Camera");
    camObject->AddComponent<eng::Camera>();
    MCam* cam = camObject->AddComponent<MCam>();
    cam->delayRestore = false;
    eng::SceneObject* a = Model("A");
    eng::SceneObject* b = Model("B");
    // Selecting through the camera is enough to show the holder; the test never toggles a's menu
    // itself.
    cam->Select(a);
    Frames(30);
    EXPECT_TRUE(Holder(a)->activeSelf());
    EXPECT_FLOAT_EQ(Group(a)->alpha, 1);

    cam->Select(b);
    // The flags change within the Select call while the fades still need frames, so they are
    // checked before any frame runs.
    EXPECT_FALSE(Handler(a)->isShowingMenus());
    EXPECT_TRUE(Handler(b)->isShowingMenus());
    Frames(30);
    EXPECT_FALSE(Holder(a)->activeSelf());
    EXPECT_TRUE(Holder(b)->activeSelf());
    EXPECT_FLOAT_EQ(Group(b)->alpha, 1);
    const auto& registered = MOSceneMenus::Instance()->registered();
    // Closing a menu does not take it off the registry: a's handler is still listed, ahead of b's.
    ASSERT_EQ(registered.size(), 2u);
    EXPECT_EQ(registered[0].get(), Handler(a));
    EXPECT_EQ(registered[1].get(), Handler(b));

    cam->UnSelect();
    Frames(30);
    EXPECT_FALSE(Holder(b)->activeSelf());
}

TEST_F(MenuTest, ShowingWithoutACameraChangeClosesEveryOtherShownHolder) {
    eng::SceneObject* a = Model("A");
    eng::SceneObject* b = Model("B");
    eng::SceneObject* c = Model("C");
    ShowAndSettle(a);
    // Opens a's list too, so that closing through the registry has to close both the holder and
    // the list.
    Handler(a)->ShowSubmenus(true);
    ShowAndSettle(b);  // b's opening closes a through the registry
    EXPECT_FALSE(Handler(a)->isShowingMenus());
    EXPECT_FALSE(Handler(a)->isShowingSubMenus());
    EXPECT_FALSE(Holder(a)->activeSelf());

    // Calls the manager directly, without a camera. Showing c this way must close b, just as
    // toggling b closed a.
    Manager(c)->Selected(nullptr);
    Frames(30);
    EXPECT_FALSE(Holder(b)->activeSelf());
    EXPECT_TRUE(Holder(c)->activeSelf());
    EXPECT_EQ(MOSceneMenus::Instance()->gameObject()->name, "MOSceneMenus");
}

TEST_F(MenuTest, AnObjectWithoutSubmenusShowsItsNameWithoutIconOrToggle) {
    eng::SceneObject* o = eng::SceneObject::Create("Gear");
    auto* probe = o->AddComponent<MenuProbe>();
    // Both fields must be set before Build reads them, which is why Model, which builds at once,
    // is not used here.
    probe->buttonNames.clear();
    probe->addMenu = false;
    probe->Build();
    ASSERT_NE(Handler(o), nullptr);
    // The source replaces the object's own name "Gear" in the holder's label.
    Handler(o)->SetDisplayNameSource([] { return std::string("Cog wheel"); });
    ShowAndSettle(o);
    EXPECT_TRUE(Holder(o)->activeSelf());
    EXPECT_EQ(Part(o, "ObjectName")->GetComponent<eng::Text>()->text, "Cog wheel");
    EXPECT_FALSE(Part(o, "MenuIcon")->activeSelf());
    // There is no list to open, so the toggle must not react.
    EXPECT_FALSE(Holder(o)->GetComponent<eng::Toggle>()->interactable());
    EXPECT_TRUE(Handler(o)->menus().empty());
}

TEST_F(MenuTest, ADisplayNameSourceSetAfterTheHolderIsReadWhenShown) {
    eng::SceneObject* o = Model("Gear");
    std::string label = "first";
    // Model has already built the holder by now, so the text "first" can only come from a read
    // made later, when the holder is shown.
    Handler(o)->displayNameSource = [&label] { return label; };
    ShowAndSettle(o);
    EXPECT_EQ(Part(o, "ObjectName")->GetComponent<eng::Text>()->text, "first");
    EXPECT_TRUE(Part(o, "MenuIcon")->activeSelf());
    EXPECT_TRUE(Holder(o)->GetComponent<eng::Toggle>()->interactable());
}

TEST_F(MenuTest, DeactivatingTheObjectHidesItsHolderAtOnce) {
    eng::SceneObject* a = Model("A");
    ShowAndSettle(a);
    Holder(a)->GetComponent<eng::Toggle>()->SetIsOn(true);  // the user opens the list
    Submenu(a, 0)->ToggleButtonsShowing(true);
    Frames(2);
    int hidden = 0;
    ShowInfoOf(a, hidden);
    // No frame runs between this call and the checks, so the end state must be reached within the
    // call: window closed, alpha 0, list closed, and submenu and button scales 0. A fade could not
    // do this, since it advances only with frames.
    a->SetActive(false);
    EXPECT_FALSE(InfoShown());
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(Holder(a)->activeSelf());
    EXPECT_FLOAT_EQ(Group(a)->alpha, 0);
    EXPECT_FALSE(Group(a)->interactable);
    EXPECT_FALSE(Handler(a)->isShowingMenus());
    EXPECT_FALSE(Handler(a)->isShowingSubMenus());
    EXPECT_FALSE(Part(a, "MenusHolder")->activeSelf());
    EXPECT_FALSE(Submenu(a, 0)->IsShowing());
    EXPECT_FLOAT_EQ(ButtonScale(Submenu(a, 0)), 0);
    EXPECT_FLOAT_EQ(Submenu(a, 0)->transform()->localScale().x, 0);

    // Shown again later, it fades in as usual.
    a->SetActive(true);
    ShowAndSettle(a);
    EXPECT_TRUE(Holder(a)->activeSelf());
    EXPECT_FLOAT_EQ(Group(a)->alpha, 1);
}

TEST_F(MenuTest, DestroyingTheObjectRemovesItsHolder) {
    eng::SceneObject* a = Model("A");
    ShowAndSettle(a);
    // The reference turns false once its target is destroyed, so it can still be tested
    // afterwards, which a plain pointer would not allow.
    eng::Ref<eng::SceneObject> holder(Holder(a));
    eng::Destroy(a);
    // Lets the destruction be carried out. The holder is a child of the overlay canvas and not of
    // the object, so it does not go merely by parentage.
    Frames(1);
    EXPECT_FALSE(holder);
    eng::SceneObject* b = Model("B");
    ShowAndSettle(b);  // the registry skips the destroyed holder
    EXPECT_TRUE(Holder(b)->activeSelf());
}

TEST_F(MenuTest, ARadialManagerHasNoHolder) {
    eng::SceneObject* o = eng::SceneObject::Create("R");
    // The manager is added and given its type before the probe is built, so that Build finds a
    // radial one and makes no vertical handler.
    o->AddComponent<MOMenuManager>()->type = MOMenuManager::MenuType::Radial;
    o->AddComponent<MenuProbe>()->Build();
    EXPECT_TRUE(Manager(o)->isInitialized());
    EXPECT_EQ(Handler(o), nullptr);
    Manager(o)->Selected(nullptr);  // nothing to show, nothing breaks
}

}  // namespace
}  // namespace tomo::test
