#pragma once
// Ramps a mover's speed toward a final speed while running, and back to 0 when switched off;
// with inertia, slowing down (without turning) is that many times gentler.
#include "engine/core/objects/Component.h"
#include "objects/motion/Mover.h"

namespace tomo {

class MoverAcceleration : public eng::Behaviour {
    TOMO_COMPONENT(MoverAcceleration)

    float finalSpeed = 1;
    float acceleration = 1;
    eng::Ref<Mover> targetMover;  // the mover on the same object when empty
    bool autoRun = true;
    bool resetOnEnable = true;
    float inertia = 0;

    void SetOn() { running = true; }
    void SetOff() { running = false; }
    bool atFinalSpeed() const { return atFinalSpeed_; }
    bool isRunning() const { return running; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    Mover* FindMover();

    bool running = false;
    bool atFinalSpeed_ = true;
};

}  // namespace tomo
