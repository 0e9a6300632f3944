#pragma once
// Google sign-in through the maker's relay: opens Google's sign-in page (with PKCE, S256), polls
// the relay every 3 s for up to 27 s for the ciphered authorisation code, exchanges it for an
// access token and reads the profile with it. Only the outcome is logged; the profile is kept on
// the component.
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/core/routines/Routine.h"

namespace tomo {

class GoogleSSO : public eng::Behaviour {
    TOMO_COMPONENT(GoogleSSO)

    static constexpr float pollSeconds = 3;
    static constexpr float limitSeconds = 25;

    // The state of the running sign-in.
    std::string rand;
    std::string devID;
    float passed = 0;
    int polls = 0;
    // The signed-in profile, empty until one was read.
    std::string signedInName;
    std::string signedInEmail;
    // "signed in", "no answer", "no token", "bad token" (it holds control characters), "no profile",
    // "off"; empty while none ended.
    std::string outcome;

    void LogIntoGoogle();
    // Opens the sign-in page; returns the PKCE verifier whose challenge it carries.
    std::string OpenGoogleAuthPageOnBrowser(const std::string& devID, const std::string& rand);
    // The relay's poll address for this attempt.
    std::string RelayUrl() const;
    static std::string RedirectUri();

private:
    eng::Routine GoogleSSOTry();
    eng::Routine GetUserToken(std::string code, std::string verifier);
    void End(const char* how);
    std::string verifier_;
};

}  // namespace tomo
