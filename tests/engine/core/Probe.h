/*
 * Lets a test see which callbacks and messages reached a component, and in what order. They pass
 * through Note, which appends the label, a dot and the call's name to the one list behind
 * Journal().
 */
#pragma once
// A behaviour that records its callbacks and messages into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/objects/Transform.h"

namespace eng::test {

std::vector<std::string>& Journal();

class Probe : public Behaviour {
    TOMO_COMPONENT(Probe)
    std::string label = "p";
    Ref<Probe> peer;
    Ref<SceneObject> target;
    std::vector<Ref<Transform>> marks;
    float speed = 1;
    int updates = 0;
    // Like updates, this is not among the registered fields, so it is set from code.
    bool destroyPeerOnUpdate = false;

    void Ping() { Note("Ping"); }
    // Tenths cut to an integer keep float formatting out of the journal: 0.5 gives "TakeFloat 5".
    void TakeFloat(float v) { Note("TakeFloat " + std::to_string(static_cast<int>(v * 10))); }
    void TakeText(const std::string& s) { Note("TakeText " + s); }
    void Tick() { Note("Tick"); }
    void Tock() { Note("Tock"); }
    void SelfDestruct() {
        Note("SelfDestruct");
        // Must come last, as Note reads label, which goes with the object.
        DestroyImmediate(gameObject());
    }
    Routine Counting();
    void Note(const std::string& what) { Journal().push_back(label + "." + what); }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override;
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Keeps only the entries starting with a prefix.
std::vector<std::string> JournalOf(const std::string& prefix);

}  // namespace eng::test
