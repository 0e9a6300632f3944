#include "annotation/notes/UIAnnText.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"

namespace tomo {

TOMO_REGISTER(TextSizeSetter, eng::Behaviour,
              fields(toChangeSize, toPrintSize, targetSlider, baseSize, multiplier, currSize),
              methods(SetSize, SetStartSize))

void TextSizeSetter::Start() {
    eng::Slider* s = targetSlider.get();
    if (!s) return;
    s->onValueChanged.AddListener(this, [this](float v) { SetSize(v); });
    SetSize(s->value());  // the texts start at the slider's size
}

void TextSizeSetter::SetSize(float size) {
    currSize = size;
    int font = baseSize + static_cast<int>(static_cast<float>(multiplier) * size);  // towards zero
    for (auto& ref : toChangeSize)
        if (eng::Text* t = ref.get()) t->fontSize = font;
    for (auto& ref : toPrintSize)
        if (eng::Text* t = ref.get()) t->text = std::to_string(font);
}

void TextSizeSetter::SetStartSize(float size) {
    eng::Slider* s = targetSlider.get();
    if (!s) return;
    // The slider calls SetSize when its value changes; a value it already has is applied here.
    float before = s->value();
    s->SetValue(size);
    if (s->value() == before) SetSize(s->value());
}

}  // namespace tomo
