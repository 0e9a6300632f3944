#pragma once
// The user-information file and its upload to the maker's server.
#include <filesystem>

#include "engine/core/Engine.h"

namespace tomo {

class UserInfoHandler : public eng::Behaviour {
    TOMO_COMPONENT(UserInfoHandler)

    static constexpr const char* fileName = "usrInf.txt";
    static constexpr const char* objectName = "UserInfoHandler";

    // Upload even data already marked as sent.
    bool forceSend = false;

    // Where the user-information file lives on this device.
    static std::filesystem::path filePath();
    // When the file exists, puts its upload on a new scene object "UserInfoHandler"; the
    // returned component (null when there is no file) carries the upload.
    static UserInfoHandler* TryToSendInfoOver(bool force);
};

}  // namespace tomo
