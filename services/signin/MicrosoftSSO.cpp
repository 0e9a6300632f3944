/*
 * Signs a user in through the browser: it opens the provider's page with a return address on the
 * server, then a routine keeps asking that server for the answer to the attempt's devID, deciphers
 * it and fills the form. Both addresses rest on one settings check whose empty result means the
 * sign-in is off, so it must pass before the routine starts. An attempt that finishes or is
 * cancelled goes through End, which clears the running flag, so later callers find nothing left to
 * end.
 */
#include "services/signin/MicrosoftSSO.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/crypto/Secure.h"
#include "engine/net/Browser.h"
#include "engine/net/Http.h"
#include "engine/net/UrlParts.h"
#include "engine/ui/controls/InputField.h"
#include "services/crypto/AnalyticsHelper.h"
#include "services/crypto/SecurityHelper.h"
#include "services/crypto/ServerEscape.h"
#include "services/crypto/ServiceSettings.h"
#include "services/registration/UserInfoForm.h"
#include "services/signin/RelayReplies.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/StyleManager.h"
#include "shell/language/LanguageManager.h"

namespace tomo {

TOMO_REGISTER(MicrosoftSSO, eng::Behaviour,
              fields(loginBtn, cancelBtn, closeBtn, loadingPanel, successPanel, greetingText, userInfoForm),
              methods(StartLogin, CancelLogin, Close))

namespace {

// The maker's server when every setting the sign-in needs is there; "" (logged once) otherwise.
std::string Server() {
    ServiceSettings& s = ServiceSettings::Current();
    if (!s.Require("Microsoft sign-in", "serverAddress", s.serverAddress) ||
        !s.Require("Microsoft sign-in", "microsoftClientId", s.microsoftClientId) ||
        !s.Require("Microsoft sign-in", "passPhrase", s.passPhrase))
        return {};
    std::string why;
    if (!eng::UsableAddress(s.serverAddress, &why)) {
        // insert reports true for a new entry only, so the warning is given once although every
        // poll comes through here again.
        if (s.reportedMissing.insert("Microsoft sign-in/usable").second)
            eng::Log::Warning("Microsoft sign-in is off: \"serverAddress\" " + why);
        return {};
    }
    // Paths are appended with a leading slash, so trailing ones go first: a base ending in "//"
    // loses both.
    std::string base = s.serverAddress;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

constexpr size_t kMaxRelayReply = 1u << 16;

void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* p = o.get()) p->SetActive(on);
}

// The relay's values are shown as they are: markup tags in them are drawn as text, not applied.
void ShowPlain(eng::Text* text) {
    if (text) text->supportRichText = false;
}

// The form refers to the text widget, but the value must go into the input field that FieldOf
// finds for it; without a field nothing happens.
void FillField(const eng::Ref<eng::Text>& widget, const std::string& value) {
    if (eng::InputField* field = UserInfoForm::FieldOf(widget.get())) {
        ShowPlain(field->textComponent.get());
        field->SetText(value);
    }
}

}  // namespace

MicrosoftSSO* MicrosoftSSO::CreateLoginPanel(UserInfoForm* form) {
    auto panel = StyleManager::GetTemplate("MicrosoftSSO");
    if (!panel) {
        eng::Log::Warning("No style template MicrosoftSSO: no Microsoft sign-in to show");
        return nullptr;
    }
    eng::SceneObject* o = eng::Instantiate(*panel, CanvasManager::GetOverlayCanvasGO(), false);
    if (!o) return nullptr;
    o->name = "MicrosoftSSO";
    auto* sso = o->GetComponent<MicrosoftSSO>();
    if (sso) sso->userInfoForm = form;
    return sso;
}

std::string MicrosoftSSO::qorPingURL() {
    std::string server = Server();
    // An empty address stays empty instead of becoming a bare path, because StartLogin takes
    // emptiness as the sign that the sign-in is off.
    return server.empty() ? server : server + "/microsoftsso?getForApp=";
}

std::string MicrosoftSSO::msLoginURL() {
    std::string server = Server();
    if (server.empty()) return server;
    const ServiceSettings& s = ServiceSettings::Current();
    return s.microsoftAuthorizeUrl + "?client_id=" + s.microsoftClientId + "&scope=wl.basic%20wl.emails" +
           "&response_type=code" + "&redirect_uri=" + ServerEscape(server + "/microsoftsso?devID=");
}

void MicrosoftSSO::Start() {
    auto bind = [this](const eng::Ref<eng::Button>& button, void (MicrosoftSSO::*action)()) {
        if (eng::Button* b = button.get()) b->onClick.AddListener(this, [this, action] { (this->*action)(); });
    };
    bind(loginBtn, &MicrosoftSSO::StartLogin);
    bind(cancelBtn, &MicrosoftSSO::CancelLogin);
    bind(closeBtn, &MicrosoftSSO::Close);
}

void MicrosoftSSO::StartLogin() {
    // A second start replaces the attempt that is still polling; without the stop two routines
    // would write the same devID, passed and outcome.
    if (running) StopRoutine(routine_);
    if (qorPingURL().empty()) {
        outcome = "off";
        return;
    }
    routine_ = StartRoutine(Login());
}

void MicrosoftSSO::CancelLogin() {
    if (!running) return;
    // A stopped routine does not reach its own End, so the panel and the flag are put right here.
    StopRoutine(routine_);
    Show(loadingPanel, false);
    End("cancelled");
}

void MicrosoftSSO::Close() {
    // End clears running first, so that OnDisable, should the destruction bring it about, does not
    // log a second end.
    if (running) End("cancelled");
    eng::Destroy(gameObject());
}

void MicrosoftSSO::OnDisable() {
    if (running) End("cancelled");
}

void MicrosoftSSO::End(const char* how) {
    running = false;
    outcome = how;
    eng::Application::SetRunInBackground(false);
    eng::Log::Info(std::string("Microsoft sign-in: ") + how);
}

eng::Routine MicrosoftSSO::Login() {
    running = true;
    outcome.clear();
    // The user is away in the browser during the wait; without this the polling could pause when
    // the application loses the focus. End switches it off again.
    eng::Application::SetRunInBackground(true);
    Show(loadingPanel, true);
    Show(successPanel, false);
    // The random suffix gives the attempt its own identifier, so a poll asks for this attempt's
    // answer and not for that of an earlier start, unless the same number is drawn again.
    devID = AnalyticsHelper::GetUniqueDeviceID() + std::to_string(eng::crypto::RandomInt(10000, 99000));
    eng::Browser::Open(msLoginURL() + ServerEscape(devID));
    passed = 0;
    polls = 0;
    const std::string key = ServiceSettings::Current().passPhrase;
    bool toldTooLarge = false;
    for (;;) {
        co_await eng::Seconds(pollSeconds);
        // Only the waits are counted, not the time the requests take: 960 / 1.5 gives at most 640
        // polls, and slow replies stretch the real time beyond 960 s.
        passed += pollSeconds;
        ++polls;
        eng::HttpOptions poll;
        poll.url = qorPingURL() + ServerEscape(devID);
        poll.maxResponseBytes = kMaxRelayReply;
        poll.extraCaFile = ServiceSettings::Current().extraCaFile;
        eng::HttpRequest request = eng::Http::Send(std::move(poll));
        co_await request;
        const eng::HttpResponse& r = request.response();
        // A failed request becomes a default reply of kind Other, so the loop goes on after it
        // instead of ending the attempt.
        RelayReply reply = r.ok() ? ReadRelayReply(r.body) : RelayReply{};
        if (reply.kind == RelayReply::Kind::Yes) {
            std::optional<SignedInUser> user;
            try {
                user = ReadMicrosoftIdentity(SecurityHelper::Decrypt(reply.payload, key));
            } catch (const CipherError& e) {
                eng::Log::Error(std::string("Problem reading server response: ") + e.what());
                End("unreadable answer");
                co_return;
            }
            if (!user) {
                eng::Log::Error("Problem reading server response: no \":\" in the answer");
                End("unreadable answer");
                co_return;
            }
            Show(loadingPanel, false);
            if (eng::Text* g = greetingText.get()) {
                ShowPlain(g);
                g->SetText(LanguageManager::GetMessage("MSSSOTerms", "GREETING", "Translation") + " " + user->name);
            }
            Show(successPanel, true);
            if (UserInfoForm* form = userInfoForm.get()) {
                FillField(form->emailInput, user->email);
                FillField(form->nameInput, user->name);
            }
            End("signed in");
            co_return;
        }
        // Kind No passes both branches in silence and leads to the next poll. The size warning is
        // given once per attempt, the other one at each poll concerned.
        if (r.tooLarge) {
            if (!std::exchange(toldTooLarge, true))
                eng::Log::Warning("Microsoft sign-in: relay reply too large (over " + std::to_string(kMaxRelayReply) +
                                  " bytes)");
        } else if (reply.kind == RelayReply::Kind::Other) {
            eng::Log::Warning(r.ok() ? "Microsoft sign-in: unexpected relay reply" : "Microsoft sign-in: relay not reached");
        }
        // Checked after the reply, so the poll made at the limit itself can still succeed.
        if (passed >= limitSeconds) {
            End("no answer");
            co_return;
        }
    }
}

}  // namespace tomo
