#pragma once
// Turns its object about an axis at a constant speed, smoothly or in `discreteSteps` jumps per
// turn; the control variant changes the speed by the angle reached.
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace tomo {

class RotateConstantly : public eng::Behaviour {
    TOMO_COMPONENT(RotateConstantly)

    enum class Space { World, Self };

    // The most steps a turn may be cut into (a tenth of a degree each); more from a book are cut.
    static constexpr int kMostSteps = 3600;

    float degreesPerSecond = 5;
    eng::Vector3 axis = eng::Vector3::up;
    Space space = Space::World;
    bool randomStart = false;
    int discreteSteps = 0;
    bool resetOnEnable = true;
    float startAngle = 0;

    void Play() { rotating = true; }
    void Stop() { rotating = false; }

protected:
    void OnEnable() override;
    void Update() override;

    float currAngle = 0;

private:
    void DiscreteStep(float dt);
    void Turn(float degrees);

    bool rotating = true;
    bool initialized = false;
    eng::Quaternion startRot;
    float currTime = 0;
    float frequency = 0;
    int lastProp = 0;
};
TOMO_ENUM(RotateConstantly::Space, World, Self)

struct AngleInterval {
    TOMO_RECORD(AngleInterval)
    float minAngle = 0;
    float maxAngle = 0;
    float speed = 0;
};

// Before each step the speed becomes that of the last interval holding the current angle, or
// the start speed outside all of them.
class RotateConstantlyControl : public RotateConstantly {
    TOMO_COMPONENT(RotateConstantlyControl)

    std::vector<AngleInterval> intervals;

protected:
    void Start() override;
    void Update() override;

private:
    float startSpeed = 0;
};

}  // namespace tomo
