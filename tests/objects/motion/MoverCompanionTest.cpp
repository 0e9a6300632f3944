// The speed ramp, the returner and the colour movers around a mover.
#include "engine/core/Log.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "objects/messages/timing/DelayedMessage.h"
#include "objects/motion/ColorMover.h"
#include "objects/motion/MoverAcceleration.h"
#include "objects/motion/MoverEndMessageRelay.h"
#include "objects/motion/MoverReturner.h"
#include "tests/objects/motion/MoverFixture.h"

namespace tomo::test {
namespace {

constexpr float kEps = 1e-4f;

// Acceleration 1 up to 2, then switched off: inertia 2 halves the slowing, not the speeding up.
TEST_F(MoverTest, AccelerationInertiaSoftensOnlyTheSlowingDown) {
    struct Case {
        float inertia, speedAfterOneSlowFrame;
    };
    for (Case c : {Case{0, 2 - kDt}, {2, 2 - kDt / 2}}) {
        Mover* m = MakeMover(100);
        auto* ramp = m->gameObject()->AddComponent<MoverAcceleration>();
        ramp->finalSpeed = 2;
        ramp->inertia = c.inertia;
        Run(1);
        EXPECT_FLOAT_EQ(m->speed, kDt) << "from 0 at full rate";
        EXPECT_FALSE(ramp->atFinalSpeed());
        Run(8);
        EXPECT_FLOAT_EQ(m->speed, 2);
        EXPECT_TRUE(ramp->atFinalSpeed());
        ramp->SetOff();
        Run(1);
        EXPECT_FLOAT_EQ(m->speed, c.speedAfterOneSlowFrame) << "inertia " << c.inertia;
        Run(40);
        EXPECT_FLOAT_EQ(m->speed, 0);
        eng::Destroy(m->gameObject());
        Run(1);
    }
}

TEST_F(MoverTest, CompanionsWithoutAMoverRemoveThemselves) {
    eng::SceneObject* o = eng::SceneObject::Create("Alone");
    eng::Ref<MoverAcceleration> ramp = o->AddComponent<MoverAcceleration>();
    eng::Ref<MoverReturner> returner = o->AddComponent<MoverReturner>();
    Run(1);
    EXPECT_EQ(ramp.get(), nullptr);
    EXPECT_EQ(returner.get(), nullptr);
}

// The object stands at x 5; its mover runs it from x 0 to x 10 in 1 s. Each time the mover
// stops, the object glides back to x 5 over the return time.
TEST_F(MoverTest, ReturnerBringsTheObjectHomeAfterEachRun) {
    Mover* m = MakeMover(1, 10, {}, 5);
    auto* returner = m->gameObject()->AddComponent<MoverReturner>();
    returner->returnTime = 0.5f;
    Run(4);
    ASSERT_NE(returner->returnMover(), nullptr);
    EXPECT_FALSE(returner->returnMover()->moving) << "nothing before the first run";
    EXPECT_NEAR(X(m), 5, kEps);
    EXPECT_NE(eng::SceneObject::Find("Moved_p1"), nullptr);
    EXPECT_NE(eng::SceneObject::Find("Moved_p2"), nullptr);

    for (int run = 0; run < 2; ++run) {
        m->Play();
        Run(6);  // places 0 .. 1.25 s: ends at x 10
        EXPECT_FALSE(m->moving);
        EXPECT_NEAR(X(m), 10, kEps);
        Run(1);  // the returner notices and starts back
        EXPECT_TRUE(returner->returnMover()->moving);
        Run(4);
        EXPECT_NEAR(X(m), 5, kEps) << "run " << run;
        EXPECT_FALSE(returner->returnMover()->moving);
    }
}

TEST_F(MoverTest, ColorMoverBlendsTheKeyRenderersColours) {
    Mover* keys = MakeMover(2);  // only for its key objects
    eng::Transform* red = keys->setStartPos.get();
    eng::Transform* blue = keys->setEndPos.get();
    red->gameObject()->AddComponent<eng::MeshRenderer>()->material()->SetColor(eng::Color::red);
    blue->gameObject()->AddComponent<eng::MeshRenderer>()->material()->SetColor(eng::Color::blue);

    eng::SceneObject* o = eng::SceneObject::Create("Lamp");
    auto* target = o->AddComponent<eng::MeshRenderer>();
    auto* fade = o->AddComponent<ColorMover>();
    fade->setStartPos = red;
    fade->setEndPos = blue;
    fade->endTime = 2;
    Run(1);
    fade->PutInTime(1);
    eng::Color c = target->material()->color();
    EXPECT_NEAR(c.r, 0.5f, kEps);
    EXPECT_NEAR(c.b, 0.5f, kEps);
    EXPECT_NEAR(o->transform()->position().x, 0, kEps) << "colour movers move nothing";

    fade->SetEnd(keys->transform());  // no renderer there
    fade->PutInTime(1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Renderer not found! Lamp"));
}

TEST_F(MoverTest, ColorMoverRestsWhereItEndedInsteadOfResettingItsTime) {
    Mover* keys = MakeMover(1);
    keys->setStartPos->gameObject()->AddComponent<eng::MeshRenderer>();
    keys->setEndPos->gameObject()->AddComponent<eng::MeshRenderer>();
    eng::SceneObject* o = eng::SceneObject::Create("Lamp");
    o->AddComponent<eng::MeshRenderer>();
    auto* fade = o->AddComponent<ColorMover>();
    fade->setStartPos = keys->setStartPos.get();
    fade->setEndPos = keys->setEndPos.get();
    fade->endTime = 1;
    auto* counter = o->AddComponent<MoverEndCounter>();
    fade->Play();
    Run(6);  // the sixth frame places 1.25 s and ends
    ASSERT_EQ(counter->ends, 1);
    EXPECT_FLOAT_EQ(counter->autoTimeAtEnd, 1.25f) << "no reset of the time at the end";
}

// "OnStart" halts the listed timers; each end of the mover restarts them from now.
TEST_F(MoverTest, EndRelayRestartsTimersAtEachEnd) {
    Mover* m = MakeMover(0.5f);
    eng::SceneObject* o = eng::SceneObject::Create("Timer");
    auto* timer = o->AddComponent<DelayedMessage>();
    timer->message = "Nothing";
    timer->autoDestroy = false;
    auto* relay = m->gameObject()->AddComponent<MoverEndMessageRelay>();
    relay->messagers.push_back(timer);
    Run(1);
    m->SendMessage("OnStart");
    EXPECT_FALSE(timer->isRunning());
    Run(4);
    EXPECT_FALSE(timer->isRunning());
    m->Play();
    Run(4);  // the fourth frame ends the run
    EXPECT_TRUE(timer->isRunning());
}

TEST_F(MoverTest, EndRelayWithoutTimersRemovesItselfAtOnStart) {
    eng::SceneObject* o = eng::SceneObject::Create("Relay");
    eng::Ref<MoverEndMessageRelay> relay = o->AddComponent<MoverEndMessageRelay>();
    Run(1);
    ASSERT_NE(relay.get(), nullptr);
    o->SendMessage("OnStart");
    Run(1);
    EXPECT_EQ(relay.get(), nullptr);
}

}  // namespace
}  // namespace tomo::test
