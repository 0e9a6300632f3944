/*
 * Checks when a callback handed to CoroutineHelper::CallMethodLater comes, counted in frames. One
 * helper starts a call and steps frames of a fixed length until its flag is set, and a table
 * compares that frame with the expected one. The other tests cover what pending calls share: one
 * host object in the scene, the order in which they run and their end when the scene is replaced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/Scene.h"
#include "engine/core/types/TypeBuilder.h"
#include "shell/CoroutineHelper.h"
#include "tests/support/TestSupport.h"

namespace tomo {
namespace {

class DelayedCall : public eng::test::EngineTest {
protected:
    // Frames until the call came (the frame during which it ran), or -1 within the limit.
    int FramesUntilCalled(int cycles, float cycleTime, float dt, int limit = 200) {
        bool called = false;
        CoroutineHelper::CallMethodLater(cycles, [&] { called = true; }, cycleTime);
        // With no cycles to wait, the callback runs inside CallMethodLater, so the flag is looked
        // at before the first frame.
        if (called) return 0;
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1, dt);
            if (called) return frame;
        }
        return -1;
    }
};

struct Case {
    int cycles;
    float cycleTime;
    float dt;
    int expectedFrame;
};

TEST_F(DelayedCall, WaitsTheCyclesOfFramesOrSeconds) {
    const Case cases[] = {
        {0, 0, 0.1f, 0},     // runs before CallMethodLater returns
        {-2, 0.5f, 0.1f, 0},
        {1, 0, 0.1f, 1},     // next frame
        {5, 0, 0.1f, 5},
        {3, 0.5f, 0.1f, 15},  // 1.5 s of 0.1 s frames
        {3, -1, 0.1f, 3},     // no positive cycle time: frames
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cycles) + " cycles of " + std::to_string(c.cycleTime));
        EXPECT_EQ(FramesUntilCalled(c.cycles, c.cycleTime, c.dt), c.expectedFrame);
    }
}

TEST_F(DelayedCall, OneHostCallsInStartOrderAndAnEmptyCallbackIsHarmless) {
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) CoroutineHelper::CallMethodLater(2, [&order, i] { order.push_back(i); });
    // Comes due in the first of the two frames below, so the empty callback is really reached and
    // must be skipped.
    CoroutineHelper::CallMethodLater(1, nullptr);
    Frames(2);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    int hosts = 0;
    for (auto* root : eng::AllRootObjects()) hosts += root->name == CoroutineHelper::hostName;
    EXPECT_EQ(hosts, 1);
}

TEST_F(DelayedCall, PendingCallsEndWithTheScene) {
    // Both scenes load from an empty object list, so nothing in them can interfere with the host.
    eng::SceneManager::SetBuildList({"A", "B"}, [](const std::string&, eng::Json& doc, std::string& file) {
        file = "scene.json";
        doc = eng::Json::parse(R"({"objects": []})");
        return true;
    });
    eng::SceneManager::LoadScene("A");
    Frames(1);
    bool called = false;
    CoroutineHelper::CallMethodLater(3, [&] { called = true; });
    eng::SceneManager::LoadScene("B");
    // Far more than the three frames the call needed, so it is gone and not merely late.
    Frames(10);
    EXPECT_FALSE(called);
    // The next call makes a new host in the new scene.
    CoroutineHelper::CallMethodLater(1, [&] { called = true; });
    Frames(1);
    EXPECT_TRUE(called);
}

}  // namespace
}  // namespace tomo
