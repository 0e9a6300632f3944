#pragma once
// Turns a press held on an object into a quantity: AccumulatorTrigger pushes speed into the
// accumulator while its collider is held; the accumulator integrates the speed into an amount
// within limits, announces each change of level to its own object ("LevelChange" with the level,
// then "Next" or "Previous"; no receiver required), and lets the speed fall back to 0 when the
// push stops. AccumulatorHeat shows the speed as a turned needle, a colour and tween times.
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/core/objects/Transform.h"
#include "engine/math/Color.h"
#include "objects/motion/Mover.h"

namespace tomo {

class Accumulator : public eng::Behaviour {
    TOMO_COMPONENT(Accumulator)

    float amount = 0;
    float minAmount = -10, maxAmount = 10;
    float speed = 0;
    float minSpeed = -10, maxSpeed = 10;
    float startAmount = 0, startSpeed = 0;
    int startLevel = 0;
    float zero = 0;        // the amount at which level 0 starts
    float threshold = 10;  // the width of one level; levels count only when positive
    int currentLevel = 0;
    float snapBackTime = 0;

    void AddSpeed(float plusSpeed);
    // Starts a fall-back at once. Without a snap-back time the speed takes `zero`, as the
    // scenes were made with (with the default zero of 0 that stops it).
    void SetFallBack();
    void Reset();
    void BlockCamera() {}

    // The level of an amount: whole thresholds from `zero`, truncated toward zero.
    int LevelOf(float a) const;
    bool fallingBack() const { return fallback_; }
    std::string DebugState() const override;

protected:
    // After every update of the frame, so that every "Holding" of the frame has pushed first.
    void LateUpdate() override;

private:
    void FallBackStep(float dt);

    bool moved_ = false;
    bool fallback_ = false;
    float fallbackTime_ = 0;
    float fallbackSpeed_ = 0;
};

class AccumulatorTrigger : public eng::Behaviour {
    TOMO_COMPONENT(AccumulatorTrigger)

    eng::Ref<Accumulator> ac;
    float amount = 1;  // speed added per second of holding

    // Pointer message, every frame of a press on the collider.
    void Holding();
};

class AccumulatorHeat : public eng::Behaviour {
    TOMO_COMPONENT(AccumulatorHeat)

    struct StepPosition {
        TOMO_RECORD(StepPosition)
        eng::Vector3 position;
        float amount = 0;
    };

    eng::Ref<Accumulator> acc;
    float maxSpeed = 10, minSpeed = -10;
    float maxAngle = 120, minAngle = -120;
    eng::Ref<eng::Transform> rotationTarget;
    eng::Vector3 rotationDirection = eng::Vector3::forward;
    eng::Ref<eng::Transform> colorTarget;
    eng::Color defaultColor = eng::Color::white;
    eng::Color maxColor = eng::Color::red;
    eng::Color minColor = eng::Color::blue;
    std::vector<eng::Ref<Mover>> objectsToMove;

protected:
    void Start() override;
    void Update() override;

private:
    void SetColour(eng::Color c);
    eng::Quaternion origin_;
};

}  // namespace tomo
