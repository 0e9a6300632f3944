/*
 * Ties particle system settings to what happens in the scene. The components find their systems or
 * are given them, and the driven ones write a new setting in Update. Where a setting is scaled, it
 * is computed from a remembered or fixed value, not from the current one, so the result does not
 * grow frame by frame. A missing system or object makes a component do nothing.
 */
#include "kits/science/particles/ParticleBehaviours.h"

#include <algorithm>
#include <cmath>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(ParticleBehaviour, eng::Behaviour, methods(ClearAll))
TOMO_REGISTER(ClearParticles, eng::Behaviour, methods(Clear))
TOMO_REGISTER(ParticleIntensityByMoviment, eng::Behaviour, fields(particle, Limits, influence))
TOMO_REGISTER(ParticleParameter, void, fields(Atribute, Influence))
TOMO_REGISTER(ParticleParameterByDistance, eng::Behaviour, fields(toCompare, parameters))
TOMO_REGISTER(ParticleResize, eng::Behaviour, fields(Object, particle, referencia, factor), methods(SetOriginalScale))
TOMO_REGISTER(ParticleSizeByObject, eng::Behaviour, fields(particle, target, factor, defaultValue))
TOMO_REGISTER(ParticleScaler, eng::Behaviour, fields(particleScale, alsoScaleGameObject))

void ParticleBehaviour::Awake() {
    // The list is built once here, so ClearAll does not reach systems added to the object later.
    for (eng::ParticleSystem* p : GetComponentsInChildren<eng::ParticleSystem>()) particle_.emplace_back(p);
}

void ParticleBehaviour::ClearAll() {
    for (const auto& ref : particle_)
        if (eng::ParticleSystem* p = ref.get()) p->Clear(true);
}

void ClearParticles::Clear() {
    if (auto* p = GetComponent<eng::ParticleSystem>()) p->Clear(true);
}

void ParticleIntensityByMoviment::Start() {
    if (eng::ParticleSystem* p = particle.get()) {
        myTrans_ = p->transform();
        // Without this starting point the first Update would count the distance from the default
        // position as movement.
        previousPosition_ = p->transform()->position();
    }
}

void ParticleIntensityByMoviment::Update() {
    eng::ParticleSystem* p = particle.get();
    eng::Transform* t = myTrans_.get();
    if (!p || !t) return;
    const eng::Vector3 now = t->position();
    const float moved = eng::Vector3::Distance(now, previousPosition_);
    // With the default limits and influence 1, a move of 2 gives 2.5 and a move of 200 is capped
    // at 100. The distance is per frame, not per second.
    p->rateOverTime = std::min(Limits.x + moved * influence, Limits.y);
    previousPosition_ = now;
}

// Returns a reference, so one selection serves both for reading the original and for writing the
// change. A value outside the enumeration ends at the rotation.
float& ParticleParameter::Of(eng::ParticleSystem& pr) const {
    switch (Atribute) {
        case Parameter::Velocity: return pr.startSpeed;
        case Parameter::Lifetime: return pr.startLifetime;
        case Parameter::Emission: return pr.rateOverTime;
        case Parameter::StartSize: return pr.startSize;
        case Parameter::StartRotation: break;
    }
    return pr.startRotation;
}

void ParticleParameter::SetOriginalValue(eng::ParticleSystem& pr) { originalValue_ = Of(pr); }

void ParticleParameter::ChangeValue(eng::ParticleSystem& pr, float dist) const {
    // Influence 5, distance 2 and an original of 3 give 30; at distance 0 the attribute becomes 0.
    Of(pr) = Influence * dist * originalValue_;
}

void ParticleParameterByDistance::Start() {
    eng::ParticleSystem* p = GetComponent<eng::ParticleSystem>();
    if (!p) p = GetComponentInChildren<eng::ParticleSystem>();
    part_ = p;
    // The originals have to be read before the first Update overwrites the attributes.
    if (p)
        for (auto& param : parameters) param.SetOriginalValue(*p);
}

void ParticleParameterByDistance::Update() {
    eng::ParticleSystem* p = part_.get();
    eng::SceneObject* other = toCompare.get();
    if (!p || !other) return;
    distance_ = eng::Vector3::Distance(transform()->position(), other->transform()->position());
    for (const auto& param : parameters) param.ChangeValue(*p, distance_);
}

void ParticleResize::SetOriginalScale() {
    eng::SceneObject* o = Object.get();
    eng::ParticleSystem* p = particle.get();
    if (!o || !p) return;
    originalScale_ = o->transform()->localScale();
    originalPSize_ = p->startSize;
}

float ParticleResize::SizeFor(eng::Vector3 s) const {
    const eng::Vector3 o = originalScale_;
    // abs keeps a mirrored object, whose scale is negative, from giving a negative size.
    auto ratio = [this](float now, float was) { return was != 0 ? std::abs(now) / std::abs(was) * originalPSize_ : originalPSize_; };
    switch (referencia) {
        case ScaleMethod::byMiddle: {
            const float was = (o.x + o.y + o.z) / 3;
            // factor applies in this mode alone. An original scale of (1, 2, 3) has the mean 2; at
            // (2, 4, 6) with factor 1 the mean is 4, so a remembered size of 0.5 becomes 1.
            return ratio(factor * (s.x + s.y + s.z) / 3, was);
        }
        case ScaleMethod::byX: return ratio(s.x, o.x);
        case ScaleMethod::byY: return ratio(s.y, o.y);
        case ScaleMethod::byZ: break;
    }
    return ratio(s.z, o.z);
}

void ParticleResize::Update() {
    eng::SceneObject* o = Object.get();
    eng::ParticleSystem* p = particle.get();
    if (o && p) p->startSize = SizeFor(o->transform()->localScale());
}

void ParticleSizeByObject::Update() {
    eng::SceneObject* t = target.get();
    eng::ParticleSystem* p = particle.get();
    // Of the target's scale only x counts: x = 3 with defaultValue 2 and factor 0.5 gives 3.
    if (t && p) p->startSize = defaultValue * t->transform()->localScale().x * factor;
}

}  // namespace tomo
