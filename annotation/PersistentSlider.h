#pragma once
// Keeps its object's slider value in the scene's saved state: a class file holds it, and so does
// a scene loaded again (a turned screen, a new language). A restored value reaches the slider's
// listeners, as a drag does. Leaving the scene does not record it: a later visit starts afresh.
#include <string>

#include "annotation/QorSerial.h"
#include "engine/core/objects/Component.h"
#include "engine/ui/controls/Slider.h"

namespace tomo {

struct PersistentSliderSS {
    TOMO_RECORD(PersistentSliderSS)
    float value = 0;
};

class PersistentSlider : public eng::Behaviour, public QorSerial {
    TOMO_COMPONENT(PersistentSlider)

    // The slider kept; its object's own when not set.
    eng::Ref<eng::Slider> slider;

    std::string Serialize() override;
    bool Restore(const std::string& serial) override;
    bool KeepOnSceneChange() override { return false; }

protected:
    void Start() override;
};

}  // namespace tomo
