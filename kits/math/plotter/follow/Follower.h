#pragma once
// Keeps objects in step with others: Follower moves a transform to another's position (at once
// or smoothed, optionally along one axis, optionally with its rotation) and mirrors its active
// state; ActiveObjectLink shows its objects while its own object is enabled; ReflectPosition
// keeps objects at the mirror image of others through an axis frame.
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"

namespace tomo {

class Follower : public eng::Behaviour {
    TOMO_COMPONENT(Follower)

    enum class restrictAxis { none = 0, x = 1, y = 2, z = 3 };

    eng::Ref<eng::Transform> target;
    eng::Ref<eng::Transform> targetSelf;
    float speed = 0.8f;
    bool instant = false;
    bool linkActivation = false;
    bool rotation = false;
    restrictAxis restrictToAxis = restrictAxis::none;

    // Pauses following for `time` seconds of frames.
    void Lock(float time) { lockdown = time; }
    // One follow step now; the pause does not count down here, only once per frame.
    void Atualizar() { Seguir(false); }
    void DoUpdate() { Seguir(false); }
    float remainingLock() const { return lockdown; }

protected:
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override { Seguir(true); }

private:
    void Seguir(bool quadro);
    float lockdown = 0;
};
TOMO_ENUM(Follower::restrictAxis, none, x, y, z)

class ActiveObjectLink : public eng::Behaviour {
    TOMO_COMPONENT(ActiveObjectLink)

    std::vector<eng::Ref<eng::SceneObject>> objects;

protected:
    void OnEnable() override { SetAll(true); }
    void OnDisable() override { SetAll(false); }

private:
    void SetAll(bool active);
};

class ReflectPosition : public eng::Behaviour {
    TOMO_COMPONENT(ReflectPosition)

    struct TransformPair {
        TOMO_RECORD(TransformPair)
        eng::Ref<eng::Transform> t1;
        eng::Ref<eng::Transform> t2;
    };

    eng::Ref<eng::Transform> axis;
    std::vector<TransformPair> targets;
    bool reflectX = true;
    bool reflectY = true;
    bool reflectZ = true;
    std::vector<eng::Ref<ReflectPosition>> SubReflector;
    bool whileEditing = false;

    void CalcAll();
    eng::Vector3 CalPos(eng::Vector3 pos) const;

protected:
    void Start() override;
    void LateUpdate() override { CalcAll(); }

private:
    bool calculando_ = false;  // a loop of sub-reflectors runs each reflector once
};

}  // namespace tomo
