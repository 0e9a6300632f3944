#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/net/Browser.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

class BrowserTest : public ::testing::Test {
protected:
    BrowserTest() : saved_(Browser::command()) {
        // Records its arguments, one a line.
        Browser::SetCommand({"/bin/sh", "-c", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0\"",
                             (dir / "args.txt").string()});
    }
    ~BrowserTest() override { Browser::SetCommand(saved_); }
    std::string Recorded() {
        std::ifstream in(dir / "args.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    test::TempDir dir;
    LogCapture log;
    std::vector<std::string> saved_;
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
