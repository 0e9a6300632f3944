/*
 * Checks that a receiver which answers a message by sending again is cut off at
 * SceneObject::kMaxMessageDepth nested deliveries. Resender does the recursion and counts it; the
 * tests point its target at its own object or at a partner, start one chain and read the counters.
 * A chain that is cut off must log one error and still unwind, while a chain of just the maximum
 * depth logs none.
 */
#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "tests/support/TestSupport.h"

namespace eng::test {

// Answers "Again" by sending "Again" to its target, up to `limit` times in one chain.
class Resender : public Behaviour {
    TOMO_COMPONENT(Resender)
    Ref<SceneObject> target;
    int limit = 1000000;
    int received = 0;
    int deepest = 0;
    int depth = 0;

    void Again() {
        ++received;
        ++depth;
        deepest = std::max(deepest, depth);
        // The call is counted before this test, so limit includes it: with limit 64, the 64th call
        // sends nothing.
        if (received < limit)
            if (SceneObject* t = target.get()) t->SendMessage("Again");
        --depth;
    }
};

TOMO_REGISTER(Resender, Behaviour, fields(target, limit), methods(Again))

namespace {

class MessageNesting : public EngineTest {};

TEST_F(MessageNesting, ASelfResendingComponentStopsAtTheLimitWithOneError) {
    SceneObject* o = SceneObject::Create("Loop");
    auto* r = o->AddComponent<Resender>();
    r->target = Ref<SceneObject>(o);
    o->SendMessage("Again");
    EXPECT_EQ(r->received, SceneObject::kMaxMessageDepth);
    EXPECT_EQ(r->depth, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Message Again to 'Loop' dropped: messages nested deeper than 64"));
    // The chain unwound: a later message is delivered as usual.
    r->limit = r->received + 1;
    // received is 64 and limit 65, so this call raises received to 65 and ends the chain itself.
    o->SendMessage("Again");
    EXPECT_EQ(r->received, SceneObject::kMaxMessageDepth + 1);
}

TEST_F(MessageNesting, TwoObjectsAnsweringEachOtherStopToo) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    auto* ra = a->AddComponent<Resender>();
    auto* rb = b->AddComponent<Resender>();
    ra->target = Ref<SceneObject>(b);
    rb->target = Ref<SceneObject>(a);
    a->SendMessage("Again");
    // Nesting is counted across both objects, so the sum of the two counters meets the maximum.
    EXPECT_EQ(ra->received + rb->received, SceneObject::kMaxMessageDepth);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(MessageNesting, OrdinaryNestingIsUntouched) {
    SceneObject* o = SceneObject::Create("Chain");
    auto* r = o->AddComponent<Resender>();
    r->target = Ref<SceneObject>(o);
    r->limit = SceneObject::kMaxMessageDepth;  // the deepest chain that still fits
    o->SendMessage("Again");
    EXPECT_EQ(r->deepest, SceneObject::kMaxMessageDepth);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace eng::test
