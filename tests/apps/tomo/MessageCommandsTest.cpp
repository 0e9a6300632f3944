// The `messages` command: each delivered message printed with its frame, target, method and
// argument, filtered by method names, and nothing once off.
#include <sstream>

#include <gtest/gtest.h>

#include "apps/tomo/Script.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "tests/support/TestSupport.h"

namespace tomo::app {

// Runs scripts through RunScript against a tiny scene and compares what the trace wrote with the
// lines expected. The fixture puts a receiver on Box and none on its parent Shelf, so a send to
// Shelf has nobody to take it. Run keeps the failure count and returns the output, and Traced then
// drops every line that does not start with "message ".
class TraceTarget : public eng::Behaviour {
    TOMO_COMPONENT(TraceTarget)
    void Ping() {}
    void Take(float) {}
};
TOMO_REGISTER(TraceTarget, eng::Behaviour, methods(Ping, Take))

namespace {

class MessageCommandsTest : public eng::test::EngineTest {
protected:
    MessageCommandsTest() {
        eng::SceneObject* box = eng::SceneObject::Create("Box", eng::SceneObject::Create("Shelf"));
        box->AddComponent<TraceTarget>();
    }
    std::string Run(std::vector<std::string> lines) {
        // The context writes into the fixture's own stream, which is not cleared here: a second
        // Run in one test would return the first run's text as well.
        ScriptContext ctx{*engine, out, [this](int n) { Frames(n); }, 1.0f / 60.0f, false};
        failures = RunScript(lines, ctx);
        return out.str();
    }
    // Only the trace's lines.
    std::vector<std::string> Traced(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);)
            if (l.rfind("message ", 0) == 0) lines.push_back(l);
        return lines;
    }
    std::ostringstream out;
    int failures = 0;
};

TEST_F(MessageCommandsTest, PrintsEachDeliveredMessageFilteredByNameUntilOff) {
    // The number printed is the frame, so the wait moves later sends from 0 to 2. Giving a name
    // while the trace is on narrows it: the second Ping is left out and Take 1 still shows.
    std::string text = Run({"messages on", "send Shelf/Box Ping", "wait frames 2", "send Shelf/Box Take 2.5",
                            "send Shelf Ping",  // no receiver there: not delivered
                            "messages on Take", "send Shelf/Box Ping", "send Shelf/Box Take 1",
                            "messages off", "send Shelf/Box Take 3"});
    EXPECT_EQ(Traced(text), (std::vector<std::string>{"message 0 Shelf/Box Ping", "message 2 Shelf/Box Take 2.5",
                                                      "message 2 Shelf/Box Take 1"}));
    // A send that finds no receiver is not a failure.
    EXPECT_EQ(failures, 0);
}

TEST_F(MessageCommandsTest, WrongUsageIsRefused) {
    Run({"messages", "messages maybe", "messages off Ping"});
    // One failure for each line, so the script also goes on after a refused one.
    EXPECT_EQ(failures, 3);
    EXPECT_NE(out.str().find("usage: messages on|off [NAME ...]"), std::string::npos);
}

}  // namespace
}  // namespace tomo::app
