/*
 * Sets up selectable objects and checks what activation builds on them, then how clicks, automatic
 * selection, hints and stored configurations behave. The set-up reads its fields on activation, so
 * an object is deactivated, given its components and field values, and only then activated. The
 * tests read the built components directly or drive the fixture's camera with Select, clicks and
 * Frames, which advances time at 60 frames per second. The configuration tests share one planet
 * with two entries, prepared in a constructor that the key tests inherit.
 */
#include "camera/motion/MCTControlDistance.h"
#include "camera/motion/MCTLookAtTimeRel.h"
#include "camera/motion/MCTRotateAround.h"
#include "camera/motion/MCTSelectMoveTo.h"
#include "camera/rig/MCAMoveCentre.h"
#include "camera/selection/actions/MCAAutoSelect.h"
#include "camera/selection/actions/MCAClickSelect.h"
#include "camera/selection/reactions/MCTGDefault.h"
#include "camera/selection/reactions/MCTToggleConfig.h"
#include "engine/input/Input.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/layout/RectTransform.h"
#include "panels/tips/InteractivityManager.h"
#include "tests/camera/CameraFixture.h"

namespace tomo::test {
namespace {

class Selectable : public CameraTest {
protected:
    // An inactive object, so that fields are set before the set-up runs on activation.
    eng::SceneObject* Planet(const std::function<void(MCTGDefault&)>& configure, bool collider = true) {
        eng::SceneObject* o = Target("Planet", {0, 0, 0});
        o->SetActive(false);
        // The collider goes on before configure runs, so a callback can fetch it with
        // GetComponent, as the hint test does. Passing false gives a planet for which the set-up
        // makes no MCAClickSelect.
        if (collider) o->AddComponent<eng::SphereCollider>();
        auto* g = o->AddComponent<MCTGDefault>();
        configure(*g);
        o->SetActive(true);
        return o;
    }
};

TEST_F(Selectable, TheSetupBuildsTheCameraBehavioursFromItsFields) {
    eng::SceneObject* anchor = Target("Anchor", {0, 2, -5});
    eng::SceneObject* limits = Target("Limits");
    limits->AddComponent<eng::BoxCollider>();
    eng::SceneObject* o = Planet([&](MCTGDefault& g) {
        g.minDist = 3;
        g.maxDist = 12;
        g.minX = -45;
        g.cameraPosition = anchor->transform();
        g.centerMove.cameraLimits = limits->GetComponent<eng::Collider>();
        // This flag acts on the limits object and not on the planet: the set-up moves it to the
        // IgnoreRaycast layer, which is checked below through limits->layer.
        g.centerMove.IgnoreRaycasts = true;
    });
    auto* d = o->GetComponent<MCTControlDistance>();
    // A fatal check, because the lines below dereference d; a plain EXPECT would go on and crash
    // the whole run.
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->minDistance, 3);
    EXPECT_FLOAT_EQ(d->maxDistance, 12);
    EXPECT_FALSE(d->lookAt);
    EXPECT_FALSE(d->transformScale);
    EXPECT_FLOAT_EQ(o->GetComponent<MCTRotateAround>()->minXAngle, -45);
    EXPECT_NE(o->GetComponent<MCTLookAtTimeRel>(), nullptr);
    EXPECT_EQ(o->GetComponent<MCTSelectMoveTo>()->targetTransform.get(), anchor->transform());
    auto* pan = o->GetComponent<MCAMoveCentre>();
    ASSERT_NE(pan, nullptr);
    // No centre was given, so panning moves the planet's own transform.
    EXPECT_EQ(pan->targetCentre.get(), o->transform());
    EXPECT_EQ(limits->layer, eng::layers::IgnoreRaycast);
    // Counting rather than looking for one component also catches a set-up that adds its click
    // handler twice.
    EXPECT_EQ(o->GetComponents<MCAClickSelect>().size(), 1u);
}

TEST_F(Selectable, WithoutAColliderThereIsNoClickSelectButTheCameraBehavioursExist) {
    // The hint is asked for on purpose: without a collider the set-up leaves blinker empty even
    // then, while the distance control is still built.
    eng::SceneObject* o = Planet([](MCTGDefault& g) { g.shouldShowBlinker = true; }, false);
    EXPECT_EQ(o->GetComponent<MCAClickSelect>(), nullptr);
    EXPECT_NE(o->GetComponent<MCTControlDistance>(), nullptr);
    EXPECT_FALSE(o->GetComponent<MCTGDefault>()->blinker);
}

// Expected results for an object scaled by (1, 2, 3) with minDist 2. When lookScale is on, the
// distance is multiplied by 2, which is the y scale and also the mean of the three, giving 4; when
// it is off, the distance stays 2. The hint size depends on the flag as well: 4 against 4/3.
struct ScaleCase {
    bool lookScale;
    float wantMin, wantBlink;
};

class SetupScale : public Selectable, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(SetupScale, EffectiveDistancesAndHintSizeFollowTheWorldScale) {
    eng::SceneObject* o = Target("Scaled");
    o->SetActive(false);
    // The scale is in place before activation, so the set-up that runs there already sees it.
    o->transform()->SetLocalScale({1, 2, 3});
    auto* collider = o->AddComponent<eng::SphereCollider>();
    auto* g = o->AddComponent<MCTGDefault>();
    g->minDist = 2;
    g->lookScale = GetParam().lookScale;
    g->shouldShowBlinker = true;
    g->targetCollider = collider;
    o->SetActive(true);
    // minDistR() gives the effective distance, while the minDist field keeps the 2 that was set.
    EXPECT_FLOAT_EQ(g->minDistR(), GetParam().wantMin);
    EXPECT_FLOAT_EQ(g->blinkSize, GetParam().wantBlink);
}

INSTANTIATE_TEST_SUITE_P(Table, SetupScale,
                         ::testing::Values(ScaleCase{true, 4, 4}, ScaleCase{false, 2, 4.0f / 3}));

TEST_F(Selectable, AnObjectWithAHintRegistersAsASelectableTipAndBlinksWhenTheTipsAsk) {
    eng::SceneObject* o = Planet([](MCTGDefault& g) {
        g.shouldShowBlinker = true;
        // Planet has already added the sphere when this callback runs, so the lookup finds it.
        g.targetCollider = g.GetComponent<eng::SphereCollider>();
    });
    auto* g = o->GetComponent<MCTGDefault>();
    eng::SceneObject* hint = eng::SceneObject::Create("Hint", o);
    // The hint starts hidden, so finding it active later can only come from the blink that
    // SelectableTips asks for.
    hint->SetActive(false);
    g->blinker = hint;
    auto tips = InteractivityManager::Instance().Tips(InteractivityManager::TipType::SELECTABLE);
    // Fatal, because the next line reads element 0 and an empty list would make that access
    // invalid.
    ASSERT_EQ(tips.size(), 1u);
    // The list holds interface pointers, so g is converted to the same type before the two are
    // compared.
    EXPECT_EQ(tips[0], static_cast<IInteractiveTip*>(g));
    InteractivityManager::SelectableTips();
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_TRUE(Planet([](MCTGDefault&) {}) != nullptr);  // without a hint: not listed
    EXPECT_EQ(InteractivityManager::Instance().Tips(InteractivityManager::TipType::SELECTABLE).size(), 1u);
}

TEST_F(Selectable, SelectingMovesTheCameraToTheAnchorAndAimsAtTheCentre) {
    eng::SceneObject* anchor = Target("Anchor", {0, 2, -5});
    eng::SceneObject* o = Planet([&](MCTGDefault& g) {
        g.cameraPosition = anchor->transform();
        g.moveTime = 0.5f;
    });
    cam->Select(o);
    // The move takes 0.5 s, which is 30 frames; 45 leave 15 spare for the camera to come to rest.
    Frames(45);
    ExpectNear(camT()->position(), {0, 2, -5});
    // The planet lies at the origin, so the negated camera position is the direction from the
    // camera to the centre. The view may be off by at most a tenth of a degree.
    EXPECT_NEAR(eng::Vector3::Angle(camT()->forward(), -camT()->position()), 0, 0.1f);
}

TEST_F(Selectable, AClickSoonAfterAnAcceptedOneIsIgnoredAndAClickOnTheTargetSelectsTheParent) {
    eng::SceneObject* parent = Target("System");
    eng::SceneObject* o = Planet([&](MCTGDefault& g) { g.parentSelectable = parent; });
    auto* click = o->GetComponent<MCAClickSelect>();
    Frames(10);  // the first click comes early in the game: it still selects
    click->DoSelect();
    EXPECT_EQ(cam->GetSelectedTargetObject(), o);
    Frames(18);  // 0.3 s later
    click->DoSelect();
    EXPECT_EQ(cam->GetSelectedTargetObject(), o);
    // This makes 48 frames, or 0.8 s, since the accepted click, so the next one counts again. As
    // the planet is already selected, that click goes to parentSelectable instead of selecting it
    // anew.
    Frames(30);
    click->DoSelect();
    EXPECT_EQ(cam->GetSelectedTargetObject(), parent);
}

TEST_F(Selectable, ItsGestureHandlersLeaveTheLayerWithTheObject) {
    Frames(2);
    // The final count is compared with this number and not with zero, so handlers that exist
    // without the planet do not disturb the test.
    int base = ScreenInput::Instance().handlerCount();
    eng::SceneObject* o = Planet([](MCTGDefault&) {});
    // Handlers are counted after frames have run, not right after activation, and the count after
    // Destroy is likewise read one frame later.
    Frames(2);
    EXPECT_GT(ScreenInput::Instance().handlerCount(), base);
    eng::Destroy(o);
    Frames(1);
    EXPECT_EQ(ScreenInput::Instance().handlerCount(), base);
}

TEST_F(Selectable, AutoSelectSelectsOnEveryEnableAndSnapsForTheGivenFrames) {
    eng::SceneObject* o = Target("Auto");
    o->SetActive(false);
    auto* snap = Target("Snap", {4, 4, 4});
    auto* a = o->AddComponent<MCAAutoSelect>();
    a->snapTo = snap->transform();
    // Activation alone selects the object and places the camera; no frame has to pass before the
    // two checks below.
    o->SetActive(true);
    EXPECT_EQ(cam->GetSelectedTargetObject(), o);
    ExpectNear(camT()->position(), {4, 4, 4});
    camT()->SetPosition(eng::Vector3::zero);
    Frames(1);
    ExpectNear(camT()->position(), {4, 4, 4});  // the second placement, in the next frame
    // The camera is moved away a second time to show that the snapping has ended: after the
    // placements on activation and in the next frame, it stays where it is put.
    camT()->SetPosition(eng::Vector3::zero);
    Frames(1);
    ExpectNear(camT()->position(), {0, 0, 0});
    // Disabling the object also gives up its selection, so nothing stays selected.
    o->SetActive(false);
    EXPECT_EQ(cam->GetSelectedTargetObject(), nullptr);
}

TEST_F(Selectable, AnAnchorThatFollowsTheCameraBringsItBackWhereTheUserLeftIt) {
    eng::SceneObject* anchor = Target("Anchor", {0, 2, -5});
    eng::SceneObject* o = Planet([&](MCTGDefault& g) {
        g.cameraPosition = anchor->transform();
        g.moveTime = 0.25f;
    });
    // This can only be set after activation, because the set-up creates the MCTSelectMoveTo
    // component at that moment.
    o->GetComponent<MCTSelectMoveTo>()->updateToCameraPos = true;
    cam->Select(o);
    // 30 frames are 0.5 s, twice the move time, so the camera has arrived before the user's
    // rotation starts.
    Frames(30);
    cam->RotateBy({40, 0});  // the user orbits away from the anchor
    Frames(1);
    eng::Vector3 left = camT()->position();
    cam->UnSelect();
    // The order matters. Deselecting first fixes the place to return to, and moving the camera
    // afterwards proves that the second Select brings it back there instead of finding it there.
    camT()->SetPosition({0, 0, -10});
    cam->Select(o);
    Frames(30);
    ExpectNear(camT()->position(), left);
}

TEST_F(Selectable, TheHintBlinksForItsTimeOnlyWhileTheObjectIsActive) {
    eng::SceneObject* o = Planet([](MCTGDefault&) {});
    auto* g = o->GetComponent<MCTGDefault>();
    eng::SceneObject* hint = eng::SceneObject::Create("Hint", o);
    hint->SetActive(false);
    g->blinker = hint;
    g->blinkTime = 0.5f;
    EXPECT_EQ(g->GetTipType(), InteractivityManager::TipType::SELECTABLE);
    EXPECT_TRUE(g->IsShowable());
    g->Show();
    EXPECT_TRUE(hint->activeSelf());
    // A blink of 0.5 s lasts 30 frames: after 20 the hint is still visible, after 40 it is gone.
    Frames(20);
    EXPECT_TRUE(hint->activeSelf());
    Frames(20);
    EXPECT_FALSE(hint->activeSelf());
    g->Blink();
    // Hide ends a running blink at once, without waiting for blinkTime.
    g->Hide();
    EXPECT_FALSE(hint->activeSelf());
    o->SetActive(false);
    EXPECT_FALSE(g->IsShowable());
    // On an inactive object Blink does nothing visible: the hint's own active flag stays off.
    g->Blink();
    EXPECT_FALSE(hint->activeSelf());
}

// --- alternative configurations ---------------------------------------------------------------

class ToggleConfig : public Selectable {
protected:
    // The toggle is added without being told which MCTGDefault to use, so it finds the planet's
    // own and logs the warning that the first test looks for. Filling camConfigs applies nothing:
    // currentConfigIndex stays -1 until a configuration is chosen.
    ToggleConfig() {
        planet = Planet([](MCTGDefault&) {});
        toggle = planet->AddComponent<MCTToggleConfig>();
        for (auto [title, minDist] : {std::pair{"Plane", 3.0f}, std::pair{"Sphere", 5.0f}}) {
            CamConfig c;
            c.title = title;
            c.minDist = minDist;
            toggle->camConfigs.push_back(c);
        }
        Frames(1);
    }
    // Reads the set-up's field, not the built distance control; the last check of the next test
    // covers that a configuration gets through to the control too.
    float MinDist() { return planet->GetComponent<MCTGDefault>()->minDist; }
    eng::SceneObject* planet = nullptr;
    MCTToggleConfig* toggle = nullptr;
};

TEST_F(ToggleConfig, TogglingWrapsAndTitlesAreExact) {
    EXPECT_TRUE(log.Contains("Warning: MCTGDefault not set, setting automatically. [obj:Planet]"));
    // The index goes from -1 to 0, then 1, then back to 0, so the minimum distance reads 3, 5 and
    // 3.
    toggle->ToggleCamConfig();
    EXPECT_FLOAT_EQ(MinDist(), 3);
    toggle->ToggleCamConfig();
    EXPECT_FLOAT_EQ(MinDist(), 5);
    toggle->ToggleCamConfig();
    EXPECT_FLOAT_EQ(MinDist(), 3);
    // Titles are compared with case, so "sphere" does not find "Sphere". A failed lookup returns
    // false, logs an error and leaves the current configuration applied.
    EXPECT_FALSE(toggle->ApplyCamConfigWithTitle("sphere"));
    EXPECT_TRUE(log.Contains("Error: There is no camConfig with title 'sphere'. [obj:Planet]"));
    EXPECT_FLOAT_EQ(MinDist(), 3);
    // With two entries the valid indices are 0 and 1; 7 is refused and the index stays at 0.
    EXPECT_FALSE(toggle->ApplyCamConfig(7));
    EXPECT_EQ(toggle->currentConfigIndex, 0);
    EXPECT_TRUE(toggle->ApplyCamConfigWithTitle("Sphere"));
    EXPECT_FLOAT_EQ(planet->GetComponent<MCTControlDistance>()->minDistance, 5);
}

struct KeyCase {
    const char* name;
    bool development;
    bool textFieldFocused;
    bool toggles;
};

class DeveloperKey : public ToggleConfig, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DeveloperKey, SCyclesOnlyInDevelopmentBuildsAndNeverWhileTyping) {
    engine->developmentBuild = GetParam().development;
    if (GetParam().textFieldFocused) {
        eng::SceneObject* fieldObject = eng::SceneObject::Create("Field", nullptr, &eng::TypeOf<eng::RectTransform>());
        fieldObject->AddComponent<eng::InputField>()->ActivateInputField();
        // Confirms that the field really has the focus; otherwise the key would toggle and the
        // typing case would fail for a reason that is hard to see.
        ASSERT_NE(eng::InputField::focused(), nullptr);
    }
    eng::Input::Feed().KeyDown("s");
    Frames(1);
    // The first toggle lands on index 0, while -1 shows that the key press was ignored.
    EXPECT_EQ(toggle->currentConfigIndex, GetParam().toggles ? 0 : -1) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Table, DeveloperKey,
                         ::testing::Values(KeyCase{"development", true, false, true},
                                           KeyCase{"release", false, false, false},
                                           KeyCase{"typing", true, true, false}));

}  // namespace
}  // namespace tomo::test
