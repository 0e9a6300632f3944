#pragma once
// Scene-state persistence: carries the states of registered participants from one visit of a
// scene to the next, and turns the whole store into one XML text (a class file) and back.
//
// One manager for the engine's run (it survives scene loads). It notices each new scene by a marker object "NewSceneTrigger"
// that it places in the scene at its first use there: the registries of the old scene are
// cleared and the states recorded for the new scene become waiting states, handed to each
// participant when it registers.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "annotation/PersistData.h"
#include "annotation/QorSerial.h"
#include "engine/core/objects/Object.h"

namespace eng {
class SceneObject;
}

namespace tomo {

class PersistenceManager {
public:
    using PersistData = tomo::PersistData;
    using ReferenceCallback = std::function<void(const std::string& id, eng::SceneObject* object)>;

    // Recording on scene change, true at start (nothing turns it off).
    static bool& saveSceneState();

    // The manager, made on first use; starts the restore of a newly loaded scene.
    static PersistenceManager& instance();

    // Registers a participant; the first registration under an identifier in a scene wins.
    // A waiting state for the identifier is applied at once.
    static void Register(QorSerial* serial, const std::string& id);
    // Records the scene being left (called before every scene load).
    void UnloadedScene();
    // Records the active scene (every participant) and returns the XML text of the store.
    static std::string Serialize(const std::string& className, const std::string& obs);
    static std::string Serialize() { return Serialize("", ""); }
    // The XML text of the store as it is, without recording.
    std::string _Serialize() const;
    // Replaces the store with the parsed text and restores it. `file` is the path the text was
    // read from (empty for a text of no file), named when a participant refuses a state of it.
    // False (store unchanged, `error` set) when the text does not read.
    static bool Restore(std::string_view serial, std::string* error = nullptr, const std::string& file = {});
    // Parses a stored text without applying it.
    static std::optional<PersistData> GetData(std::string_view serial, std::string* error = nullptr);

    // The states that leaving the scene does not record: those of the registered participants
    // whose KeepOnSceneChange() is false, in registration order. With what leaving records, they
    // are what a class file records of the active scene.
    static std::vector<IdSerial> UnkeptStates();
    // Applies states carried into the active scene, in their order: each to the participant
    // registered under its identifier, or to the one that registers under it later in this
    // scene. Unlike waiting states, those not applied yet are not recorded when the scene is
    // left (a later visit starts afresh); saving to a file records them.
    static void ApplyStates(const std::vector<IdSerial>& states);
    // The identifier of a participant named by where it sits: its kind and its object's path in
    // the scene ("Kind:Root/Child"), the same in every copy of the scene and in every run.
    static std::string PathIdentifier(std::string_view kind, const eng::SceneObject& object);

    // Scene objects by persistent identifier, in the current scene. An empty identifier is
    // never registered.
    static bool RegisterReference(eng::SceneObject* object, const std::string& IdU);
    // True after calling back at once; false when the request waits for the registration.
    static bool WaitForReference(const std::string& IdU, ReferenceCallback callback);
    static eng::SceneObject* GetReference(const std::string& IdU);

    std::string CurrentSceneId() const;
    void Persist(const std::string& className, const std::string& obs, bool changeScene);

    // The instance operations behind the static ones.
    void _Register(QorSerial* serial, const std::string& id);
    void _Restore();
    bool RegRef(eng::SceneObject* object, const std::string& IdU);
    bool WaitRef(const std::string& IdU, ReferenceCallback callback);
    eng::SceneObject* GetRef(const std::string& IdU) const;

    const std::optional<PersistData>& persist() const { return persist_; }
    // The state waiting for a participant under that identifier, or null.
    const std::string* WaitingState(const std::string& id) const;

private:
    PersistenceManager() = default;
    struct Holder;  // the engine's state that owns the manager
    static PersistenceManager& Storage();

    // A registered participant. Components are checked for life before every use, so one
    // destroyed in the middle of a scene is skipped rather than called.
    struct Participant {
        QorSerial* serial = nullptr;
        eng::ObjectId object;
        bool isObject = false;
        QorSerial* Live() const;
    };
    // Entries of a store read from text that opened its scene: those before `count` in that
    // scene's list are the file's and win over the states recorded while leaving for it.
    struct StoredPart {
        std::string scene;
        size_t count = 0;
    };
    // The file the store was read from and how many entries of each scene list it held; the
    // states recorded since stand after them.
    struct Origin {
        std::string file;
        std::vector<size_t> counts;
        // The file of entry `entry` of list `list`, or empty.
        std::string Of(size_t list, size_t entry) const;
    };
    // A state waiting for its participant, with the file it came from (empty: recorded here).
    struct Waiting {
        std::string id;
        std::string serial;
        std::string file;
    };

    void DetectNewScene();
    void LoadedScene();
    // Requests the scene's load; true when it is on its way (the scene is in the build list).
    bool OpenScene(const std::string& scene);
    Participant* FindParticipant(const std::string& id);
    void SetWaiting(const std::string& id, const std::string& serial, const std::string& file);
    void Apply(const std::string& id, const std::string& serial, const std::string& file);
    static std::optional<PersistData> Parse(std::string_view serial, std::string* error);

    std::optional<PersistData> persist_;
    std::unordered_map<std::string, eng::Ref<eng::SceneObject>> referenceObjects_;
    std::vector<std::pair<std::string, Participant>> persistElements_;     // in registration order
    std::vector<Waiting> persistPersisting_;                   // waiting states
    std::vector<std::pair<std::string, std::string>> carried_;  // carried, not yet applied
    std::unordered_map<std::string, std::vector<ReferenceCallback>> idListeners_;
    eng::Ref<eng::SceneObject> sceneTrigger_;
    std::optional<StoredPart> storedPart_;
    Origin origin_;
};

}  // namespace tomo
