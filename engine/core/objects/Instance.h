#pragma once
// The one instance of a manager component that a static accessor reaches: looked up by object name
// (or as the first of its type), optionally created, and remembered for the current engine so later
// calls cost a weak-reference check. The memory goes with the engine and reads empty once the
// instance is destroyed, so a new scene or engine looks again.
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"

namespace eng {

struct InstanceLookup {
    std::string_view objectName;    // empty: the first component of the type in the loaded scenes
    bool includeInactive = true;
    bool create = false;            // add the object and/or the component when missing (named only;
                                    // the object as a manager's, SceneObject::CreateManager)
    SceneObject* parent = nullptr;  // of a created object
};

// How the instance was reached, so callers can word their own warnings.
enum class InstanceOrigin { Remembered, Found, AddedComponent, CreatedObject, Missing };

template <class T>
struct InstanceResult {
    T* instance = nullptr;
    InstanceOrigin origin = InstanceOrigin::Missing;
};

template <class T>
struct RememberedInstance {
    Ref<T> ref;
};

// The remembered instance of T, or null.
template <class T>
T* RememberedInstanceOf() {
    return Subsystem<RememberedInstance<T>>().ref.get();
}

// Remembers `instance` (an Awake that registers itself, or a caller that built it another way).
template <class T>
void RememberInstance(T* instance) {
    Subsystem<RememberedInstance<T>>().ref = instance;
}

template <class T>
InstanceResult<T> FindOrCreateInstance(const InstanceLookup& lookup) {
    auto& memory = Subsystem<RememberedInstance<T>>().ref;
    if (T* live = memory.get()) return {live, InstanceOrigin::Remembered};
    InstanceResult<T> result;
    if (lookup.objectName.empty()) {
        // Without a name there is nothing to call a new object: such callers create it themselves.
        result.instance = SceneObject::FindObjectOfType<T>(lookup.includeInactive);
        if (result.instance) result.origin = InstanceOrigin::Found;
    } else {
        SceneObject* o = lookup.includeInactive ? SceneObject::FindIncludingInactive(lookup.objectName)
                                                : SceneObject::Find(lookup.objectName);
        if (o) result.instance = o->GetComponent<T>();
        if (result.instance) {
            result.origin = InstanceOrigin::Found;
        } else if (lookup.create) {
            result.origin = o ? InstanceOrigin::AddedComponent : InstanceOrigin::CreatedObject;
            if (!o) o = SceneObject::CreateManager(std::string(lookup.objectName), lookup.parent);
            if (o) result.instance = o->AddComponent<T>();
            if (!result.instance) result.origin = InstanceOrigin::Missing;
        }
    }
    memory = result.instance;
    return result;
}

// Shorthand for callers that need no origin.
template <class T>
T* FindOrCreate(const InstanceLookup& lookup) {
    return FindOrCreateInstance<T>(lookup).instance;
}

}  // namespace eng
