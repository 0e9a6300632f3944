#pragma once
// Every scene load of the system, after the persistence manager has kept the states that
// survive scene changes.
#include <string>

#include "engine/core/Engine.h"

namespace tomo {

class QorSceneManager : public eng::Behaviour {
    TOMO_COMPONENT(QorSceneManager)

    // The scene's manager, on an object "SceneManager" made on first use in each scene.
    static QorSceneManager& Instance();
    // The name of the active scene.
    static std::string loadedLevelName();

    static void LoadMainScene();
    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& sceneName);
    static eng::AsyncOperation LoadSceneAsync(int buildIndex);
    static eng::AsyncOperation LoadSceneAsync(const std::string& sceneName);
    // For button bindings: loads the main scene menu at once, without preparing.
    void LoadMainSceneOnButtonClick();

private:
    static void PrepareToLoad();
};

// A button component that returns to the main scene menu.
class LoadMainScene : public eng::Behaviour {
    TOMO_COMPONENT(LoadMainScene)
    void OnClick();
};

}  // namespace tomo
