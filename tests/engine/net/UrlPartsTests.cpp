// The rule every address a transfer calls is held to, read by the parser the transfers use.
#include <gtest/gtest.h>

#include "engine/net/UrlParts.h"

namespace eng {
namespace {

TEST(UsableAddress, HttpsOrPlainHttpToLoopbackWithoutUserInfo) {
    for (const char* good : {"https://example.org", "HTTPS://a.b:8443/x", "http://127.0.0.1:5000", "http://localhost/x",
                             "http://[::1]:80", "http://LOCALHOST:8081/a@b", "http://127.0.0.1/?next=http://x@y",
                             "http://127.1:8081/"})
        EXPECT_TRUE(UsableAddress(good)) << good;
    // The host is the one the transfer calls, after any user info: user info itself is refused.
    const struct {
        const char* url;
        const char* why;
    } bad[] = {
        {"http://example.org", "plain http is only allowed to a loopback host"},
        {"ftp://127.0.0.1", "not an https address"},
        {"", "no host"},
        {"https://", "no host"},
        {"http://127.0.0.1.evil.org", "plain http is only allowed to a loopback host"},
        {"http://localhost.evil.org", "plain http is only allowed to a loopback host"},
        {"http://127.0.0.1:1@127.0.0.2:8081/", "user name or password not allowed"},
        {"http://localhost:x@example.com/", "user name or password not allowed"},
        {"http://localhost@example.com/", "user name or password not allowed"},
        {"https://user:secret@example.org/", "user name or password not allowed"},
        {"http://[::1]@example.com/", "user name or password not allowed"},
        {"http://example.com#@127.0.0.1/", "plain http is only allowed to a loopback host"},
        {"http://example.com?@127.0.0.1/", "plain http is only allowed to a loopback host"},
        {"http://example.com\\@127.0.0.1/", "user name or password not allowed"},
        {"http://@127.0.0.1/", "user name or password not allowed"},
    };
    for (const auto& c : bad) {
        std::string why;
        EXPECT_FALSE(UsableAddress(c.url, &why)) << c.url;
        EXPECT_EQ(why, c.why) << c.url;
    }
}

}  // namespace
}  // namespace eng
