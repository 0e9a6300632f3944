#pragma once
// Brings an object back to where it stood at start, over returnTime seconds, each time the mover
// it watches stops playing. Nothing happens before the watched mover has played once.
#include "engine/core/objects/Component.h"
#include "objects/motion/Mover.h"

namespace tomo {

class MoverReturner : public eng::Behaviour {
    TOMO_COMPONENT(MoverReturner)

    eng::Ref<Mover> target;  // the mover on the same object when empty
    float returnTime = 1;

    Mover* returnMover() const { return finalMover.get(); }

protected:
    void Start() override;
    void Update() override;

private:
    eng::Transform* Marker(const char* suffix) const;

    eng::Ref<Mover> finalMover;
    bool gone = true;
    eng::Ref<eng::Transform> initPoint;
};

}  // namespace tomo
