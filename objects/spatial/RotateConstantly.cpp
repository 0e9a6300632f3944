/*
 * Turns an object by small increments each frame, or in discrete mode by rebuilding its rotation
 * from startRot for the step reached. OnEnable has to run before Update, since it captures
 * startRot and derives frequency from the speed. The control variant picks a speed from currAngle,
 * then runs the base update, which in smooth mode moves that angle on for the next pick.
 */
#include "objects/spatial/RotateConstantly.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(RotateConstantly, eng::Behaviour,
              fields(degreesPerSecond, axis, space, randomStart, discreteSteps, resetOnEnable, startAngle),
              caps((discreteSteps, RotateConstantly::kMostSteps)), methods(Play, Stop))
TOMO_REGISTER(AngleInterval, void, fields(minAngle, maxAngle, speed))
TOMO_REGISTER(RotateConstantlyControl, RotateConstantly, fields(intervals))

void RotateConstantly::Turn(float degrees) {
    const auto s = space == Space::Self ? eng::Transform::Space::Self : eng::Transform::Space::World;
    transform()->Rotate(axis, degrees, s);
}

void RotateConstantly::OnEnable() {
    // Turns per second: 90 degrees per second gives 0.25, a period of 4 seconds in DiscreteStep.
    frequency = degreesPerSecond / 360.0f;
    if (!initialized) {
        Turn(startAngle);
        currAngle = startAngle;
        // Read after the start turn, so resets and discrete steps begin from startAngle.
        startRot = transform()->localRotation();
        initialized = true;
    } else if (resetOnEnable) {
        if (randomStart)
            Turn(eng::Random::Range(0.0f, 360.0f));
        else
            transform()->SetLocalRotation(startRot);
    }
}

void RotateConstantly::Update() {
    if (!rotating) return;
    const float dt = eng::Time::deltaTime();
    if (discreteSteps != 0) {
        DiscreteStep(dt);
        return;
    }
    const float degrees = degreesPerSecond * dt;
    Turn(degrees);
    currAngle += degrees;
    // Wrapped so the control's intervals match again on later turns: 365 becomes 5.
    if (currAngle >= 360) currAngle = std::fmod(currAngle, 360.0f);
}

// At 0 turns a second there is no period to step through: the object keeps its step.
void RotateConstantly::DiscreteStep(float dt) {
    if (frequency == 0) return;
    const float period = 1.0f / std::fabs(frequency);
    currTime = std::fmod(currTime + dt, period);
    // At frequency 0.25 with 8 steps, 1.5 seconds gives index 3, a turn of 135 degrees; a negative
    // frequency gives negative indices.
    const int index = static_cast<int>(currTime * frequency * static_cast<float>(discreteSteps));
    if (index == lastProp) return;
    // Each step restarts from startRot, so rounding errors do not build up.
    transform()->SetLocalRotation(startRot);
    Turn(static_cast<float>(index) / static_cast<float>(discreteSteps) * 360.0f);
    lastProp = index;
}

// Keeps the authored speed, which Update overwrites.
void RotateConstantlyControl::Start() { startSpeed = degreesPerSecond; }

void RotateConstantlyControl::Update() {
    degreesPerSecond = startSpeed;
    for (const AngleInterval& interval : intervals)
        if (interval.minAngle <= currAngle && currAngle <= interval.maxAngle) degreesPerSecond = interval.speed;
    RotateConstantly::Update();
}

}  // namespace tomo
