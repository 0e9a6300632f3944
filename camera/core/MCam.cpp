/*
 * Keeps the camera controllers in a registry and runs each one's selection, camera moves, lock,
 * timed animations and saved state. Select fills the behaviour lists from the chosen object;
 * moves, turns and look-ats go to the first live behaviour there, or else to the camera itself,
 * and UnSelect empties the lists. Each LateUpdate counts the lock down, ticks the animations and
 * then allows Interrupt again. Behaviours, listeners and tickers may destroy the controller or
 * change the selection, so loops that call them mostly work on copies and check a Ref to the
 * controller before going on.
 */
#include "camera/core/MCam.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "annotation/PObjectReference.h"
#include "annotation/PersistenceManager.h"
#include "annotation/XmlManipulator.h"
#include "camera/core/SavedPlace.h"
#include "camera/input/DragByCollider.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "shell/Math3d.h"

namespace tomo {

TOMO_REGISTER(MCamSS, void, fields(selectedIdU, lookingAt, lookingThrough))
TOMO_REGISTER(MCam, eng::Behaviour,
              fields(targetCamera, targetObject, camId, canSelect, delayRestore),
              methods(LockInteraction, ForceUnlock, Interrupt, ClearIterator))

namespace {

using Space = eng::Transform::Space;
constexpr float kMaxElevation = 80;
// A count of 2 covers this frame and the next: TickLock takes it to 1, then to 0, both locked, and
// the third pass unlocks.
constexpr int kLockFrames = 2;

// The controllers by identifier, in registration order, kept by the engine. An entry whose
// controller is gone is dropped at the next use; the registry only resets its counters once it is
// empty.
struct Registry {
    std::vector<std::pair<std::string, eng::Ref<MCam>>> entries;
    std::string firstCam;
    // Counts generated identifiers, not live controllers; a controller with its own camId doesn't
    // raise it.
    int camCount = 0;

    void Purge() {
        std::erase_if(entries, [](const auto& e) { return !e.second; });
        if (entries.empty()) {
            firstCam.clear();
            camCount = 0;
        } else if (!Find(firstCam)) {
            // The oldest remaining controller takes over, so firstCam names a live one whenever
            // there is any.
            firstCam = entries.front().first;
        }
    }
    MCam* Find(const std::string& id) const {
        for (const auto& [key, cam] : entries)
            if (key == id) return cam.get();
        return nullptr;
    }
    // Matches the pointer as well as dead entries, since the Ref may still resolve while its
    // controller is being destroyed.
    void Remove(const MCam* cam) {
        std::erase_if(entries, [cam](const auto& e) { return !e.second || e.second.get() == cam; });
        Purge();
    }
};

Registry& R() { return eng::Subsystem<Registry>(); }

// The lists are sorted by priority, so this picks the lowest number still alive. Null tells the
// caller to act on the camera itself.
template <class T>
T* FirstAlive(const std::vector<eng::Ref<T>>& refs) {
    for (const auto& r : refs)
        if (T* p = r.get()) return p;
    return nullptr;
}

template <class T>
std::vector<eng::Ref<T>> SortedRefs(eng::SceneObject* target) {
    std::vector<T*> found = target->GetComponents<T>();
    // Stable, so equal priorities keep the order in which they were found: 5, 3, 5 becomes 3,
    // first 5, second 5.
    std::stable_sort(found.begin(), found.end(), [](T* a, T* b) { return a->Priority() < b->Priority(); });
    return {found.begin(), found.end()};
}

// A ticker with no owner at all lives as long as it has a function; one whose owner was set and is
// now gone is dead and must not be called.
bool TickerAlive(const Ticker& t) { return t.fn && (t.owner || t.owner.id() == eng::ObjectId{}); }

// A saved direction brought to a length whose square is a float number (its largest component
// ±1); zero stays zero.
eng::Vector3 Direction(eng::Vector3 v) {
    // Squaring 4e30 would overflow a float, so (3e30, 0, 4e30) becomes (0.75, 0, 1). Vectors with
    // no component beyond 1 pass unchanged.
    float largest = std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
    return largest > 1 ? v / largest : v;
}

}  // namespace

// --- registry ---------------------------------------------------------------------------------

MCam* MCam::GetInstance(const std::string& id) {
    Registry& r = R();
    r.Purge();
    // An empty id means the first controller. With none registered firstCam is empty too, and the
    // result is null.
    return r.Find(id.empty() ? r.firstCam : id);
}

std::vector<MCam*> MCam::Instances() {
    R().Purge();
    std::vector<MCam*> out;
    for (const auto& e : R().entries) out.push_back(e.second.get());
    return out;
}

void MCam::LockAll() {
    for (MCam* cam : Instances()) cam->LockInteraction();
}

void MCam::ForceUnlockAll() {
    for (MCam* cam : Instances()) cam->ForceUnlock();
}

const std::string& MCam::firstCam() {
    R().Purge();
    return R().firstCam;
}

int MCam::camCount() {
    R().Purge();
    return R().camCount;
}

void MCam::Awake() {
    Registry& r = R();
    // Purging first lets the numbering restart at MCam_00 when all earlier controllers are gone.
    r.Purge();
    if (camId.empty()) {
        char id[32];
        std::snprintf(id, sizeof id, "MCam_%02d", r.camCount++);
        camId = id;
    }
    if (!targetCamera) targetCamera = GetComponent<eng::Camera>();
    if (!targetCamera) targetCamera = gameObject()->AddComponent<eng::Camera>();
    while (r.Find(camId)) camId += "_";
    // By now camId is unique among the entries: a second "Main" has become "Main_". The registry
    // and the persistence manager must both get this final name.
    if (r.firstCam.empty()) r.firstCam = camId;
    r.entries.emplace_back(camId, eng::Ref<MCam>(this));
    PersistenceManager::Register(this, camId);
}

void MCam::OnDestroy() { R().Remove(this); }

// --- selection --------------------------------------------------------------------------------

void MCam::BuildLists(eng::SceneObject* target) {
    // The three typed lists serve the camera operations; targets serves the Selected and
    // Unselected calls.
    moveRefs = SortedRefs<MCTMove>(target);
    rotateRefs = SortedRefs<MCTRotate>(target);
    lookAtRefs = SortedRefs<MCTLookAt>(target);
    targets = SortedRefs<MCTargetBehaviour>(target);
}

// Marks a selection or unselection in progress; the outermost one runs the changes queued
// meanwhile when it ends.
struct MCam::SelectingScope {
    eng::Ref<MCam> cam;
    explicit SelectingScope(MCam* c) : cam(c) { ++c->selecting_; }
    ~SelectingScope() {
        MCam* c = cam.get();
        if (!c) return;
        // A nested scope only steps the depth down; the queue is left to the outermost one.
        if (c->selecting_ > 1) {
            --c->selecting_;
            return;
        }
        // Still marked while the queue runs, so what those changes ask for queues behind them.
        while (cam && !cam->queuedSelections_.empty()) {
            // Taken out of the queue before it runs, because the change may append to the same
            // vector.
            auto change = std::move(cam->queuedSelections_.front());
            cam->queuedSelections_.erase(cam->queuedSelections_.begin());
            // An exception leaving a destructor would end the program, so it is logged and the
            // next change still runs.
            try {
                change();
            } catch (const std::exception& e) {
                eng::Log::Error(std::string("Exception in a queued camera selection: ") + e.what());
            }
        }
        if (cam) cam->selecting_ = 0;
    }
};

void MCam::QueueSelection(std::function<void()> change) {
    if (!change) return;
    // If change A asks for B, B is queued here and runs from the scope's destructor once A has
    // returned.
    if (selecting_ > 0) {
        queuedSelections_.push_back(std::move(change));
        return;
    }
    SelectingScope scope(this);  // changes asked for by this one wait behind it
    change();
}

// Selecting null only unselects. Behaviours whose Priority is maxPriority or higher are not told
// of the selection, so 5 already leaves out those with the default priority.
void MCam::Select(eng::SceneObject* target, int maxPriority) {
    if (target == targetObject.get() || !canSelect) return;
    SelectingScope scope(this);
    eng::Ref<MCam> self(this);
    // With a maxPriority of 5 or more, running animations are dropped where they are; with 4 or
    // less each gets its final tick.
    UnSelect(maxPriority > 4);
    // A reaction to the unselection may have destroyed this controller or selected another
    // object; that outcome stands.
    if (!self || targetObject) return;
    // Locks are lifted first, since a locked camera would ignore moves made by the Selected calls
    // below.
    ForceUnlockAll();
    targetObject = target;
    if (!target) return;
    eng::Ref<eng::SceneObject> targetRef(target);
    BuildLists(target);
    const auto behaviours = targets;  // reactions may select again and rebuild the lists
    for (const auto& ref : behaviours) {
        if (!self || !targetRef || targetObject.get() != target) return;
        MCTargetBehaviour* b = ref.get();
        if (b && b->Priority() < maxPriority) b->Selected(this);
    }
    if (self && targetRef && targetObject.get() == target) onSelect.Invoke();
}

void MCam::UnSelect(bool silently) {
    // A destroyed target reads as null but leaves its behaviour list behind, which still has to be
    // cleared.
    if (!targetObject && targets.empty()) return;
    SelectingScope scope(this);
    eng::Ref<MCam> self(this);
    eng::SceneObject* old = targetObject.get();
    const auto behaviours = targets;
    for (const auto& ref : behaviours) {
        if (MCTargetBehaviour* b = ref.get()) b->Unselected(this);
        // If a reaction selected something else, the lists already belong to the new object and
        // must not be cleared here.
        if (!self || targetObject.get() != old) return;
    }
    moveRefs.clear();
    rotateRefs.clear();
    lookAtRefs.clear();
    targets.clear();
    // The lists are empty by now, so a final tick that moves the camera through this controller
    // acts on the camera and not on the old target's behaviours.
    RemoveIterators(silently);
    if (!self || targetObject.get() != old) return;
    // Cleared before the event, so listeners see no selection and may make a new one.
    targetObject = nullptr;
    onUnselect.Invoke();
}

// --- camera operations ------------------------------------------------------------------------

eng::Transform* MCam::camTransform() const {
    // Without a live camera, the controller's own transform is moved instead.
    eng::Camera* c = targetCamera.get();
    return c ? c->transform() : transform();
}

// A behaviour that moves the camera from its own MoveTo must pass reflect as false, or the call
// comes straight back to it.
void MCam::MoveTo(eng::Vector3 position, bool reflect) {
    if (locked) return;
    if (MCTMove* m = reflect ? FirstAlive(moveRefs) : nullptr)
        m->MoveTo(position, this);
    else
        camTransform()->SetPosition(position);
}

void MCam::MoveTo(eng::Transform* moveTarget, bool reflect) {
    if (locked || !moveTarget) return;
    if (MCTMove* m = reflect ? FirstAlive(moveRefs) : nullptr)
        m->MoveTo(moveTarget, this);
    else
        MoveTo(moveTarget->position(), reflect);
}

void MCam::MoveBy(eng::Vector3 delta) {
    // Unlike the overload it calls, this one logs the move, and it always offers it to the
    // target's behaviours.
    eng::Log::Info("Moving c by " + delta.ToString());
    MoveBy(delta, true);
}

void MCam::MoveBy(eng::Vector3 delta, bool reflect) {
    if (locked) return;
    if (MCTMove* m = reflect ? FirstAlive(moveRefs) : nullptr)
        m->MoveBy(delta, this);
    else
        camTransform()->SetPosition(camTransform()->position() + delta);
}

void MCam::RotateBy(eng::Vector2 direction, bool reflect) {
    if (locked) return;
    if (MCTRotate* r = reflect ? FirstAlive(rotateRefs) : nullptr)
        r->RotateBy({direction.x, direction.y, 0}, this);
    else
        FreeRotate(direction);
}

void MCam::FreeRotate(eng::Vector2 direction) {
    eng::Transform* t = camTransform();
    // Turning about the world's up axis first keeps the horizon level; the tilt then uses the
    // right axis that results from it.
    t->Rotate(eng::Vector3::up, direction.x, Space::World);
    t->Rotate(t->right(), direction.y, Space::World);
    // Pulls the tilt back to the limit: an elevation of 87 is followed by a turn of 7 about the
    // right axis, -87 by one of -7.
    float elevation = Math3d::RotationFromYPlane(*t);
    if (elevation > kMaxElevation)
        t->Rotate(t->right(), elevation - kMaxElevation, Space::World);
    else if (elevation < -kMaxElevation)
        t->Rotate(t->right(), elevation + kMaxElevation, Space::World);
}

// A null target still reaches a look-at behaviour, but the plain camera ignores it.
void MCam::LookAt(eng::SceneObject* target, bool reflect) {
    if (locked) return;
    if (MCTLookAt* l = reflect ? FirstAlive(lookAtRefs) : nullptr)
        l->LookAt(target, this);
    else if (target)
        camTransform()->LookAt(target->transform()->position());
}

void MCam::LookAt(eng::Vector3 target, bool reflect) {
    if (locked) return;
    if (MCTLookAt* l = reflect ? FirstAlive(lookAtRefs) : nullptr)
        l->LookAt(target, this);
    else
        camTransform()->LookAt(target);
}

// The amount is the field of view itself. Zoom goes straight to the camera whatever the second
// argument says; no behaviour is asked.
void MCam::ZoomTo(float amount, bool) {
    if (locked) return;
    if (eng::Camera* c = targetCamera.get()) c->fieldOfView = amount;
}

void MCam::ZoomBy(float delta, bool) {
    if (locked) return;
    if (eng::Camera* c = targetCamera.get()) c->fieldOfView += delta;
}

void MCam::ForceUnlock() {
    // The count must go too, or the next TickLock would set locked again.
    lockedTick = 0;
    locked = false;
}

// --- per frame --------------------------------------------------------------------------------

void MCam::LateUpdate() { AfterUpdates(); }

void MCam::AfterUpdates() {
    eng::Ref<MCam> self(this);
    // The lock comes first, so animations that move the camera meet this frame's lock state.
    TickLock();
    RunAnimations();
    // A tick may have destroyed the controller, hence the test before writing to it.
    if (self) interrupted = false;
}

void MCam::TickLock() {
    // A press on a collider that holds the camera still counts as a lock asserted this frame.
    if (DragByCollider::IsLockingCamera()) lockedTick = std::max(lockedTick, kLockFrames);
    if (lockedTick > 0) {
        --lockedTick;
        locked = true;
    } else {
        locked = false;
    }
}

void MCam::RunAnimations() {
    if (iterators.empty()) return;
    std::vector<Ticker> snapshot;
    {
        // Sorted on a copy, lowest priority first, because ticks may add or remove entries. The
        // keys are then looked up afresh one by one.
        auto ordered = iterators;
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const TimeIterator& a, const TimeIterator& b) { return a.priority < b.priority; });
        for (auto& it : ordered) snapshot.push_back(it.target);
    }
    eng::Ref<MCam> self(this);
    for (const Ticker& key : snapshot) {
        if (!self) return;
        auto it = std::find_if(iterators.begin(), iterators.end(),
                               [&](const TimeIterator& i) { return i.target.SameAs(key); });
        if (it == iterators.end()) continue;  // ended earlier in this pass
        // Copied because the tick may change the vector and invalidate the iterator.
        Ticker ticker = it->target;
        if (!TickerAlive(ticker)) {
            iterators.erase(it);
            continue;
        }
        float elapsed = eng::Time::time() - it->startTime;
        float t;
        // A negative time never ends by itself: with -2, t is 2.5 after 5 seconds and keeps
        // growing.
        if (it->totalTime < 0) {
            t = elapsed / -it->totalTime;
        } else if (elapsed >= it->totalTime) {
            // Erased before its last tick, so the tick may register itself again. A total time of
            // 0 ends here as well and never reaches the division below.
            iterators.erase(it);
            t = 1;
        } else {
            t = elapsed / it->totalTime;
        }
        ticker.fn(t);
    }
}

// --- timed animations -------------------------------------------------------------------------

void MCam::RegisterIterator(Ticker target, float totalTime, float priority, bool interrupt) {
    // An animation already running for the same ticker is first brought to its end, so the new one
    // starts from there.
    RemoveIterator(target, false);
    TimeIterator entry;
    entry.startTime = eng::Time::time();
    entry.totalTime = totalTime;
    entry.target = std::move(target);
    entry.interrupt = interrupt;
    entry.priority = priority;
    iterators.push_back(std::move(entry));
}

bool MCam::HasIterator(const Ticker& target) const {
    return std::any_of(iterators.begin(), iterators.end(),
                       [&](const TimeIterator& i) { return i.target.SameAs(target); });
}

void MCam::RemoveIterator(const Ticker& target, bool silently) {
    auto it = std::find_if(iterators.begin(), iterators.end(),
                           [&](const TimeIterator& i) { return i.target.SameAs(target); });
    if (it == iterators.end()) return;
    Ticker ticker = it->target;
    // Erased before the final tick, so whatever that tick registers stays.
    iterators.erase(it);
    if (!silently && TickerAlive(ticker)) ticker.fn(1);
}

void MCam::RemoveIterators(bool silently) {
    // Dropped before the final ticks, so that a tick may register a new animation.
    auto ending = std::move(iterators);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    iterators.clear();
    if (silently) return;
    // Reads only the local list, so it can go on even if a tick destroys the controller.
    for (auto& it : ending)
        if (TickerAlive(it.target)) it.target.fn(1);
}

void MCam::Interrupt() {
    if (interrupted) return;
    // Set before the final ticks, so an Interrupt called from one of them returns at once. Further
    // calls do nothing until AfterUpdates clears it.
    interrupted = true;
    std::vector<Ticker> ending;
    for (const auto& it : iterators)
        if (it.interrupt) ending.push_back(it.target);
    eng::Ref<MCam> self(this);
    for (const Ticker& t : ending) {
        if (!self) return;
        // An entry that an earlier tick has already removed is simply not found.
        RemoveIterator(t, false);
    }
}

// --- saved state ------------------------------------------------------------------------------

std::string MCam::Serialize() {
    MCamSS state;
    // Without a non-empty IdU on the selected object no selection is saved, and restoring then
    // brings back only place and direction.
    if (eng::SceneObject* selected = targetObject.get())
        if (auto* ref = selected->GetComponent<PObjectReference>(); ref && !ref->IdU.empty())
            state.selectedIdU = ref->IdU;
    eng::Transform* t = camTransform();
    // lookingAt holds a direction, not a point in the scene.
    state.lookingAt = t->forward();
    state.lookingThrough = t->position();
    return XmlManipulator::SerializeObject(state);
}

bool MCam::Restore(const std::string& serial) {
    std::string error;
    auto state = XmlManipulator::DeserializeObject<MCamSS>(serial, &error);
    if (!state) {
        eng::Log::Warning("MCam " + camId + ": saved camera not read: " + error);
        return false;
    }
    // A camera there is out of reach of its own limits: the state is refused whole, as an unreadable one.
    if (!WithinReach(state->lookingThrough)) {
        eng::Log::Warning("MCam " + camId +
                          ": saved camera refused: its place lookingThrough is beyond the camera's reach");
        return false;
    }
    // True means applied when there is no delay, but only scheduled when there is one.
    if (!delayRestore) {
        DoRestore(*state);
        return true;
    }
    serialToRestore = serial;
    StartRoutine(DelayedRestore(), eng::Name("DelayedRestore"));
    return true;
}

eng::Routine MCam::DelayedRestore() {
    co_await eng::Seconds(0.1f);
    co_await eng::Seconds(0.1f);
    // Only the text is kept during the wait, so a Restore called meanwhile replaces what is
    // applied here.
    if (auto state = XmlManipulator::DeserializeObject<MCamSS>(serialToRestore)) DoRestore(*state);
    serialToRestore.clear();
}

void MCam::DoRestore(const MCamSS& state) {
    eng::SceneObject* selected = nullptr;
    if (state.selectedIdU && !state.selectedIdU->empty())
        selected = PersistenceManager::GetReference(*state.selectedIdU);
    // The camera moves under way (a step's glide to its target) end first, each at its end, so
    // that the restored place stays.
    RemoveIterators(false);
    eng::Transform* t = camTransform();
    // Set directly on the transform, so a lock doesn't stop the restore.
    t->SetPosition(state.lookingThrough);
    if (!selected) {
        // A saved direction of zero length has no way to look: the camera keeps its rotation.
        eng::Vector3 direction = Direction(state.lookingAt);
        if (direction.sqrMagnitude() > 1e-12f)
            t->SetRotation(eng::Quaternion::LookRotation(direction, eng::Vector3::up));
        return;
    }
    // With a selected object the saved direction goes unused; the LookAt below turns the camera or
    // leaves it to the object's behaviour.
    Select(selected, 100);
    LookAt(selected, true);
}

std::string MCam::DebugState() const {
    std::ostringstream s;
    // Gives for example "MCam_00 target=none locked animations=2".
    s << camId << " target=" << (targetObject ? targetObject->name : "none") << (locked ? " locked" : "")
      << " animations=" << iterators.size();
    return s.str();
}

}  // namespace tomo
