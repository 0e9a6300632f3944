#pragma once
// The contract of a scene-state participant: a component whose state is carried from one visit
// of its scene to the next, and into saved class files, by the PersistenceManager.
#include <string>

namespace tomo {

class QorSerial {
public:
    virtual ~QorSerial() = default;

    // The participant's state as the XML text of its own state record
    // (XmlManipulator::SerializeObject of a record named after the owner with the suffix "SS").
    virtual std::string Serialize() = 0;
    // Applies such a text. Saved texts come from files other apps can write: a participant
    // refuses a text it cannot read or whose values it cannot use (returns false, its state
    // unchanged) and the manager logs and skips that entry, naming the class file it came from.
    virtual bool Restore(const std::string& serial) = 0;
    // True when the state is recorded every time the scene is left; false when it is recorded
    // only when the store is saved to a file.
    virtual bool KeepOnSceneChange() = 0;
};

}  // namespace tomo
