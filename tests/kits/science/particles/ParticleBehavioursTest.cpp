/*
 * Drives the particle components frame by frame and compares the values they write to the particle
 * system with figures worked out by hand. The fixture supplies systems that don't start on their
 * own, so any playing or emission comes from the test or the component under test. Base sizes and
 * speeds are set before a component is added, since several components scale from the values they
 * found at the start.
 */
#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/scene3d/meshes/ParticleSystem.h"
#include "kits/math/geometry/LineDrawer.h"
#include "kits/science/particles/DragButtonParticleBehaviour.h"
#include "kits/science/particles/Orbit.h"
#include "kits/science/particles/ParticleBehaviours.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

class ParticlesTest : public eng::test::EngineTest {
protected:
    eng::ParticleSystem* System(const char* name, eng::SceneObject* under = nullptr) {
        auto* p = eng::SceneObject::Create(name, under)->AddComponent<eng::ParticleSystem>();
        p->playOnAwake = false;
        return p;
    }
};

// The rate is the minimum plus the distance moved since the last frame: 0.5 + 3 = 3.5. The second
// jump of 200 would give 200.5 and is held at 100.
TEST_F(ParticlesTest, EmissionFollowsMovementUpToTheCap) {
    eng::ParticleSystem* p = System("Burner");
    auto* by = p->gameObject()->AddComponent<ParticleIntensityByMoviment>();
    by->particle = p;
    Frames(2);
    EXPECT_FLOAT_EQ(p->rateOverTime, 0.5f);  // at rest: the minimum
    p->transform()->SetPosition({3, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(p->rateOverTime, 3.5f);
    p->transform()->SetPosition({203, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(p->rateOverTime, 100);
}

TEST_F(ParticlesTest, ParametersScaleWithDistance) {
    eng::ParticleSystem* p = System("Sparks");
    p->startSize = 2;
    p->startSpeed = 4;
    eng::SceneObject* other = eng::SceneObject::Create("Magnet");
    auto* by = p->gameObject()->AddComponent<ParticleParameterByDistance>();
    by->toCompare = other;
    ParticleParameter size;
    size.Atribute = Parameter::StartSize;
    ParticleParameter speed;
    speed.Atribute = Parameter::Velocity;
    speed.Influence = 0.5f;
    by->parameters = {size, speed};
    Frames(1);
    EXPECT_FLOAT_EQ(p->startSize, 0);  // distance 0
    other->transform()->SetPosition({0, 3, 0});
    Frames(1);
    // Influence 5, distance 3 and starting size 2 give 30. The starting value must be remembered:
    // scaling the 0 written in the frame before would leave the size at 0 for good.
    EXPECT_FLOAT_EQ(p->startSize, 5 * 3 * 2);
    EXPECT_FLOAT_EQ(p->startSpeed, 0.5f * 3 * 4);
}

// The size is the starting 1.5 times the ratio of new to remembered scale. By y, 2 to -4 counts as
// 2 without its sign and gives 3; by x, 2 to 1 halves it to 0.75. The middle method also applies
// the factor: 1.5 * 2 * 2 = 6. A remembered 0 can't be divided by, so the size is left alone.
TEST_F(ParticlesTest, ResizeFollowsTheWatchedScale) {
    eng::ParticleSystem* p = System("Flame");
    p->startSize = 1.5f;
    eng::SceneObject* watched = eng::SceneObject::Create("Flask");
    struct Case {
        ScaleMethod how;
        eng::Vector3 from, to;
        float factor, size;
    } cases[] = {
        {ScaleMethod::byY, {1, 2, 1}, {1, -4, 1}, 1, 3},
        {ScaleMethod::byX, {2, 1, 1}, {1, 1, 1}, 3, 0.75f},  // no factor by one axis
        {ScaleMethod::byMiddle, {1, 1, 1}, {2, 2, 2}, 2, 6},
        {ScaleMethod::byZ, {1, 1, 0}, {1, 1, 5}, 1, 1.5f},  // remembered 0: the size stays
    };
    for (const Case& c : cases) {
        p->startSize = 1.5f;
        watched->transform()->SetLocalScale(c.from);
        auto* r = p->gameObject()->AddComponent<ParticleResize>();
        r->Object = watched;
        r->particle = p;
        r->referencia = c.how;
        r->factor = c.factor;
        // Has to run after Object is set and before the scale changes, or the ratio would have the
        // wrong base.
        r->SetOriginalScale();
        watched->transform()->SetLocalScale(c.to);
        EXPECT_FLOAT_EQ(r->SizeFor(c.to), c.size) << static_cast<int>(c.how);
        // Removed at once so that the next case doesn't share the system with this component.
        eng::DestroyImmediate(r);
    }
}

TEST_F(ParticlesTest, ClearReachesChildren) {
    eng::ParticleSystem* p = System("Tray");
    eng::ParticleSystem* c = System("Drops", p->gameObject());
    p->Emit(3);
    c->Emit(4);
    auto* clear = p->gameObject()->AddComponent<ParticleBehaviour>();
    // Counts the object's own system and the one on its child.
    EXPECT_EQ(clear->systemCount(), 2u);
    clear->ClearAll();
    EXPECT_EQ(c->particleCount(), 0);
}

TEST_F(ParticlesTest, OrbitCoversAbout356Degrees) {
    eng::SceneObject* flask = eng::SceneObject::Create("Flask");
    eng::SceneObject* point = eng::SceneObject::Create("Point");
    point->AddComponent<eng::ParticleSystem>()->playOnAwake = false;
    point->SetActive(false);
    auto* orbit = flask->AddComponent<Orbit>();
    orbit->orbitDistance = 2;
    orbit->pointEffect = point;
    orbit->effectColor = eng::Color::red;
    Frames(90, 1.0f / 30);
    EXPECT_FALSE(orbit->orbiting());
    // 356.4 is 1.1 * 324, and 1.1 is also the lifetime expected of the trace points below. The
    // tolerance, 324 / 30 = 10.8 degrees, is one frame's share, because the orbit can only end on
    // a frame.
    EXPECT_NEAR(orbit->degrees(), 356.4f, 324.0f / 30);
    ASSERT_NE(orbit->orbiter(), nullptr);
    // The flask stands at the origin, so the length of the position is the orbit's radius.
    EXPECT_NEAR(orbit->orbiter()->transform()->position().magnitude(), 2, 1e-3);
    int points = 0;
    for (size_t i = 0; i < flask->childCount(); ++i) {
        eng::SceneObject* child = flask->GetChild(i);
        if (child->name != "tracePoint") continue;
        ++points;
        auto* ps = child->GetComponent<eng::ParticleSystem>();
        EXPECT_EQ(ps->startColor, eng::Color::red);
        EXPECT_FLOAT_EQ(ps->startLifetime, 1.1f);
    }
    // One point a frame: 1.1 s at 30 frames a second makes 33.
    EXPECT_GE(points, 33);
}

// Plays fall at 0, 0.5 and 1 s, and resets at 1 and 1.5 s. A new play doesn't cancel an earlier
// reset, so the line can be hidden before the latest lifetime is over.
TEST_F(ParticlesTest, DragHintShowsForOneLifetimeAndTwoPlaysScheduleTwoResets) {
    eng::ParticleSystem* p = System("Hint");
    p->startLifetime = 1;
    eng::SceneObject* lineObj = eng::SceneObject::Create("Line");
    lineObj->AddComponent<eng::LineRenderer>();
    auto* ld = lineObj->AddComponent<LineDrawer>();
    // Set before the hint's first frame, which hides the line by writing 0; Play brings this width
    // back.
    ld->lineSize = 0.04f;
    auto* hint = p->gameObject()->AddComponent<DragButtonParticleBehaviour>();
    hint->ld = ld;
    Frames(1);
    EXPECT_FLOAT_EQ(ld->lineSize, 0);
    EXPECT_FALSE(p->isPlaying());
    hint->Play();
    EXPECT_FLOAT_EQ(ld->lineSize, 0.04f);
    EXPECT_TRUE(p->isPlaying());
    Frames(2, 0.25f);
    hint->Play();
    Frames(2, 0.25f);  // 1 s after the first play: its reset
    EXPECT_FLOAT_EQ(ld->lineSize, 0);
    EXPECT_FALSE(p->isEmitting());
    hint->Play();
    Frames(2, 0.25f);  // the second play's reset, 1 s after it, hides this play early
    EXPECT_FLOAT_EQ(ld->lineSize, 0);
}

}  // namespace
}  // namespace tomo::test
