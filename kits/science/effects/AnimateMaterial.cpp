/*
 * Moves one colour property's alpha up and down between two limits. Start takes the material and
 * works out the scaled limits and the speed, and Update steps the alpha, turning round at each
 * limit; without a mesh renderer the component switches itself off.
 */
#include "kits/science/effects/AnimateMaterial.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

TOMO_REGISTER(AnimateMaterial, eng::Behaviour, fields(lowerLimit, upperLimit, transitionTimeMultiplier, targetProperty))

void AnimateMaterial::Start() {
    auto* r = GetComponent<eng::MeshRenderer>();
    if (!r) {
        eng::Log::Warning("AnimateMaterial on " + gameObject()->name + " has no MeshRenderer; disabled.");
        SetEnabled(false);
        return;
    }
    mat_ = r->material();
    lower_ = lowerLimit / 255;
    upper_ = upperLimit / 255;
    // The speed equals the range, so a sweep lasts equally long whatever the limits: 51 and 204
    // give 0.2 and 0.8, hence 0.6 per second.
    timeFactor_ = upper_ - lower_;
    fade_ = false;
}

void AnimateMaterial::Update() {
    if (!mat_) return;
    eng::Color c = mat_->GetColor(targetProperty);
    const float step = eng::Time::deltaTime() * timeFactor_ * transitionTimeMultiplier;
    c.a += fade_ ? -step : step;
    if (c.a >= upper_) {
        c.a = upper_;
        fade_ = true;
    } else if (c.a <= lower_) {
        c.a = lower_;
        fade_ = false;
    }
    mat_->SetColor(targetProperty, c);
}

}  // namespace tomo
