/*
 * Checks the set-up that points a named camera at a target: it selects the target, can jump to a
 * snap point while looking at the centre, and ends annotation editing. CountingMenus records the
 * selection messages an object receives, which tells a new selection from a menu merely shown
 * again, and EveryFrameLock stands for a behaviour that keeps locking the camera. The fixture
 * places the planet at x = 5 and the snap point four units before it along z. The last test enters
 * the set-up from inside another selection, where the order of messages matters.
 */
#include <gtest/gtest.h>

#include "annotation/AnnotationManagerMk2.h"
#include "camera/selection/reactions/MCTGDefault.h"
#include "engine/core/types/TypeBuilder.h"
#include "lessons/setups/view/SSSetCameraTarget.h"
#include "objects/menus/MOMenuManager.h"
#include "tests/lessons/setups/view/ViewSetupsFixture.h"

namespace tomo::test {

// Counts the selections its object receives, with an optional reaction.
class CountingMenus : public MOMenuManager {
    TOMO_COMPONENT(CountingMenus)
    int selected = 0, unselected = 0;
    std::function<void()> onSelected;
    // Shared by the instances, so the order between different objects can be seen. It outlives a
    // test, which is why the fixture clears it.
    static inline std::vector<std::string> order;
    void Selected(MCam* cam) override {
        ++selected;
        // Noted before the base call and the reaction, so a selection started by the reaction
        // appears after this one.
        order.push_back(gameObject()->name + ".selected");
        MOMenuManager::Selected(cam);
        // Runs last and may select something else, so the outer selection can already be over when
        // this returns.
        if (onSelected) onSelected();
    }
    void Unselected(MCam* cam) override {
        ++unselected;
        MOMenuManager::Unselected(cam);
    }
};

// Asserts the camera lock every frame, as a lock held by a behaviour.
class EveryFrameLock : public eng::Behaviour {
    TOMO_COMPONENT(EveryFrameLock)
    eng::Ref<MCam> cam;

protected:
    void Update() override {
        // The reference gives null when there is no camera to lock, and the frame is then skipped.
        if (MCam* c = cam.get()) c->LockInteraction();
    }
};

TOMO_REGISTER(CountingMenus, MOMenuManager)
TOMO_REGISTER(EveryFrameLock, eng::Behaviour)

namespace {

class CameraTargetTest : public ViewSetupTest {
protected:
    CameraTargetTest() {
        CountingMenus::order.clear();
        cam = Camera();
        planet = eng::SceneObject::Create("Planet");
        planet->transform()->SetPosition({5, 0, 0});
        menus = planet->AddComponent<CountingMenus>();
        setup = Setup<SSSetCameraTarget>("Aim", {"a"});
        setup->target = planet;
        snap = eng::SceneObject::Create("Snap");
        snap->transform()->SetPosition({5, 0, -4});
    }
    eng::Vector3 CamAt() { return cam->camTransform()->position(); }
    eng::Vector3 CamForward() { return cam->camTransform()->forward(); }

    MCam* cam = nullptr;
    eng::SceneObject *planet = nullptr, *snap = nullptr;
    CountingMenus* menus = nullptr;
    SSSetCameraTarget* setup = nullptr;
};

TEST_F(CameraTargetTest, EachOperation) {
    struct Case {
        const char* name;
        void (StepSetupObj::*op)();
        bool selects;
    };
    for (const Case& c : {Case{"enter", &StepSetupObj::EnterStep, true}, Case{"refresh", &StepSetupObj::RefreshStep, true},
                          Case{"exit", &StepSetupObj::ExitStep, false},
                          Case{"interrupt", &StepSetupObj::InterruptStep, false}}) {
        SCOPED_TRACE(c.name);
        // Without this, the selection made by "enter" would still stand in the later rows:
        // "refresh" would pass without doing anything, and "exit" and "interrupt" would fail.
        cam->UnSelect();
        // Through a local: GCC 12's undefined-behaviour checker misreads `this` on a
        // member-function pointer call whose object is a fixture member (see ParticleControlTest).
        auto* const target = setup;
        (target->*c.op)();
        EXPECT_EQ(cam->GetSelectedTargetObject() == planet, c.selects);
    }
    EXPECT_EQ(setup->centre.get(), planet);  // the target became the centre and stays so
}

TEST_F(CameraTargetTest, ATargetAlreadySelectedWithoutSnappingOnlyShowsItsMenuAgain) {
    // With this off, an entry for the selected target must send Selected again without an
    // Unselected before it, and must not move the camera.
    setup->snapEvenIfAlreadySelected = false;
    cam->Select(planet);
    const eng::Vector3 at = CamAt();
    setup->EnterStep();
    EXPECT_EQ(menus->selected, 2);  // the camera's selection, then the set-up's
    EXPECT_EQ(menus->unselected, 0);
    EXPECT_EQ(cam->GetSelectedTargetObject(), planet);
    ExpectNearVector(CamAt(), at);
}

TEST_F(CameraTargetTest, ATargetAlreadySelectedIsSelectedAgainWhenSnapping) {
    cam->Select(planet);
    setup->EnterStep();
    // A full reselection, in contrast to the test above: the planet is first let go and then
    // selected again, so the counts are one and two.
    EXPECT_EQ(menus->unselected, 1);
    EXPECT_EQ(menus->selected, 2);
    EXPECT_EQ(cam->GetSelectedTargetObject(), planet);
}

TEST_F(CameraTargetTest, AnInstantMoveJumpsAndLooksAtTheCentre) {
    setup->instantMove = true;
    setup->snapTo = snap->transform();
    setup->EnterStep();
    ExpectNearVector(CamAt(), {5, 0, -4});
    // From the snap point at (5, 0, -4) to the planet at (5, 0, 0) is (0, 0, 4), which is straight
    // along z.
    ExpectNearVector(CamForward(), {0, 0, 1});
    EXPECT_EQ(cam->GetSelectedTargetObject(), planet);
}

TEST_F(CameraTargetTest, AnInstantMoveOnALockedCameraJumpsAndTheSelectionClearsTheLock) {
    setup->instantMove = true;
    setup->snapTo = snap->transform();
    cam->LockInteraction();
    Frames(1);
    ASSERT_TRUE(cam->isLocked());
    // The jump has to get through although the camera is locked, and the selection that comes with
    // it lifts the lock.
    setup->EnterStep();
    ExpectNearVector(CamAt(), {5, 0, -4});
    EXPECT_FALSE(cam->isLocked());
    // Nobody asserts the lock again, so it must still be off a frame later; the next test has a
    // behaviour that does.
    Frames(1);
    EXPECT_FALSE(cam->isLocked());
}

TEST_F(CameraTargetTest, ALockAssertedEveryFrameHoldsAgainTheFrameAfterTheJump) {
    setup->instantMove = true;
    setup->snapTo = snap->transform();
    eng::SceneObject::Create("Locker")->AddComponent<EveryFrameLock>()->cam = cam;
    Frames(1);
    ASSERT_TRUE(cam->isLocked());
    setup->EnterStep();
    ExpectNearVector(CamAt(), {5, 0, -4});
    Frames(1);
    EXPECT_TRUE(cam->isLocked());
    // Tests the lock by its effect as well: an ordinary move to (0, 9, 0) must be refused, leaving
    // the camera at the snap point.
    cam->MoveTo(eng::Vector3{0, 9, 0}, false);
    ExpectNearVector(CamAt(), {5, 0, -4});
}

TEST_F(CameraTargetTest, AnInstantMoveWithoutSnapToWarnsOnceAndOnlyTurns) {
    setup->instantMove = true;
    const eng::Vector3 at = CamAt();
    setup->EnterStep();
    setup->EnterStep();
    EXPECT_EQ(Lines("instantMove without snapTo"), 1);
    ExpectNearVector(CamAt(), at);
    // The camera stands at (0, 0, -10), so the planet at (5, 0, 0) lies in direction (5, 0, 10),
    // about (0.447, 0, 0.894) at unit length. It turns there without leaving its place.
    ExpectNearVector(CamForward(), eng::Vector3(5, 0, 10).normalized());
}

TEST_F(CameraTargetTest, TheTargetsCameraSetUpGivesCentreAndSnapPoint) {
    auto* centre = eng::SceneObject::Create("Core");
    auto* other = eng::SceneObject::Create("Other");
    // The set-up's own centre and snapTo are still empty; the entry must fill them from this
    // component, and the centre is then "Core" rather than the target itself.
    auto* defaults = other->AddComponent<MCTGDefault>();
    defaults->center = centre->transform();
    defaults->cameraPosition = snap->transform();
    setup->target = other;
    setup->EnterStep();
    EXPECT_EQ(setup->centre.get(), centre);
    EXPECT_EQ(setup->snapTo.get(), snap->transform());
    EXPECT_EQ(cam->GetSelectedTargetObject(), other);
}

TEST_F(CameraTargetTest, WithoutThatCameraNothingIsSelectedButEditingEnds) {
    setup->targetCam = "Nope";
    // Editing is a global flag, and the entry must turn it off even though no camera has the name
    // asked for.
    AnnotationManagerMk2::editing() = true;
    setup->EnterStep();
    EXPECT_FALSE(AnnotationManagerMk2::editing());
    EXPECT_EQ(cam->GetSelectedTargetObject(), nullptr);
}

TEST_F(CameraTargetTest, AnEntryFromASelectionsReactionEndsThatSelectionAtOnce) {
    auto* moon = eng::SceneObject::Create("Moon");
    auto* moonMenus = moon->AddComponent<CountingMenus>();
    moonMenus->onSelected = [] { StepSetupManager::SelectStep("a"); };  // a step opened by the selection
    // Sits behind the first menu on the same object. The first one's reaction moves the selection
    // to the planet, so the moon's message must stop before it gets here.
    auto* later = moon->AddComponent<CountingMenus>();
    later->onSelected = [] { CountingMenus::order.push_back("Moon.done"); };
    cam->Select(moon);
    // Neither "Moon.done" nor a second "Moon.selected" may appear, since the rest of the moon's
    // selection is dropped and not resumed after the planet's.
    EXPECT_EQ(CountingMenus::order, (std::vector<std::string>{"Moon.selected", "Planet.selected"}));
    EXPECT_EQ(later->selected, 0);
    EXPECT_EQ(cam->GetSelectedTargetObject(), planet);
    EXPECT_EQ(moonMenus->unselected, 1);
}

}  // namespace
}  // namespace tomo::test
