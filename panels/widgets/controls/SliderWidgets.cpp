/*
 * Connects sliders to values that come from elsewhere and to the text that shows them. Most of the
 * behaviours fall back in Awake to the slider on their own object when none was set, then act only
 * while that reference is alive. Reset and start relay act on each enable, while the text display
 * polls its source every frame.
 */
#include "panels/widgets/controls/SliderWidgets.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/text/Culture.h"

namespace tomo {

TOMO_REGISTER(SliderController, eng::Behaviour, fields(targetSlider), methods(UpdateValue))
TOMO_REGISTER(SliderInteraction, eng::Behaviour, fields(targetSlider),
              methods(SetMax, SetMin, SetRelativeReference, SetRelative))
TOMO_REGISTER(SliderRelay, eng::Behaviour, fields(targetSlider, coeficiente, constante), methods(SetValue))
TOMO_REGISTER(SliderReset, eng::Behaviour, fields(targetSlider))
TOMO_REGISTER(SliderStartRelay, eng::Behaviour, fields(targetSlider))
TOMO_REGISTER(SetTextToSliderValue, eng::Behaviour, fields(myText, mySlider, myScroll, termination))

void SliderController::Awake() {
    if (!targetSlider) targetSlider = GetComponent<eng::Slider>();
}

void SliderController::UpdateValue(float value) {
    if (eng::Slider* s = targetSlider.get()) s->SetValue(value);
}

void SliderInteraction::Start() {
    // A slider on the same object replaces a targetSlider that was set beforehand; the set one is
    // kept only when there is none here.
    if (eng::Slider* own = GetComponent<eng::Slider>()) targetSlider = own;
}

void SliderInteraction::SetMax(float value) {
    eng::Slider* s = targetSlider.get();
    // Lowers the current value to the bound, without changing the slider's own range: at 8, a
    // bound of 5 sets 5, while at 3 nothing happens.
    if (s && s->value() > value) s->SetValue(value);
}

void SliderInteraction::SetMin(float value) {
    eng::Slider* s = targetSlider.get();
    if (s && s->value() < value) s->SetValue(value);
}

void SliderInteraction::SetRelativeReference(float value) {
    // Stores the distance that SetRelative adds back, so this has to run first. With the slider at
    // 5 and a reference of 2, diff is 3, and SetRelative(4) then sets 7.
    if (eng::Slider* s = targetSlider.get()) diff = s->value() - value;
}

void SliderInteraction::SetRelative(float value) {
    if (eng::Slider* s = targetSlider.get()) s->SetValue(diff + value);
}

void SliderRelay::Awake() {
    if (!targetSlider) targetSlider = GetComponent<eng::Slider>();
}

void SliderRelay::SetValue(float value) {
    // A linear mapping: with coeficiente 2 and constante 1, an input of 3 sets 1 + 2 * 3 = 7.
    if (eng::Slider* s = targetSlider.get()) s->SetValue(constante + coeficiente * value);
}

void SliderReset::Awake() {
    if (!targetSlider) targetSlider = GetComponent<eng::Slider>();
    eng::Slider* s = targetSlider.get();
    if (!s) {
        eng::Destroy(this, 0);
        return;
    }
    startPos = s->value();
    recorded_ = true;
}

void SliderReset::OnEnable() {
    eng::Slider* s = targetSlider.get();
    // Without the recorded_ check, an enable with no recorded value would set the slider to the
    // default 0.
    if (s && recorded_) s->SetValue(startPos);
}

void SliderStartRelay::Awake() {
    if (!targetSlider) targetSlider = GetComponent<eng::Slider>();
    if (!targetSlider) eng::Destroy(this, 0);
}

void SliderStartRelay::OnEnable() {
    // Announces the current value without changing it, so that listeners receive it on every
    // enable and not just on the next change.
    if (eng::Slider* s = targetSlider.get()) s->onValueChanged.Invoke(s->value());
}

void SetTextToSliderValue::Awake() {
    if (!myText) myText = GetComponent<eng::Text>();
}

std::string SetTextToSliderValue::Shown(float value, const std::string& termination) {
    return eng::FormatNumber(static_cast<double>(value) * 100, "F0") + termination;
}

void SetTextToSliderValue::Update() {
    eng::Text* text = myText.get();
    if (!text) return;
    float value;
    // The scrollbar wins when both sources are set.
    if (eng::Scrollbar* bar = myScroll.get())
        value = bar->value();
    else if (eng::Slider* s = mySlider.get())
        value = s->value();
    else
        return;
    // Formats again only when the value, the ending or the text changed.
    if (value == lastValue_ && termination == lastTermination_ && text->text == lastShown_) return;
    // The shown string is remembered too, so text written by other code is noticed and replaced at
    // the next update.
    lastValue_ = value;
    lastTermination_ = termination;
    lastShown_ = Shown(value, termination);
    text->text = lastShown_;
}

}  // namespace tomo
