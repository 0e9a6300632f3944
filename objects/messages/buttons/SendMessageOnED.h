#pragma once
// Sends one named message to a list of objects when enabled and another when disabled.
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"

namespace tomo {

class SendMessageOnED : public eng::Behaviour {
    TOMO_COMPONENT(SendMessageOnED)

    std::vector<eng::Ref<eng::SceneObject>> targetObjects;
    std::string enableMessage;
    bool useEnableParameter = false;
    std::string enableParameter;
    std::string disableMessage;
    bool useDisableParameter = false;
    std::string disableParameter;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SendAll(const std::string& message, bool useParameter, const std::string& parameter) const;
};

}  // namespace tomo
