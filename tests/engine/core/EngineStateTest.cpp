// The platform's module state belongs to its engine: whatever the first engine changed, a second
// one made after it starts from the defaults, with no reset calls in between.
#include <cctype>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/io/Bundles.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/scene3d/looks/Light.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

// One module's leak check. `change` must leave `isDefault` false, and `isDefault` compares against
// the literal defaults that a new engine is expected to have, so changing a module's default means
// changing its case here too.
struct StateCase {
    const char* name;
    // Gets the fixture's temporary folder, so that a case needing files on disk can write them
    // there.
    std::function<void(const test::TempDir&)> change;  // run in the first engine
    std::function<bool()> isDefault;                   // false right after `change`
};

// Each row becomes a test of its own, named after its first string. A module that gains state kept
// by the engine needs a row here, since the test body knows nothing of single modules.
const StateCase kCases[] = {
    {"a held key",
     [](const test::TempDir&) {
         // Feeding only queues the event. The frame after it applies the key, and without that
         // frame `GetKey` would still be false and the case would count as unchanged.
         Input::Feed().KeyDown("x");
         Engine::Get().Frame(0.02f);
     },
     [] { return !Input::GetKey("x") && !Input::anyKey(); }},
    {"events fed for a later frame",
     [](const test::TempDir&) { Input::Feed().KeyDown("y"); },
     [] { return Input::Feed().pendingFrames() == 0; }},
    {"the screen size",
     [](const test::TempDir&) { Screen::SetSize(333, 444); },
     [] { return Screen::width() == 1280 && Screen::height() == 720; }},
    {"unsaved prefs",
     [](const test::TempDir&) { Prefs::SetInt("level", 5); },
     [] { return !Prefs::HasKey("level"); }},
    {"the book id",
     [](const test::TempDir&) { Paths::SetBookId("other"); },
     [] { return Paths::bookId() == "default"; }},
    {"the resources root and its cache",
     [](const test::TempDir& dir) {
         // The text is loaded once so that the cache holds it as well as the root being set. The
         // default check asks for the same path, so either a kept root or a kept cache entry would
         // make it fail.
         Files::WriteText(dir / "book/Config/AppConfig.txt", "book");
         Resources::SetRoot(dir / "book");
         (void)Resources::LoadText("Config/AppConfig");
     },
     [] { return !Resources::LoadText("Config/AppConfig"); }},
    {"a loaded bundle",
     [](const test::TempDir& dir) {
         // The check looks at both the list of bundles and a resource inside one, because a
         // bundle's files are reached through `Resources` too.
         Files::WriteText(dir / "extra/Tracks/One.txt", "one");
         Bundles::Load(dir / "extra");
     },
     [] { return Bundles::loaded().empty() && !Resources::LoadText("Tracks/One"); }},
    {"render settings",
     [](const test::TempDir&) {
         RenderSettings::fog() = true;
         RenderSettings::ambientLight() = Color(1, 0, 0, 1);
     },
     [] { return !RenderSettings::fog() && RenderSettings::ambientLight() == Color(0.212f, 0.227f, 0.259f, 1); }},
    {"physics gravity",
     [](const test::TempDir&) { Physics::gravity() = Vector3(0, -1, 0); },
     [] { return Physics::gravity() == Vector3(0, -9.81f, 0); }},
    {"the listener volume",
     [](const test::TempDir&) { AudioListener::volume() = 0.25f; },
     [] { return AudioListener::volume() == 1.0f; }},
    {"the device platform",
     [](const test::TempDir&) { SystemInfo::platform() = "Android"; },
     [] { return SystemInfo::platform() == "LinuxPlayer"; }},
    {"the random stream",
     [](const test::TempDir&) { Random::InitState(7); },
     [] { return Random::Default().state() == RandomSource().state(); }},
};

class EngineState : public ::testing::TestWithParam<StateCase> {
protected:
    EngineState() { Log::SetEchoToStderr(false); }
    // An engine whose prefs file lives in the test's folder (the same file for every engine).
    std::unique_ptr<Engine> NewEngine() {
        // The engine is made first because the path is part of the state that belongs to it.
        auto engine = std::make_unique<Engine>();
        Paths::SetPersistentDataPath(dir / "persistent");
        return engine;
    }
    // Outlives both engines, which are locals of the test body, so the folder is still there when
    // they are destroyed.
    test::TempDir dir;
};

// Runs `change` in one engine, destroys that engine, then expects the defaults in a second one,
// both straight after construction and after one frame.
TEST_P(EngineState, ASecondEngineStartsClean) {
    const StateCase& c = GetParam();
    auto first = NewEngine();
    c.change(dir);
    // Proves that the change took hold. Without this a `change` with no effect would pass the
    // checks below.
    ASSERT_FALSE(c.isDefault()) << c.name << " did not change in the first engine";
    // The first engine is gone before the second is made, so the two never exist at once.
    first.reset();
    auto second = NewEngine();
    EXPECT_TRUE(c.isDefault()) << c.name << " leaked into the second engine";
    second->Frame(0.02f);  // and events fed to the first are not applied later
    EXPECT_TRUE(c.isDefault()) << c.name << " leaked into the second engine's first frame";
}

INSTANTIATE_TEST_SUITE_P(Modules, EngineState, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StateCase>& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores: "a held
                             // key" becomes "a_held_key" and other punctuation is dropped. Two
                             // cases must not reduce to the same name, as gtest requires unique
                             // ones.
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                                 else if (*p == ' ')
                                     name += '_';
                             return name;
                         });

TEST(EngineRandom, StaticFunctionsShareTheEngineSeededStream) {
    Engine engine;
    // Seeding again with the same number must replay the same draws in the same order, so an
    // integer draw and a float draw are both taken from the one stream and compared.
    Random::InitState(7);
    int first = Random::Range(0, 1000);
    float second = Random::value();
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000), first);
    EXPECT_EQ(Random::value(), second);
}

}  // namespace
}  // namespace eng
