#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/scene3d/meshes/ParticleSystem.h"
#include "tests/support/TestSupport.h"

namespace eng::test {
namespace {

// A system with a child system and an inactive grandchild, none playing at start.
class ParticleControlTest : public EngineTest {
protected:
    ParticleControlTest() {
        parent = Make("Burner", nullptr);
        child = Make("Flame", parent->gameObject());
        hidden = Make("Smoke", child->gameObject());
        hidden->gameObject()->SetActive(false);
    }
    static ParticleSystem* Make(const char* name, SceneObject* under) {
        auto* p = SceneObject::Create(name, under)->AddComponent<ParticleSystem>();
        p->playOnAwake = false;
        p->startRotation = 30;
        p->rateOverTime = 60;
        return p;
    }
    ParticleSystem *parent = nullptr, *child = nullptr, *hidden = nullptr;
};

TEST_F(ParticleControlTest, WithChildrenReachesActiveDescendants) {
    struct Step {
        void (ParticleSystem::*op)(bool);
        bool withChildren;
        bool parentPlaying, childPlaying;
    } steps[] = {
        {&ParticleSystem::Play, false, true, false},
        {&ParticleSystem::Play, true, true, true},
        {&ParticleSystem::Pause, true, false, false},
        {&ParticleSystem::Play, true, true, true},
        {&ParticleSystem::Stop, false, false, true},
        {&ParticleSystem::Stop, true, false, false},
    };
    // The call goes through a local: GCC 12's undefined-behaviour checker, on a member-function
    // pointer call whose object is a member of the fixture's base, checks `this` from a register it
    // sets only on the virtual-call branch, and reports a bad object on the plain one.
    ParticleSystem* const system = parent;
    for (const Step& s : steps) {
        (system->*s.op)(s.withChildren);
        Frames(3);
        EXPECT_EQ(parent->isPlaying(), s.parentPlaying);
        EXPECT_EQ(child->isPlaying(), s.childPlaying);
        EXPECT_FALSE(hidden->isPlaying());
    }
}

TEST_F(ParticleControlTest, ClearWithChildrenEmptiesThemAndPauseFreezes) {
    parent->Play(true);
    Frames(10);
    ASSERT_GT(child->particleCount(), 0);
    parent->Pause(true);
    const int frozen = child->particleCount();
    Frames(10);
    EXPECT_EQ(child->particleCount(), frozen);
    EXPECT_TRUE(child->isPaused());
    parent->Clear(false);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), frozen);
    parent->Clear(true);
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticleControlTest, NewParticlesTakeTheStartRotation) {
    parent->Emit(2);
    ASSERT_EQ(parent->particleCount(), 2);
    for (const Particle& p : parent->particles()) EXPECT_FLOAT_EQ(p.rotation, 30);
}

}  // namespace
}  // namespace eng::test
