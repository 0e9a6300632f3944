// The Google sign-in against a loopback relay and provider: the sign-in page address with PKCE,
// ciphered relay polls, the token exchange and the profile read with a bearer header.
#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/crypto/Secure.h"
#include "engine/net/Browser.h"
#include "engine/text/Url.h"
#include "services/crypto/AnalyticsHelper.h"
#include "services/crypto/SecurityHelper.h"
#include "services/crypto/ServerEscape.h"
#include "services/crypto/ServiceSettings.h"
#include "services/signin/GoogleSSO.h"
#include "services/signin/RelayReplies.h"
#include "tests/services/FakeServer.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

// Goes into the settings and into every Encrypt and Decrypt the tests do themselves, so both ends
// of the relay exchange share one key.
const std::string kPhrase = "ABCDEFGHIJKLMNOPQRS123456";

// The value of a query parameter in an address, percent-decoded.
std::string Param(const std::string& url, const std::string& name) {
    // Takes the first place where the name is followed by "=", wherever it stands, so the name
    // must not be the tail of an earlier parameter's name. An absent parameter reads as empty.
    size_t at = url.find(name + "=");
    if (at == std::string::npos) return {};
    at += name.size() + 1;
    // For the last parameter no "&" follows: find gives npos, and npos - at still exceeds what is
    // left, so substr runs to the end of the string.
    std::string raw = url.substr(at, url.find('&', at) - at);
    return eng::url::PercentDecode(raw).value_or("");
}

// Points every address the sign-in uses at one loopback server and collects the pages it would
// open. Each test scripts the server's replies, starts the sign-in on the shared component and
// then steps frames until an outcome is set.
class GoogleSignIn : public eng::test::EngineTest {
protected:
    GoogleSignIn() {
        ServiceSettings& s = ServiceSettings::Current();
        s.passPhrase = kPhrase;
        s.serverAddress = server.Url();
        s.googleClientId = "123456789012-abcdefghijklmnopqrstuvwxyz012345.apps.example";
        s.googleClientSecret = "ABCDEFGHIJK-abcdefghijkl";
        s.googleAuthUrl = server.Url("/o/oauth2/auth");
        s.googleTokenUrl = server.Url("/oauth2/v3/token");
        s.googleUserInfoUrl = server.Url("/oauth2/v2/userinfo");
        // Replaces the real browser: no page opens, and the tests read the requested address from
        // this list.
        eng::Browser::SetHandler([this](const std::string& url) { opened.push_back(url); });
        sso = eng::SceneObject::Create("Google")->AddComponent<GoogleSSO>();
    }
    // An empty outcome means the attempt is still running. A test that signs in again on the same
    // component must clear the outcome first, or this returns with the old one.
    bool RunUntilEnded() {
        return RunUntil([this] { Frames(1, 0.3f); }, [this] { return !sso->outcome.empty(); });
    }
    // Members are built before the constructor body runs, so server.Url() already has its address
    // when the settings are filled.
    FakeServer server;
    std::vector<std::string> opened;
    GoogleSSO* sso = nullptr;
};

TEST_F(GoogleSignIn, EndToEndWithPkceCipheredPollsAndABearerHeader) {
    int polls = 0;
    // Polls 1 and 2 get "NO" and poll 3 gets the ciphered code, so the sign-in has to keep asking
    // after a refusal.
    server.On("/googlesso", [&polls](const httplib::Request&, httplib::Response& res) {
        res.set_content(++polls < 3 ? "NO" : "YES:" + SecurityHelper::Encrypt("auth-code/1", kPhrase), "text/plain");
    });
    server.Reply("/oauth2/v3/token", 200, R"({"access_token": "tok-123", "expires_in": 3599})");
    server.On("/oauth2/v2/userinfo", [](const httplib::Request& req, httplib::Response& res) {
        // A missing or wrong bearer header gets 401 instead of the profile, so the sign-in can
        // only succeed if the token went out in that header.
        if (req.get_header_value("Authorization") != "Bearer tok-123") return void(res.status = 401);
        res.set_content(R"({"email": "ana@example.org", "name": "Ana Lima", "id": "1"})", "application/json");
    });
    sso->LogIntoGoogle();
    ASSERT_EQ(opened.size(), 1u);
    const std::string& page = opened[0];
    const ServiceSettings& s = ServiceSettings::Current();
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // the address begins with this text.
    EXPECT_EQ(page.rfind(s.googleAuthUrl + "?scope=email%20profile&client_id=" + s.googleClientId +
                             "&redirect_uri=" + ServerEscape(server.Url("/googlesso")) + "&response_type=code&state=",
                         0),
              0u);
    EXPECT_NE(page.find("&approval_prompt=force&code_challenge="), std::string::npos);
    EXPECT_NE(page.find("&code_challenge_method=S256"), std::string::npos);
    // The state carries the device and the attempt number under the cipher. The polls further down
    // must name the same pair, which is how the relay can match the browser's return to the
    // waiting app.
    EXPECT_EQ(SecurityHelper::Decrypt(Param(page, "state"), kPhrase), sso->devID + "<s>" + sso->rand);
    // The number lies in 100000 to 899999, so it has six digits throughout. Text that isn't a
    // number makes stoi throw, which fails the test.
    int r = std::stoi(sso->rand);
    EXPECT_GE(r, 100000);
    EXPECT_LT(r, 900000);
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(sso->outcome, "signed in");
    EXPECT_EQ(sso->signedInName, "Ana Lima");
    EXPECT_EQ(sso->signedInEmail, "ana@example.org");
    auto seen = server.seen();
    // Three polls, one token request and one profile request, in that order. The assertion guards
    // the fixed indexes 0 to 4 used below.
    ASSERT_EQ(seen.size(), 5u);
    // The relay sees the device and the attempt only ciphered.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[i].path, "/googlesso");
        EXPECT_EQ(seen[i].target.find(sso->rand), std::string::npos);
        EXPECT_EQ(seen[i].target.find(sso->devID), std::string::npos);
        EXPECT_EQ(SecurityHelper::Decrypt(Param(seen[i].target, "deviceID"), kPhrase), sso->devID);
        EXPECT_EQ(SecurityHelper::Decrypt(Param(seen[i].target, "callID"), kPhrase), sso->rand);
        EXPECT_EQ(seen[i].target.rfind("/googlesso?action=GetAuthCode&deviceID=", 0), 0u);
    }
    const SeenRequest& token = seen[3];
    EXPECT_EQ(token.method, "POST");
    EXPECT_EQ(token.contentType, "application/x-www-form-urlencoded");
    // A form body has the same name=value&name=value shape as a query, so Param can read it as
    // well.
    EXPECT_EQ(Param("?" + token.body, "code"), "auth-code/1");
    EXPECT_EQ(Param("?" + token.body, "client_id"), s.googleClientId);
    EXPECT_EQ(Param("?" + token.body, "client_secret"), s.googleClientSecret);
    EXPECT_EQ(Param("?" + token.body, "redirect_uri"), server.Url("/googlesso"));
    EXPECT_EQ(Param("?" + token.body, "grant_type"), "authorization_code");
    const std::string verifier = Param("?" + token.body, "code_verifier");
    // 43 characters is what 32 bytes take in base64url without padding, and the shortest verifier
    // PKCE allows.
    EXPECT_EQ(verifier.size(), 43u);
    // The page was opened with only the hash of the verifier, and the verifier itself first
    // appears in the token request. Recomputing the hash here proves that both belong to the same
    // attempt.
    EXPECT_EQ(Param(page, "code_challenge"),
              eng::crypto::Base64UrlEncode(eng::crypto::Sha256(eng::crypto::AsBytes(verifier))));
    EXPECT_EQ(seen[4].authorization, "Bearer tok-123");
    EXPECT_EQ(seen[4].target, "/oauth2/v2/userinfo");  // the token is not in the address
    // No log line may hold the token, the code, the profile or even the first part of the client
    // secret, whichever step wrote it.
    for (const auto& e : log.entries())
        for (const char* secret : {"tok-123", "auth-code", "Ana", "ana@example.org", "ABCDEFGHIJK-abc"})
            EXPECT_EQ(e.text.find(secret), std::string::npos) << e.text;
}

TEST_F(GoogleSignIn, NineRelayPollsAtThreeSecondsThenItEnds) {
    // The blanks around the word must not matter: this still counts as a plain "NO", not as an
    // unknown reply.
    server.Reply("/googlesso", 200, " NO\n");
    sso->LogIntoGoogle();
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(sso->outcome, "no answer");
    EXPECT_EQ(sso->polls, 9);
    // 9 polls at 3 seconds each make 27, a whole number that a float holds exactly, so an exact
    // comparison works.
    EXPECT_EQ(sso->passed, 27.0f);
    EXPECT_EQ(server.count("/googlesso"), 9u);
    int still = 0;
    // Each comparison adds 0 or 1, which gives one "Still nothing" for each refused poll.
    for (const auto& e : log.entries()) still += e.text == "Still nothing";
    EXPECT_EQ(still, 9);
    // A copy, because the next sign-in overwrites the number in the component. No frame runs
    // before the comparison, so the new one must be drawn within LogIntoGoogle itself.
    const std::string firstRand = sso->rand;
    sso->outcome.clear();
    sso->LogIntoGoogle();
    EXPECT_NE(sso->rand, firstRand);
}

TEST_F(GoogleSignIn, GarbageRepliesAndFailedExchangesEndQuietly) {
    struct Case {
        std::string relay, token, profile, outcome;
    };
    const std::string yes = "YES:" + SecurityHelper::Encrypt("c", kPhrase);
    // The rows fail one stage later as they go down. Unknown text and an undecipherable YES end
    // like silence; then come a token reply that isn't JSON, a token that is a number, a profile
    // without a name and a profile that isn't JSON.
    const Case cases[] = {{"garbage", "", "", "no answer"},
                          {"YES:not a cipher", "", "", "no answer"},
                          {yes, "no token here", "", "no token"},
                          {yes, R"({"access_token": 5})", "", "no token"},
                          {yes, R"({"access_token": "t"})", R"({"email": "a@b.c"})", "no profile"},
                          {yes, R"({"access_token": "t"})", "not json", "no profile"}};
    for (const Case& c : cases) {
        // All three replies are set anew for each case, so that nothing from the case before can
        // answer.
        server.Reply("/googlesso", 200, c.relay);
        server.Reply("/oauth2/v3/token", 200, c.token);
        server.Reply("/oauth2/v2/userinfo", 200, c.profile);
        sso->outcome.clear();
        sso->LogIntoGoogle();
        ASSERT_TRUE(RunUntilEnded()) << c.relay;
        EXPECT_EQ(sso->outcome, c.outcome) << c.relay << " " << c.token << " " << c.profile;
    }
}

// A token with a line break would forge a header of the profile request; one with a NUL would be cut.
TEST_F(GoogleSignIn, ATokenHoldingControlCharactersIsReportedAndNeverSent) {
    server.Reply("/googlesso", 200, "YES:" + SecurityHelper::Encrypt("c", kPhrase));
    server.Reply("/oauth2/v2/userinfo", 200, R"({"email": "a@b.c", "name": "A"})");
    // In these raw strings the backslashes are ordinary characters, so the server sends valid JSON
    // escapes. They become real control characters only when the reply is parsed; a bare line
    // break inside the string would already fail as JSON and never reach the check under test.
    for (const char* token : {R"(t\r\nX-Injected: 1)", R"(t\nX-Injected: 1)", R"(t\u0000rest)", R"(t\rX)"}) {
        SCOPED_TRACE(token);
        server.Reply("/oauth2/v3/token", 200, std::string(R"({"access_token": ")") + token + R"("})");
        // Without clearing, the warning from an earlier token would satisfy the check for this
        // one.
        log.Clear();
        sso->outcome.clear();
        sso->LogIntoGoogle();
        ASSERT_TRUE(RunUntilEnded());
        EXPECT_EQ(sso->outcome, "bad token");
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "access token holding control characters"));
        EXPECT_FALSE(log.Contains("X-Injected"));
    }
    // Counted over all four tokens: the sign-in stops before any profile request is made.
    EXPECT_EQ(server.count("/oauth2/v2/userinfo"), 0u);
}

// Feeds the reply readers directly, without server or frames. They trim blanks around the reply
// and the payload, but "NO" must be the whole word, so "NOPE" is Other.
TEST(RelayReplies, ReadersTakeOnlyWhatTheProtocolSays) {
    EXPECT_EQ(ReadRelayReply(" NO \n").kind, RelayReply::Kind::No);
    EXPECT_EQ(ReadRelayReply("NOPE").kind, RelayReply::Kind::Other);
    RelayReply yes = ReadRelayReply("\tYES: abc \n");
    EXPECT_EQ(yes.kind, RelayReply::Kind::Yes);
    EXPECT_EQ(yes.payload, "abc");
    // The name ends at the first colon and the address at the second; whatever follows is dropped.
    // Without a colon there is no identity.
    auto user = ReadMicrosoftIdentity("Ana:a@b.c:x:y");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->name, "Ana");
    EXPECT_EQ(user->email, "a@b.c");
    EXPECT_FALSE(ReadMicrosoftIdentity("no colon"));
    EXPECT_EQ(ReadAccessToken(R"({"access_token":"x"})").value_or(""), "x");
    EXPECT_FALSE(ReadAccessToken(R"(["access_token"])"));
    // An empty token counts as no token, just like a reply that isn't an object.
    EXPECT_FALSE(ReadAccessToken(R"({"access_token":""})"));
    // A null name is read as an empty one, while a profile without an email is refused.
    auto profile = ReadProfile(R"({"email":"e","name":null})");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->name, "");
    EXPECT_FALSE(ReadProfile(R"({"name":"n"})"));
}

}  // namespace
}  // namespace tomo::test
