/*
 * Each frame Update moves the mover's speed by one bounded step toward a goal; SetOn and SetOff
 * merely switch that goal between finalSpeed and 0.
 */
#include "objects/motion/MoverAcceleration.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MoverAcceleration, eng::Behaviour,
              fields(finalSpeed, acceleration, targetMover, autoRun, resetOnEnable, inertia), methods(SetOn, SetOff))

Mover* MoverAcceleration::FindMover() {
    if (!targetMover) targetMover = GetComponent<Mover>();
    return targetMover.get();
}

void MoverAcceleration::OnEnable() {
    if (autoRun) running = true;
    if (Mover* m = resetOnEnable ? FindMover() : nullptr) m->speed = 0;
}

void MoverAcceleration::Start() {
    if (!FindMover()) eng::Destroy(this);
}

void MoverAcceleration::Update() {
    Mover* m = targetMover.get();
    if (!m) return;
    float step = eng::Time::deltaTime() * acceleration;
    float goal = running ? finalSpeed : 0.0f;
    // A goal of 0 counts as the same way, but going from -2 to 1 does not, so a turn runs at the
    // full step.
    bool slowingSameWay = goal * m->speed >= 0 && std::fabs(goal) < std::fabs(m->speed);
    if (inertia > 0 && slowingSameWay) step /= inertia;
    // Landing exactly on the goal once it is within one step keeps the speed from swinging around
    // it.
    if (std::fabs(m->speed - goal) < step) {
        m->speed = goal;
        atFinalSpeed_ = true;
    } else {
        atFinalSpeed_ = false;
        m->speed += m->speed < goal ? step : -step;
    }
}

}  // namespace tomo
