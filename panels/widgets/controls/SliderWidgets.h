/*
 * Gives each behaviour a replaceable slider reference and lets the rest of the program drive it
 * through plain float methods or through enabling its object. Values kept between calls, such as
 * an offset or a start value, belong to the single behaviour and are not shared.
 */
#pragma once
// Small behaviours of sliders: set, bound, follow relatively, relay, reset and re-announce a
// value, and show it as a percentage.
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"

namespace tomo {

class SliderController : public eng::Behaviour {
    TOMO_COMPONENT(SliderController)

    eng::Ref<eng::Slider> targetSlider;

    void UpdateValue(float value);

protected:
    void Awake() override;
};

// Bounds are applied at the moment of the call and are not remembered, so a later change of the
// slider may pass them.
class SliderInteraction : public eng::Behaviour {
    TOMO_COMPONENT(SliderInteraction)

    eng::Ref<eng::Slider> targetSlider;
    // Slider value minus reference, from the last SetRelativeReference; while it is 0, SetRelative
    // sets its argument as it is.
    float diff = 0;

    void SetMax(float value);
    void SetMin(float value);
    void SetRelativeReference(float value);
    void SetRelative(float value);

protected:
    void Start() override;
};

class SliderRelay : public eng::Behaviour {
    TOMO_COMPONENT(SliderRelay)

    eng::Ref<eng::Slider> targetSlider;
    // With the defaults of 1 and 0 the value is relayed unchanged.
    float coeficiente = 1;
    float constante = 0;

    void SetValue(float value);

protected:
    void Awake() override;
};

class SliderReset : public eng::Behaviour {
    TOMO_COMPONENT(SliderReset)

    eng::Ref<eng::Slider> targetSlider;
    float startPos = 0;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    // Tells a recorded startPos from its default, as 0 may also be a real slider value.
    bool recorded_ = false;
};

class SliderStartRelay : public eng::Behaviour {
    TOMO_COMPONENT(SliderStartRelay)

    eng::Ref<eng::Slider> targetSlider;

protected:
    void Awake() override;
    void OnEnable() override;
};

class SetTextToSliderValue : public eng::Behaviour {
    TOMO_COMPONENT(SetTextToSliderValue)

    eng::Ref<eng::Text> myText;
    eng::Ref<eng::Slider> mySlider;
    eng::Ref<eng::Scrollbar> myScroll;
    std::string termination = "%";

    // value x 100 with no decimals, then the termination.
    static std::string Shown(float value, const std::string& termination);

protected:
    void Awake() override;
    void Update() override;

private:
    // The inputs and result of the last formatting, compared in Update to avoid needless work.
    float lastValue_ = 0;
    std::string lastTermination_, lastShown_;
};

}  // namespace tomo
