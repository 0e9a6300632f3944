/*
 * Drives the engine: Frame() advances the clocks, then runs hooks, fixed steps, starts, updates,
 * routines, invocations, destruction and scene loads in a fixed order. Starts, destroys, scene
 * loads and invocations are queued when asked for and done at their own point of the frame;
 * callbacks may add to a queue while it is being worked off. Objects that may die in between are
 * held by Ref or id, while the update lists hold raw pointers that ForgetBehaviour() clears before
 * a behaviour is freed. The static accessors at the end act on the current engine.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>

#include <cxxabi.h>

#include "engine/core/Log.h"
#include "engine/core/objects/Hierarchy.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/routines/RoutineState.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/math/Mathf.h"

namespace eng {
namespace {

// Runs one callback; an exception is logged and the frame goes on.
template <class Fn>
void Guarded(const char* what, const Object* target, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        // Null when the target is not a component; the message then carries the callback's name
        // alone.
        const auto* c = ObjectCast<const Component>(target);
        Log::Error(std::string("Exception in ") + (c ? c->GetType().name() + "." : "") + what + ": " +
                   e.what());
    }
}

}  // namespace

// Both scenes get index -1 because neither comes from the build list. Loading a scene replaces
// active_ only, so what lives in kept_ survives it.
Engine::Engine()
    : active_(std::make_unique<Scene>("Untitled", -1)), kept_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    assert(!current_ && "only one engine at a time");
    current_ = this;
}

// Order matters: coroutine frames go while the objects they may refer to still exist, then the
// scenes, then the subsystems. current_ is cleared last because destructors on the way may still
// ask for the engine. Callbacks such as OnDestroy need a call of Shutdown() beforehand.
Engine::~Engine() {
    // Objects go without callbacks when the engine itself goes away.
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    active_.reset();
    kept_.reset();
    hooks_.clear();
    sceneLoaded_.clear();
    messages_.trace = nullptr;  // the trace is a subsystem
    DestroySubsystems();
    current_ = nullptr;
}

// --- subsystems ------------------------------------------------------------------------------

void NoCurrentEngine(const char* what) {
    throw std::logic_error(std::string(what) + " needs a current engine, and there is none");
}

void NoCurrentEngine(const std::type_info& what) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free. When it fails, the raw
    // type name is shown.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(what.name(), nullptr, nullptr, &status), std::free);
    const std::string shown = status == 0 && name ? name.get() : what.name();
    throw std::logic_error("the subsystem " + shown + " needs a current engine, and there is none");
}

int NextSubsystemSlot() {
    // The counter is shared by the whole process, not kept per engine, so a slot number means the
    // same in every engine; atomic, so that two threads cannot draw the same one.
    static std::atomic<int> next{0};
    return next++;
}

void Engine::AddSubsystem(int slot, std::shared_ptr<void> state) {
    // Slots may arrive out of order: adding slot 5 to a list of 2 grows it to 6 and leaves 2 to 4
    // with a null state, which DestroySubsystems() passes over. Growing moves the entries, so no
    // reference to one may be held across this call.
    if (slot >= static_cast<int>(subsystems_.size())) subsystems_.resize(slot + 1);
    subsystems_[slot] = {std::move(state), nextSubsystemOrder_++};
}

// Moves a subsystem to the newest place in the order, so it is destroyed before those stamped or
// added earlier. The slot must already exist.
void Engine::StampSubsystem(int slot) { subsystems_[slot].order = nextSubsystemOrder_++; }

void Engine::DestroySubsystems() {
    // Newest first, one at a time: a subsystem's destructor may still reach older ones. One it
    // creates on the way is destroyed by a later round.
    for (;;) {
        int newest = -1;
        for (int i = 0; i < static_cast<int>(subsystems_.size()); ++i)
            if (subsystems_[i].state &&
                (newest < 0 || subsystems_[i].order > subsystems_[newest].order))
                newest = i;
        if (newest < 0) break;
        // Taken out of the list before it is destroyed: its destructor may add a subsystem, which
        // can resize the list, and must not find its own half-destroyed state in the slot.
        auto doomed = std::move(subsystems_[newest].state);
        subsystems_[newest].state.reset();
        doomed.reset();
    }
    subsystems_.clear();
}


// --- the frame -------------------------------------------------------------------------------

void Engine::Frame(float dt) {
    if (dt < 0) dt = 0;
    // The cap applies before the scale, and only to scaled time. With a cap of 0.1 and a scale of
    // 2, a frame of 0.5 s moves the scaled clock by 0.2 and the unscaled one by 0.5.
    float scaled = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = scaled;
    time_.time += scaled;
    time_.unscaledTime += dt;
    time_.realtimeSinceStartup += dt;
    ++time_.frameCount;

    RunHooks(Phase::Input);
    // Fixed steps catch up with the scaled time.
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9) {
        // With steps of 0.02 and the clock at 0.05, this runs for 0.02 and 0.04 and leaves 0.01
        // for later frames. The 1e-9 lets a step run that is due but for rounding. A short frame
        // may run no step, a long one several.
        time_.fixedTime += time_.fixedDeltaTime;
        // While this is set, Time::deltaTime() and Time::time() answer with the fixed step and the
        // fixed clock, so the same code works in both kinds of update.
        time_.inFixedStep = true;
        RunHooks(Phase::Physics);
        RunList(2);
        time_.inFixedStep = false;
    }
    // Starts come before the updates, so a behaviour gets Start and its first Update in the same
    // frame; its first FixedUpdate can come in the next frame at the earliest.
    RunStarts();
    RunList(0);
    RunRoutines(false);
    RunInvokes();
    RunHooks(Phase::Animation);
    RunList(1);
    RunHooks(Phase::Layout);
    RunHooks(Phase::Draw);
    RunRoutines(true);
    RunHooks(Phase::EndOfFrame);
    // Destruction waits until the frame is drawn, so an object queued for it still takes part in
    // the rest of the frame. Scene loads follow, when none of the frame's updates is running in
    // the scene they tear down.
    RunDestroys();
    RunSceneLoads();
}

void Engine::RunHooks(Phase phase) {
    // The functions are copied out first, so a hook may add or remove hooks. One added during the
    // pass waits for the next, and one removed during it still runs this time.
    std::vector<std::function<void()>> fns;
    for (auto& [id, h] : hooks_)
        if (h.first == phase) fns.push_back(h.second);
    for (auto& fn : fns) fn();
}

int Engine::AddPhaseHook(Phase phase, std::function<void()> fn) {
    int id = nextHookId_++;
    hooks_.emplace(id, std::make_pair(phase, std::move(fn)));
    return id;
}

void Engine::RemovePhaseHook(int id) { hooks_.erase(id); }

// --- Start and the update lists ----------------------------------------------------------------

void Engine::QueueStart(Behaviour* b) {
    // The two flags keep a behaviour from being queued twice or started twice.
    if (b->started_ || b->startQueued_) return;
    b->startQueued_ = true;
    pendingStart_.emplace_back(b);
}

void Engine::RunStarts() {
    // Behaviours created by a Start also start before this frame's updates.
    for (int round = 0; round < 16 && !pendingStart_.empty(); ++round) {
        // The batch is taken out of the queue so that a Start may queue others; they run in the
        // next round. After 16 rounds the rest waits for the next frame, so behaviours that keep
        // creating more cannot hang this one.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            Behaviour* b = ref.get();
            if (!b) continue;
            // Cleared before the checks below: a behaviour skipped because it is inactive can then
            // be queued again later.
            b->startQueued_ = false;
            if (b->started_ || b->destroyRequested() || !b->isActiveAndEnabled()) continue;
            b->started_ = true;
            Guarded("Start", b, [b] { b->Start(); });
            if (!Ref<Behaviour>(b)) continue;
            for (int list = 0; list < 3; ++list) {
                // Each behaviour joins all three lists and remembers its index in each, which lets
                // ForgetBehaviour() find its entry without a search. RunListOf() later drops it
                // from the lists it has no use for.
                b->slots_[list] = static_cast<int>(lists_[list].size());
                lists_[list].push_back(b);
            }
        }
    }
}

void Engine::RunList(int which) {
    switch (which) {
        case 0: RunListOf<0>(); break;
        case 1: RunListOf<1>(); break;
        default: RunListOf<2>(); break;
    }
}

// Calls one kind of update on each runnable entry. The loop goes by index because a callback may
// change the list; entries are set to null rather than erased, so the indices of the others hold
// during the pass. Holes are closed only at the end.
template <int Which>
void Engine::RunListOf() {
    static constexpr unsigned skipBits[3] = {Behaviour::kSkipUpdate, Behaviour::kSkipLate,
                                             Behaviour::kSkipFixed};
    static const char* const names[3] = {"Update", "LateUpdate", "FixedUpdate"};
    constexpr unsigned bit = skipBits[Which];
    auto& list = lists_[Which];
    bool holes = false;
    for (size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (!b) {
            holes = true;
            continue;
        }
        // A behaviour that cannot run now keeps its place in the list, so its order among the
        // others stays the same when it can run again.
        if (!b->runnable_) continue;
        try {
            if constexpr (Which == 0)
                b->Update();
            else if constexpr (Which == 1)
                b->LateUpdate();
            else
                b->FixedUpdate();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in ") + b->GetType().name() + "." + names[Which] + ": " +
                       e.what());
        }
        // A behaviour whose class does not override the call leaves the list. The call may have
        // changed the list: the slot is checked again.
        if ((b->skip_ & bit) && i < list.size() && list[i] == b) {
            list[i] = nullptr;
            b->slots_[Which] = -1;
            holes = true;
        }
    }
    if (!holes) return;
    // Moves the entries down in order and corrects their stored index: [A, null, C] becomes [A, C]
    // and C's slot goes from 2 to 1. A stale index would make ForgetBehaviour() miss the entry. No
    // callbacks run here, so the list holds still.
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        list[i]->slots_[Which] = static_cast<int>(out);
        list[out++] = list[i];
    }
    list.resize(out);
}

// Must run before a behaviour is freed. It clears the entries instead of erasing them because it
// can be called from within a running update list.
void Engine::ForgetBehaviour(Behaviour* b) {
    for (int list = 0; list < 3; ++list) {
        int slot = b->slots_[list];
        if (slot >= 0 && static_cast<size_t>(slot) < lists_[list].size() && lists_[list][slot] == b)
            lists_[list][slot] = nullptr;
        b->slots_[list] = -1;
    }
    StopRoutines(b, std::nullopt);
    CancelInvokes(b, std::nullopt);
}

// --- routines --------------------------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Behaviour* owner, Routine routine, Name name) {
    if (!routine.valid()) return {};
    if (!owner->gameObject()->activeInHierarchy()) {
        Log::Error("Routine " + (name.empty() ? std::string("") : name.str() + " ") +
                   "couldn't be started because the object '" + owner->name() + "' is inactive");
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    RoutineState* s = state.get();
    s->id = nextRoutineId_++;
    // From here on the engine owns the coroutine frame and has to destroy it, which happens in
    // Resume(), FinishRoutine(), StopRoutine() or the destructor.
    s->handle = routine.release();
    s->handle.promise().state = s;
    // The Ref tells RunRoutines() when the owner is gone; the raw pointer is only compared, in
    // StopRoutines().
    s->owner = owner;
    s->ownerRaw = owner;
    s->name = name;
    routines_.push_back(std::move(state));
    RoutineHandle h{s->id};
    // The body runs up to its first wait inside this call, before the caller goes on. It may even
    // finish, which is why the handle carries an id and not a pointer.
    Resume(s);
    return h;
}

RoutineState* Engine::StartChild(Routine::Handle h, RoutineState* parent) {
    auto state = std::make_unique<RoutineState>();
    RoutineState* s = state.get();
    s->id = nextRoutineId_++;
    s->handle = h;
    h.promise().state = s;
    s->owner = parent->owner;
    s->ownerRaw = parent->ownerRaw;
    s->name = parent->name;
    s->parent = parent;
    routines_.push_back(std::move(state));
    Resume(s);
    // The child got to its end, or was stopped, in its first run: null tells the caller that there
    // is nothing to wait for. The state itself stays in routines_ until the next cleanup.
    if (s->finished) {
        s->parent = nullptr;
        return nullptr;
    }
    return s;
}

void Engine::Resume(RoutineState* s) {
    // A coroutine that is running or done must not be resumed; this also covers a body that gets
    // back here through its own calls.
    if (s->finished || s->running) return;
    // Reset before the body runs, so an old condition cannot outlive its wait. A body that
    // suspends without setting a new one is ready again in the next ordinary pass.
    s->wait = WaitKind::None;
    s->running = true;
    s->handle.resume();
    s->running = false;
    // StopRoutine() only marks a running routine, since a coroutine may be destroyed only while
    // suspended. Its frame is freed here, once resume() has returned.
    if (s->finished) {
        // Stopped from inside its own body.
        if (s->handle) {
            s->handle.destroy();
            s->handle = {};
        }
        return;
    }
    if (s->handle.done()) FinishRoutine(s);
}

void Engine::FinishRoutine(RoutineState* s) {
    s->finished = true;
    routinesDirty_ = true;
    if (s->handle && !s->running) {
        s->handle.destroy();
        s->handle = {};
    }
    // A parent waiting for this child goes on at once, not in the next pass. If it ends too, its
    // own parent follows in the same way, so a whole chain can finish in one call. The link is cut
    // first, so the child cannot report twice.
    RoutineState* parent = s->parent;
    s->parent = nullptr;
    if (parent && parent->child == s) {
        parent->child = nullptr;
        if (!parent->finished && parent->wait == WaitKind::Child) Resume(parent);
    }
}

void Engine::StopRoutine(RoutineHandle h) {
    for (auto& s : routines_)
        if (s->id == h.id && !s->finished) {
            // A stopped routine takes its children with it; its parent keeps waiting.
            RoutineState* child = s->child;
            // Without the parent link, nothing resumes the parent on behalf of this routine.
            s->parent = nullptr;
            s->finished = true;
            routinesDirty_ = true;
            if (s->handle && !s->running) {
                s->handle.destroy();
                s->handle = {};
            }
            // Stopping goes down the chain by id, so a child that has finished by now is simply
            // not matched.
            if (child) StopRoutine({child->id});
            return;
        }
}

void Engine::StopRoutines(Behaviour* owner, std::optional<Name> name) {
    // Ids are gathered first and the routines stopped afterwards, so the walk does not depend on
    // what stopping does to them. Children are left out because StopRoutine() on their root
    // reaches them. No name means all of the owner's routines.
    std::vector<uint64_t> ids;
    for (auto& s : routines_)
        if (!s->finished && s->ownerRaw == owner && !s->parent && (!name || s->name == *name))
            ids.push_back(s->id);
    for (uint64_t id : ids) StopRoutine({id});
}

void Engine::RunRoutines(bool endOfFrame) {
    const int64_t frame = time_.frameCount;
    // The pass runs twice a frame: after Update with endOfFrame false, and after drawing with it
    // true. A wait kind is ready in one of the two only.
    const size_t count = routines_.size();  // routines started during the pass wait for the next
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineState* s = routines_[i].get();
        if (s->finished || s->running) continue;
        if (!s->owner) {
            StopRoutine({s->id});
            continue;
        }
        bool ready = false;
        switch (s->wait) {
            // s->frame is the first frame in which the wait may end: set to 11, it holds the
            // routine through frame 10 even when the other conditions are met.
            case WaitKind::EndOfFrame: ready = endOfFrame && frame >= s->frame; break;
            case WaitKind::Frame: ready = !endOfFrame && frame >= s->frame; break;
            // Counted on the scaled clock, so a time scale of 0 holds these waits; RealSeconds
            // below uses the unscaled clock and goes on.
            case WaitKind::Seconds:
                ready = !endOfFrame && frame >= s->frame && time_.time + 1e-9 >= s->until;
                break;
            case WaitKind::RealSeconds:
                ready = !endOfFrame && frame >= s->frame && time_.unscaledTime + 1e-9 >= s->until;
                break;
            // The predicate is called only once the frame has come, and a missing one is never
            // ready.
            case WaitKind::Until:
                ready = !endOfFrame && frame >= s->frame && s->predicate && s->predicate();
                break;
            case WaitKind::Async: ready = !endOfFrame && s->async && s->async->isDone(); break;
            case WaitKind::None: ready = !endOfFrame; break;
            // The pass does not poll for this: FinishRoutine() resumes the parent when the child
            // ends.
            case WaitKind::Child: ready = false; break;
        }
        if (ready) Resume(s);
    }
    // Finished states are erased only after the loop. Erasing them earlier would shift the indices
    // and free states that Resume() further up the call stack still uses.
    CleanupRoutines();
}

void Engine::CleanupRoutines() {
    if (!routinesDirty_) return;
    routinesDirty_ = false;
    std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& s) { return s->finished && !s->running; });
}

// --- invocations -----------------------------------------------------------------------------

void Engine::ScheduleInvoke(Behaviour* owner, Name method, float delay, float rate) {
    // The name is checked when scheduling, so a wrong one is reported where the mistake is made
    // and not when the call falls due.
    if (!owner->GetType().FindMethod(method)) {
        Log::Error("Trying to Invoke method: " + owner->GetType().name() + "." + method.str() +
                   " couldn't be called.");
        return;
    }
    // Due times are on the scaled clock, and a negative delay counts as 0. A rate of 0 or less
    // means a single call.
    invocations_.push_back({Ref<Behaviour>(owner), method, time_.time + std::max(0.0f, delay), rate,
                            nextInvokeSeq_++});
}

void Engine::CancelInvokes(Behaviour* owner, std::optional<Name> name) {
    // Only marks the entries, because this may be called from a method that RunInvokes() is
    // running; they are erased at the end of that pass.
    for (auto& inv : invocations_)
        if (inv.owner.get() == owner && (!name || inv.method == *name)) inv.cancelled = true;
}

bool Engine::HasInvoke(const Behaviour* owner, std::optional<Name> name) const {
    for (auto& inv : invocations_)
        if (!inv.cancelled && inv.owner.get() == owner && (!name || inv.method == *name)) return true;
    return false;
}

void Engine::RunInvokes() {
    // Due calls run in order of due time, then of scheduling.
    std::vector<size_t> due;
    for (size_t i = 0; i < invocations_.size(); ++i)
        if (!invocations_[i].cancelled && invocations_[i].due <= time_.time + 1e-9) due.push_back(i);
    std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
        auto& x = invocations_[a];
        auto& y = invocations_[b];
        return x.due != y.due ? x.due < y.due : x.seq < y.seq;
    });
    // The calls are remembered by sequence number, not by index or pointer: a method may schedule
    // others, and the vector then moves its entries. Each is looked up again, so one cancelled by
    // an earlier call of this pass is skipped.
    std::vector<uint64_t> seqs;
    for (size_t i : due) seqs.push_back(invocations_[i].seq);
    for (uint64_t seq : seqs) {
        auto it = std::find_if(invocations_.begin(), invocations_.end(),
                               [seq](const Invocation& inv) { return inv.seq == seq; });
        if (it == invocations_.end() || it->cancelled) continue;
        Behaviour* owner = it->owner.get();
        if (!owner) {
            it->cancelled = true;
            continue;
        }
        Name method = it->method;
        // Settled before the call, so the method sees its own state: a single call no longer
        // counts in HasInvoke(), and a repeating one can cancel itself. The next time counts from
        // the last due time, so late frames add no drift: due at 1.0 with a rate of 0.5 and run at
        // 1.1, it is due again at 1.5.
        if (it->rate > 0)
            it->due += it->rate;
        else
            it->cancelled = true;
        const MethodInfo* m = owner->GetType().FindMethod(method);
        if (m) Guarded(method.str().c_str(), owner, [&] { m->invoke(owner, nullptr); });
    }
    std::erase_if(invocations_, [](const Invocation& inv) { return inv.cancelled; });
}

// --- destruction -----------------------------------------------------------------------------

void Engine::QueueDestroy(Object* o, float delay) {
    // Keeps the id, not the pointer: the object may be gone by the due time, or queued twice, and
    // the lookup in RunDestroys() then finds nothing.
    destroys_.push_back({o->id(), time_.time + std::max(0.0f, delay)});
}

void Engine::RunDestroys() {
    // Destroying may queue more destruction (OnDestroy handlers); those run in this pass too.
    for (int round = 0; round < 16; ++round) {
        // Due and later entries are split and the queue replaced before anything is destroyed, so
        // handlers can queue into it during the loop. What is still queued after 16 rounds waits
        // for the next frame.
        std::vector<ObjectId> now;
        std::vector<PendingDestroy> later;
        for (auto& d : destroys_) (d.due <= time_.time + 1e-9 ? now.push_back(d.id) : later.push_back(d));
        destroys_ = std::move(later);
        if (now.empty()) return;
        for (ObjectId id : now)
            if (Object* o = Object::Find(id)) DestroyNow(o);
    }
}

// For a scene object the steps are: deactivate the tree, call OnDestroy on its behaviours, drop
// the engine's pointers to them, then free it. A component goes through the same steps alone.
void Engine::DestroyNow(Object* o) {
    if (auto* so = ObjectCast<SceneObject>(o)) {
        if (so->activeInHierarchy()) {
            so->activeSelf_ = false;  // deactivate the tree: OnDisable, routines stop
            // The parent's state is passed down; a root counts as having an active parent.
            so->RefreshActive(so->parent_ ? so->parent_->activeInHierarchy() : true);
        }
        std::vector<Behaviour*> behaviours;
        so->Walk([&](SceneObject* x) {
            for (auto& c : x->components_)
                if (auto* b = ObjectCast<Behaviour>(c.get())) behaviours.push_back(b);
            return true;
        });
        // Held as Refs because one OnDestroy may destroy behaviours further on in the list; those
        // are skipped.
        std::vector<Ref<Behaviour>> refs(behaviours.begin(), behaviours.end());
        for (auto& r : refs) {
            Behaviour* b = r.get();
            if (!b) continue;
            // A behaviour that never got Awake gets no OnDestroy.
            if (b->awoken_) Guarded("OnDestroy", b, [b] { b->OnDestroy(); });
        }
        if (!Ref<SceneObject>(so)) return;  // an OnDestroy destroyed it already
        // Walks the tree again instead of using the list from above, since the handlers may have
        // changed which components it holds.
        so->Walk([&](SceneObject* x) {
            for (auto& c : x->components_)
                if (auto* b = ObjectCast<Behaviour>(c.get())) ForgetBehaviour(b);
            return true;
        });
        std::unique_ptr<SceneObject> owned = so->Detach();
        owned.reset();
        return;
    }
    if (auto* c = ObjectCast<Component>(o)) {
        SceneObject* owner = c->gameObject();
        // Every scene object relies on its Transform, so it goes only together with the object.
        if (c == owner->transform()) {
            Log::Error("Can't destroy the Transform of '" + owner->name + "'");
            return;
        }
        if (auto* b = ObjectCast<Behaviour>(c)) {
            if (b->enabledCalled_) {
                // Cleared before the call, so OnDisable cannot be run a second time from within
                // it.
                b->enabledCalled_ = false;
                Guarded("OnDisable", b, [b] { b->OnDisable(); });
            }
            if (b->awoken_ && Ref<Behaviour>(b)) Guarded("OnDestroy", b, [b] { b->OnDestroy(); });
            if (!Ref<Behaviour>(b)) return;
            ForgetBehaviour(b);
        }
        auto& list = owner->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
        ++owner->componentsVersion_;
        BumpHierarchyVersion();
        if (it != list.end()) {
            // Moved out and erased from the list first; the component is freed at the end of the
            // block, when the list no longer holds it.
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
        }
    }
}

void Engine::Shutdown() {
    // All behaviours hear of the quit before the first object is destroyed, so their handlers can
    // still reach each other. Refs are used because a handler may destroy others.
    std::vector<Ref<Behaviour>> all;
    auto collect = [&](Scene& scene) {
        for (auto* root : scene.GetRootObjects())
            for (auto* b : root->GetComponentsInChildren<Behaviour>(true)) all.emplace_back(b);
    };
    collect(*active_);
    collect(*kept_);
    for (auto& r : all)
        if (Behaviour* b = r.get()) Guarded("OnApplicationQuit", b, [b] { b->OnApplicationQuit(); });
    for (Scene* scene : {active_.get(), kept_.get()})
        for (auto* root : scene->GetRootObjects())
            if (Ref<SceneObject>(root)) DestroyNow(root);
}

void Engine::SendApplicationFocus(bool focused) {
    for (auto* b : SceneObject::FindObjectsOfType<Behaviour>(false))
        Guarded("OnApplicationFocus", b, [b, focused] { b->OnApplicationFocus(focused); });
}

void Engine::SendApplicationPause(bool paused) {
    for (auto* b : SceneObject::FindObjectsOfType<Behaviour>(false))
        Guarded("OnApplicationPause", b, [b, paused] { b->OnApplicationPause(paused); });
}

// --- scene loads -----------------------------------------------------------------------------

void Engine::RequestSceneLoad(int buildIndex, const AsyncOperation* async) {
    // Only queues the load; RunSceneLoads() uses the index without a check, so callers must have
    // checked it against the build list.
    SceneLoad load;
    load.buildIndex = buildIndex;
    if (async) load.async = *async;
    sceneLoads_.push_back(std::move(load));
}

void Engine::RunSceneLoads() {
    // Synchronous loads finish now; an asynchronous one is read this frame and activated the next.
    size_t n = sceneLoads_.size();
    // The count is taken beforehand, so an asynchronous load put back below is not met again in
    // this pass. Asked for during frame 5, it is read at the end of 5 and activated at the end of
    // 6.
    for (size_t i = 0; i < n && !sceneLoads_.empty(); ++i) {
        SceneLoad load = std::move(sceneLoads_.front());
        sceneLoads_.pop_front();
        const std::string& name = buildList.names[load.buildIndex];
        if (!load.read) {
            load.read = true;
            load.document = std::make_unique<Json>();
            // A missing source or a failed read does not cancel the load: the error is logged and
            // an empty scene takes its place.
            if (!buildList.source || !buildList.source(name, *load.document, load.file)) {
                Log::Error("Scene '" + name + "' couldn't be read");
                *load.document = SceneLoader::EmptySceneDocument();
            }
            if (load.async) {
                load.async->SetProgress(0.9f);
                sceneLoads_.push_back(std::move(load));
                continue;
            }
        }
        ActivateScene(load.buildIndex, std::move(*load.document), load.file);
        if (load.async) load.async->Complete();
    }
}

void Engine::ActivateScene(int buildIndex, Json document, const std::string& file) {
    // The old scene goes first, with its callbacks, and active_ is replaced before loading, so
    // code run by the load already sees the new scene as the active one.
    for (auto* root : active_->GetRootObjects())
        if (Ref<SceneObject>(root)) DestroyNow(root);
    active_ = std::make_unique<Scene>(buildList.names[buildIndex], buildIndex);
    active_->file_ = file;
    SceneLoader::LoadScene(document, file, *active_);
    // Copied so that a listener may add or remove listeners while they are being called.
    auto listeners = sceneLoaded_;
    for (auto& [id, fn] : listeners) fn(*active_);
}

int Engine::AddSceneLoaded(std::function<void(const Scene&)> fn) {
    int id = nextSceneLoadedId_++;
    sceneLoaded_.emplace(id, std::move(fn));
    return id;
}

void Engine::RemoveSceneLoaded(int id) { sceneLoaded_.erase(id); }

// --- static accessors ------------------------------------------------------------------------

float Time::deltaTime() {
    auto& t = Engine::Get().time();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
// Works without an engine too, then assuming 60 frames a second.
float Mathf::DefaultDeltaTime() { return Engine::Current() ? Time::deltaTime() : 1.0f / 60.0f; }

float Time::unscaledDeltaTime() { return Engine::Get().time().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::Get().time().fixedDeltaTime; }
// The lower bound matters: with a step of 0 the catch-up loop in Frame() would never end.
void Time::SetFixedDeltaTime(float dt) { Engine::Get().time().fixedDeltaTime = std::max(dt, 0.0001f); }
float Time::timeScale() { return Engine::Get().time().timeScale; }
// Scaled time may stand still but not run backwards.
void Time::SetTimeScale(float s) { Engine::Get().time().timeScale = std::max(0.0f, s); }
float Time::time() {
    auto& t = Engine::Get().time();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() { return static_cast<float>(Engine::Get().time().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Get().time().realtimeSinceStartup); }
int Time::frameCount() { return static_cast<int>(Engine::Get().time().frameCount); }

int Application::targetFrameRate() { return Engine::Get().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { Engine::Get().targetFrameRate = fps; }
// Only sets a flag; the current frame runs to its end.
void Application::Quit() { Engine::Get().quitRequested = true; }
bool Application::quitRequested() { return Engine::Get().quitRequested; }
bool Application::isDevelopmentBuild() { return Engine::Get().developmentBuild; }
void Application::SetDevelopmentBuild(bool dev) { Engine::Get().developmentBuild = dev; }
bool Application::runInBackground() { return Engine::Get().runInBackground; }
void Application::SetRunInBackground(bool on) { Engine::Get().runInBackground = on; }

void SceneManager::SetBuildList(std::vector<std::string> names, SceneSource source) {
    Engine::Get().buildList = {std::move(names), std::move(source)};
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Engine::Get().buildList.names.size());
}

std::string SceneManager::GetSceneNameByBuildIndex(int index) {
    auto& names = Engine::Get().buildList.names;
    // An empty name stands for an index outside the list, and the load functions test for exactly
    // that.
    return index >= 0 && static_cast<size_t>(index) < names.size() ? names[index] : std::string();
}

int SceneManager::GetBuildIndexByName(std::string_view name) {
    auto& names = Engine::Get().buildList.names;
    // When a name is listed twice, the first index wins.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(int buildIndex) {
    if (GetSceneNameByBuildIndex(buildIndex).empty()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list");
        return;
    }
    // The switch happens at the end of the frame, so the current scene stays in place while the
    // caller goes on.
    Engine::Get().RequestSceneLoad(buildIndex, nullptr);
}

void SceneManager::LoadScene(std::string_view name) {
    int index = GetBuildIndexByName(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it is not in the build list");
        return;
    }
    LoadScene(index);
}

AsyncOperation SceneManager::LoadSceneAsync(int buildIndex) {
    AsyncOperation op;
    if (GetSceneNameByBuildIndex(buildIndex).empty()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list");
        return op;
    }
    Engine::Get().RequestSceneLoad(buildIndex, &op);
    return op;
}

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name) {
    int index = GetBuildIndexByName(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it is not in the build list");
        return AsyncOperation();
    }
    return LoadSceneAsync(index);
}

const Scene& SceneManager::GetActiveScene() { return Engine::Get().activeScene(); }

int SceneManager::AddSceneLoaded(std::function<void(const Scene&)> fn) {
    return Engine::Get().AddSceneLoaded(std::move(fn));
}

void SceneManager::RemoveSceneLoaded(int id) { Engine::Get().RemoveSceneLoaded(id); }

}  // namespace eng
