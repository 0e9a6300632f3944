#pragma once
// Particle systems tied to the scene: clearing helpers, emission driven by movement, attributes
// driven by the distance to another object, start size driven by an object's scale.
#include <utility>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene3d/meshes/ParticleSystem.h"

namespace tomo {

// Clears every particle system of its object and its active descendants.
class ParticleBehaviour : public eng::Behaviour {
    TOMO_COMPONENT(ParticleBehaviour)

    void ClearAll();
    size_t systemCount() const { return particle_.size(); }

protected:
    void Awake() override;

private:
    std::vector<eng::Ref<eng::ParticleSystem>> particle_;
};

class ClearParticles : public eng::Behaviour {
    TOMO_COMPONENT(ClearParticles)

    void Clear();
};

// Emission rate = minimum + distance moved since the last frame × influence, capped at maximum.
class ParticleIntensityByMoviment : public eng::Behaviour {
    TOMO_COMPONENT(ParticleIntensityByMoviment)

    eng::Ref<eng::ParticleSystem> particle;
    eng::Vector2 Limits{0.5f, 100};  // minimum, maximum
    float influence = 1;

protected:
    void Start() override;
    void Update() override;

private:
    eng::Vector3 previousPosition_;
    eng::Ref<eng::Transform> myTrans_;
};

enum class Parameter { Velocity = 0, Lifetime = 1, Emission = 2, StartSize = 3, StartRotation = 4 };
TOMO_ENUM(Parameter, Velocity, Lifetime, Emission, StartSize, StartRotation)

struct ParticleParameter {
    TOMO_RECORD(ParticleParameter)

    Parameter Atribute = Parameter::Velocity;
    float Influence = 5;

    void SetOriginalValue(eng::ParticleSystem& pr);
    // The attribute := Influence × dist × the remembered value.
    void ChangeValue(eng::ParticleSystem& pr, float dist) const;
    float originalValue() const { return originalValue_; }

private:
    float& Of(eng::ParticleSystem& pr) const;
    float originalValue_ = 0;
};

class ParticleParameterByDistance : public eng::Behaviour {
    TOMO_COMPONENT(ParticleParameterByDistance)

    eng::Ref<eng::SceneObject> toCompare;
    std::vector<ParticleParameter> parameters;

    float distance() const { return distance_; }

protected:
    void Start() override;
    void Update() override;

private:
    eng::Ref<eng::ParticleSystem> part_;
    float distance_ = 0;
};

enum class ScaleMethod { byMiddle = 0, byX = 1, byY = 2, byZ = 3 };
TOMO_ENUM(ScaleMethod, byMiddle, byX, byY, byZ)

// Start size follows the watched object's scale, relative to the scale it had at start.
class ParticleResize : public eng::Behaviour {
    TOMO_COMPONENT(ParticleResize)

    eng::Ref<eng::SceneObject> Object;
    eng::Ref<eng::ParticleSystem> particle;
    ScaleMethod referencia = ScaleMethod::byMiddle;
    float factor = 1;

    void SetOriginalScale();
    // The start size for a current scale; the remembered size while the remembered scale is 0.
    float SizeFor(eng::Vector3 scale) const;

protected:
    void Start() override { SetOriginalScale(); }
    void Update() override;

private:
    eng::Vector3 originalScale_;
    float originalPSize_ = 0;
};

class ParticleSizeByObject : public eng::Behaviour {
    TOMO_COMPONENT(ParticleSizeByObject)

    eng::Ref<eng::ParticleSystem> particle;
    eng::Ref<eng::SceneObject> target;
    float factor = 1;
    float defaultValue = 1;

protected:
    void Update() override;
};

// Kept for the scenes that carry it; changes nothing.
class ParticleScaler : public eng::Behaviour {
    TOMO_COMPONENT(ParticleScaler)

    float particleScale = 1;
    bool alsoScaleGameObject = true;
};

}  // namespace tomo
