// Engine-owned module state: created on first use, one per engine, gone with its engine.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

std::vector<std::string>* g_trace = nullptr;  // test-only observer of construction order

struct Counter {
    int value = 0;
};

struct Traced {
    std::string name = "traced";
    Traced() { if (g_trace) g_trace->push_back("make " + name); }
    ~Traced() { if (g_trace) g_trace->push_back("drop " + name); }
};

struct Older {
    ~Older() { if (g_trace) g_trace->push_back("drop older"); }
};

// Reaches an older subsystem from its destructor: the older one must still be there.
struct Newer {
    Engine* engine = nullptr;
    void Install(Engine& e) {
        engine = &e;
        e.Subsystem<Counter>().value = 7;
    }
    ~Newer() {
        if (g_trace) g_trace->push_back("drop newer sees " + std::to_string(engine->FindSubsystem<Counter>()->value));
    }
};

struct Hooked {
    int frames = 0;
    void Install(Engine& e) {
        e.AddPhaseHook(Phase::EndOfFrame, [this] { ++frames; });
    }
};

TEST(Subsystem, OneStatePerEngineAndANewEngineStartsClean) {
    {
        Engine first;
        EXPECT_EQ(first.FindSubsystem<Counter>(), nullptr);
        Subsystem<Counter>().value = 5;
        EXPECT_EQ(&Subsystem<Counter>(), first.FindSubsystem<Counter>());
        EXPECT_EQ(Subsystem<Counter>().value, 5);
    }
    Engine second;
    EXPECT_EQ(second.FindSubsystem<Counter>(), nullptr);
    EXPECT_EQ(Subsystem<Counter>().value, 0);
}

TEST(Subsystem, InstallRunsOnceAndHooksGoWithTheEngine) {
    Engine engine;
    auto& hooked = engine.Subsystem<Hooked>();
    engine.Subsystem<Hooked>();
    engine.Frame(1.0f / 60);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(hooked.frames, 2);
}

TEST(Subsystem, DestroyedNewestFirstAfterTheScenes) {
    std::vector<std::string> trace;
    g_trace = &trace;
    {
        Engine engine;
        engine.Subsystem<Older>();
        engine.Subsystem<Newer>();
        engine.Subsystem<Traced>();
    }
    g_trace = nullptr;
    // The counter that Newer made while installing is older than Newer, so it outlives it.
    std::vector<std::string> expected{"make traced", "drop traced", "drop newer sees 7", "drop older"};
    EXPECT_EQ(trace, expected);
}

// Without a current engine a subsystem is never read through a null engine: the error names it.
TEST(SubsystemWithoutEngine, FailsNamingTheSubsystem) {
    ASSERT_EQ(Engine::Current(), nullptr);
    try {
        Subsystem<Counter>();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Counter needs a current engine"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Engine::Get(), std::logic_error);
    Engine engine;
    EXPECT_EQ(Subsystem<Counter>().value, 0);
}

}  // namespace
}  // namespace eng
