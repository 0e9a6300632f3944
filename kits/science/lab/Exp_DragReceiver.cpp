/*
 * Holds at most one key and ties its listeners, its connection mover and the colliders of its
 * links to that state. GetKey runs the checks, stores the key, starts the pull, then shuts the
 * key's interface and the colliders; the mover's end message reaches OnMoverEnd, which can hand
 * the key back to the user. RemoveKey reverses this, and currKey has to be empty before the
 * colliders can come on again. Occupancy is read from currKey, here and in the links, not from a
 * separate flag.
 */
#include "kits/science/lab/Exp_DragReceiver.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "kits/science/lab/Exp_DragKey.h"

namespace tomo {

TOMO_REGISTER(Exp_DragReceiver, eng::Behaviour,
              fields(targetTags, currKey, anchorStart, anchorEnd, connectTime, connectionMover, selfComponent,
                     canRemoveKey, linkReceivers),
              methods(PopKey, RemoveAllKeys, ActivateCollider, DeactivateCollider, AddListener,
                      RemoveListener, AnimationEnded, SetCanReceive, SetCannotReceive, OnMoverEnd))

void Exp_DragReceiver::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    if (!connectionMover) {
        Mover* m = gameObject()->AddComponent<Mover>();
        m->resetOnEnable = false;
        m->SetStartPos(anchorStart.get());
        m->SetEndPos(anchorEnd.get());
        m->endTime = connectTime;
        // The pull waits for the key's moveTime, 0.25 s, so that the key's own move to the start
        // anchor can finish first.
        m->startDelay = Exp_DragKey::moveTime;
        m->messagesTarget = gameObject();
        connectionMover = m;
    }
    AddListener(gameObject());
}

bool Exp_DragReceiver::GetKey(Exp_DragKey* key) {
    // A key can arrive before Start has run, and the mover has to exist by then.
    Initialize();
    // IsFree is tested before Belong, so an occupied receiver refuses without sending
    // "BelongCheckFailed".
    if (!key || !IsFree() || !Belong(key)) return false;
    SetKey(key);
    animationEnded_ = false;
    if (Mover* m = connectionMover.get()) {
        m->moveTarget = key->transform();
        m->Play();
    }
    key->DisableInterface();
    DeactivateCollider();
    return true;
}

bool Exp_DragReceiver::IsFree() const {
    if (currKey) return false;
    // Only direct links are read: a key held by a link of a link does not count here.
    for (const auto& link : linkReceivers)
        if (const Exp_DragReceiver* r = link.get(); r && r->currKey) return false;
    return true;
}

bool Exp_DragReceiver::Belong(Exp_DragKey* key) {
    if (!isEnabled_ || !key) return false;
    for (eng::Transform* t = transform(); t; t = t->parent())
        if (t == key->transform()) return false;  // carried by the key itself
    if (std::find(targetTags.begin(), targetTags.end(), key->keytag) != targetTags.end()) return true;
    // Only a wrong tag is reported; a receiver that is switched off or carried by the key refuses
    // silently.
    SendMessage("BelongCheckFailed", key);
    return false;
}

void Exp_DragReceiver::RemoveKey(bool popKey) {
    Exp_DragKey* key = currKey.get();
    if (!key) return;
    if (popKey) {
        key->Return();
        // Stops a pull that may still be running, which would go on moving the returned key.
        if (Mover* m = connectionMover.get()) m->Pause();
    }
    // currKey must be cleared first, because ActivateCollider does nothing while IsFree is false.
    RemoveAllKeys();
    ActivateCollider();
}

void Exp_DragReceiver::SetKey(Exp_DragKey* key) {
    currKey = key;
    SendMessage("OnReceive", key);
}

void Exp_DragReceiver::RemoveAllKeys() {
    currKey = nullptr;
    SendMessage("OnRemove");
}

bool Exp_DragReceiver::colliderEnabled() const {
    const eng::Collider* c = GetComponent<eng::Collider>();
    return c && c->enabled();
}

void Exp_DragReceiver::SetColliderEnabled(bool on) {
    if (eng::Collider* c = GetComponent<eng::Collider>()) c->SetEnabled(on);
}

void Exp_DragReceiver::DeactivateCollider() {
    // If the own collider is missing or already off, the links are not touched either.
    if (!colliderEnabled()) return;
    SetColliderEnabled(false);
    for (const auto& link : linkReceivers)
        if (Exp_DragReceiver* r = link.get()) r->SetColliderEnabled(false);
}

void Exp_DragReceiver::ActivateCollider() {
    // The test for an enabled collider also ends the recursion: with two receivers linked to each
    // other, the second call finds the first collider on and returns. Each link runs its own
    // IsFree, so one that is still blocked stays off.
    if (colliderEnabled() || !GetComponent<eng::Collider>() || !IsFree()) return;
    SetColliderEnabled(true);
    for (const auto& link : linkReceivers)
        if (Exp_DragReceiver* r = link.get()) r->ActivateCollider();
}

void Exp_DragReceiver::SendMessage(eng::Name message, Exp_DragKey* key) {
    const eng::Value arg = key ? eng::Value(static_cast<eng::Object*>(key)) : eng::Value();
    // A copy: a listener may add or remove listeners while it is told.
    const auto listeners = messageReceivers_;
    for (const auto& ref : listeners)
        if (eng::SceneObject* o = ref.get()) o->SendMessage(message, arg, false);
}

void Exp_DragReceiver::AddListener(eng::SceneObject* go) {
    if (!go) return;
    for (const auto& ref : messageReceivers_)
        if (ref.get() == go) return;
    messageReceivers_.emplace_back(go);
}

void Exp_DragReceiver::RemoveListener(eng::SceneObject* go) {
    std::erase_if(messageReceivers_, [go](const auto& ref) { return ref.get() == go; });
}

Exp_Component* Exp_DragReceiver::GetExpComponent(const std::string& id) {
    // A set selfComponent hides the held key: if its id differs, the result is null even when the
    // key's id would match.
    if (Exp_Component* self = selfComponent.get()) return self->id() == id ? self : nullptr;
    Exp_DragKey* key = currKey.get();
    return key && key->id() == id ? key : nullptr;
}

void Exp_DragReceiver::OnMoverEnd(Mover* mover) {
    // A call without a mover counts as the end of the pull.
    if (mover && mover != connectionMover.get()) return;  // another mover on the same object
    animationEnded_ = true;
    Exp_DragKey* key = currKey.get();
    if (!key) return;
    // Without canRemoveKey the interface stays as GetKey left it, disabled, so the key is locked
    // in.
    if (canRemoveKey) key->EnableInterface();
    SendMessage("OnReceiveEnd", key);
}

std::string Exp_DragReceiver::DebugState() const {
    const Exp_DragKey* key = currKey.get();
    return std::string("key=") + (key ? key->gameObject()->name : "-") + (IsFree() ? " free" : " occupied") +
           (colliderEnabled() ? " collider=on" : " collider=off");
}

}  // namespace tomo
