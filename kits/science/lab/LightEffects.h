#pragma once
// Three independent light effects: LightTransition keeps lights either at their start intensity
// or at one operation's result on it; LightInstability flickers a light at random; LightFade
// fades one light in from dark.
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/scene3d/looks/Light.h"

namespace tomo {

enum class Operation { SetTo = 0, Multiply = 1, Add = 2, Subtract = 3, Divide = 4, OneMinus = 5 };
TOMO_ENUM(Operation, SetTo, Multiply, Add, Subtract, Divide, OneMinus)

class LightTransition : public eng::Behaviour {
    TOMO_COMPONENT(LightTransition)

    Operation operation = Operation::Add;
    float factor = 1;
    std::vector<eng::Ref<eng::Light>> lights;
    std::vector<float> newValues, oldValues, originalValues;  // one entry per light
    eng::Ref<eng::SceneObject> target;  // not read

    void SetTo(float v) { Set(Operation::SetTo, v); }
    void Multiply(float v) { Set(Operation::Multiply, v); }
    void Add(float v) { Set(Operation::Add, v); }
    void Subtract(float v) { Set(Operation::Subtract, v); }
    void Divide(float v) { Set(Operation::Divide, v); }
    void OneMinus(float v) { Set(Operation::OneMinus, v); }

    // The operation on a start intensity, never below 0; a division by 0 keeps the intensity.
    float Result(float original) const;

protected:
    void Start() override;
    void Update() override;

private:
    void Set(Operation op, float v) { operation = op, factor = v; }
    bool warnedDivide_ = false;
};

class LightInstability : public eng::Behaviour {
    TOMO_COMPONENT(LightInstability)

    float ocilation = 0.6f;
    float interval = 0.1f;

    float min() const { return min_; }
    float max() const { return max_; }

protected:
    void Start() override;
    void Update() override;

private:
    eng::Ref<eng::Light> thisLight_;
    float min_ = 0, max_ = 0;
    float waitLeft_ = 0;
    bool waitingForOcilation_ = false;
};

class LightFade : public eng::Behaviour {
    TOMO_COMPONENT(LightFade)

    float finalIntensity = 1;
    float speed = 1;  // intensity units per second
    eng::Ref<eng::Light> targetLight;  // empty: the light on its own object

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    bool started_ = false;
};

}  // namespace tomo
