#include "services/UserInfoHandler.h"

#include <system_error>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/io/Paths.h"

namespace tomo {

TOMO_REGISTER(UserInfoHandler, eng::Behaviour, fields(forceSend))

std::filesystem::path UserInfoHandler::filePath() { return eng::Paths::persistentDataPath() / fileName; }

UserInfoHandler* UserInfoHandler::TryToSendInfoOver(bool force) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(filePath(), ec)) return nullptr;
    auto* handler = eng::SceneObject::Create(objectName)->AddComponent<UserInfoHandler>();
    handler->forceSend = force;
    return handler;
}

}  // namespace tomo
