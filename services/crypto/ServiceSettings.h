#pragma once
// The settings of the online services, from the running book's "settings" (book.json): the shared
// pass phrase, the maker's server, the providers' client identifiers and the analytics server.
// Every one is empty unless the book gives it: no secret lives in code. Kept per engine; tests
// assign the fields directly.
#include <set>
#include <string>

namespace tomo {

struct ServiceSettings {
    std::string passPhrase;          // "passPhrase": shared with the maker's server
    std::string serverAddress;       // "serverAddress": "https://host[:port]" of the maker's server
    std::string microsoftClientId;   // "microsoftClientId"
    std::string googleClientId;      // "googleClientId"
    std::string googleClientSecret;  // "googleClientSecret"
    std::string analyticsServer;     // "analyticsServer": "https://host[:port]" (port 9002 when none)
    bool analyticsDebugMode = false; // "analyticsDebugMode"
    // The providers' published endpoints; books (and tests) may point them elsewhere.
    std::string microsoftAuthorizeUrl = "https://login.live.com/oauth20_authorize.srf";
    std::string googleAuthUrl = "https://accounts.google.com/o/oauth2/auth";
    std::string googleTokenUrl = "https://www.googleapis.com/oauth2/v3/token";
    std::string googleUserInfoUrl = "https://www.googleapis.com/oauth2/v2/userinfo";
    // A PEM file of extra authorities for the services' HTTPS peers ("extraCaFile"); empty: the system's.
    std::string extraCaFile;

    // The current engine's settings, read from the running book on first use.
    static ServiceSettings& Current();
    // Reads the book's settings again (after a book is installed).
    static void Reload();

    // True when the value is given; otherwise logs once per key and service that the service is
    // off for the want of it.
    bool Require(const char* service, const char* key, const std::string& value);

    std::set<std::string> reportedMissing;
};

}  // namespace tomo
