#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/net/Http.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

class HttpTest : public test::EngineTest {
protected:
    ~HttpTest() override { Http::CancelAll(); }
    // Runs frames until the transfer completes (the worker finishes on its own time-out).
    void RunUntilDone(const HttpRequest& r) {
        for (int i = 0; i < 20000 && !r.isDone(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(r.isDone());
    }
    test::LoopbackServer server;
};

TEST_F(HttpTest, GetCompletesOnAFrameWithBodyStatusAndHeaders) {
    HttpRequest r = Http::Get(server.Url("/hello"), {{"Accept", "text/plain"}});
    EXPECT_FALSE(r.isDone());
    RunUntilDone(r);
    const HttpResponse& res = r.response();
    EXPECT_TRUE(res.ok()) << res.error;
    EXPECT_EQ(res.status, 200);
    EXPECT_EQ(res.body, "hello");
    EXPECT_EQ(res.Header("x-seen-accept"), "text/plain");
    EXPECT_EQ(res.Header("content-type"), "text/plain");
    EXPECT_EQ(r.progress(), 1.0f);
    EXPECT_EQ(Http::pendingCount(), 0u);
}

TEST_F(HttpTest, PostSendsBodyAndHeaders) {
    HttpRequest r = Http::Post(server.Url("/echo"), "a=1&b=ç",
                               {{"Content-Type", "application/x-www-form-urlencoded"}, {"X-Token", "t0k"}});
    r.Wait();
    EXPECT_EQ(r.response().body, "application/x-www-form-urlencoded|t0k|a=1&b=ç");
}

TEST_F(HttpTest, FollowsRedirects) {
    HttpRequest r = Http::Get(server.Url("/redirect"));
    r.Wait();
    EXPECT_EQ(r.response().status, 200);
    EXPECT_EQ(r.response().body, "hello");
}

struct RedirectCase {
    std::string name;
    std::string target;  // where the first server sends the request
    std::string seen;    // what the final server saw: method|X-Token|Authorization|body
};

TEST_F(HttpTest, CallerHeadersGoOnlyToTheHostTheyWereMeantFor) {
    test::LoopbackServer other;
    const RedirectCase cases[] = {
        {"same host", "/seen", "GET|t0k|Bearer s|"},
        {"same host, full address", server.Url("/seen"), "GET|t0k|Bearer s|"},
        {"other port", other.Url("/seen"), "GET|||"},
        {"other host name", server.Url("/seen", "localhost"), "GET|||"},
        {"other host, then back", other.Url("/go%3Fto%3D" + server.Url("/seen")), "GET|||"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest r = Http::Get(server.Url("/go?to=" + c.target), {{"X-Token", "t0k"}, {"Authorization", "Bearer s"}});
        r.Wait();
        EXPECT_TRUE(r.response().ok()) << r.response().error;
        EXPECT_EQ(r.response().body, c.seen);
    }
}

TEST_F(HttpTest, RedirectsKeepOrDropTheMethodByStatus) {
    const RedirectCase cases[] = {
        {"302", "302", "GET|t0k||"},
        {"303", "303", "GET|t0k||"},
        {"307", "307", "POST|t0k||a=1"},
        {"308", "308", "POST|t0k||a=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest r = Http::Post(server.Url("/go?to=/seen&status=" + c.target), "a=1", {{"X-Token", "t0k"}});
        r.Wait();
        EXPECT_EQ(r.response().body, c.seen);
    }
}

// Every redirect is held to the rule of the first address (https, or plain http to a loopback
// host, without user name or password): one that breaks it fails the transfer with its reason,
// and nothing, neither the request nor its body, reaches the target.
TEST_F(HttpTest, ARedirectOutsideTheAddressRuleIsRefusedAndNothingGoesThere) {
    test::LoopbackServer elsewhere("127.0.0.2");
    test::LoopbackServer other;
    const std::string port = std::to_string(other.port());
    const struct {
        const char* name;
        std::string target;
        std::string error;
    } cases[] = {
        {"plain http to another host", elsewhere.Url("/seen"),
         "refused a redirect to \"http://127.0.0.2:" + std::to_string(elsewhere.port()) +
             "\": plain http is only allowed to a loopback host"},
        {"user name and password", "http://ana:secret@127.0.0.1:" + port + "/seen",
         "refused a redirect to \"http://127.0.0.1:" + port + "\": user name or password not allowed"},
        {"user name only", "http://ana@localhost:" + port + "/seen",
         "refused a redirect to \"http://localhost:" + port + "\": user name or password not allowed"},
        {"another scheme", "ftp://127.0.0.1:" + port + "/seen",
         "refused a redirect to \"ftp://127.0.0.1:" + port + "\": not an https address"},
    };
    for (const char* status : {"307", "308", "302"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + status);
            HttpRequest r = Http::Post(server.Url("/go?to=" + c.target + "&status=" + status),
                                       "userName=Ana&userEmail=ana@example.org", {{"X-Token", "t0k"}});
            r.Wait();
            EXPECT_TRUE(r.response().networkError);
            EXPECT_EQ(r.response().error, c.error);
        }
    }
    EXPECT_EQ(server.requests(), 12);
    EXPECT_EQ(elsewhere.requests(), 0);
    EXPECT_EQ(other.requests(), 0);
}

// The first address is held to the same rule: one outside it is never called.
TEST_F(HttpTest, AFirstAddressOutsideTheAddressRuleIsRefusedUnsent) {
    test::LoopbackServer elsewhere("127.0.0.2");
    const struct {
        std::string url;
        std::string error;
    } cases[] = {
        {elsewhere.Url("/seen"), "refused the address \"http://127.0.0.2:" + std::to_string(elsewhere.port()) +
                                     "\": plain http is only allowed to a loopback host"},
        {"http://ana:secret@127.0.0.1:" + std::to_string(server.port()) + "/seen",
         "refused the address \"http://127.0.0.1:" + std::to_string(server.port()) +
             "\": user name or password not allowed"},
        {"not a url", "refused the address: no host"},
    };
    for (const auto& c : cases) {
        HttpRequest r = Http::Post(c.url, "userName=Ana");
        r.Wait();
        EXPECT_TRUE(r.response().networkError) << c.url;
        EXPECT_EQ(r.response().status, 0) << c.url;
        EXPECT_EQ(r.response().error, c.error) << c.url;
    }
    EXPECT_EQ(server.requests(), 0);
    EXPECT_EQ(elsewhere.requests(), 0);
}

TEST_F(HttpTest, StopsAfterABoundedNumberOfRedirects) {
    HttpRequest r = Http::Get(server.Url("/loop"));
    r.Wait();
    EXPECT_TRUE(r.response().networkError);
    EXPECT_EQ(r.response().error, "too many redirects (more than 8)");
}

TEST_F(HttpTest, StatusErrorsKeepTheBodyAndNameTheStatus) {
    struct Case {
        const char* path;
        long status;
        const char* error;
    } cases[] = {{"/missing", 404, "HTTP 404 Not Found"}, {"/fail", 500, "HTTP 500 Internal Server Error"}};
    for (const auto& c : cases) {
        HttpRequest r = Http::Get(server.Url(c.path));
        r.Wait();
        EXPECT_EQ(r.response().status, c.status);
        EXPECT_EQ(r.response().error, c.error);
        EXPECT_TRUE(r.response().httpError());
        EXPECT_FALSE(r.response().networkError);
    }
    HttpRequest r = Http::Get(server.Url("/missing"));
    r.Wait();
    EXPECT_EQ(r.response().body, "no such page");
}

TEST_F(HttpTest, TimesOut) {
    HttpRequest r = Http::Get(server.Url("/slow"), {}, 0.1);
    RunUntilDone(r);
    EXPECT_TRUE(r.response().networkError);
    EXPECT_NE(r.response().error.find("Timeout"), std::string::npos) << r.response().error;
}

// A time limit that is not a finite positive number takes the default; a long one is cut.
TEST(HttpTimeLimit, TakesTheDefaultForWhatIsNotAFinitePositiveNumberAndCutsLongOnes) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const struct {
        double asked, taken;
    } cases[] = {
        {std::nan(""), 30}, {kInf, 30}, {-kInf, 30}, {-1, 30}, {0, 30}, {-0.0, 30}, {-1e300, 30},
        {1e300, 600},       {1e9, 600}, {600.5, 600}, {600, 600}, {0.2, 0.2}, {45, 45},
    };
    for (const auto& c : cases) EXPECT_EQ(Http::TimeLimit(c.asked), c.taken) << c.asked;
}

// Time limits that overflow a count of milliseconds, or are no number, do not end the transfer
// at once.
TEST_F(HttpTest, TimeLimitsThatAreNoUsableNumberTakeTheDefault) {
    for (double limit : {std::nan(""), std::numeric_limits<double>::infinity(), 1e300, -1.0, 0.0}) {
        HttpRequest r = Http::Get(server.Url("/slow"), {}, limit);
        r.Wait();
        EXPECT_TRUE(r.response().ok()) << limit << ": " << r.response().error;
        EXPECT_EQ(r.response().body, "late") << limit;
    }
}

TEST_F(HttpTest, ReplyCutShortIsANetworkError) {
    HttpRequest r = Http::Get(server.Url("/cut"));
    r.Wait();
    EXPECT_TRUE(r.response().networkError);
    EXPECT_FALSE(r.response().ok());
    EXPECT_NE(r.response().error.find("partial"), std::string::npos) << r.response().error;
}

TEST_F(HttpTest, ServerThatClosesWithoutReplyingIsANetworkError) {
    // A listening socket that reads the request and closes without a word (reading first
    // keeps the close orderly rather than a reset).
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    listen(fd, 1);
    std::thread closer([fd] {
        int c = accept(fd, nullptr, nullptr);
        if (c < 0) return;
        std::string request;
        char buf[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        close(c);
    });
    HttpRequest r = Http::Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/", {}, 5);
    r.Wait();
    closer.join();
    close(fd);
    EXPECT_TRUE(r.response().networkError);
    EXPECT_EQ(r.response().status, 0);
    EXPECT_NE(r.response().error.find("Empty reply"), std::string::npos) << r.response().error;
}

TEST_F(HttpTest, RefusedConnectionAndBadAddressesFailCleanly) {
    const char* urls[] = {"http://127.0.0.1:1/", "not a url", "file:///etc/passwd", "ftp://127.0.0.1/x"};
    for (const char* url : urls) {
        HttpRequest r = Http::Get(url, {}, 2);
        r.Wait();
        EXPECT_TRUE(r.response().networkError) << url;
        EXPECT_FALSE(r.response().error.empty()) << url;
    }
}

TEST_F(HttpTest, LargerReplyThanAllowedFails) {
    HttpOptions o;
    o.url = server.Url("/big");
    o.maxResponseBytes = 1000;
    HttpRequest r = Http::Send(o);
    r.Wait();
    EXPECT_NE(r.response().error.find("larger than 1000"), std::string::npos) << r.response().error;
    EXPECT_TRUE(r.response().tooLarge);
    HttpRequest cut = Http::Get(server.Url("/cut"));
    cut.Wait();
    EXPECT_FALSE(cut.response().tooLarge);
}

// CR, LF or NUL in a header would forge headers (or cut one short): the request is never sent.
TEST_F(HttpTest, HeadersHoldingLineBreaksOrNulAreRefusedUnsent) {
    const HttpHeaders cases[] = {
        {{"Authorization", "Bearer t\r\nX-Injected: 1"}},
        {{"Authorization", "Bearer t\nX-Injected: 1"}},
        {{"Authorization", "Bearer t\rX-Injected: 1"}},
        {{"Authorization", std::string("Bearer t\0rest", 13)}},
        {{"Accept", "text/plain"}, {"X-Injected: 1\r\nX-Token", "t0k"}},
        {{std::string("X-Token\0", 8), "t0k"}},
    };
    for (const HttpHeaders& headers : cases) {
        SCOPED_TRACE(headers.back().first + ": " + headers.back().second);
        HttpRequest r = Http::Get(server.Url("/seen"), headers);
        r.Wait();
        EXPECT_FALSE(r.response().ok());
        EXPECT_EQ(r.response().status, 0);
        EXPECT_NE(r.response().error.find("CR, LF or NUL"), std::string::npos) << r.response().error;
        EXPECT_EQ(r.response().error.find("Bearer"), std::string::npos) << "the value is not quoted";
    }
    EXPECT_EQ(server.requests(), 0);
    HttpRequest clean = Http::Get(server.Url("/seen"), {{"Authorization", "Bearer t"}});
    clean.Wait();
    EXPECT_EQ(clean.response().body, "GET||Bearer t|");
    EXPECT_EQ(server.requests(), 1);
}

// The bytes received before a transfer failed are freed, not handed over as the body.
TEST_F(HttpTest, FailedTransfersFreeTheirPartialBody) {
    struct Case {
        const char* path;
        size_t maxResponseBytes;
    };
    for (const Case& c : {Case{"/cut", 64u << 20}, Case{"/big", 50000}}) {
        HttpOptions o;
        o.url = server.Url(c.path);
        o.maxResponseBytes = c.maxResponseBytes;
        HttpRequest r = Http::Send(o);
        r.Wait();
        EXPECT_TRUE(r.response().networkError) << c.path;
        EXPECT_TRUE(r.response().body.empty()) << c.path << ": " << r.response().body.size() << " bytes kept";
        EXPECT_EQ(r.response().body.capacity(), std::string().capacity()) << c.path;
    }
}

TEST_F(HttpTest, CancelEndsASlowTransfer) {
    HttpRequest r = Http::Get(server.Url("/slow"), {}, 10);
    r.Cancel();
    r.Wait();
    EXPECT_EQ(r.response().error, "cancelled");
}

TEST_F(HttpTest, TransfersGoWithTheirEngine) {
    HttpRequest r = Http::Get(server.Url("/slow"), {}, 10);
    ASSERT_EQ(Http::pendingCount(), 1u);
    auto started = std::chrono::steady_clock::now();
    engine.reset();  // cancels and joins the transfer
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_TRUE(r.isDone());
    engine = std::make_unique<Engine>();
    EXPECT_EQ(Http::pendingCount(), 0u);
}

class NetTestFetcher : public Behaviour {
    TOMO_COMPONENT(NetTestFetcher)
    std::string url;
    std::string result;
    bool finished = false;
    Routine Fetch() {
        HttpRequest r = Http::Get(url);
        co_await r;
        result = r.response().body;
        finished = true;
    }
};
TOMO_REGISTER(NetTestFetcher, Behaviour)

TEST_F(HttpTest, RoutinesAwaitTheRequest) {
    auto* f = SceneObject::Create("NetTestFetcher")->AddComponent<NetTestFetcher>();
    f->url = server.Url("/hello");
    f->StartRoutine(f->Fetch());
    for (int i = 0; i < 20000 && !f->finished; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(f->finished);
    EXPECT_EQ(f->result, "hello");
}

}  // namespace
}  // namespace eng
