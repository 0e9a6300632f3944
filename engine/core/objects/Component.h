#pragma once
// Components: the parts attached to scene objects. Behaviours add an enabled flag, the frame
// callbacks, routines and timed invocations.
#include <string>
#include <vector>

#include "engine/core/objects/Name.h"
#include "engine/core/objects/Object.h"
#include "engine/core/routines/Routine.h"
#include "engine/core/scenes/Pool.h"
#include "engine/core/types/Type.h"

namespace eng {

class SceneObject;
class Transform;
class Engine;
void Destroy(Object* object, float delay);
class Component;
// Hands a component read from a file its read context (Component::OnRead); the loader calls it.
void NotifyRead(Component& c, const ReadContext& ctx);

class Component : public Object {
    TOMO_COMPONENT(Component)

    Component();
    SceneObject* gameObject() const { return owner_; }
    Transform* transform() const;
    // The owner's name.
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // Messages to the owner (see SceneObject).
    void SendMessage(Name method, const Value& arg = {}, bool requireReceiver = true) const;
    void SendMessageUpwards(Name method, const Value& arg = {}, bool requireReceiver = true) const;
    void BroadcastMessage(Name method, const Value& arg = {}, bool requireReceiver = true) const;

    // One line of state for the player's dump (empty when there is nothing worth showing).
    virtual std::string DebugState() const { return {}; }

    // Components of one size are pooled together (see Pool.h).
    static void* operator new(size_t size) { return pool::Allocate(size); }
    static void operator delete(void* p, size_t size) { pool::Free(p, size); }
    bool destroyRequested() const { return destroyRequested_; }

protected:
    // The load callback: once in the component's life, whether its object is active or not,
    // before any Awake. A component read from a scene, a template or a copy gets it when the
    // whole tree is read and placed (references resolved, the objects in their scene); one
    // added with AddComponent to a placed object gets it at once.
    virtual void OnLoaded() {}
    // Called once the component's fields are read from a file, with the context at its entry
    // (ctx.file(), ctx.Path()): a component that checks its values against the book later keeps
    // where they were written, to name the place in its warnings.
    virtual void OnRead(const ReadContext& ctx) { (void)ctx; }

private:
    friend class SceneObject;
    friend class Engine;
    friend struct SceneObjectFactory;
    friend void Destroy(Object*, float);
    friend void NotifyRead(Component& c, const ReadContext& ctx);
    SceneObject* owner_ = nullptr;
    bool destroyRequested_ = false;
    bool loaded_ = false;
};

class Behaviour : public Component {
    TOMO_COMPONENT(Behaviour)

    Behaviour();
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an active object, as kept by activation and SetEnabled. Inline: systems
    // check it for each of their members every frame.
    bool isActiveAndEnabled() const { return runnable_; }

    // Routines run on this behaviour; they stop when it is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine, Name name = {});
    // Starts the registered routine method of that name.
    RoutineHandle StartRoutine(Name method);
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(Name name);
    void StopAllRoutines();

    // Timed calls of registered methods without arguments (scaled time).
    void Invoke(Name method, float delay);
    void InvokeRepeating(Name method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(Name method);
    bool IsInvoking() const;
    bool IsInvoking(Name method) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults mark the behaviour as not needing the call, so it leaves that list.
    virtual void Update() { skip_ |= kSkipUpdate; }
    virtual void LateUpdate() { skip_ |= kSkipLate; }
    virtual void FixedUpdate() { skip_ |= kSkipFixed; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Engine;
    static constexpr unsigned kSkipUpdate = 1, kSkipLate = 2, kSkipFixed = 4;

    bool enabled_ = true;
    bool runnable_ = false;  // enabled and on an active object: what the update lists check
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    unsigned skip_ = 0;
    int slots_[3] = {-1, -1, -1};  // positions in the engine's update, late and fixed lists
};

template <>
struct ObjectMarkOf<Component> {
    static constexpr uint8_t value = 2;
};
template <>
struct ObjectMarkOf<Behaviour> {
    static constexpr uint8_t value = 4;
};

}  // namespace eng

#include "engine/core/objects/SceneObject.h"

namespace eng {

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const {
    return owner_->GetComponents<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_->GetComponentInParent<T>(includeInactive);
}

}  // namespace eng
