/*
 * Answers developer key queries from the build type, the input focus and the key state, read at
 * each call.
 */
#include "camera/core/DeveloperKeys.h"

#include "engine/core/Engine.h"
#include "engine/ui/controls/InputField.h"

namespace tomo {

bool DeveloperKeys::Active() { return eng::Application::isDevelopmentBuild() && !eng::InputField::focused(); }

bool DeveloperKeys::Down(eng::KeyCode key) { return Active() && eng::Input::GetKeyDown(key); }

}  // namespace tomo
