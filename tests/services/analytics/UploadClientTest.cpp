// The analytics data layer's upload client, local data file and signatures.
#include <gtest/gtest.h>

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

const std::string kKey = "ABCDEFGHIJKLMNOPQRS123456";

class UploadClient : public eng::test::EngineTest {
protected:
    UploadClient() { ServiceSettings::Current().analyticsServer = server.Url(); }
    bool Settle(RestClient* c) {
        return RunUntil([this] { Frames(1); }, [c] { return c->lastResult.has_value(); });
    }
    FakeServer server;
};

TEST_F(UploadClient, PostsTheJsonWithItsByteLengthAndTheTokenAndOnSuccessDropsTheFile) {
    server.Reply("/analytics", 200, "stored");
    FileIO().sendToFile("{}", kKey);
    AnalyticsManager* m = AnalyticsManager::instance();
    m->toolHistoryTemp.emplace_back();
    const ToolHistoryController* before = m->toolHistoryController.get();
    const std::string payload = R"({"user":"Zoë"})";
    RestClient* c = RestClient::instance();
    c->HttpPost(payload, kKey, m);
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
    server.Reply("/analytics", 500, "200 OK but not really");
    FileIO().sendToFile("{}", kKey);
    RestClient* c = RestClient::instance();
    c->HttpPost("{}", std::nullopt, AnalyticsManager::instance());
    ASSERT_TRUE(Settle(c));
    EXPECT_FALSE(*c->lastResult);
    EXPECT_TRUE(eng::Files::Exists(FileIO::filePath()));
    EXPECT_TRUE(log.Contains("Sent all data to server: Fail"));
    EXPECT_FALSE(log.Contains("not really"));
    EXPECT_EQ(server.seen()[0].token, "");
}

TEST_F(UploadClient, TheServerAddressTakesPort9002UnlessItNamesOne) {
    ServiceSettings& s = ServiceSettings::Current();
    s.analyticsServer = "https://collect.example.org/";
    EXPECT_EQ(RestClient::AnalyticsUrl(), "https://collect.example.org:9002/analytics");
    s.analyticsServer = "https://[2001:db8::1]";
    EXPECT_EQ(RestClient::AnalyticsUrl(), "https://[2001:db8::1]:9002/analytics");
    s.analyticsServer = "http://collect.example.org";
    EXPECT_EQ(RestClient::AnalyticsUrl(), "");
    s.analyticsServer.clear();
    EXPECT_EQ(RestClient::AnalyticsUrl(), "");
    EXPECT_TRUE(log.Contains("the book sets no \"analyticsServer\""));
}

TEST_F(UploadClient, TheLocalFileIsCipheredWhole) {
    FileIO io;
    EXPECT_FALSE(io.readFile(kKey));
    ASSERT_TRUE(io.sendToFile("{\"a\":1}", kKey));
    EXPECT_EQ(*eng::Files::ReadText(FileIO::filePath()), Crypto::Encrypt("{\"a\":1}", kKey));
    EXPECT_EQ(io.readFile(kKey).value_or(""), "{\"a\":1}");
    EXPECT_THROW(io.readFile("other"), CipherError);
    io.removeFile();
    EXPECT_FALSE(eng::Files::Exists(FileIO::filePath()));
}

TEST_F(UploadClient, TokensAndSignatures) {
    EXPECT_EQ(SignatureManager::generateToken("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Crypto::Decrypt(SignatureManager::generateSignature("abc", kKey), kKey),
              "a9993e364706816aba3e25717850c26c9cd0d89d");
}

}  // namespace
}  // namespace tomo::test
