/*
 * Sends scene loads through PrepareToLoad, which tells the persistence manager that the scene is
 * being left before the engine is asked for the next one. The static loaders take a build index or
 * a scene name, plain or asynchronous, and the two registered components give buttons a way to
 * scene 1.
 */
#include "shell/scenes/QorSceneManager.h"

#include "annotation/PersistenceManager.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(QorSceneManager, eng::Behaviour, methods(LoadMainSceneOnButtonClick))
TOMO_REGISTER(LoadMainScene, eng::Behaviour, methods(OnClick))

QorSceneManager& QorSceneManager::Instance() {
    return *eng::FindOrCreate<QorSceneManager>({.objectName = "SceneManager", .create = true});
}

std::string QorSceneManager::loadedLevelName() { return eng::SceneManager::GetActiveScene().name(); }

// Has to come before the engine call, while the scene being left is still the active one and its
// states can be recorded under its name.
void QorSceneManager::PrepareToLoad() { PersistenceManager::instance().UnloadedScene(); }

void QorSceneManager::LoadMainScene() {
    PrepareToLoad();
    eng::SceneManager::LoadScene(1);
}

void QorSceneManager::LoadScene(int buildIndex) {
    PrepareToLoad();
    eng::SceneManager::LoadScene(buildIndex);
}

void QorSceneManager::LoadScene(const std::string& sceneName) {
    PrepareToLoad();
    eng::SceneManager::LoadScene(sceneName);
}

eng::AsyncOperation QorSceneManager::LoadSceneAsync(int buildIndex) {
    // Preparation happens when the call is made and not when the returned operation completes, so
    // a state changed while the load runs comes after it.
    PrepareToLoad();
    return eng::SceneManager::LoadSceneAsync(buildIndex);
}

eng::AsyncOperation QorSceneManager::LoadSceneAsync(const std::string& sceneName) {
    PrepareToLoad();
    return eng::SceneManager::LoadSceneAsync(sceneName);
}

void QorSceneManager::LoadMainSceneOnButtonClick() { eng::SceneManager::LoadScene(1); }

// Unlike the manager's own button method, this one goes through PrepareToLoad.
void LoadMainScene::OnClick() { QorSceneManager::LoadScene(1); }

}  // namespace tomo
