// The user-information file and its upload, against a loopback server.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/io/Files.h"
#include "services/UserInfoHandler.h"
#include "services/crypto/SecurityHelper.h"
#include "services/crypto/ServerEscape.h"
#include "services/crypto/ServiceSettings.h"
#include "tests/services/FakeServer.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {
namespace {

// Writes the ciphered user file, lets UserInfoHandler upload it to a loopback server and checks
// both the request and what is left in the file. Write stores nine field lines, TryToSendInfoOver
// creates a scene object that does the upload over the following frames, and an accepted reply
// adds a tenth line, "SENT". That mark keeps later uploads from sending again unless they are
// forced or the file is written anew. Frames must therefore run until the object has gone before a
// test looks at the result.
const std::string kPhrase = "ABCDEFGHIJKLMNOPQRS123456";

// Each test starts with a valid phrase and the address of its own server, and changes only the
// setting it is about.
class Upload : public ShellTest {
protected:
    Upload() { Configure(); }
    void Configure() {
        ServiceSettings& s = ServiceSettings::Current();
        s.passPhrase = kPhrase;
        s.serverAddress = server.Url();
    }
    UserInfo Info(const std::string& name, bool sent = false) {
        UserInfo info;
        // The order is fixed: name, email, phone, birth date, country, state, municipality,
        // occupation and tag. The upload test matches these places to the query's parameter names.
        info.values = {name, "ana@example.org", "+55 11 9", "01/02/2003", "Brasil", "SP", "", "Student", "LindoraForm"};
        info.sent = sent;
        return info;
    }
    // Frames until no upload object is left.
    bool Settle() {
        // The upload object removes itself when it has finished, whether it succeeded or not, so
        // its absence says only that the upload is over.
        return RunUntil([this] { Frames(1); }, [] { return eng::SceneObject::Find("UserInfoHandler") == nullptr; });
    }
    std::vector<std::string> FileLines() {
        auto lines = UserInfoHandler::GetUserInfoFromFile();
        // A missing file gives an empty list. Callers that use back() must have written the file
        // first.
        return lines ? *lines : std::vector<std::string>{};
    }
    FakeServer server;
};

TEST_F(Upload, TheQueryHoldsEveryFieldCipheredAndEscapedInOrder) {
    // The name mixes letters of two bytes with characters that have a meaning in an address, so
    // leaving out either step would change the query.
    UserInfo info = Info("Zoë = a+b/c? & ç");
    info.values[5] = "";  // no state chosen: sent as the cipher of the empty text
    ASSERT_TRUE(UserInfoHandler::Write(info));
    server.Reply("/qorauthenticator", 200, "OK");
    ASSERT_TRUE(UserInfoHandler::TryToSendInfoOver(false));
    ASSERT_TRUE(Settle());
    auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    const char* names[] = {"userName", "userEmail", "userPhone", "userNasc", "userCountry",
                           "userEstate", "userMun", "userOcc", "tag"};
    std::string expected = "/qorauthenticator?action=userInfoSubmit";
    // Each value is ciphered first and escaped after, since the base64 of the cipher may itself
    // hold "+", "/" and "=".
    for (size_t i = 0; i < 9; ++i)
        expected += std::string("&") + names[i] + "=" + ServerEscape(SecurityHelper::Encrypt(info.values[i], kPhrase));
    EXPECT_EQ(seen[0].target, expected);
    EXPECT_EQ(seen[0].method, "GET");
    // Base64's "+", "/" and "=" never travel raw.
    std::string values = seen[0].target.substr(seen[0].target.find('&'));
    // The search starts at the first "&" because the path before it holds a slash. "=" is not
    // searched for, as it joins each name to its value.
    EXPECT_EQ(values.find_first_of("+/ "), std::string::npos);
    EXPECT_EQ(FileLines().back(), "SENT");
}

TEST_F(Upload, OnlyStatus200WithTheTrimmedBodyOkMarksTheFileSent) {
    struct Case {
        int status;
        std::string body;
        bool sent;
    };
    // Both conditions are needed: "OK" with 500 or 201 fails, and so does 200 with an empty or
    // longer text. Only white space around the word is forgiven.
    const Case cases[] = {{200, "OK", true}, {200, " OK\n", true}, {200, "NOT OK", false}, {500, "OK", false},
                          {200, "", false}, {201, "OK", false}};
    for (const Case& c : cases) {
        // Writing again drops the "SENT" left by the round before; with it in place an unforced
        // upload would send nothing.
        ASSERT_TRUE(UserInfoHandler::Write(Info("Ana")));
        server.Reply("/qorauthenticator", c.status, c.body);
        ASSERT_TRUE(UserInfoHandler::TryToSendInfoOver(false));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(FileLines().back() == "SENT", c.sent) << c.status << " \"" << c.body << "\"";
    }
}

TEST_F(Upload, ATimeOutLeavesTheFileUnsent) {
    ASSERT_TRUE(UserInfoHandler::Write(Info("Ana")));
    server.On("/qorauthenticator", [](const httplib::Request&, httplib::Response& res) {
        // The server answers after 0.8 s, four times the limit of 0.2 s set below.
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        res.set_content("OK", "text/plain");
    });
    UserInfoHandler* h = UserInfoHandler::TryToSendInfoOver(false);
    ASSERT_TRUE(h);
    // The limit can still be changed here because the upload object does its work in later frames.
    h->timeoutSeconds = 0.2;
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(log.Contains("User information upload: failed"));
    // Nine lines are the fields alone; a tenth would be the mark.
    EXPECT_EQ(FileLines().size(), 9u);
}

// The handler's time limit comes from content. One that is not a finite positive number (no
// number, infinite, 0, negative) takes the default, a huge one is cut: none ends the upload at
// once (as a count of milliseconds overflowing did), none waits for ever.
TEST_F(Upload, TimeLimitsThatAreNotFinitePositiveNumbersTakeTheDefault) {
    server.On("/qorauthenticator", [](const httplib::Request&, httplib::Response& res) {
        // The short delay matters: a limit that ended the upload at once would run out before this
        // reply and be noticed.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        res.set_content("OK", "text/plain");
    });
    constexpr double kInf = std::numeric_limits<double>::infinity();
    for (double limit : {std::nan(""), kInf, -kInf, 1e300, 1e9, -1.0, 0.0}) {
        ASSERT_TRUE(UserInfoHandler::Write(Info("Ana")));
        UserInfoHandler* h = UserInfoHandler::TryToSendInfoOver(false);
        ASSERT_TRUE(h);
        // A limit that is not a number, is infinite, 0 or negative gives way to the default, while
        // 1e300 and 1e9 are cut to a bound.
        h->timeoutSeconds = limit;
        ASSERT_TRUE(Settle()) << limit;
        EXPECT_TRUE(log.Contains("User information upload: sent")) << limit;
        EXPECT_EQ(FileLines().back(), "SENT") << limit;
        // Without this, the "sent" line of one round would satisfy the check in the next.
        log.Clear();
    }
}

TEST_F(Upload, NoFileSentFileAndForcedUpload) {
    server.Reply("/qorauthenticator", 200, "OK");
    // With no file there is nothing to send, and no upload object is returned.
    EXPECT_FALSE(UserInfoHandler::TryToSendInfoOver(false));
    ASSERT_TRUE(UserInfoHandler::Write(Info("Ana", true)));
    // A file already marked does give an object, but it ends without a request, as the count of 0
    // shows.
    ASSERT_TRUE(UserInfoHandler::TryToSendInfoOver(false));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.seen().size(), 0u);
    // The true forces the upload in spite of the mark.
    ASSERT_TRUE(UserInfoHandler::TryToSendInfoOver(true));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.seen().size(), 1u);
    // A new submit drops the mark and sends again.
    ASSERT_TRUE(UserInfoHandler::UserSubmitedInformation("Bia", "", "", "", "", "", "", "", "LindoraForm", false));
    // The file is rewritten at once, without its mark, and the upload that puts it back needs
    // frames, so nine lines are seen before Settle and "SENT" after it.
    EXPECT_EQ(FileLines().size(), 9u);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.seen().size(), 2u);
    EXPECT_EQ(FileLines().back(), "SENT");
}

TEST_F(Upload, OverlappingUploadsRunOneAtATimeAndOnlyWhatWasSentIsMarked) {
    server.On("/qorauthenticator", [](const httplib::Request&, httplib::Response& res) {
        // The reply is held back so that the second submit comes while the first upload is still
        // waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        res.set_content("OK", "text/plain");
    });
    ASSERT_TRUE(UserInfoHandler::UserSubmitedInformation("Ana", "", "", "", "", "", "", "", "t", false));
    // Waits until the first request has reached the server. A submit made earlier could replace
    // the file before "Ana" was sent.
    RunUntil([this] { Frames(1); }, [this] { return server.seen().size() == 1; });
    ASSERT_TRUE(UserInfoHandler::UserSubmitedInformation("Bia", "", "", "", "", "", "", "", "t", false));
    ASSERT_TRUE(Settle());
    auto seen = server.seen();
    // The second submit neither cancels the first upload nor is lost: it waits its turn, and the
    // requests arrive in the order of the submits.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].target.find(ServerEscape(SecurityHelper::Encrypt("Ana", kPhrase))), std::string::npos);
    EXPECT_NE(seen[1].target.find(ServerEscape(SecurityHelper::Encrypt("Bia", kPhrase))), std::string::npos);
    auto lines = FileLines();
    // Nine fields and one mark. The first reply arrives when the file already holds "Bia", so it
    // must not mark that file; the "SENT" here belongs to the second upload.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "name=Bia");
    EXPECT_EQ(lines[9], "SENT");
}

TEST_F(Upload, ReadingStopsAtTheFirstEmptyLineAndMissingFieldsGoEmpty) {
    // Each line is ciphered on its own, so an empty line can be seen without deciphering. The
    // phone stands after it and must be ignored.
    std::string content = SecurityHelper::Encrypt("name=Ana", kPhrase) + "\n" +
                          SecurityHelper::Encrypt("email=a@b.c", kPhrase) + "\n\n" +
                          SecurityHelper::Encrypt("fone=1", kPhrase) + "\n";
    ASSERT_TRUE(eng::Files::WriteText(UserInfoHandler::filePath(), content));
    EXPECT_EQ(FileLines(), (std::vector<std::string>{"name=Ana", "email=a@b.c"}));
    server.Reply("/qorauthenticator", 200, "no");
    ASSERT_TRUE(UserInfoHandler::TryToSendInfoOver(false));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(server.seen().size(), 1u);
    // The unread phone is sent as the cipher of an empty text, so the parameter is there with no
    // value from the file.
    EXPECT_NE(server.seen()[0].target.find("&userPhone=" + ServerEscape(SecurityHelper::Encrypt("", kPhrase))),
              std::string::npos);
}

TEST_F(Upload, AnUndecipherableFileIsLoggedAndNothingIsSent) {
    // The line is a proper cipher but made with another phrase, so it fails when deciphered and
    // not when the file is opened.
    ASSERT_TRUE(eng::Files::WriteText(UserInfoHandler::filePath(), SecurityHelper::Encrypt("name=Ana", "Other") + "\n"));
    EXPECT_THROW(UserInfoHandler::GetUserInfoFromFile(), CipherError);
    // A direct read throws, but the upload catches the error: the object is still returned, logs
    // the problem and ends without a request.
    ASSERT_TRUE(UserInfoHandler::TryToSendInfoOver(false));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(server.seen().empty());
    EXPECT_TRUE(log.Contains("The user information file does not read"));
}

TEST_F(Upload, WithoutServerOrPassPhraseNothingLeavesAndTheLogSaysWhichSetting) {
    ServiceSettings::Current().serverAddress = "http://example.org";  // plain http off loopback
    // Writing needs only the pass phrase, so it works even though the server address is refused.
    ASSERT_TRUE(UserInfoHandler::Write(Info("Ana")));
    ASSERT_TRUE(UserInfoHandler::TryToSendInfoOver(false));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(server.seen().empty());
    EXPECT_TRUE(log.Contains("\"serverAddress\" plain http is only allowed to a loopback host"));
    ServiceSettings::Current().passPhrase.clear();
    // Without a phrase nothing is written at all, so the user's data never reaches the disk
    // unciphered.
    EXPECT_FALSE(UserInfoHandler::Write(Info("Ana")));
    EXPECT_TRUE(log.Contains("the book sets no \"passPhrase\""));
}

TEST_F(Upload, TheLogHoldsNoFieldValueCipherOrReply) {
    UserInfo info = Info("Secretname");
    ASSERT_TRUE(UserInfoHandler::Write(info));
    // More text after "OK" makes the reply a failure, and the log must not quote it even then.
    server.Reply("/qorauthenticator", 200, "OK replysecret");
    ASSERT_TRUE(UserInfoHandler::TryToSendInfoOver(false));
    ASSERT_TRUE(Settle());
    for (const auto& e : log.entries()) {
        // Values of up to three characters, such as "SP", are left out because they could turn up
        // in a log line by chance.
        for (const std::string& v : info.values)
            if (v.size() > 3) {
                EXPECT_EQ(e.text.find(v), std::string::npos) << e.text;
            }
        EXPECT_EQ(e.text.find("replysecret"), std::string::npos);
        // This is the first line of the file as it stands on disk; the ciphered form must stay out
        // of the log as well as the plain one.
        EXPECT_EQ(e.text.find(SecurityHelper::Encrypt("name=Secretname", kPhrase)), std::string::npos);
    }
}

}  // namespace
}  // namespace tomo::test
