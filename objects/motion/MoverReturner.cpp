/*
 * Start adds a second mover that runs between two markers, one movable and one left at the
 * starting place. Update moves the first marker to the object's present place and plays that mover
 * once after each run of the watched one; `gone` records that the return was launched.
 */
#include "objects/motion/MoverReturner.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MoverReturner, eng::Behaviour, fields(target, returnTime))

eng::Transform* MoverReturner::Marker(const char* suffix) const {
    // A sibling rather than a child, so the object's own motion does not carry the marker along.
    eng::SceneObject* marker = eng::SceneObject::Create(name() + suffix, gameObject()->parent());
    if (!marker) return nullptr;
    marker->transform()->SetPosition(transform()->position());
    return marker->transform();
}

void MoverReturner::Start() {
    // This lookup has to precede AddComponent below, or it could find the return mover itself.
    if (!target) target = GetComponent<Mover>();
    if (!target) {
        eng::Destroy(this);
        return;
    }
    initPoint = Marker("_p1");
    eng::Transform* home = Marker("_p2");
    Mover* back = gameObject()->AddComponent<Mover>();
    back->setStartPos = initPoint.get();
    back->setEndPos = home;
    back->endTime = returnTime;
    finalMover = back;
}

void MoverReturner::Update() {
    Mover* watched = target.get();
    bool playing = watched && watched->IsPlaying() && watched->enabled() && watched->gameObject()->activeInHierarchy();
    if (playing) {
        gone = false;
        return;
    }
    if (gone) return;
    if (eng::Transform* p1 = initPoint.get()) p1->SetPosition(transform()->position());
    if (Mover* back = finalMover.get()) back->Play(true, false);
    gone = true;
}

}  // namespace tomo
