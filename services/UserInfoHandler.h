#pragma once
// The user-information file "<persistent folder>/usrInf.txt" and its upload to the maker's server
// ("serverAddress" + "/qorauthenticator?"). One upload runs at a time; the file is marked "SENT"
// only while it still holds what was sent.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/routines/Routine.h"
#include "services/registration/UserInfoFile.h"

namespace tomo {

class UserInfoHandler : public eng::Behaviour {
    TOMO_COMPONENT(UserInfoHandler)

    static constexpr const char* fileName = "usrInf.txt";
    static constexpr const char* objectName = "UserInfoHandler";

    // Upload even data already marked as sent.
    bool forceSend = false;
    // The request's time limit.
    double timeoutSeconds = 30;

    static std::filesystem::path filePath();
    // The maker's server followed by "/qorauthenticator?", or "" when the setting is missing or
    // not a usable address (logged once).
    static std::string serviceURL();

    // When the file can be read, starts its upload on a new scene object "UserInfoHandler" and
    // returns the component; null otherwise.
    static UserInfoHandler* TryToSendInfoOver(bool forceSend);
    // Writes the file (atomically); when `sent` is false, starts an upload. False (logged) when
    // the file cannot be written or no pass phrase is set.
    static bool UserSubmitedInformation(const std::string& name, const std::string& email, const std::string& fone,
                                        const std::string& nasc, const std::string& country, const std::string& state,
                                        const std::string& muni, const std::string& occ, const std::string& tag,
                                        bool sent);
    static bool Write(const UserInfo& info);
    // The deciphered plain lines, or nothing when there is no file (or no pass phrase). Throws
    // CipherError when a line does not decipher.
    static std::optional<std::vector<std::string>> GetUserInfoFromFile();
    // The request of an upload.
    static std::string UploadUrl(const UserInfo& info);

    // How the last upload ended, for tests and the player: "sent", "refused", "failed", "nothing".
    std::string outcome;

private:
    eng::Routine SendInformationOver(bool force);
    static void MarkSent(const UserInfo& sentInfo);
};

}  // namespace tomo
