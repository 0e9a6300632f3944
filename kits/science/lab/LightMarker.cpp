#include "kits/science/lab/LightMarker.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/NumberText.h"

namespace tomo {

TOMO_REGISTER(LightMarker, eng::Behaviour, methods(SetIntensity, SetRange, SetColor))

void LightMarker::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    thisLight_ = GetComponent<eng::Light>();
    const float i = thisLight_ ? thisLight_->intensity : 0;
    defaultValue_ = newValue_ = oldValue_ = i;
}

void LightMarker::SetIntensity(float value) {
    Initialize();
    newValue_ = value;
    oldValue_ = multiplier_;
    StopRoutine(eng::Name("fade"));
    fading_ = false;
    if (gameObject()->activeInHierarchy()) {
        StartRoutine(Fade(), eng::Name("fade"));
    } else {
        // Routines do not run on inactive objects: the light takes its target at once.
        multiplier_ = newValue_;
        if (eng::Light* l = thisLight_.get()) l->intensity = multiplier_ * defaultValue_;
    }
}

void LightMarker::FadeStep() {
    if (newValue_ > oldValue_ && newValue_ > multiplier_) {
        multiplier_ += constant;
        if (multiplier_ > newValue_) multiplier_ = newValue_;
    } else if (oldValue_ > newValue_ && newValue_ < multiplier_) {
        multiplier_ -= constant;
        if (multiplier_ <= newValue_) multiplier_ = newValue_;
    }
    if (eng::Light* l = thisLight_.get()) l->intensity = multiplier_ * defaultValue_;
}

eng::Routine LightMarker::Fade() {
    fading_ = true;
    for (;;) {
        FadeStep();
        // The fade starts from the factor it moves away from, so every step moves it towards the
        // target and the last lands exactly on it.
        if (multiplier_ == newValue_) break;
        co_await eng::NextFrame();
    }
    fading_ = false;
}

void LightMarker::SetRange(float value) {
    Initialize();
    if (eng::Light* l = thisLight_.get()) l->range = value;
}

void LightMarker::SetColor(eng::Color value) {
    Initialize();
    if (eng::Light* l = thisLight_.get()) l->color = value;
}

std::string LightMarker::DebugState() const {
    return "factor=" + eng::FixedText(multiplier_, 2) + " target=" + eng::FixedText(newValue_, 2);
}

}  // namespace tomo
