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

struct AddressCase {
    const char* url;
    bool opens;
};

TEST_F(BrowserTest, OpensOnlyWebAddresses) {
    const AddressCase cases[] = {
        {"https://example.org/", true},
        {"http://example.org/a?b=c", true},
        {"HTTPS://Example.org", true},
        {"", false},
        {"--help", false},
        {"http://x/\nrm", false},
        {"https://x/\x7f", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"smb://server/share", false},
        {"ssh://host", false},
        {"mailto:a@example.org", false},
        {"/etc/passwd", false},
        {"notes.txt", false},
        {"http:", false},
        {"https://", false},
        {"http:/example.org", false},
        {" https://example.org", false},
        {"httpx://example.org", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        std::filesystem::remove(dir / "args.txt");
        const int pid = Browser::Open(c.url);
        if (!c.opens) {
            EXPECT_EQ(pid, -1);
            EXPECT_FALSE(std::filesystem::exists(dir / "args.txt"));
            EXPECT_TRUE(log.Contains("refusing to open"));
            continue;
        }
        ASSERT_GT(pid, 0);
        EXPECT_EQ(Browser::Wait(pid), 0);
        EXPECT_EQ(Recorded(), std::string(c.url) + "\n");
    }
}

TEST_F(BrowserTest, ReportsAProgramThatCannotRun) {
    Browser::SetCommand({"/nonexistent/browser"});
    EXPECT_EQ(Browser::Open("https://example.org"), -1);
    EXPECT_TRUE(log.Contains("cannot run"));
}

}  // namespace
}  // namespace eng
