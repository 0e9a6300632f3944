/*
 * Keeps one slider's value in the scene store as a small XML record and sets it from there again.
 * Registering can hand back a waiting state at once, so Start finds the slider first; otherwise
 * Restore would refuse that state.
 */
#include "annotation/PersistentSlider.h"

#include "annotation/PersistenceManager.h"
#include "annotation/XmlManipulator.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(PersistentSliderSS, void, fields(value))
TOMO_REGISTER(PersistentSlider, eng::Behaviour, fields(slider))

// After the slider's own start: a waiting state then wins over the scene's value.
void PersistentSlider::Start() {
    if (!slider) slider = GetComponent<eng::Slider>();
    if (slider) PersistenceManager::Register(this, PersistenceManager::PathIdentifier("PersistentSlider", *gameObject()));
}

std::string PersistentSlider::Serialize() {
    PersistentSliderSS state;
    // Without a slider the record still goes out, holding the default 0.
    if (eng::Slider* s = slider.get()) state.value = s->value();
    return XmlManipulator::SerializeObject(state);
}

bool PersistentSlider::Restore(const std::string& serial) {
    auto state = XmlManipulator::DeserializeObject<PersistentSliderSS>(serial);
    eng::Slider* s = slider.get();
    if (!state || !s) return false;
    s->SetValue(state->value);
    return true;
}

}  // namespace tomo
