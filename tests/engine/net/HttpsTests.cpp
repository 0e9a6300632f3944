// TLS verification against an HTTPS server on loopback whose certificate comes from a test
// authority (tests/data/tls, made by its make_certs.sh).
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/net/Http.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

std::string TlsFile(const char* name) { return (test::SourceDir() / "tests/data/tls" / name).string(); }

// Serves "/hello" over TLS on 127.0.0.1 (a free port) with a certificate for 127.0.0.1 only.
class TlsLoopbackServer {
public:
    TlsLoopbackServer() : server_(TlsFile("server.pem").c_str(), TlsFile("server-key.pem").c_str()) {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello over tls", "text/plain");
        });
        server_.Get("/go", [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(req.get_param_value("to"));
        });
        if (!server_.is_valid()) return;
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TlsLoopbackServer() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    bool running() const { return port_ > 0; }
    std::string Url(const char* host, const std::string& path = "/hello") const {
        return std::string("https://") + host + ":" + std::to_string(port_) + path;
    }

private:
    httplib::SSLServer server_;
    int port_ = 0;
    std::thread thread_;
};

class HttpsTest : public test::EngineTest {
protected:
    HttpsTest() { EXPECT_TRUE(server.running()); }
    ~HttpsTest() override { Http::CancelAll(); }
    HttpResponse Fetch(const char* host, std::string extraCaFile, const std::string& path = "/hello") {
        HttpOptions o;
        o.url = server.Url(host, path);
        o.extraCaFile = std::move(extraCaFile);
        o.timeoutSeconds = 10;
        HttpRequest r = Http::Send(std::move(o));
        r.Wait();
        return r.response();
    }
    TlsLoopbackServer server;
};

// Refused certificates end the transfer in the handshake: no status, a network error that says
// the peer's certificate failed verification, and why.
TEST_F(HttpsTest, ACertificateFromAnAuthorityNotTrustedIsRefused) {
    struct Case {
        const char* name;
        const char* host;
        std::string extraCaFile;
        const char* why;
    };
    const Case cases[] = {
        {"system authorities only", "127.0.0.1", "", "unable to get local issuer certificate"},
        {"another authority trusted", "127.0.0.1", TlsFile("other-ca.pem"), "unable to get local issuer certificate"},
        {"trusted, but for another name", "localhost", TlsFile("ca.pem"), "'localhost'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpResponse res = Fetch(c.host, c.extraCaFile);
        EXPECT_FALSE(res.ok());
        EXPECT_TRUE(res.networkError);
        EXPECT_EQ(res.status, 0);
        EXPECT_TRUE(res.body.empty());
        EXPECT_EQ(res.error.rfind("SSL peer certificate or SSH remote key was not OK", 0), 0u) << res.error;
        EXPECT_NE(res.error.find(c.why), std::string::npos) << res.error;
    }
}

TEST_F(HttpsTest, TheTestAuthorityTrustedAsAnExtraCaIsAccepted) {
    HttpResponse res = Fetch("127.0.0.1", TlsFile("ca.pem"));
    EXPECT_TRUE(res.ok()) << res.error;
    EXPECT_EQ(res.status, 200);
    EXPECT_EQ(res.body, "hello over tls");
}

TEST_F(HttpsTest, AnExtraCaFileThatCannotBeReadFailsTheTransfer) {
    HttpResponse res = Fetch("127.0.0.1", TlsFile("no-such-ca.pem"));
    EXPECT_TRUE(res.networkError);
    EXPECT_EQ(res.status, 0);
    EXPECT_EQ(res.error.rfind("Problem with the SSL CA cert", 0), 0u) << res.error;
}

// The extra CA file is read as a capped regular file that is not a link, never waited on: a pipe
// (whose open would block the worker for ever), a link, a folder, a file past the cap or one with
// no certificate fail the transfer at once, naming the file and why.
TEST_F(HttpsTest, AnExtraCaFileThatIsNotAPlainCappedRegularFileFailsAtOnce) {
    namespace fs = std::filesystem;
    const fs::path dir = data.path();
    ASSERT_EQ(mkfifo((dir / "pipe.pem").c_str(), 0600), 0);
    fs::create_symlink(TlsFile("ca.pem"), dir / "link.pem");
    fs::create_directory(dir / "folder.pem");
    std::ofstream(dir / "junk.pem") << "no certificate here\n";
    std::ofstream(dir / "huge.pem").close();
    fs::resize_file(dir / "huge.pem", HttpOptions::kMaxCaFileBytes + 1);
    const struct {
        const char* file;
        std::string why;
    } cases[] = {
        {"pipe.pem", ": not a regular file"},
        {"link.pem", ": not a regular file"},
        {"folder.pem", ": not a regular file"},
        {"huge.pem", ": larger than " + std::to_string(HttpOptions::kMaxCaFileBytes) + " bytes"},
        {"junk.pem", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = (dir / c.file).string();
        HttpResponse res = Fetch("127.0.0.1", file);
        EXPECT_TRUE(res.networkError);
        EXPECT_EQ(res.status, 0);
        EXPECT_EQ(res.error.rfind("Problem with the SSL CA cert", 0), 0u) << res.error;
        if (!c.why.empty()) {
            EXPECT_NE(res.error.find("extra CA file \"" + file + "\"" + c.why), std::string::npos) << res.error;
        }
    }
}

TEST_F(HttpsTest, ARedirectFromHttpsToHttpIsRefused) {
    test::LoopbackServer plain;
    HttpResponse res = Fetch("127.0.0.1", TlsFile("ca.pem"), "/go?to=" + plain.Url("/hello"));
    EXPECT_TRUE(res.networkError);
    EXPECT_EQ(res.error, "refused a redirect from https to http");
    EXPECT_NE(res.body, "hello");
    res = Fetch("127.0.0.1", TlsFile("ca.pem"), "/go?to=" + server.Url("127.0.0.1"));
    EXPECT_TRUE(res.ok()) << res.error;
    EXPECT_EQ(res.body, "hello over tls");
}

}  // namespace
}  // namespace eng
