/*
 * Forwards most component calls: tags, names and messages go to the owning SceneObject, routines
 * and timed calls to the current Engine. SetEnabled holds the real logic here, keeping the enabled
 * state, the runnable flag and the enable callbacks in step. The forwards to the owner dereference
 * owner_, which is still null while a component is being constructed.
 */
#include "engine/core/objects/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/Hierarchy.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"

namespace eng {

TOMO_REGISTER(Component, void)
TOMO_DESCRIBE(Behaviour, Component) {
    b.Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
}

Component::Component() { AddMark(ObjectMarkOf<Component>::value); }
// Runs after Component's constructor, so a behaviour carries both marks (2 | 4 = 6) and ObjectCast
// finds it as either class.
Behaviour::Behaviour() { AddMark(ObjectMarkOf<Behaviour>::value); }

Transform* Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }
const std::string& Component::tag() const { return owner_->tag; }
bool Component::CompareTag(std::string_view t) const { return owner_->tag == t; }

void Component::SendMessage(Name method, const Value& arg, bool requireReceiver) const {
    owner_->SendMessage(method, arg, requireReceiver);
}
void Component::SendMessageUpwards(Name method, const Value& arg, bool requireReceiver) const {
    owner_->SendMessageUpwards(method, arg, requireReceiver);
}
void Component::BroadcastMessage(Name method, const Value& arg, bool requireReceiver) const {
    owner_->BroadcastMessage(method, arg, requireReceiver);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    BumpHierarchyVersion();
    SceneObject* owner = gameObject();
    // Set before the callbacks, so OnEnable already sees isActiveAndEnabled() as true and
    // OnDisable sees it as false.
    runnable_ = enabled && owner && owner->activeInHierarchy();
    // Before Awake, or on an inactive object, only the flags change and no callback runs here.
    if (!owner || !owner->activeInHierarchy() || !awoken_) return;
    if (enabled && !enabledCalled_) {
        // Set before the call: if OnEnable disables this behaviour, the nested SetEnabled finds
        // the flag true and runs OnDisable.
        enabledCalled_ = true;
        OnEnable();
        if (Ref<Behaviour>(this)) Engine::Get().QueueStart(this);
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine, Name name) {
    return Engine::Get().StartRoutine(this, std::move(routine), name);
}

RoutineHandle Behaviour::StartRoutine(Name method) {
    const MethodInfo* m = GetType().FindMethod(method);
    // The arity must be 0 because the method is invoked below with null for its arguments.
    if (!m || !m->isRoutine || m->arity != 0) {
        Log::Error("Routine '" + method.str() + "' couldn't be started: " + GetType().name() +
                   " has no such routine method");
        return {};
    }
    m->invoke(this, nullptr);
    // The newest routine of that name is the one just started.
    return {};
}

void Behaviour::StopRoutine(RoutineHandle handle) { Engine::Get().StopRoutine(handle); }
void Behaviour::StopRoutine(Name name) { Engine::Get().StopRoutines(this, name); }
void Behaviour::StopAllRoutines() { Engine::Get().StopRoutines(this, std::nullopt); }

// The rate of -1 marks a single call; InvokeRepeating can't pass it, since it refuses rates of 0
// or below.
void Behaviour::Invoke(Name method, float delay) { Engine::Get().ScheduleInvoke(this, method, delay, -1); }

void Behaviour::InvokeRepeating(Name method, float delay, float rate) {
    // A refused rate schedules nothing, not even the first call after `delay`.
    if (rate <= 0) {
        Log::Error("InvokeRepeating of " + method.str() + " needs a repeat rate above 0");
        return;
    }
    Engine::Get().ScheduleInvoke(this, method, delay, rate);
}

void Behaviour::CancelInvoke() { Engine::Get().CancelInvokes(this, std::nullopt); }
void Behaviour::CancelInvoke(Name method) { Engine::Get().CancelInvokes(this, method); }
bool Behaviour::IsInvoking() const { return Engine::Get().HasInvoke(this, std::nullopt); }
bool Behaviour::IsInvoking(Name method) const { return Engine::Get().HasInvoke(this, method); }

}  // namespace eng
