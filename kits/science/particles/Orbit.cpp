/*
 * Moves a child object round its parent in small timed steps and drops a particle copy at the
 * positions it reaches. Start places the child and sets the repeating step going; OrbitStep adds
 * up angle and time and cancels its own repetition once the time reaches OrbitSeconds.
 */
#include "kits/science/particles/Orbit.h"

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/NumberText.h"
#include "engine/scene3d/meshes/ParticleSystem.h"

namespace tomo {

TOMO_REGISTER(Orbit, eng::Behaviour, fields(orbitDistance, pointMultiplier, pointEffect, effectColor),
              caps((pointMultiplier, Orbit::kLongestMultiplier)), methods(OrbitStep))

void Orbit::Start() {
    eng::SceneObject* o = eng::SceneObject::Create("Orbiter", gameObject());
    if (!o) return;
    o->transform()->SetPosition(transform()->position() + eng::Vector3{0, 0, orbitDistance});
    orbiter_ = o;
    orbiting_ = true;
    InvokeRepeating("OrbitStep", 1, 0.033f);
}

void Orbit::OrbitStep() {
    eng::SceneObject* o = orbiter_.get();
    if (!o || !orbiting_) return;
    const float dt = eng::Time::deltaTime();
    // With a multiplier of 2 the speed is 162 degrees a second, and 2.2 s of it make 356.4
    // degrees. With 0 nothing turns, and as OrbitSeconds is then 0 too, the first step is also the
    // last.
    const float angle = pointMultiplier != 0 ? 324 / pointMultiplier * dt : 0;
    o->transform()->RotateAround(transform()->position(), eng::Vector3::up, angle);
    degrees_ += angle;
    counter_ += dt;
    eng::SceneObject* effect = pointEffect.get();
    if (eng::SceneObject* point = effect ? eng::Instantiate(effect, gameObject(), false) : nullptr) {
        point->name = "tracePoint";
        point->transform()->SetPositionAndRotation(o->transform()->position(), transform()->rotation());
        point->SetActive(true);
        if (auto* ps = point->GetComponent<eng::ParticleSystem>()) {
            ps->startColor = effectColor;
            // A point lives as long as a whole orbit, so the first has not expired while the
            // circle is being drawn.
            ps->startLifetime = OrbitSeconds();
        }
    }
    if (counter_ >= OrbitSeconds()) {
        orbiting_ = false;
        CancelInvoke("OrbitStep");
    }
}

float Orbit::OrbitSeconds() const {
    // A NaN makes the comparison false and so gives the upper limit, which lets the orbit end.
    return 1.1f * (pointMultiplier < kLongestMultiplier ? pointMultiplier : kLongestMultiplier);
}

std::string Orbit::DebugState() const {
    return std::string(orbiting_ ? "orbiting" : "still") + " degrees=" + eng::FixedText(degrees_, 1);
}

}  // namespace tomo
