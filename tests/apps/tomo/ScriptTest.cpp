/*
 * Feeds text commands to the script runner and the book player, then checks the echoed text, the
 * frames asked for and the count of failures. The first test covers word splitting alone; the
 * fixture's tests hand RunScript a ScriptContext that joins an engine, an output stream and a
 * callback for running frames. The two Player tests go through RunBook instead, with a book and a
 * script named by path, so they also cover reading both from disk.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "apps/tomo/Dump.h"
#include "apps/tomo/Player.h"
#include "apps/tomo/Script.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/scene3d/cameras/Camera.h"
#include "tests/support/TestSupport.h"

namespace tomo::app {
namespace {

// Quotes group words and are dropped, and an empty pair still yields a word, so a command can be
// given an empty argument. A # that begins the line drops the line, while the one in `key press #`
// stays a word, as it names the key.
TEST(SplitWords, QuotesCommentsAndBlanks) {
    struct Case {
        const char* line;
        Args words;
    };
    const Case cases[] = {
        {"wait frames 3", {"wait", "frames", "3"}},
        {"  type \"hello world\"  ", {"type", "hello world"}},
        {"# a comment", {}},
        {"", {}},
        {"send A/B Ping \"\"", {"send", "A/B", "Ping", ""}},
        {"key press #", {"key", "press", "#"}},
    };
    for (auto& c : cases) EXPECT_EQ(SplitWords(c.line), c.words) << c.line;
}

class Scripts : public eng::test::EngineTest {
protected:
    // Returns the number of failed commands. Waits run real frames of the fixture's engine at 1/60
    // s each, and the output gathers in `out`, which is not cleared between calls.
    int Run(std::vector<std::string> lines) {
        ScriptContext ctx{*engine, out, [this](int n) { Frames(n); }, 1.0f / 60.0f, false};
        return RunScript(lines, ctx);
    }
    std::ostringstream out;
};

TEST_F(Scripts, EchoesEachCommandWithItsFrameAndReportsFailures) {
    // Half a second at 1/60 s is 30 frames, so the echoes stand at frame 0, 2 and 2 + 30 = 32. The
    // two failures are `bogus` and `wait frames x`; neither stops the script, but `quit` does.
    EXPECT_EQ(Run({"wait frames 2", "wait seconds 0.5", "bogus", "wait frames x", "quit", "wait frames 5"}), 2);
    const std::string text = out.str();
    EXPECT_NE(text.find("[frame 0] wait frames 2"), std::string::npos);
    EXPECT_NE(text.find("[frame 2] wait seconds 0.5"), std::string::npos);
    EXPECT_NE(text.find("[frame 32] bogus"), std::string::npos);
    EXPECT_NE(text.find("unknown command 'bogus' (line 3)"), std::string::npos);
    EXPECT_NE(text.find("usage: wait frames N"), std::string::npos);
    EXPECT_EQ(text.find("wait frames 5"), std::string::npos);  // after quit
}

struct WaitCase {
    const char* line;
    int frames;  // -1: refused, nothing run
};

// The limit is 3600 s * 60 = 216000 frames, itself allowed: 216001 and 3600.1 s (216006 frames)
// are refused. Values that are not finite or lie beyond int must be caught before the conversion,
// since turning such a float into an int is undefined in C++. The last number of `drag` is a frame
// count and obeys the same limit.
TEST_F(Scripts, HostileWaitsAreRefusedBeforeAnyFrameRuns) {
    const WaitCase cases[] = {
        {"wait seconds 0.5", 30},
        {"wait seconds 0", 0},
        {"wait seconds 3600", kMaxScriptFrames},
        {"wait frames 216000", kMaxScriptFrames},
        {"wait frames 0", 0},
        {"wait seconds 1e30", -1},
        {"wait seconds 3600.1", -1},
        {"wait seconds 3e38", -1},
        {"wait seconds -1", -1},
        {"wait seconds -1e30", -1},
        {"wait seconds nan", -1},
        {"wait seconds inf", -1},
        {"wait seconds -inf", -1},
        {"wait frames -1", -1},
        {"wait frames 216001", -1},
        {"wait frames 2147483647", -1},
        {"wait frames 99999999999999999999", -1},
        {"wait frames -2147483648", -1},
        {"drag 0 0 1 1 2147483647", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The callback just records the count, so an accepted wait of 216000 frames costs no time.
        std::vector<int> ran;
        std::ostringstream text;
        ScriptContext ctx{*engine, text, [&](int n) { ran.push_back(n); }, 1.0f / 60.0f, false};
        const int failures = RunScript({c.line}, ctx);
        if (c.frames < 0) {
            EXPECT_EQ(failures, 1);
            EXPECT_TRUE(ran.empty());
            EXPECT_NE(text.str().find("error:"), std::string::npos);
        } else {
            EXPECT_EQ(failures, 0) << text.str();
            // An accepted wait is one call with the whole count, not a call per frame, and a wait
            // of zero still makes that call, with 0.
            EXPECT_EQ(ran, std::vector<int>{c.frames});
        }
    }
}

TEST_F(Scripts, DumpAndPrintShowTheTreeWithStates) {
    auto* root = eng::SceneObject::Create("Root");
    auto* child = eng::SceneObject::Create("Child", root);
    child->SetActive(false);
    child->transform()->SetLocalPosition({1, 2, 3});
    // The one failure is the path that names no object; the commands before it succeed even though
    // Child is inactive.
    EXPECT_EQ(Run({"dump Root", "print Root/Child", "print Nowhere"}), 1);
    const std::string text = out.str();
    EXPECT_NE(text.find("Root [Transform]"), std::string::npos);
    EXPECT_NE(text.find("  Child (inactive) [Transform] Transform: pos (1.00, 2.00, 3.00)"), std::string::npos);
    EXPECT_NE(text.find("no object at 'Nowhere'"), std::string::npos);
}

// Under a process locale with a decimal comma the commands hand each other numbers with a point
// and the echo writes them with one.
TEST_F(Scripts, NumbersPassBetweenCommandsUnderADecimalCommaLocale) {
    eng::test::PtBrLocale locale;
    // Without the locale a pass would prove nothing about decimal commas, so the test is skipped
    // instead.
    if (!locale.made()) GTEST_SKIP() << "no pt_BR locale to run under: " << locale.why();
    auto* camera = eng::SceneObject::Create("Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<eng::Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    eng::SceneObject::Create("Box")->transform()->SetPosition({0.5f, 0, 0});
    Frames(1);
    // Both 12.5 and the box's 0.5 have a fraction: read with a comma locale 12.5 would stop at 12,
    // and written with one it would show as 12,50.
    EXPECT_EQ(Run({"drag-object Box 12.5 0 2", "print Box"}), 0) << out.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("drag-object Box by (12.50, 0.00)"), std::string::npos) << text;
    // Box has no component but its Transform, so nothing answers the drag and it stays at 0.50.
    EXPECT_NE(text.find("pos (0.50, 0.00, 0.00)"), std::string::npos) << text;
}

TEST(Player, BadBooksAndScriptsFailWithAReason) {
    eng::test::TempDir dir;
    std::ostringstream out;
    PlayerOptions missing;
    missing.book = dir.path() / "missing";
    EXPECT_EQ(RunBook(missing, out), 1);
    EXPECT_NE(out.str().find("can't read the book file"), std::string::npos);
    PlayerOptions options;
    // The book is a real one here, so the failure can come from the script path alone.
    options.book = eng::test::SourceDir() / "books/sample";
    options.script = dir.path() / "nope.txt";
    options.dataFolder = dir.path();
    std::ostringstream out2;
    EXPECT_EQ(RunBook(options, out2), 1);
    EXPECT_NE(out2.str().find("can't read the script"), std::string::npos);
}

// The sample's menu at 1280x720 shows four of its six panels: pressing the sixth's icon, off to the
// right, clicks nothing and fails; once the row is dragged to its end, `menu` tells the row's
// position as it is and the same press opens the lesson.
TEST(Player, PressOffTheScreenFailsAndTheMenuTellsTheRowAsScrolled) {
    eng::test::TempDir dir;
    const std::filesystem::path script = dir.path() / "menu.txt";
    const std::string icon = "OverlayCanvas/MainSceneSelector/SectionsHolder/Viewport/Content/OpticsPanel/Icon";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // RunBook opens the file. The drag goes 800 pixels to the left, but the icon moves from 1800
    // to 1080, which is 720, because the row stops at its end.
    std::ofstream(script) << "wait frames 60\nscreen 1280 720\nwait frames 10\nmenu\npress " << icon
                          << "\ndrag 1100 360 300 360 10\nwait frames 30\nmenu\npress " << icon << "\nwait frames 30\n";
    PlayerOptions options;
    options.book = eng::test::SourceDir() / "books/sample";
    options.script = script;
    options.dataFolder = dir.path() / "data";
    std::ostringstream out;
    EXPECT_EQ(RunBook(options, out), 1);
    const std::string text = out.str();
    const std::string expected[] = {
        "menu: 6 panel(s), scroll position 0.00\n",
        "press Icon at 1800 ",
        " is off the screen (1280x720): nothing clicked\n",
        "menu: 6 panel(s), scroll position 1.00\n",
        "press Icon at 1080 ",
        "scene 7 \"Optics\" loaded",
        "1 script command(s) failed",
    };
    size_t at = 0;
    for (const auto& e : expected) {
        // Searching on from the last hit makes the order count, so the second press and the second
        // menu line must come after the first ones.
        at = text.find(e, at);
        ASSERT_NE(at, std::string::npos) << e << "\n" << text;
    }
}

}  // namespace
}  // namespace tomo::app
