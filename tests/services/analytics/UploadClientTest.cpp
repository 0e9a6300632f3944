// The analytics data layer's upload client, local data file and signatures.
#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>

#include "engine/io/Book.h"
#include "engine/io/Files.h"
#include "services/AnalyticsManager.h"
#include "services/analytics/FileIO.h"
#include "services/analytics/RestClient.h"
#include "services/analytics/SignatureManager.h"
#include "services/crypto/Crypto.h"
#include "services/crypto/ServiceSettings.h"
#include "tests/services/FakeServer.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

// Sends analytics payloads through the upload client to a loopback server, then checks what
// arrived, what the manager did and whether the local data file is still there. HttpPost only
// starts an upload: frames must run until lastResult holds a value, so the tests wait with Settle
// before they look at the outcome. Success removes the file and rebuilds the manager's tool
// history; a failure keeps the file. The other tests cover the address built from the settings,
// the ciphered file and the signatures. The one key ciphers the file and, hashed, becomes the
// request's token.
const std::string kKey = "ABCDEFGHIJKLMNOPQRS123456";

class UploadClient : public eng::test::EngineTest {
protected:
    // Members are built before the constructor's body runs, so the server already has its address
    // here.
    UploadClient() { ServiceSettings::Current().analyticsServer = server.Url(); }
    bool Settle(RestClient* c) {
        // lastResult is empty while the upload runs and then holds true or false, so the wait ends
        // on a failure as well.
        return RunUntil([this] { Frames(1); }, [c] { return c->lastResult.has_value(); });
    }
    FakeServer server;
};

TEST_F(UploadClient, PostsTheJsonWithItsByteLengthAndTheTokenAndOnSuccessDropsTheFile) {
    server.Reply("/analytics", 200, "stored");
    // The file must exist first, or its absence at the end would prove nothing.
    FileIO().sendToFile("{}", kKey);
    AnalyticsManager* m = AnalyticsManager::instance();
    // A queued record shows that success also empties the temporary list.
    m->toolHistoryTemp.emplace_back();
    // This address is only compared later, never followed, because the rebuild replaces the object
    // it points to.
    const ToolHistoryController* before = m->toolHistoryController.get();
    // The "ë" takes two bytes in UTF-8, so this payload has 14 characters but 15 bytes, and a
    // length counted in characters would cut off its end.
    const std::string payload = R"({"user":"Zoë"})";
    RestClient* c = RestClient::instance();
    c->HttpPost(payload, kKey, m);
    // The flag is set within HttpPost itself, before any frame runs, so records made from then on
    // are queued.
    EXPECT_TRUE(m->isSendToServer);
    ASSERT_TRUE(Settle(c));
    EXPECT_TRUE(*c->lastResult);
    auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, payload);
    EXPECT_EQ(seen[0].contentType, "application/json");
    EXPECT_EQ(seen[0].contentLength, std::to_string(payload.size()));  // bytes, not characters
    EXPECT_EQ(seen[0].token, Crypto::sha1(kKey));
    EXPECT_FALSE(eng::Files::Exists(FileIO::filePath()));
    EXPECT_FALSE(m->isSendToServer);
    EXPECT_TRUE(m->toolHistoryTemp.empty());
    EXPECT_NE(m->toolHistoryController.get(), before);  // rebuilt
}

TEST_F(UploadClient, AnyOtherReplyKeepsTheFileAndLogsFailureWithoutTheBody) {
    // The body starts like a success on purpose: the status decides, not the text.
    server.Reply("/analytics", 500, "200 OK but not really");
    FileIO().sendToFile("{}", kKey);
    RestClient* c = RestClient::instance();
    c->HttpPost("{}", std::nullopt, AnalyticsManager::instance());
    ASSERT_TRUE(Settle(c));
    EXPECT_FALSE(*c->lastResult);
    EXPECT_TRUE(eng::Files::Exists(FileIO::filePath()));
    EXPECT_TRUE(log.Contains("Sent all data to server: Fail"));
    EXPECT_FALSE(log.Contains("not really"));
    // Without a key the request carries no token.
    EXPECT_EQ(server.seen()[0].token, "");
}

TEST_F(UploadClient, TheServerAddressTakesPort9002UnlessItNamesOne) {
    ServiceSettings& s = ServiceSettings::Current();
    s.analyticsServer = "https://collect.example.org/";
    // The closing slash is dropped before the port and the path are added.
    EXPECT_EQ(RestClient::AnalyticsUrl(), "https://collect.example.org:9002/analytics");
    s.analyticsServer = "https://[2001:db8::1]";
    // The colons inside the brackets belong to the IPv6 address and must not be taken for the
    // start of a port.
    EXPECT_EQ(RestClient::AnalyticsUrl(), "https://[2001:db8::1]:9002/analytics");
    s.analyticsServer = "http://collect.example.org";
    // Plain http to a host that is not loopback gives an empty address, as a missing setting does.
    // The fixture's own http address passes because it is loopback.
    EXPECT_EQ(RestClient::AnalyticsUrl(), "");
    s.analyticsServer.clear();
    EXPECT_EQ(RestClient::AnalyticsUrl(), "");
    EXPECT_TRUE(log.Contains("the book sets no \"analyticsServer\""));
}

// A redirect to an address the first could not have been is refused: the payload goes nowhere
// else and the local data stays for a later upload.
TEST_F(UploadClient, ARedirectToAnotherHostIsRefusedAndThePayloadGoesNowhereElse) {
    FakeServer elsewhere("127.0.0.2");
    elsewhere.Reply("/analytics", 200, "stored");
    server.On("/analytics", [&elsewhere](const httplib::Request&, httplib::Response& res) {
        // Status 307 asks the client to repeat the same method and body, so following it would
        // hand the whole payload to the second server.
        res.set_redirect(elsewhere.Url("/analytics"), 307);
    });
    FileIO().sendToFile("{}", kKey);
    RestClient* c = RestClient::instance();
    c->HttpPost(R"({"user":"Zoë"})", kKey, AnalyticsManager::instance());
    ASSERT_TRUE(Settle(c));
    EXPECT_FALSE(*c->lastResult);
    EXPECT_EQ(server.count("/analytics"), 1u);
    EXPECT_TRUE(elsewhere.seen().empty());
    EXPECT_TRUE(log.Contains("refused a redirect to \"http://127.0.0.2:" + std::to_string(elsewhere.port()) +
                             "\": plain http is only allowed to a loopback host"));
    EXPECT_TRUE(eng::Files::Exists(FileIO::filePath()));
}

// A book whose "extraCaFile" names a pipe: the file is never opened (that would wait for a
// writer for ever, past the time limit and the end of the run); the upload fails at once, saying
// why, with nothing sent, and the test's end, which cancels what is left, has nothing to wait on.
TEST_F(UploadClient, ABookWhoseExtraCaFileIsAPipeFailsTheUploadAtOnceUnsent) {
    const std::filesystem::path pipe = data.path() / "authorities.pem";
    // Opening a pipe for reading blocks until someone opens it for writing, and nobody does here.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path folder = data.path() / "book";
    std::filesystem::create_directories(folder);
    eng::Json book = {{"scenes", {"Start"}},
                      {"settings",
                       {{"analyticsServer", "https://127.0.0.1:" + std::to_string(server.port())},
                        {"extraCaFile", pipe.string()}}}};
    std::ofstream(folder / "book.json") << book.dump();
    std::vector<eng::LoadError> errors;
    auto loaded = eng::Book::Load(folder, errors);
    ASSERT_TRUE(loaded);
    loaded->Install();
    // The settings are taken from the installed book, so Reload has to follow Install. It also
    // replaces the address set by the fixture with the book's https one.
    ServiceSettings::Reload();
    ASSERT_EQ(ServiceSettings::Current().extraCaFile, pipe.string());
    RestClient* c = RestClient::instance();
    c->HttpPost("{}", kKey, AnalyticsManager::instance());
    ASSERT_TRUE(Settle(c));
    EXPECT_FALSE(*c->lastResult);
    EXPECT_TRUE(log.Contains("extra CA file \"" + pipe.string() + "\": not a regular file"));
    // The address leads to the running test server, so an empty list shows that the upload stopped
    // before sending and not that nobody was listening.
    EXPECT_TRUE(server.seen().empty());
}

TEST_F(UploadClient, TheLocalFileIsCipheredWhole) {
    FileIO io;
    // No file is an ordinary case and gives an empty result, while a file that does not decipher
    // under the given key throws.
    EXPECT_FALSE(io.readFile(kKey));
    ASSERT_TRUE(io.sendToFile("{\"a\":1}", kKey));
    // The text is ciphered in one piece, so the file equals a single Encrypt of it.
    EXPECT_EQ(*eng::Files::ReadText(FileIO::filePath()), Crypto::Encrypt("{\"a\":1}", kKey));
    EXPECT_EQ(io.readFile(kKey).value_or(""), "{\"a\":1}");
    EXPECT_THROW(io.readFile("other"), CipherError);
    io.removeFile();
    EXPECT_FALSE(eng::Files::Exists(FileIO::filePath()));
}

TEST_F(UploadClient, TokensAndSignatures) {
    EXPECT_EQ(SignatureManager::generateToken("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // A signature is the token of the text, ciphered with the key; deciphering it gives back the
    // SHA-1 digest expected above.
    EXPECT_EQ(Crypto::Decrypt(SignatureManager::generateSignature("abc", kKey), kKey),
              "a9993e364706816aba3e25717850c26c9cd0d89d");
}

}  // namespace
}  // namespace tomo::test
