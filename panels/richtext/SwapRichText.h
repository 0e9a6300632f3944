#pragma once
// Switches a text widget's rich-text support, for buttons and toggles.
#include "engine/core/Engine.h"
#include "engine/ui/text/Text.h"

namespace tomo {

class SwapRichText : public eng::Behaviour {
    TOMO_COMPONENT(SwapRichText)

    // The text switched; this object's when empty.
    eng::Ref<eng::Text> targetText;

    void SetOn() { Set(true); }
    void SetOff() { Set(false); }
    void Set(bool state);
    void UnSet(bool state) { Set(!state); }
};

// The same switch for a toggle's value; removes itself when it finds no text.
class RichTextControl : public eng::Behaviour {
    TOMO_COMPONENT(RichTextControl)

    eng::Ref<eng::Text> targetText;

    void SetRich(bool rich);
    void UnsetRich(bool rich) { SetRich(!rich); }

protected:
    void Start() override;
};

}  // namespace tomo
