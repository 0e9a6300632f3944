#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/net/Browser.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

// The command is the engine's: each test's goes with its engine.
class BrowserTest : public test::EngineTest {
protected:
    BrowserTest() {
        // Records its arguments, one a line.
        Browser::SetCommand({"/bin/sh", "-c", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0\"",
                             (dir / "args.txt").string()});
    }
    std::string Recorded() {
        std::ifstream in(dir / "args.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    test::TempDir dir;
};

TEST_F(BrowserTest, PassesTheAddressAsOneArgumentWithoutAShell) {
    const std::string url = "https://example.org/a b?x=1&y=$(touch pwned)';echo `id`\"";
    int pid = Browser::Open(url);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(Browser::Wait(pid), 0);
    EXPECT_EQ(Recorded(), url + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(BrowserTest, RefusesAddressesThatCouldBeOptionsOrHoldControlCharacters) {
    for (const char* bad : {"", "--help", "http://x/\nrm"}) EXPECT_EQ(Browser::Open(bad), -1) << bad;
    EXPECT_FALSE(std::filesystem::exists(dir / "args.txt"));
}

TEST_F(BrowserTest, ReportsAProgramThatCannotRun) {
    Browser::SetCommand({"/nonexistent/browser"});
    EXPECT_EQ(Browser::Open("https://example.org"), -1);
    EXPECT_TRUE(log.Contains("cannot run"));
}

}  // namespace
}  // namespace eng
