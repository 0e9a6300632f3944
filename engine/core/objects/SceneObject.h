#pragma once
// Scene objects: a name, tag, layer, active flags, a transform, ordered children and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/objects/Object.h"
#include "engine/core/types/Type.h"

namespace eng {

class Component;
class Behaviour;
class Transform;
class Scene;
struct ObjectCounts;

namespace layers {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int UI = 5;
}  // namespace layers

void Destroy(Object* object, float delay);
void DontDestroyOnLoad(SceneObject* object);

namespace detail {
// A receiver of a named message: the component, its id (which tells whether it still lives once
// the components changed) and its method's invoker, copied so a call reads nothing else.
struct MessageReceiver {
    Component* component;
    ObjectId id;
    MethodInvoker invoke;
};
}  // namespace detail

class SceneObject : public Object {
    TOMO_COMPONENT(SceneObject)

    ~SceneObject() override;

    // A new active object under `parent`, or at the root of the active scene. The transform is a
    // plain Transform unless another transform type (RectTransform) is named. Null when the
    // engine holds kMaxLiveObjects already (ObjectBudget.h): the first refusal of a spell at the
    // budget logs one error naming the object.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr,
                               const TypeInfo* transformType = nullptr);
    // The object of a manager, the one instance of its type that a static accessor hands out
    // (Instance.h): as Create, but within kReservedForManagers past the budget, so that a book
    // that filled the budget leaves the system its services.
    static SceneObject* CreateManager(std::string name, SceneObject* parent = nullptr);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool hidden = false;  // left out of dumps and tools

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform* transform() const { return transform_; }
    Scene* scene() const;
    bool kept() const;  // kept across scene loads

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    SceneObject* GetChild(size_t index) const;
    std::vector<SceneObject*> children() const;  // direct children in order
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    bool IsChildOf(const SceneObject* ancestor) const;  // true for itself too
    // A descendant by a path of names ("Panel/Title"), inactive ones included.
    SceneObject* FindChild(std::string_view path) const;
    // The first (or last) descendant of that name, depth first.
    SceneObject* FindDescendant(std::string_view name, bool includeInactive = true,
                                bool last = false) const;
    // "Root/Child/Grand" within its scene.
    std::string Path() const;

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T> T* AddComponent();
    Component* AddComponent(const TypeInfo& type);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    Component* GetComponent(const TypeInfo& type) const;

    // Named messages: the registered method of that name on every component of this object
    // (and of its parents, or of its active children). A required receiver that is missing
    // logs an error. Inactive objects receive nothing. A delivery nested more than
    // kMaxMessageDepth deep (a message sent from a receiver of a message sent from a receiver...)
    // is dropped with one error, so a loop in scene wiring cannot overflow the stack.
    static constexpr int kMaxMessageDepth = 64;
    // Without an argument: builds no argument value on each call.
    void SendMessage(Name method) { Send(method, nullptr, true); }
    void SendMessage(Name method, const Value& arg, bool requireReceiver = true);
    void SendMessageUpwards(Name method, const Value& arg = {}, bool requireReceiver = true);
    void BroadcastMessage(Name method, const Value& arg = {}, bool requireReceiver = true);

    // Global queries over the active scene and the kept objects.
    static SceneObject* Find(std::string_view nameOrPath);  // active objects only
    static SceneObject* FindIncludingInactive(std::string_view name, bool last = false);
    static std::vector<SceneObject*> FindWithTag(std::string_view tag);
    template <class T> static T* FindObjectOfType(bool includeInactive = false);
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Depth-first walk of this object and its descendants; return false from fn to skip children.
    template <class Fn> void Walk(Fn&& fn, bool includeInactive = true);

    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    friend struct SceneObjectFactory;
    friend void Destroy(Object*, float);
    friend void DontDestroyOnLoad(SceneObject*);
    SceneObject();

    static std::unique_ptr<SceneObject> CreateDetached(std::string name, const TypeInfo* transformType,
                                                       size_t reserve = 0);
    static SceneObject* CreateWithin(std::string name, SceneObject* parent, const TypeInfo* transformType,
                                     size_t reserve);
    Component* Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    void ActivateComponents();
    void DeactivateComponents();
    std::unique_ptr<SceneObject> Detach();
    void Adopt(std::unique_ptr<SceneObject> child, int index);
    // `arg` is null when the sender gave none.
    void Send(Name method, const Value* arg, bool requireReceiver);
    int Receive(Name method, const Value* arg);
    int ReceiveNested(Name method, const Value* arg);

    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only; children ask their root
    size_t rootSlot_ = 0;     // a root's place in its scene's list
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool dispatching_ = false;  // a message is being delivered from the cached receivers
    const ObjectCounts* countedIn_ = nullptr;  // the engine's counts this object is one of
    // The receivers of the last message name, valid while the components are unchanged.
    uint32_t componentsVersion_ = 0;
    uint32_t cachedVersion_ = ~0u;
    Name cachedMessage_;
    std::vector<detail::MessageReceiver> cachedReceivers_;
};

template <>
struct ObjectMarkOf<SceneObject> {
    static constexpr uint8_t value = 1;
};

// A component class that declares its own registry hooks (TOMO_COMPONENT): every object whose
// GetType() is a given type is, or is not, an instance of it alike.
template <class T>
concept OwnComponentType = std::is_base_of_v<Component, T> && !std::is_const_v<T> &&
                           std::is_same_v<decltype(&T::Describe), void (*)(TypeBuilder<T>&)>;

// dynamic_cast<T*>(c) for a component, answered by its type's description where it can be.
template <class T, class C>
T* ComponentCast(C* c) {
    if constexpr (ObjectMarkOf<std::remove_const_t<T>>::value == 0 && OwnComponentType<T>) {
        constexpr auto test = [](Object* o) { return dynamic_cast<T*>(o) != nullptr; };
        return c->GetType().IsKindOf(TypeOf<T>(), c, test) ? static_cast<T*>(c) : nullptr;
    } else {
        return ObjectCast<T>(c);
    }
}

// Internal: building detached trees (no callbacks) and placing them, for the loader.
struct SceneObjectFactory {
    // Null when the engine holds kMaxLiveObjects already; the caller reports it.
    static std::unique_ptr<SceneObject> Detached(std::string name, const TypeInfo* transformType);
    static void AdoptDetached(SceneObject& parent, std::unique_ptr<SceneObject> child);
    static void SetActiveDetached(SceneObject& o, bool active);
    // Attaches under parent (or at the root of the active scene), gives every component its
    // load callback, then activates. With
    // worldPositionStays the tree's own values are taken as world values.
    static SceneObject* Place(std::unique_ptr<SceneObject> tree, SceneObject* parent,
                              bool worldPositionStays = false);
    // Attaches every root first, gives every component its load callback, then activates the
    // roots in order.
    static void PlaceRoots(std::vector<std::unique_ptr<SceneObject>> roots, Scene& scene);
    // The load callback of each component of the tree (inactive ones included), once each.
    static void NotifyLoaded(SceneObject& root);
    static void NotifyLoaded(Component& component);
};

// Destruction is deferred to the end of the frame and safe to repeat.
void Destroy(Object* object);
void Destroy(Object* object, float delay);
// Destroys at once: for tools and tests.
void DestroyImmediate(Object* object);
// Keeps a root object (and its tree) across scene loads.
void DontDestroyOnLoad(SceneObject* object);

// A deep copy of a live object through the registry; references inside the copied tree point at
// the copies, references outside keep their targets. Null when the engine holds kMaxLiveObjects
// already (logged as an error of "copy of NAME").
SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr,
                         bool worldPositionStays = false);

// --- templates --------------------------------------------------------------------------------

template <class T>
T* SceneObject::AddComponent() {
    return static_cast<T*>(Attach(std::unique_ptr<Component>(new T())));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
}

template <class Fn>
void SceneObject::Walk(Fn&& fn, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) return;
    if (!fn(this)) return;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->Walk(fn, includeInactive);
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    const_cast<SceneObject*>(this)->Walk(
        [&](SceneObject* o) {
            if (found) return false;
            found = o->GetComponent<T>();
            return !found;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<SceneObject*>(this)->Walk(
        [&](SceneObject* o) {
            for (auto& c : o->components_)
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
            return true;
        },
        includeInactive);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (includeInactive || o->activeInHierarchy_)
            if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const SceneObject* o = this; o; o = o->parent_)
        if (includeInactive || o->activeInHierarchy_)
            for (auto* t : o->GetComponents<T>()) out.push_back(t);
    return out;
}

std::vector<SceneObject*> AllRootObjects();  // the active scene's roots, then the kept ones

template <class T>
T* SceneObject::FindObjectOfType(bool includeInactive) {
    for (SceneObject* root : AllRootObjects())
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (SceneObject* root : AllRootObjects())
        for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

}  // namespace eng

#include "engine/core/objects/Component.h"
