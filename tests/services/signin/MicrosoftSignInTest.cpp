// The Microsoft sign-in against a loopback provider and relay: the browser (curl) follows the
// provider's redirect to the relay, which then answers the app's polls.
#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/io/Resources.h"
#include "engine/net/Browser.h"
#include "engine/ui/controls/InputField.h"
#include "services/crypto/AnalyticsHelper.h"
#include "services/crypto/SecurityHelper.h"
#include "services/crypto/ServerEscape.h"
#include "services/crypto/ServiceSettings.h"
#include "services/registration/UserInfoForm.h"
#include "services/signin/MicrosoftSSO.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/StyleManager.h"
#include "tests/services/FakeServer.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

// The settings and the scripted relay answers share this phrase; the test of bad answers uses a
// different one on purpose.
const std::string kPhrase = "ABCDEFGHIJKLMNOPQRS123456";

// Runs the sign-in panel against one loopback server that plays both the provider and the relay.
// By default the browser is only recorded, and each test makes its own panel and scripts the
// relay's answers.
class MicrosoftSignIn : public eng::test::EngineTest {
protected:
    MicrosoftSignIn() {
        eng::Resources::SetRoot(eng::test::SourceDir() / "books/sample/resources");
        ServiceSettings& s = ServiceSettings::Current();
        s.passPhrase = kPhrase;
        s.serverAddress = server.Url();
        s.microsoftClientId = "0123456789ABCDEF";
        s.microsoftAuthorizeUrl = server.Url("/oauth20_authorize.srf");
        eng::Browser::SetHandler([this](const std::string& url) { opened.push_back(url); });
    }
    // One frame passes before the panel is handed over. Without a form, a successful sign-in has
    // only the greeting to fill.
    MicrosoftSSO* Panel(UserInfoForm* form = nullptr) {
        MicrosoftSSO* sso = MicrosoftSSO::CreateLoginPanel(form);
        Frames(1);
        return sso;
    }
    void Step() { Frames(1, 0.3f); }
    // Ends as soon as the panel sets an outcome. The limit bounds the number of steps, so a
    // sign-in that never ends fails the test instead of hanging it.
    bool RunUntilEnded(MicrosoftSSO* sso, int limit = 4000) {
        return RunUntil([this] { Step(); }, [sso] { return !sso->outcome.empty(); }, limit);
    }
    // The relay answers "NO" until the browser has come back through it, then the ciphered user.
    void RelayAnswers(std::string plainAnswer) {
        // The answer is captured by copy because the handler is called long after RelayAnswers has
        // returned.
        server.On("/microsoftsso", [this, plainAnswer](const httplib::Request& req, httplib::Response& res) {
            // Handlers run on the server's threads, and the browser's visit and the app's poll may
            // come on different ones, while both touch signedIn.
            std::lock_guard lock(relayMutex);
            // The parameter tells the two callers apart: the browser arrives with devID after the
            // provider's redirect, and the app polls with getForApp.
            if (req.has_param("devID")) {
                signedIn = req.get_param_value("devID");
                res.set_content("you may close this page", "text/plain");
            } else if (!signedIn.empty() && req.get_param_value("getForApp") == signedIn) {
                res.set_content("YES:" + SecurityHelper::Encrypt(plainAnswer, kPhrase) + "\n", "text/plain");
            } else {
                res.set_content("NO", "text/plain");
            }
        });
    }
    FakeServer server;
    std::vector<std::string> opened;
    std::mutex relayMutex;
    std::string signedIn;
};

TEST_F(MicrosoftSignIn, TheBrowserFollowsTheProviderToTheRelayAndTheFormIsFilled) {
    // The shell's "command -v" returns non-zero when curl can't be found; the test is then skipped
    // rather than failed.
    if (std::system("command -v curl > /dev/null 2>&1") != 0) GTEST_SKIP() << "curl not installed";
    // Clears the recording handler set by the fixture, so that the command below is really run.
    // The -L option makes curl follow the redirect, without which the relay would never learn the
    // identifier.
    eng::Browser::SetHandler({});
    eng::Browser::SetCommand({"curl", "-s", "-L", "-o", "/dev/null"});
    // The provider approves at once and sends the browser to the decoded redirect_uri. That
    // address ends in "devID=" plus the identifier, so following it is what tells the relay who
    // signed in.
    server.On("/oauth20_authorize.srf", [](const httplib::Request& req, httplib::Response& res) {
        res.set_redirect(req.get_param_value("redirect_uri"));
    });
    // The third field must be ignored: only the name and the email reach the greeting and the
    // form.
    RelayAnswers("Ana Lima:ana@example.org:extra");
    auto tmpl = StyleManager::GetTemplate("UserForm");
    auto* form = eng::Instantiate(*tmpl, CanvasManager::GetOverlayCanvasGO(), false)->GetComponent<UserInfoForm>();
    MicrosoftSSO* sso = Panel(form);
    ASSERT_TRUE(sso);
    sso->loginBtn->Press();
    // Running in the background stays on only during the attempt, so polling can go on while the
    // browser has the focus. Every way of ending must turn it off again.
    EXPECT_TRUE(eng::Application::runInBackground());
    EXPECT_TRUE(sso->loadingPanel->activeSelf());
    bool ended = RunUntilEnded(sso);
    ASSERT_TRUE(ended);
    EXPECT_EQ(sso->outcome, "signed in");
    EXPECT_FALSE(eng::Application::runInBackground());
    EXPECT_FALSE(sso->loadingPanel->activeSelf());
    EXPECT_TRUE(sso->successPanel->activeSelf());
    EXPECT_EQ(sso->greetingText->text, "Olá, Ana Lima");
    EXPECT_EQ(UserInfoForm::FieldOf(form->nameInput.get())->text(), "Ana Lima");
    EXPECT_EQ(UserInfoForm::FieldOf(form->emailInput.get())->text(), "ana@example.org");
    // The sign-in identifier is the device's with five random digits.
    const std::string device = AnalyticsHelper::GetUniqueDeviceID();
    // The prefix check and the length check together show that exactly five characters follow the
    // device's own identifier.
    EXPECT_EQ(sso->devID.rfind(device, 0), 0u);
    EXPECT_EQ(sso->devID.size(), device.size() + 5);
    // The name and the email may be shown on screen but must not reach the log.
    for (const auto& e : log.entries()) {
        EXPECT_EQ(e.text.find("Ana"), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find("example.org"), std::string::npos) << e.text;
    }
}

TEST_F(MicrosoftSignIn, AddressesAndPollCadence) {
    server.Reply("/microsoftsso", 200, "NO");
    MicrosoftSSO* sso = Panel();
    // The encoded redirect_uri comes last and ends in "devID=". StartLogin can therefore append
    // the bare identifier to the whole address, and it becomes part of the redirect address.
    // Another parameter added after it would break this.
    EXPECT_EQ(MicrosoftSSO::msLoginURL(), server.Url("/oauth20_authorize.srf") +
                                              "?client_id=0123456789ABCDEF&scope=wl.basic%20wl.emails"
                                              "&response_type=code&redirect_uri=" +
                                              ServerEscape(server.Url("/microsoftsso?devID=")));
    sso->StartLogin();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], MicrosoftSSO::msLoginURL() + sso->devID);
    const std::string firstId = sso->devID;
    Frames(4, 0.3f);  // 1.2 s: no poll yet
    EXPECT_EQ(server.count("/microsoftsso"), 0u);
    RunUntil([this] { Step(); }, [this] { return server.count("/microsoftsso") == 1; });
    EXPECT_EQ(server.seen()[0].target, "/microsoftsso?getForApp=" + sso->devID);
    // The relay never gives in, so the run goes through all 640 polls and needs a higher limit
    // than the default 4000 steps.
    ASSERT_TRUE(RunUntilEnded(sso, 20000));
    EXPECT_EQ(sso->outcome, "no answer");
    EXPECT_EQ(sso->polls, 640);
    EXPECT_EQ(server.count("/microsoftsso"), 640u);
    EXPECT_TRUE(sso->loadingPanel->activeSelf());  // left shown
    EXPECT_FALSE(eng::Application::runInBackground());
    sso->StartLogin();
    // Each attempt gets a new identifier, so an answer meant for the first can't be taken for the
    // second.
    EXPECT_NE(sso->devID, firstId);
}

TEST_F(MicrosoftSignIn, OtherRepliesAreLoggedWithoutTheirTextAndPollingGoesOn) {
    int calls = 0;
    server.On("/microsoftsso", [&calls](const httplib::Request&, httplib::Response& res) {
        ++calls;
        // Polls 1 and 2 get an unknown reply and poll 3 the real one. This identity has a single
        // colon, so the email runs to the end of the text.
        res.set_content(calls < 3 ? "MAYBE secret-body" : "YES:" + SecurityHelper::Encrypt("Bo:bo@x.org", kPhrase),
                        "text/plain");
    });
    MicrosoftSSO* sso = Panel();
    sso->StartLogin();
    ASSERT_TRUE(RunUntilEnded(sso));
    EXPECT_EQ(sso->outcome, "signed in");  // no form: only the greeting
    EXPECT_EQ(sso->polls, 3);
    // One warning for each unknown reply, without quoting what the relay sent.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2);
    EXPECT_FALSE(log.Contains("secret-body"));
}

// The characters a text widget draws, in order.
std::u32string Drawn(eng::Text* text) {
    std::u32string out;
    for (const eng::GlyphQuad& g : text->glyphs()) out += g.character;
    return out;
}

TEST_F(MicrosoftSignIn, TheRelaysNameIsShownAsPlainText) {
    // The name comes from outside the app. If its tags were applied as rich text, they would be
    // missing from the drawn characters.
    const std::string name = "<color=red><b>Eve</b></color>";
    server.Reply("/microsoftsso", 200, "YES:" + SecurityHelper::Encrypt(name + ":eve@x.org", kPhrase));
    auto tmpl = StyleManager::GetTemplate("UserForm");
    auto* form = eng::Instantiate(*tmpl, CanvasManager::GetOverlayCanvasGO(), false)->GetComponent<UserInfoForm>();
    MicrosoftSSO* sso = Panel(form);
    sso->StartLogin();
    ASSERT_TRUE(RunUntilEnded(sso));
    ASSERT_EQ(sso->outcome, "signed in");
    // Lets a frame pass between the text being set and its glyphs being read.
    Frames(1);
    EXPECT_EQ(sso->greetingText->text, "Olá, " + name);
    // The greeting stands before the name, so the name is searched for within the drawn text; the
    // form field must match it exactly.
    EXPECT_NE(Drawn(sso->greetingText.get()).find(U"<color=red><b>Eve</b></color>"), std::u32string::npos);
    eng::InputField* field = UserInfoForm::FieldOf(form->nameInput.get());
    EXPECT_EQ(field->text(), name);
    EXPECT_EQ(Drawn(field->textComponent.get()), U"<color=red><b>Eve</b></color>");
}

TEST_F(MicrosoftSignIn, AReplyOverTheCapIsToldOnceAsTooLarge) {
    int calls = 0;
    server.On("/microsoftsso", [&calls](const httplib::Request&, httplib::Response& res) {
        ++calls;
        // Polls 1 to 3 get 70000 bytes, which is over the cap, and poll 4 gets the answer. Four
        // polls but one warning: the repeated condition is told once, unlike unknown replies,
        // which are told each time.
        res.set_content(calls < 4 ? std::string(70000, 'x') : "YES:" + SecurityHelper::Encrypt("Bo:bo@x.org", kPhrase),
                        "text/plain");
    });
    MicrosoftSSO* sso = Panel();
    sso->StartLogin();
    ASSERT_TRUE(RunUntilEnded(sso));
    EXPECT_EQ(sso->outcome, "signed in");
    EXPECT_EQ(sso->polls, 4);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Microsoft sign-in: relay reply too large"));
    // A reply that was cut off for its size must not also be reported as a failed connection.
    EXPECT_FALSE(log.Contains("relay not reached"));
}

TEST_F(MicrosoftSignIn, BadYesAnswersEndWithAnErrorAndTheLoadingPanelShown) {
    // The three ways a YES can be unreadable: ciphered with another phrase, not cipher text at
    // all, and deciphered correctly but without a colon to split name from email.
    for (const std::string& payload : {SecurityHelper::Encrypt("Ana:a@b.c", "another phrase"), std::string("%%%"),
                                       SecurityHelper::Encrypt("no colon", kPhrase)}) {
        server.Reply("/microsoftsso", 200, "YES:" + payload);
        MicrosoftSSO* sso = Panel();
        // Cleared in each round, so the error found below belongs to this payload.
        log.Clear();
        sso->StartLogin();
        ASSERT_TRUE(RunUntilEnded(sso));
        EXPECT_EQ(sso->outcome, "unreadable answer");
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Problem reading server response: "));
        EXPECT_TRUE(sso->loadingPanel->activeSelf());
        EXPECT_FALSE(eng::Application::runInBackground());
        // Removes this round's panel, so the next payload starts with a fresh one and an empty
        // outcome.
        sso->Close();
        Frames(1);
    }
}

TEST_F(MicrosoftSignIn, CancelStopsPollingAndCloseRemovesThePanel) {
    server.Reply("/microsoftsso", 200, "NO");
    MicrosoftSSO* sso = Panel();
    sso->StartLogin();
    RunUntil([this] { Step(); }, [this] { return server.count("/microsoftsso") == 2; });
    sso->cancelBtn->Press();
    EXPECT_EQ(sso->outcome, "cancelled");
    EXPECT_FALSE(sso->loadingPanel->activeSelf());
    EXPECT_FALSE(eng::Application::runInBackground());
    // 40 frames of 0.3 s are 12 seconds, in which a sign-in that was still polling would have
    // asked again.
    Frames(40, 0.3f);
    EXPECT_EQ(server.count("/microsoftsso"), 2u);
    // The reference turns false once the panel is destroyed, which the plain pointer could not
    // show.
    eng::Ref<MicrosoftSSO> ref(sso);
    sso->closeBtn->Press();
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(MicrosoftSignIn, RemovingThePanelWhilePollingStopsTheSignIn) {
    server.Reply("/microsoftsso", 200, "NO");
    MicrosoftSSO* sso = Panel();
    sso->StartLogin();
    RunUntil([this] { Step(); }, [this] { return server.count("/microsoftsso") == 1; });
    // Nobody presses cancel here, so removing the panel must itself stop the polling and turn
    // background running off. The sso pointer must not be used after this.
    eng::Destroy(sso->gameObject());
    Frames(1);
    EXPECT_FALSE(eng::Application::runInBackground());
    Frames(40, 0.3f);
    EXPECT_EQ(server.count("/microsoftsso"), 1u);
}

TEST_F(MicrosoftSignIn, AMissingSettingKeepsTheSignInOff) {
    // The fixture has filled every setting, so the one under test is emptied. The outcome is set
    // inside StartLogin, before any frame runs and without opening a page.
    ServiceSettings::Current().microsoftClientId.clear();
    MicrosoftSSO* sso = Panel();
    sso->StartLogin();
    EXPECT_EQ(sso->outcome, "off");
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.Contains("Microsoft sign-in is off: the book sets no \"microsoftClientId\""));
}

}  // namespace
}  // namespace tomo::test
