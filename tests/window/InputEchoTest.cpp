// echo-input prints what the input snapshot saw, frame by frame, and stops on "off".
#include <sstream>

#include <gtest/gtest.h>

#include "apps/tomo/Script.h"
#include "tests/support/TestSupport.h"

namespace tomo::app {
namespace {

class InputEcho : public eng::test::EngineTest {
protected:
    int Run(std::vector<std::string> lines) {
        // The script advances time through the callback, so its waits run the fixture's own
        // frames, and what it prints is collected in `out`.
        ScriptContext ctx{*engine, out, [this](int n) { Frames(n); }, 1.0f / 60.0f, false};
        return RunScript(lines, ctx);
    }
    std::ostringstream out;
};

TEST_F(InputEcho, PrintsPressesReleasesKeysTextWheelAndTouches) {
    // The click and the key press take two frames each, down and then up; the text, the wheel and
    // the touch take one each. That makes 2 + 2 + 1 + 1 + 1 = 7, so waiting 8 frames plays out the
    // whole queue.
    EXPECT_EQ(Run({"echo-input on", "click 100 50", "key press a", "type hi", "wheel 2", "touch 3 down 10 20",
                   "wait frames 8"}), 0);
    const std::string text = out.str();
    for (const char* line : {"[frame 1] input: mouse 0 down at (100, 50)\n", "[frame 2] input: mouse 0 up at (100, 50)\n",
                             "[frame 3] input: key a down\n", "[frame 4] input: key a up\n",
                             "[frame 5] input: typed \"hi\"\n", "[frame 6] input: wheel 0 2\n",
                             "[frame 7] input: touch 3 began at (10, 20)\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin:\n" << text;
}

TEST_F(InputEcho, OffStopsTheLinesAndBadArgumentsFail) {
    // The bad argument comes last, so the click has already had its frames by the time the script
    // fails with 1.
    EXPECT_EQ(Run({"echo-input on", "echo-input off", "click 1 1", "wait frames 3", "echo-input maybe"}), 1);
    EXPECT_EQ(out.str().find("input: mouse"), std::string::npos);
}

}  // namespace
}  // namespace tomo::app
