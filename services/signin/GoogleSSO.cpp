/*
 * Signs a user in with Google through the system browser and the maker's server. LogIntoGoogle
 * checks the settings and starts GoogleSSOTry, which opens the authorization page and then polls
 * the relay until it delivers a ciphered code or the time runs out. GetUserToken exchanges that
 * code for an access token and uses the token to fetch the profile. The device identifier and a
 * random number tie the polls to the page opened, and the verifier ties the exchange to it. The
 * outcome field tells how an attempt ended.
 */
#include "services/signin/GoogleSSO.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/crypto/Secure.h"
#include "engine/net/Browser.h"
#include "engine/net/Http.h"
#include "engine/net/UrlParts.h"
#include "engine/text/Url.h"
#include "services/crypto/AnalyticsHelper.h"
#include "services/crypto/SecurityHelper.h"
#include "services/crypto/ServerEscape.h"
#include "services/crypto/ServiceSettings.h"
#include "services/signin/RelayReplies.h"

namespace tomo {

TOMO_REGISTER(GoogleSSO, eng::Behaviour, methods(LogIntoGoogle))

namespace {

// Stops at the first missing value, so only that one is reported, then checks that the addresses
// are usable.
bool SettingsGiven() {
    ServiceSettings& s = ServiceSettings::Current();
    for (auto [key, value] : {std::pair{"serverAddress", &s.serverAddress}, {"googleClientId", &s.googleClientId},
                              {"googleClientSecret", &s.googleClientSecret}, {"passPhrase", &s.passPhrase}})
        if (!s.Require("Google sign-in", key, *value)) return false;
    std::string why;
    for (const std::string* url : {&s.serverAddress, &s.googleAuthUrl, &s.googleTokenUrl, &s.googleUserInfoUrl})
        if (!eng::UsableAddress(*url, &why)) {
            // The insertion succeeds only the first time, so the warning does not repeat at each
            // click. The entry shares the set with the keys of missing values.
            if (s.reportedMissing.insert("Google sign-in/usable").second)
                eng::Log::Warning("Google sign-in is off: an address " + why);
            return false;
        }
    return true;
}

std::string Server() {
    std::string base = ServiceSettings::Current().serverAddress;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

eng::HttpOptions Options(std::string url) {
    eng::HttpOptions o;
    o.url = std::move(url);
    // Limits a response to 1 << 20 = 1048576 bytes for the relay, token and profile requests
    // alike.
    o.maxResponseBytes = 1u << 20;
    o.extraCaFile = ServiceSettings::Current().extraCaFile;
    return o;
}

// A bearer token is printable text; a control character (a line break would forge a header of
// the profile request) makes the token reply unusable.
bool PrintableToken(const std::string& token) {
    return std::none_of(token.begin(), token.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

// The value is encoded so that a "&" or "=" inside it cannot split the form body; the name is
// written as given and must need no encoding.
std::string FormField(const char* name, const std::string& value) {
    return std::string(name) + "=" + eng::url::PercentEncode(value);
}

}  // namespace

// Used both for the authorization page and for the token exchange, because OAuth requires the two
// to name the same redirect address.
std::string GoogleSSO::RedirectUri() { return Server() + "/googlesso"; }

void GoogleSSO::LogIntoGoogle() {
    if (!SettingsGiven()) {
        outcome = "off";
        return;
    }
    StartRoutine(GoogleSSOTry());
}

std::string GoogleSSO::OpenGoogleAuthPageOnBrowser(const std::string& id, const std::string& r) {
    const ServiceSettings& s = ServiceSettings::Current();
    const std::string verifier = eng::crypto::Base64UrlEncode(eng::crypto::RandomBytes(32));
    // The challenge is the hash of the verifier's encoded text, not of the 32 random bytes, since
    // that text is what GetUserToken sends as code_verifier.
    const std::string challenge = eng::crypto::Base64UrlEncode(eng::crypto::Sha256(eng::crypto::AsBytes(verifier)));
    // Joins the two values that RelayUrl later sends separately as deviceID and callID, so both
    // must come from the same attempt.
    const std::string state = SecurityHelper::Encrypt(id + "<s>" + r, s.passPhrase);
    eng::Browser::Open(s.googleAuthUrl + "?scope=email%20profile&" + "client_id=" + s.googleClientId + "&" +
                       "redirect_uri=" + ServerEscape(RedirectUri()) + "&" + "response_type=code&" + "state=" +
                       ServerEscape(state) + "&" + "approval_prompt=force" + "&code_challenge=" + challenge +
                       "&code_challenge_method=S256");
    // The browser got only the challenge; the caller must keep the verifier for the token
    // exchange.
    return verifier;
}

std::string GoogleSSO::RelayUrl() const {
    const std::string& key = ServiceSettings::Current().passPhrase;
    // The ciphered values are Base64, whose "+", "/" and "=" have meanings of their own in a
    // query, hence the escaping.
    return Server() + "/googlesso?" + "action=GetAuthCode&" + "deviceID=" +
           ServerEscape(SecurityHelper::Encrypt(devID, key)) + "&" +
           "callID=" + ServerEscape(SecurityHelper::Encrypt(rand, key));
}

void GoogleSSO::End(const char* how) {
    outcome = how;
    eng::Log::Info(std::string("Google sign-in: ") + how);
}

eng::Routine GoogleSSO::GoogleSSOTry() {
    // Stays empty while the attempt runs; the ways out of this routine and of GetUserToken set it
    // through End.
    outcome.clear();
    // A new number for each attempt keeps its polls apart from those of an earlier attempt on the
    // same device.
    rand = std::to_string(eng::crypto::RandomInt(100000, 900000));
    devID = AnalyticsHelper::GetUniqueDeviceID();
    verifier_ = OpenGoogleAuthPageOnBrowser(devID, rand);
    co_await eng::NextFrame();
    passed = 0;
    polls = 0;
    // A copy, so deciphering keeps the phrase from the start of the polling, whereas RelayUrl
    // reads the settings afresh each time.
    const std::string key = ServiceSettings::Current().passPhrase;
    for (;;) {
        co_await eng::Seconds(pollSeconds);
        // Counts only the waits, not the time the requests take. With pollSeconds at 5 and
        // limitSeconds at 60, the twelfth poll without a code would be the last.
        passed += pollSeconds;
        ++polls;
        eng::HttpRequest request = eng::Http::Send(Options(RelayUrl()));
        co_await request;
        const eng::HttpResponse& r = request.response();
        // A failed request does not end the attempt by itself; a default reply takes its place.
        RelayReply reply = r.ok() ? ReadRelayReply(r.body) : RelayReply{};
        if (reply.kind == RelayReply::Kind::No) eng::Log::Info("Still nothing");
        if (reply.kind == RelayReply::Kind::Yes) {
            std::optional<std::string> code;
            try {
                code = SecurityHelper::Decrypt(reply.payload, key);
            } catch (const CipherError&) {
                // An answer that cannot be deciphered leaves code empty, so polling goes on until
                // the limit.
                eng::Log::Warning("Google sign-in: unreadable relay answer");
            }
            if (code) {
                // The rest runs as a routine of its own, which sets the outcome; this one ends
                // without calling End.
                StartRoutine(GetUserToken(*code, verifier_));
                co_return;
            }
        }
        // Tested after the request, so at least one poll goes out however small the limit is.
        if (passed >= limitSeconds) {
            End("no answer");
            co_return;
        }
    }
}

// Takes both texts by value, because the routine outlives the caller's local code and must own
// them across its waits.
eng::Routine GoogleSSO::GetUserToken(std::string code, std::string verifier) {
    const ServiceSettings& s = ServiceSettings::Current();
    eng::HttpOptions exchange = Options(s.googleTokenUrl);
    exchange.method = "POST";
    exchange.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    // The verifier goes with the code so that Google can hash it and compare the result with the
    // challenge from the authorization page.
    exchange.body = FormField("code", code) + "&" + FormField("client_id", s.googleClientId) + "&" +
                    FormField("client_secret", s.googleClientSecret) + "&" +
                    FormField("redirect_uri", RedirectUri()) + "&" + FormField("grant_type", "authorization_code") +
                    "&" + FormField("code_verifier", verifier);
    eng::HttpRequest tokenRequest = eng::Http::Send(std::move(exchange));
    co_await tokenRequest;
    std::optional<std::string> token =
        tokenRequest.response().ok() ? ReadAccessToken(tokenRequest.response().body) : std::nullopt;
    // Reached both when the request fails and when the reply yields no token; the profile is then
    // never asked for.
    if (!token) {
        End("no token");
        co_return;
    }
    if (!PrintableToken(*token)) {
        eng::Log::Warning("Google sign-in: the token endpoint answered an access token holding control characters");
        End("bad token");
        co_return;
    }
    eng::HttpOptions profile = Options(s.googleUserInfoUrl);
    profile.headers = {{"Authorization", "Bearer " + *token}};
    eng::HttpRequest profileRequest = eng::Http::Send(std::move(profile));
    co_await profileRequest;
    std::optional<SignedInUser> user =
        profileRequest.response().ok() ? ReadProfile(profileRequest.response().body) : std::nullopt;
    if (!user) {
        End("no profile");
        co_return;
    }
    // Name and e-mail are stored before End sets the outcome, so whoever sees "signed in" finds
    // this user's values in place.
    signedInName = user->name;
    signedInEmail = user->email;
    End("signed in");
}

}  // namespace tomo
