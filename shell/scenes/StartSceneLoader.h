#pragma once
// The start scene: prepares the settings of the run (once per engine), shows the name and
// version and loads the main scene menu.
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/text/Text.h"

namespace tomo {

class StartSceneLoader : public eng::Behaviour {
    TOMO_COMPONENT(StartSceneLoader)
    eng::Ref<eng::Text> appNameAndVersionText;

    // The display name of the application in the current language.
    static std::string GetAppDisplayName();
    // "ABC - v2.91" for the display name Abc.
    static std::string NameAndVersion();

protected:
    void Awake() override;
    void Start() override;

private:
    eng::Routine LoadFirstLevel();
    std::optional<eng::AsyncOperation> async_;
};

}  // namespace tomo
