/*
 * Builds and links the scene tree, runs its activation and messages, and hands destruction to the
 * engine. A parent owns its children and a scene its roots through unique_ptr, so a subtree moves
 * when Detach gives up the owner and Adopt or AddRoot takes it. RefreshActive then carries the
 * active state down the tree and runs behaviour callbacks where it changed. Callbacks may change
 * the tree under the loop that makes them, which is why lists are taken beforehand as weak
 * references or ids. Detached trees get no callbacks until placed: load callbacks come first, then
 * activation.
 */
#include "engine/core/objects/SceneObject.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MessageTrace.h"
#include "engine/core/objects/Hierarchy.h"
#include "engine/core/objects/ObjectBudget.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/scenes/Scene.h"
#include "engine/core/types/TypeBuilder.h"

namespace eng {

namespace {
struct HierarchyState {
    unsigned version = 0;
};
}  // namespace

// Reads 0 without an engine. The counter is unsigned and wraps round, so a kept value can be
// tested for being equal, not for being older.
unsigned HierarchyVersion() {
    Engine* e = Engine::Current();
    return e ? e->Subsystem<HierarchyState>().version : 0;
}

// Adopt, Detach, SetSiblingIndex, Attach and a flip of activeInHierarchy all come here, so one
// number covers changes of links, order, components and active state.
void BumpHierarchyVersion() {
    if (Engine* e = Engine::Current()) ++e->Subsystem<HierarchyState>().version;
}


TOMO_REGISTER(SceneObject, void)

namespace {

// Empty parts are dropped: "/A//B/" gives A and B, and "" or "/" gives nothing. The parts are
// views into `path`, so they must not outlive its characters.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// A std::exception from one callback is logged and ends here, so the remaining components still
// get theirs. Anything else thrown passes through to the caller.
template <class Fn>
void Guarded(const char* what, const Component* c, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + c->GetType().name() + "." + what + ": " + e.what());
    }
}

// Weak references taken before callbacks that may add, move or destroy objects; the few most
// objects have are kept without an allocation.
template <class T>
class SmallRefs {
public:
    void Add(T* target) {
        if (count_ < kInline) inline_[count_] = Ref<T>(target);
        else more_.emplace_back(target);
        ++count_;
    }
    size_t size() const { return count_; }
    // The fifth target (i = 4) is the first to lie in more_, at index 0.
    T* get(size_t i) const { return (i < kInline ? inline_[i] : more_[i - kInline]).get(); }

private:
    static constexpr size_t kInline = 4;
    std::array<Ref<T>, kInline> inline_;
    std::vector<Ref<T>> more_;
    size_t count_ = 0;
};

// The behaviours of an object, each first given to `each`.
template <class Fn>
SmallRefs<Behaviour> BehavioursOf(const std::vector<std::unique_ptr<Component>>& components, Fn&& each) {
    SmallRefs<Behaviour> list;
    for (auto& c : components)
        if (auto* b = ObjectCast<Behaviour>(c.get())) {
            // Runs for the whole list before the caller makes its first callback, so a callback
            // that looks at a sibling behaviour finds that one's flags already set.
            each(*b);
            list.Add(b);
        }
    return list;
}

}  // namespace

SceneObject::SceneObject() : countedIn_(objectbudget::Count()) { AddMark(ObjectMarkOf<SceneObject>::value); }

SceneObject::~SceneObject() {
    // Children first, then components with the transform last, so that nothing reads a
    // half-destroyed owner.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
    objectbudget::Uncount(countedIn_);
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name, const TypeInfo* transformType,
                                                         size_t reserve) {
    // Returns null without a log line; reporting the refusal is left to the caller, which knows
    // what was being made.
    if (!objectbudget::HasRoom(reserve)) return nullptr;
    std::unique_ptr<SceneObject> o(new SceneObject());
    o->name = std::move(name);
    o->components_.reserve(4);  // the transform and the few components most objects have
    const TypeInfo& tt = transformType ? *transformType : TypeOf<Transform>();
    Object* created = tt.CreateObject();
    auto* t = ObjectCast<Transform>(created);
    // A type that makes something other than a transform is logged and replaced by a plain
    // Transform, so the object still gets one.
    if (!t) {
        delete created;
        Log::Error("'" + tt.name() + "' is not a transform type");
        t = new Transform();
    }
    t->owner_ = o.get();
    o->transform_ = t;
    // The transform goes in first and so stays at the front; the destructor, which pops from the
    // back, relies on this to destroy it last.
    o->components_.emplace_back(t);
    return o;
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent, const TypeInfo* transformType) {
    return CreateWithin(std::move(name), parent, transformType, 0);
}

SceneObject* SceneObject::CreateManager(std::string name, SceneObject* parent) {
    return CreateWithin(std::move(name), parent, nullptr, kReservedForManagers);
}

SceneObject* SceneObject::CreateWithin(std::string name, SceneObject* parent, const TypeInfo* transformType,
                                       size_t reserve) {
    // Tested here, although CreateDetached tests it again, because the error needs the name and
    // the call below moves it away. Nothing is made in between, so the second test agrees with
    // this one.
    if (!objectbudget::HasRoom(reserve)) {
        if (objectbudget::FirstRefusal()) Log::Error("Can't make '" + name + "': " + objectbudget::RefusalReason());
        return nullptr;
    }
    auto owned = CreateDetached(std::move(name), transformType, reserve);
    SceneObject* o = owned.get();
    if (parent)
        parent->Adopt(std::move(owned), -1);
    else {
        // AddRoot only links the object; unlike Adopt it does not refresh the active state, so
        // that is done here.
        Engine::Get().activeScene().AddRoot(std::move(owned));
        o->RefreshActive(true);
    }
    return o;
}

// Only the root knows its scene, so this climbs to it. The result is null for a tree that is still
// detached, which other methods use as the test for being placed.
Scene* SceneObject::scene() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

bool SceneObject::kept() const {
    Engine* e = Engine::Current();
    return e && scene() == &e->keptScene();
}

// --- activation ------------------------------------------------------------------------------

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root has no parent to ask and counts as having an active one once it is in a scene. In a
    // detached tree the call only records activeSelf_, and nothing is activated.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : scene() != nullptr;
    RefreshActive(parentActive);
}

// Brings activeInHierarchy up to date for this tree, with the callbacks of each change.
void SceneObject::RefreshActive(bool parentActive) {
    // A requested destruction counts as inactive, so no later refresh or SetActive(true) can wake
    // an object that is waiting to be destroyed.
    bool now = parentActive && activeSelf_ && !destroyRequested_;
    if (now == activeInHierarchy_) {
        if (!now) return;
        // Already active: children may still differ (re-parenting).
    }
    bool changed = now != activeInHierarchy_;
    // Set before the callbacks, so that they read the new state and a SetActive call made inside
    // one compares against it.
    activeInHierarchy_ = now;
    if (changed) BumpHierarchyVersion();
    if (changed && now) ActivateComponents();
    if (changed && !now) DeactivateComponents();
    SmallRefs<SceneObject> kids;
    for (auto& c : children_) kids.Add(c.get());
    for (size_t i = 0; i < kids.size(); ++i) {
        SceneObject* child = kids.get(i);
        // A callback of an earlier child may have destroyed this one or moved it elsewhere; a
        // moved child was refreshed by its new place. The flag is read afresh for each child,
        // since a callback may also have switched this object off meanwhile.
        if (child && child->parent_ == this) child->RefreshActive(activeInHierarchy_);
    }
}

void SceneObject::ActivateComponents() {
    const auto list = BehavioursOf(components_, [](Behaviour& b) { b.runnable_ = b.enabled_; });
    for (size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list.get(i);
        // An earlier callback may have destroyed this behaviour or deactivated the object. The
        // pointer is tested first: if the object itself is gone, so are its behaviours, and
        // activeInHierarchy_ must not be read.
        if (!b || !activeInHierarchy_) continue;
        if (!b->awoken_) {
            b->awoken_ = true;
            Guarded("Awake", b, [b] { b->Awake(); });
        }
        if (!Ref<Behaviour>(b) || !activeInHierarchy_) continue;
        // enabledCalled_ pairs OnEnable with OnDisable. If Awake switched the object off and on
        // again, the nested activation has already called OnEnable, and this test keeps the outer
        // one from calling it twice.
        if (b->enabled_ && !b->enabledCalled_) {
            // Set before the call, so that a deactivation from inside OnEnable finds it and runs
            // the matching OnDisable.
            b->enabledCalled_ = true;
            Guarded("OnEnable", b, [b] { b->OnEnable(); });
            if (Ref<Behaviour>(b)) Engine::Get().QueueStart(b);
        }
    }
}

void SceneObject::DeactivateComponents() {
    const auto list = BehavioursOf(components_, [](Behaviour& b) { b.runnable_ = false; });
    for (size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list.get(i);
        if (!b) continue;
        // A behaviour that was disabled while its object was active never got OnEnable, so it gets
        // no OnDisable either.
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            Guarded("OnDisable", b, [b] { b->OnDisable(); });
        }
        if (Ref<Behaviour>(b)) Engine::Get().StopRoutines(b, std::nullopt);
    }
}

// --- hierarchy -------------------------------------------------------------------------------

std::unique_ptr<SceneObject> SceneObject::Detach() {
    std::unique_ptr<SceneObject> owned;
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
        if (it != list.end()) {
            owned = std::move(*it);
            list.erase(it);
        }
    } else if (scene_) {
        owned = scene_->TakeRoot(*this);
    }
    parent_ = nullptr;
    scene_ = nullptr;
    BumpHierarchyVersion();
    return owned;
}

// The child must already be out of its former list. An index that is negative or past the end
// appends. The links are complete before RefreshActive, since its callbacks may look at the
// hierarchy.
void SceneObject::Adopt(std::unique_ptr<SceneObject> child, int index) {
    SceneObject* c = child.get();
    c->parent_ = this;
    c->scene_ = nullptr;
    if (index < 0 || static_cast<size_t>(index) >= children_.size())
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
    BumpHierarchyVersion();
    c->RefreshActive(activeInHierarchy_);
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    // Null equals the parent_ of a root and of a detached tree alike; only for a root that is in a
    // scene does it mean there is nothing to do.
    if (newParent == parent_ && (newParent || scene_)) return;
    // IsChildOf is true for the object itself, so this also refuses making it its own parent. Such
    // a link would be a cycle that owns itself, and every climb to the root would run forever.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Can't make '" + name + "' a child of its own descendant '" + newParent->name + "'");
        return;
    }
    // World values and the scene have to be read before Detach, because both are worked out
    // through the parent links it cuts.
    Vector3 pos = transform_->position();
    Quaternion rot = transform_->rotation();
    Vector3 scale = transform_->lossyScale();
    Scene* oldScene = scene();
    std::unique_ptr<SceneObject> owned = Detach();
    if (!owned) return;
    if (newParent) {
        newParent->Adopt(std::move(owned), -1);
    } else {
        // An object unparented inside the kept scene becomes a root there and stays kept. The
        // active scene is used only for a child taken out of a detached tree.
        Scene* target = oldScene ? oldScene : &Engine::Get().activeScene();
        target->AddRoot(std::move(owned));
        RefreshActive(true);
    }
    if (worldPositionStays) {
        transform_->SetPosition(pos);
        transform_->SetRotation(rot);
        Vector3 parentScale = newParent ? newParent->transform_->lossyScale() : Vector3::one;
        // A zero parent scale cannot be divided out, so the world value is then used as the local
        // one. Otherwise a world scale of 6 under a parent scale of 2 gives a local scale of 3.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_->SetLocalScale({safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y),
                                   safeDiv(scale.z, parentScale.z)});
    }
}

SceneObject* SceneObject::GetChild(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<SceneObject*> SceneObject::children() const {
    std::vector<SceneObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

int SceneObject::GetSiblingIndex() const {
    if (!parent_) {
        if (!scene_) return 0;
        scene_->Roots();  // a root's slot is its place once no empty slots are left
        return static_cast<int>(rootSlot_);
    }
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index counts places with this object already taken out: moving A in [A, B, C] to 2 leaves
// [B, C] and then gives [B, C, A]. A negative index or one past the end puts it last.
void SceneObject::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<SceneObject>>* list =
        parent_ ? &parent_->children_ : (scene_ ? &scene_->Roots() : nullptr);
    if (!list) return;
    // For a root this number is its slot, which matches its place in the list because Roots()
    // above closed the gaps.
    int current = GetSiblingIndex();
    auto owned = std::move((*list)[current]);
    list->erase(list->begin() + current);
    if (index < 0 || static_cast<size_t>(index) > list->size()) index = static_cast<int>(list->size());
    list->insert(list->begin() + index, std::move(owned));
    if (!parent_) scene_->Compact();  // numbers the roots' places again
    BumpHierarchyVersion();
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// Each part is looked for among direct children only, and the first of that name is taken without
// trying a later namesake. ".." steps to the parent, so a path may leave this subtree; a path
// without parts gives the object itself.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* o = this;
    for (auto part : SplitPath(path)) {
        const SceneObject* next = nullptr;
        if (part == "..") {
            next = o->parent_;
        } else {
            for (auto& c : o->children_)
                if (c->name == part) {
                    next = c.get();
                    break;
                }
        }
        if (!next) return nullptr;
        o = next;
    }
    return const_cast<SceneObject*>(o);
}

SceneObject* SceneObject::FindDescendant(std::string_view wanted, bool includeInactive, bool last) const {
    SceneObject* found = nullptr;
    for (auto& c : children_) {
        c->Walk(
            [&](SceneObject* o) {
                if (o->name == wanted) {
                    found = o;
                    if (!last) return false;
                }
                return last || !found;
            },
            includeInactive);
        if (found && !last) break;
    }
    return found;
}

std::string SceneObject::Path() const {
    std::string p = name;
    for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
    return p;
}

// --- components ------------------------------------------------------------------------------

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    // Makes the cached receiver list stale, so the next message collects again and reaches the new
    // component.
    ++componentsVersion_;
    BumpHierarchyVersion();
    // A tree being read gets its load callbacks when it is placed.
    if (scene()) SceneObjectFactory::NotifyLoaded(*c);
    if (!Ref<Component>(c)) return nullptr;
    // On an inactive object Awake and OnEnable wait; ActivateComponents makes them when the object
    // first becomes active.
    if (activeInHierarchy_) {
        if (auto* b = ObjectCast<Behaviour>(c)) {
            b->runnable_ = b->enabled_;
            b->awoken_ = true;
            Guarded("Awake", b, [b] { b->Awake(); });
            if (Ref<Behaviour>(b) && b->enabled_ && activeInHierarchy_ && !b->enabledCalled_) {
                b->enabledCalled_ = true;
                Guarded("OnEnable", b, [b] { b->OnEnable(); });
                if (Ref<Behaviour>(b)) Engine::Get().QueueStart(b);
            }
        }
    }
    return c;
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    Object* created = type.CreateObject();
    auto* c = ObjectCast<Component>(created);
    // A second transform is refused, because transform_ names the one made with the object and the
    // order of destruction counts on it being first.
    if (!c || ObjectCast<Transform>(c)) {
        delete created;
        Log::Error("Can't add a component of type '" + type.name() + "' to '" + name + "'");
        return nullptr;
    }
    return Attach(std::unique_ptr<Component>(c));
}

// Goes by the type description, so a component of a type derived from `type` matches too; the
// earliest attached wins.
Component* SceneObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (c->GetType().IsA(type)) return c.get();
    return nullptr;
}

// --- messages --------------------------------------------------------------------------------

namespace {

using Receivers = std::vector<detail::MessageReceiver>;

// Receivers are listed in component order. The id is copied next to the pointer, so whether the
// component still lives can be checked without touching it.
void Collect(const std::vector<std::unique_ptr<Component>>& components, Name method, Receivers& out) {
    for (auto& c : components)
        if (const MethodInfo* m = c->GetType().FindMethod(method))
            out.push_back({c.get(), c->id(), m->invoke});
}

// Calls the receivers from `it` on that are still alive, looking each up by its id; stops when
// the object itself is gone (whose cached list goes with it). False when it is gone.
[[gnu::noinline]] bool DeliverChecked(const detail::MessageReceiver* it, const detail::MessageReceiver* end,
                                      const Value* argument, ObjectId self) {
    // `it` may point into the object's own cached list, so the object is looked up before the
    // first entry is read, and again after each call.
    if (!Object::Find(self)) return false;
    for (; it != end; ++it) {
        Object* c = Object::Find(it->id);
        if (!c) continue;
        it->invoke(c, argument);
        if (!Object::Find(self)) return false;
    }
    return true;
}

// Calls each receiver that is still alive; stops when the object itself is gone. False when it
// is gone. The listed components and the object lived when `destroyed` was the engine's count of
// destroyed objects: while the count stays there, they all still live and need no look-up.
inline bool Deliver(const detail::MessageReceiver* it, const detail::MessageReceiver* end,
                    const Value* argument, ObjectId self, const Engine::MessageState& state,
                    uint64_t destroyed) {
    for (; it != end; ++it) {
        // Tested before the entry is read: once anything has been destroyed, neither the list nor
        // the component behind it can be taken for granted, and the rest goes the slower way by
        // id.
        if (state.destroyed != destroyed) [[unlikely]]
            return DeliverChecked(it, end, argument, self);
        it->invoke(it->component, argument);
    }
    // The last receiver may have destroyed something too, and the loop does not test again after
    // it, so the object is looked up here if the count moved.
    return state.destroyed == destroyed || Object::Find(self);
}

[[gnu::noinline]] void Refill(Receivers& cache, const std::vector<std::unique_ptr<Component>>& components,
                              Name method) {
    cache.clear();
    Collect(components, method, cache);
}

[[gnu::cold]] void NoReceiver(const char* what, Name method) {
    Log::Error(std::string(what) + " " + method.str() + " has no receiver!");
}

// Counts one level of nesting for the length of a delivery.
class NestingGuard {
public:
    explicit NestingGuard(int& depth) : depth_(depth) { ++depth_; }
    ~NestingGuard() { --depth_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    int& depth_;
};

// Reports a delivery to the engine's trace, when one is set (read at each report: a trace may
// set another one or clear itself).
inline void Trace(const Engine::MessageState& state, const SceneObject& target, Name method, const Value* arg) {
    if (state.trace) [[unlikely]]
        state.trace->Report(target, method, arg ? *arg : Value::None());
}

[[gnu::cold]] int DropTooDeep(Name method, const std::string& name) {
    // Counted as received: the drop is reported here, not as a missing receiver.
    Log::Error("Message " + method.str() + " to '" + name + "' dropped: messages nested deeper than " +
               std::to_string(SceneObject::kMaxMessageDepth));
    return 1;
}

// A None argument becomes null, so the overload without an argument and one given an empty value
// reach the receivers alike.
const Value* ArgumentOf(const Value& arg) { return arg.isNone() ? nullptr : &arg; }

}  // namespace

// Inlined into the senders below, its only callers: a send is one call before the receivers.
[[gnu::always_inline]] inline int SceneObject::Receive(Name method, const Value* arg) {
    // Counts as no receiver, so a required message sent to an inactive object is reported as
    // having none.
    if (!activeInHierarchy_) return 0;
    Engine::MessageState& state = Engine::Get().messages();
    // The depth counts deliveries in progress over the whole engine, not for this object. With 63
    // running another one starts; with 64 running the message is dropped.
    if (state.depth >= kMaxMessageDepth) [[unlikely]]
        return DropTooDeep(method, name);
    if (dispatching_) [[unlikely]]
        return ReceiveNested(method, arg);
    NestingGuard guard(state.depth);
    // The cache holds one message name at a time: repeating a message costs two comparisons, while
    // alternating between two names collects the receivers again on each send.
    if (cachedMessage_ != method || cachedVersion_ != componentsVersion_) [[unlikely]] {
        Refill(cachedReceivers_, components_, method);
        cachedMessage_ = method;
        cachedVersion_ = componentsVersion_;
    }
    const size_t n = cachedReceivers_.size();
    // Leaves before the trace, so a message that nobody on this object receives is not traced for
    // it.
    if (n == 0) return 0;
    const ObjectId self = id();
    // Taken before the trace as well as the receivers, so an object destroyed by the trace also
    // sends the delivery down the checked way.
    const uint64_t destroyed = state.destroyed;
    const detail::MessageReceiver* first = cachedReceivers_.data();
    // Only nested sends could change the cached list, and they do not while this flag is set.
    dispatching_ = true;
    bool alive;
    try {
        Trace(state, *this, method, arg);
        alive = Deliver(first, first + n, arg, self, state, destroyed);
    } catch (...) {
        // The flag is part of the object, so it may be written only while the object lives. Left
        // set on a living object, it would send each later message through ReceiveNested.
        if (Object::Find(self)) dispatching_ = false;
        throw;
    }
    if (alive) dispatching_ = false;
    // Counts the receivers found, including any destroyed before their turn. `n` is a local copy,
    // because the object may be gone by now.
    return static_cast<int>(n);
}

// A message sent from inside a receiver: the cached list is in use, so a private one is used.
int SceneObject::ReceiveNested(Name method, const Value* arg) {
    Engine::MessageState& state = Engine::Get().messages();
    // Receive has tested the depth already. This level is counted too, so an object that keeps
    // messaging itself reaches the limit.
    NestingGuard guard(state.depth);
    Receivers list;
    Collect(components_, method, list);
    const uint64_t destroyed = state.destroyed;
    if (!list.empty()) Trace(state, *this, method, arg);
    Deliver(list.data(), list.data() + list.size(), arg, id(), state, destroyed);
    return static_cast<int>(list.size());
}

void SceneObject::Send(Name method, const Value* arg, bool requireReceiver) {
    if (Receive(method, arg) == 0 && requireReceiver) NoReceiver("SendMessage", method);
}

void SceneObject::SendMessage(Name method, const Value& arg, bool requireReceiver) {
    Send(method, ArgumentOf(arg), requireReceiver);
}

void SceneObject::SendMessageUpwards(Name method, const Value& arg, bool requireReceiver) {
    const Value* argument = ArgumentOf(arg);
    int received = 0;
    std::vector<Ref<SceneObject>> chain;
    // The chain is fixed before the first delivery: a receiver that moves this object does not
    // change who hears the message, and ancestors destroyed meanwhile are skipped through their
    // references.
    for (SceneObject* o = this; o; o = o->parent_) chain.emplace_back(o);
    for (auto& ref : chain)
        if (SceneObject* o = ref.get()) received += o->Receive(method, argument);
    if (received == 0 && requireReceiver) NoReceiver("SendMessage", method);
}

void SceneObject::BroadcastMessage(Name method, const Value& arg, bool requireReceiver) {
    const Value* argument = ArgumentOf(arg);
    std::vector<Ref<SceneObject>> all;
    // Inactive objects are left out with all below them. One that is switched off after being
    // listed is still visited, but its Receive returns 0.
    Walk([&](SceneObject* o) {
        all.emplace_back(o);
        return true;
    }, false);
    int received = 0;
    for (auto& ref : all)
        if (SceneObject* o = ref.get()) received += o->Receive(method, argument);
    if (received == 0 && requireReceiver) NoReceiver("BroadcastMessage", method);
}

// --- global queries --------------------------------------------------------------------------

std::vector<SceneObject*> AllRootObjects() {
    Engine& e = Engine::Get();
    auto out = e.activeScene().GetRootObjects();
    for (auto* r : e.keptScene().GetRootObjects()) out.push_back(r);
    return out;
}

SceneObject* SceneObject::Find(std::string_view nameOrPath) {
    auto parts = SplitPath(nameOrPath);
    if (parts.empty()) return nullptr;
    bool rooted = !nameOrPath.empty() && nameOrPath.front() == '/';
    for (SceneObject* root : AllRootObjects()) {
        if (!root->activeInHierarchy_) continue;
        // A path, or a name with a leading slash, starts at a root: "/Panel" matches only a root
        // called Panel, while "Panel" is looked for at any depth.
        if (parts.size() > 1 || rooted) {
            if (root->name != parts[0]) continue;
            SceneObject* o = root;
            for (size_t i = 1; i < parts.size() && o; ++i) {
                SceneObject* next = nullptr;
                // The first active child of that name is followed with no way back: if it lacks
                // the next part, a namesake beside it is not tried, and the search goes on with
                // the next root.
                for (auto& c : o->children_)
                    if (c->name == parts[i] && c->activeInHierarchy_) {
                        next = c.get();
                        break;
                    }
                o = next;
            }
            if (o) return o;
            continue;
        }
        if (root->name == parts[0]) return root;
        if (SceneObject* o = root->FindDescendant(parts[0], false)) return o;
    }
    return nullptr;
}

SceneObject* SceneObject::FindIncludingInactive(std::string_view wanted, bool last) {
    SceneObject* found = nullptr;
    for (SceneObject* root : AllRootObjects()) {
        if (root->name == wanted) {
            found = root;
            if (!last) return found;
        }
        // A root comes before its descendants in depth-first order, so when the last match is
        // wanted, one found below replaces the root itself, and a later root's match replaces
        // both.
        if (SceneObject* o = root->FindDescendant(wanted, true, last)) {
            found = o;
            if (!last) return found;
        }
    }
    return found;
}

std::vector<SceneObject*> SceneObject::FindWithTag(std::string_view t) {
    std::vector<SceneObject*> out;
    for (SceneObject* root : AllRootObjects())
        root->Walk([&](SceneObject* o) {
            if (o->tag == t) out.push_back(o);
            return true;
        }, false);
    return out;
}

// --- destruction -----------------------------------------------------------------------------

void Destroy(Object* object) { Destroy(object, 0); }

void Destroy(Object* object, float delay) {
    if (!object) return;
    if (auto* so = ObjectCast<SceneObject>(object)) {
        // Only a request without delay sets the flag. A delayed one leaves it clear, so a later
        // Destroy without delay is still queued and need not wait for the first.
        if (so->destroyRequested_) return;
        if (delay <= 0) so->destroyRequested_ = true;
    } else if (auto* c = ObjectCast<Component>(object)) {
        if (c->destroyRequested_) return;
        if (delay <= 0) c->destroyRequested_ = true;
    }
    Engine::Get().QueueDestroy(object, delay);
}

void DestroyImmediate(Object* object) {
    if (object) Engine::Get().DestroyNow(object);
}

void DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    if (object->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + object->name + "'");
        return;
    }
    Engine& e = Engine::Get();
    // An object that is already kept stays where it is; taking it out and adding it again would
    // move it behind the other kept roots.
    if (object->scene() == &e.keptScene()) return;
    std::unique_ptr<SceneObject> owned = object->Detach();
    if (!owned) return;
    // No refresh follows: the object goes from one scene to another with its active state
    // unchanged, so its behaviours get no callbacks.
    e.keptScene().AddRoot(std::move(owned));
}

namespace detail {
Object* FirstComponentWhere(Object* sceneObject, bool (*test)(Object*)) {
    auto* o = ObjectCast<SceneObject>(sceneObject);
    if (!o) return nullptr;
    for (auto& c : o->components())
        if (test(c.get())) return c.get();
    return nullptr;
}
}  // namespace detail

// --- building detached trees ------------------------------------------------------------------

std::unique_ptr<SceneObject> SceneObjectFactory::Detached(std::string name, const TypeInfo* transformType) {
    return SceneObject::CreateDetached(std::move(name), transformType);
}

// Links without refreshing, so nothing below is activated and no callback runs; Place or
// PlaceRoots does that for the whole tree at once.
void SceneObjectFactory::AdoptDetached(SceneObject& parent, std::unique_ptr<SceneObject> child) {
    child->parent_ = &parent;
    parent.children_.push_back(std::move(child));
}

// Only the object's own flag is written. It takes effect when the tree is placed and RefreshActive
// reads it.
void SceneObjectFactory::SetActiveDetached(SceneObject& o, bool active) { o.activeSelf_ = active; }

SceneObject* SceneObjectFactory::Place(std::unique_ptr<SceneObject> tree, SceneObject* parent,
                                       bool worldPositionStays) {
    SceneObject* o = tree.get();
    Transform* t = o->transform_;
    // Read while the tree has no parent, when its local values are the ones it was built with.
    // Below they are set again as world values if the caller asked for that; scale is left local.
    Vector3 pos = t->localPosition();
    Quaternion rot = t->localRotation();
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(std::move(tree));
        if (worldPositionStays) {
            t->SetPosition(pos);
            t->SetRotation(rot);
        }
        // Goes over the whole tree before any activation, so when the first Awake runs, the
        // components of the placed tree have had their load callbacks.
        NotifyLoaded(*o);
        o->RefreshActive(parent->activeInHierarchy_);
    } else {
        Engine::Get().activeScene().AddRoot(std::move(tree));
        NotifyLoaded(*o);
        o->RefreshActive(true);
    }
    return o;
}

// With all roots linked first, a load callback of the first root can already reach the later ones
// through the scene. Both later passes go through references, since a callback may destroy a root
// whose turn has not come.
void SceneObjectFactory::PlaceRoots(std::vector<std::unique_ptr<SceneObject>> roots, Scene& scene) {
    std::vector<Ref<SceneObject>> placed;
    placed.reserve(roots.size());
    for (auto& r : roots) {
        placed.emplace_back(r.get());
        scene.AddRoot(std::move(r));
    }
    for (auto& ref : placed)
        if (SceneObject* o = ref.get()) NotifyLoaded(*o);
    for (auto& ref : placed)
        if (SceneObject* o = ref.get()) o->RefreshActive(true);
}

void SceneObjectFactory::NotifyLoaded(Component& c) {
    if (c.loaded_) return;
    // Set before the call, so a component gets its load callback once even if the callback throws
    // or leads back here.
    c.loaded_ = true;
    Guarded("OnLoaded", &c, [&c] { c.OnLoaded(); });
}

void SceneObjectFactory::NotifyLoaded(SceneObject& root) {
    // Callbacks may add, remove or destroy objects: walk a list taken first.
    SmallRefs<Component> list;
    root.Walk([&list](SceneObject* o) {
        // Parents come before their children and components in attached order. A component added
        // by one of the callbacks is not in this list; Attach notifies it, the tree being in a
        // scene by then.
        for (auto& c : o->components_) list.Add(c.get());
        return true;
    });
    for (size_t i = 0; i < list.size(); ++i)
        if (Component* c = list.get(i)) NotifyLoaded(*c);
}

// --- scenes ----------------------------------------------------------------------------------

Scene::~Scene() {
    while (!roots_.empty()) roots_.pop_back();
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(rootCount());
    for (auto& r : roots_)
        if (r) out.push_back(r.get());
    return out;
}

// Appends and records the slot, which lets TakeRoot find the root without a search. Bringing the
// active state up to date is up to the caller.
void Scene::AddRoot(std::unique_ptr<SceneObject> root) {
    root->scene_ = this;
    root->rootSlot_ = roots_.size();
    roots_.push_back(std::move(root));
}

std::unique_ptr<SceneObject> Scene::TakeRoot(const SceneObject& root) {
    // The slot is checked against the object itself, so a root that is not in this list gives null
    // and leaves the list alone.
    if (root.rootSlot_ >= roots_.size() || roots_[root.rootSlot_].get() != &root) return nullptr;
    // The move leaves a null in the slot instead of closing the gap, so the other roots keep their
    // slot numbers and a removal does not shift the list.
    std::unique_ptr<SceneObject> owned = std::move(roots_[root.rootSlot_]);
    ++emptySlots_;
    // Gaps are closed only once they are more than half of the slots: of 10 roots, taking 5 leaves
    // the list as it is, and the sixth packs the remaining 4. Emptying a scene root by root
    // therefore does not shift the list each time.
    if (emptySlots_ == roots_.size()) {
        roots_.clear();
        emptySlots_ = 0;
    } else if (emptySlots_ * 2 > roots_.size()) {
        Compact();
    }
    return owned;
}

// Callers get a list without nulls in which index and rootSlot_ agree. Whoever reorders it must
// call Compact afterwards, as SetSiblingIndex does, or TakeRoot would no longer find the moved
// roots.
std::vector<std::unique_ptr<SceneObject>>& Scene::Roots() {
    if (emptySlots_ > 0) Compact();
    return roots_;
}

void Scene::Compact() {
    std::erase(roots_, nullptr);
    emptySlots_ = 0;
    // Needed even when no gap was closed, because a reordered list holds roots with their former
    // slot numbers.
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootSlot_ = i;
}

}  // namespace eng
