/*
 * Moves a draggable key between its home position and receivers. Initialize records the home and
 * creates the mover, two marker objects and the drag parts. WasDragged detaches the key from its
 * receiver; DragEnd then looks under the pointer and sends the key to a new receiver, back to the
 * last one, or home. These moves go through MoveTo, which places the markers and plays the mover
 * between them. currReceiver_ is the receiver the key belongs to now, while lastReceiver_ survives
 * a pickup so that the key can go back.
 */
#include "kits/science/lab/Exp_DragKey.h"

#include <charconv>
#include <cstdio>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/physics/Physics.h"
#include "engine/scene3d/cameras/Camera.h"
#include "kits/science/lab/Exp_DragInFrontOfCamera.h"
#include "kits/science/lab/Exp_DragReceiver.h"
#include "kits/science/lab/Exp_LayerChanger.h"

namespace tomo {

TOMO_REGISTER(Exp_Component, eng::Behaviour, fields(componentId))
TOMO_REGISTER(Exp_DragKey, Exp_Component,
              fields(keytag, keyId, keyDetails, keyValue, keySubValue, pickupMover, persistReceiver, resetKeyPosition),
              methods(Initialize, SetInitialPositionNow, Return, GoToReceiver, SetReceiver, Pop, Pickup,
                      EnableInterface, DisableInterface, SetValue, WasDragged, DragEnd))

void Exp_DragKey::Tell(eng::Name message, const eng::Value& arg) { gameObject()->SendMessage(message, arg, false); }

void Exp_DragKey::Initialize() {
    // Return, MoveTo and GoToReceiver call this first, so they work whichever comes first. The
    // guard keeps a later call from recording a moved key's place as its home or adding the parts
    // twice.
    if (initialized_) return;
    initialized_ = true;
    eng::Transform* t = transform();
    originalParent_ = t->parent();
    // Home is a world position and rotation but a local scale, so the scale is right only under
    // originalParent_.
    originalPosition_ = t->position();
    originalRotation_ = t->rotation();
    originalScale_ = t->localScale();
    Mover* m = gameObject()->AddComponent<Mover>();
    m->resetOnEnable = false;
    m->endTime = moveTime;
    mover_ = m;
    // The markers are created beside the key, not under it, since a child would travel along with
    // the key during the move.
    eng::SceneObject* parent = t->parent() ? t->parent()->gameObject() : nullptr;
    startMoverPos_ = eng::SceneObject::Create(gameObject()->name + "_StartMover", parent);
    eng::SceneObject* end = eng::SceneObject::Create(gameObject()->name + "_EndMover", parent);
    if (end) end->transform()->SetLocalScale(originalScale_);
    endMoverPos_ = end;
    if (!dbc_) dbc_ = GetComponent<DragByCollider>();
    // The drag behaviour would add the pointer sender only when it starts; the key needs it now.
    if (!dbc_) dbc_ = gameObject()->AddComponent<DragByCollider>();
    DragObjectAlongPlane* drag = GetComponent<Exp_DragInFrontOfCamera>();
    // A drag behaviour already on the object is used with its own settings; resetKeyPosition
    // reaches only one that is added here.
    if (!drag) {
        auto* added = gameObject()->AddComponent<Exp_DragInFrontOfCamera>();
        added->resetPositionOnStart = resetKeyPosition;
        drag = added;
    }
    doap_ = drag;
}

void Exp_DragKey::SetInitialPositionNow() {
    // Makes the present place the new home for later returns and brings the markers under the same
    // parent.
    eng::Transform* t = transform();
    originalParent_ = t->parent();
    originalPosition_ = t->position();
    originalRotation_ = t->rotation();
    originalScale_ = t->localScale();
    for (auto* marker : {startMoverPos_.get(), endMoverPos_.get()})
        if (marker) marker->transform()->SetParent(t->parent());
}

void Exp_DragKey::WasDragged() {
    // Only the first call of a drag does the work; dragging_ blocks the others until DragEnd
    // clears it.
    if (dragging_) return;
    if (Exp_DragReceiver* r = currReceiver_.get()) {
        Tell("KeyRemoved");
        // The receiver forgets only the key it holds: a key that came back to a receiver
        // holding another one does not free it.
        if (r->currKey.get() == this) r->RemoveKey(false);
    }
    // Cleared before Pickup, so the key counts as unconnected when WasPickedUp goes out.
    // lastReceiver_ is kept for DragEnd.
    currReceiver_ = nullptr;
    Pickup();
    dragging_ = true;
}

void Exp_DragKey::Pickup() {
    PickedUp();
    // The key is on targetLayer while it is carried; DragEnd has the layer changer restore the
    // layers.
    Exp_LayerChanger::ChangeLayers(gameObject(), targetLayer);
    Tell("WasPickedUp");
}

void Exp_DragKey::DragEnd(eng::Vector2 pos) {
    if (!dragging_) return;
    Tell("WasReleased");
    if (Exp_LayerChanger* changer = Exp_LayerChanger::Find()) changer->Restore();
    Exp_DragReceiver* target = CheckHit(pos);
    Exp_DragReceiver* last = lastReceiver_.get();
    // The receiver found under the pointer may still refuse in GetKey. The key then goes on to the
    // same choice as a miss: the last receiver if persistReceiver is set, otherwise Pop.
    if (target && target->GetKey(this)) GoToReceiver(target);
    else if (last && persistReceiver) ComeBack(last);
    else Pop();
    dragging_ = false;
}

// Back to the last receiver only when it takes the key again: a receiver that now holds another
// key (or refuses this one) is not shared, and the key goes home instead.
void Exp_DragKey::ComeBack(Exp_DragReceiver* last) {
    Tell("ReturningToLastReceiver");
    if (last->GetKey(this)) GoToReceiver(last);
    else Return();
}

Exp_DragReceiver* Exp_DragKey::CheckHit(eng::Vector2 pos) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return nullptr;
    // The whole ray is searched, because the carried key or other objects can lie in front of a
    // receiver. The first hit whose receiver accepts this key and is free is taken.
    for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(cam->ScreenPointToRay({pos.x, pos.y, 0}))) {
        eng::Collider* c = hit.collider.get();
        Exp_DragReceiver* r = c ? c->GetComponent<Exp_DragReceiver>() : nullptr;
        if (r && r->Belong(this) && r->IsFree()) return r;
    }
    return nullptr;
}

void Exp_DragKey::Pop() {
    Exp_DragReceiver* r = currReceiver_.get();
    // WasDragged has cleared currReceiver_, so a plain miss after a drag comes through here and
    // goes home.
    if (!r) {
        Return();
        return;
    }
    Tell("ReturningKey");
    // If the receiver holds this key, the removal is left to it; if it holds another key, that one
    // stays and this key goes home by itself.
    if (r->currKey.get() == this) r->RemoveKey(true);
    else Return();
}

void Exp_DragKey::Return() {
    Initialize();
    currReceiver_ = nullptr;
    // MoveTo restores the original parent, which must happen before the local scale is set below.
    // The position is animated, while rotation and scale change at once.
    MoveTo(originalPosition_, true);
    EnableInterface();
    transform()->SetRotation(originalRotation_);
    transform()->SetLocalScale(originalScale_);
    WasRemoved();
}

void Exp_DragKey::MoveTo(eng::Vector3 targetPos, bool returnParent) {
    Initialize();
    eng::Transform* t = transform();
    // The parent changes before the markers are placed, so that markers and key share one parent
    // during the move.
    if (returnParent) t->SetParent(originalParent_.get());
    eng::SceneObject* start = startMoverPos_.get();
    eng::SceneObject* end = endMoverPos_.get();
    Mover* m = mover_.get();
    // If a marker or the mover is gone, the key does not travel, though its parent may already
    // have changed.
    if (!start || !end || !m) return;
    start->transform()->SetParent(t->parent());
    start->transform()->SetPosition(t->position());
    start->transform()->SetLocalScale(t->localScale());
    end->transform()->SetParent(t->parent());
    end->transform()->SetPosition(targetPos);
    m->SetStartPos(start->transform());
    m->SetEndPos(end->transform());
    m->Play();
}

void Exp_DragKey::GoToReceiver(Exp_DragReceiver* receiver) {
    Initialize();
    if (!receiver) return;
    // The receiver is not asked here; the callers offer the key through GetKey first. Setting both
    // references makes this receiver the one to come back to after the next drag.
    currReceiver_ = receiver;
    lastReceiver_ = receiver;
    transform()->SetParent(receiver->transform());
    eng::Transform* anchor = receiver->anchorStart.get();
    // False keeps the receiver as parent, set just above, instead of putting the key back under
    // its original one.
    MoveTo(anchor ? anchor->position() : receiver->transform()->position(), false);
    Tell("ConnectedToReceiver", static_cast<eng::Object*>(receiver));
    WasConnected();
}

void Exp_DragKey::SetReceiver(Exp_DragReceiver* receiver) {
    if (!receiver) return;
    receiver->GetKey(this);
    GoToReceiver(receiver);
}

// The pointer sender's collider; before the sender starts, the collider it will watch.
static eng::Collider* Watched(DragByCollider* d) {
    if (!d) return nullptr;
    if (eng::Collider* c = d->collider.get()) return c;
    return d->GetComponent<eng::Collider>();
}

void Exp_DragKey::EnableInterface() {
    if (eng::Collider* c = Watched(dbc_.get())) c->SetEnabled(true);
}

void Exp_DragKey::DisableInterface() {
    if (eng::Collider* c = Watched(dbc_.get())) c->SetEnabled(false);
}

void Exp_DragKey::SetLastReceiver(Exp_DragReceiver* receiver) { lastReceiver_ = receiver; }
Exp_DragReceiver* Exp_DragKey::GetLastReceiver() const { return lastReceiver_.get(); }
Exp_DragReceiver* Exp_DragKey::ThisReceiver() const { return currReceiver_.get(); }

bool Exp_DragKey::Connected() const {
    const Exp_DragReceiver* r = currReceiver_.get();
    // False while the receiver's animation is still running, even though currReceiver_ is already
    // set.
    return r && r->animationEnded();
}

void Exp_DragKey::SetValue(const std::string& number) {
    float v = 0;
    const char* first = number.data();
    const char* last = first + number.size();
    while (first < last && *first == ' ') ++first;
    // from_chars does not accept a leading plus sign, so it is skipped by hand. It reads "." as
    // the decimal point whatever the locale.
    if (first < last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, v);
    // The whole text must be used up: " +2.5" sets 2.5, while "2.5 cm" or an empty text leaves
    // keyValue as it was.
    if (ec == std::errc() && end == last) keyValue = v;
}

void Exp_DragKey::PickedUp() {
    // Played forward on pickup, and in reverse both when the key returns home and when it
    // connects.
    if (Mover* m = pickupMover.get()) m->Play();
}

void Exp_DragKey::WasRemoved() {
    if (Mover* m = pickupMover.get()) m->PlayReverse();
}

void Exp_DragKey::WasConnected() {
    if (Mover* m = pickupMover.get()) m->PlayReverse();
}

void Exp_DragKey::OnDestroy() {
    // The markers are not children of the key, so they would outlive it if they were not destroyed
    // here.
    if (eng::SceneObject* s = startMoverPos_.get()) eng::Destroy(s);
    if (eng::SceneObject* e = endMoverPos_.get()) eng::Destroy(e);
}

std::string Exp_DragKey::DebugState() const {
    const Exp_DragReceiver* r = currReceiver_.get();
    return "tag=" + keytag + " receiver=" + (r ? r->gameObject()->name : "-") + (dragging_ ? " dragging" : "") +
           (Connected() ? " connected" : "");
}

}  // namespace tomo
