#pragma once
// Scenes: the active scene from the book's build list, and the scene of kept objects.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/routines/Routine.h"
#include "engine/core/types/Type.h"

namespace eng {

struct SceneObjectFactory;
void DontDestroyOnLoad(SceneObject* object);

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // The file the scene was read from ("" for a scene made in code), for messages about it.
    const std::string& file() const { return file_; }
    std::vector<SceneObject*> GetRootObjects() const;
    size_t rootCount() const { return roots_.size() - emptySlots_; }

private:
    friend class SceneObject;
    friend class Engine;
    friend struct SceneObjectFactory;
    friend void DontDestroyOnLoad(SceneObject*);
    // Appends a root, which takes this scene.
    void AddRoot(std::unique_ptr<SceneObject> root);
    // Takes a root out, leaving its slot empty until the list is next compacted, so that
    // removing many roots one by one costs no more than the list's length in all.
    std::unique_ptr<SceneObject> TakeRoot(const SceneObject& root);
    // The roots in order, without empty slots.
    std::vector<std::unique_ptr<SceneObject>>& Roots();
    void Compact();

    std::string name_;
    int buildIndex_;
    std::string file_;
    std::vector<std::unique_ptr<SceneObject>> roots_;  // empty slots left by TakeRoot among them
    size_t emptySlots_ = 0;
};

// Where scene documents come from: fills the JSON of a scene by name, and the file it came from.
// The JSON may be a binary value holding the file's text, which the loader reads as it builds
// (SceneLoader::LoadSceneText).
using SceneSource = std::function<bool(const std::string& name, Json& document, std::string& file)>;

class SceneManager {
public:
    static void SetBuildList(std::vector<std::string> names, SceneSource source);
    static int sceneCountInBuildSettings();
    static std::string GetSceneNameByBuildIndex(int index);  // empty when out of range
    static int GetBuildIndexByName(std::string_view name);  // -1 when absent

    // Both complete after the current frame; the asynchronous one reports progress first
    // (0.9 once the scene is read, 1 when it is active) and takes effect a frame later.
    // A name or index that is not in the build list logs an error and does nothing.
    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    static AsyncOperation LoadSceneAsync(int buildIndex);
    static AsyncOperation LoadSceneAsync(std::string_view name);

    static const Scene& GetActiveScene();

    // Called after each scene load, with the new scene; the id removes the listener.
    static int AddSceneLoaded(std::function<void(const Scene&)> fn);
    static void RemoveSceneLoaded(int id);
};

}  // namespace eng
