/*
 * Keeps bold and italic as two separate flags and merges them into the single font style a text
 * takes. The switches go through the setters, and each setter ends in UpdateState, which restyles
 * the whole list.
 */
#include "annotation/notes/UIAnnText.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/text/Text.h"

namespace tomo {

TOMO_REGISTER(UITextStyleControl, eng::Behaviour, fields(bold, italic, targetTexts),
              methods(SwitchBold, SwitchItalic, SetBold, SetItalic, UpdateState))

void UITextStyleControl::Start() {
    // An empty list falls back to the text on the same object, if there is one.
    if (targetTexts.empty())
        if (eng::Text* own = gameObject()->GetComponent<eng::Text>()) targetTexts.emplace_back(own);
}

void UITextStyleControl::UpdateState() {
    using S = eng::FontStyle;
    S style = bold ? (italic ? S::BoldAndItalic : S::Bold) : (italic ? S::Italic : S::Normal);
    for (auto& ref : targetTexts)
        if (eng::Text* t = ref.get()) t->fontStyle = style;
}

void UITextStyleControl::SwitchBold() { SetBold(!bold); }
void UITextStyleControl::SwitchItalic() { SetItalic(!italic); }

void UITextStyleControl::SetBold(bool on) {
    bold = on;
    UpdateState();
}

void UITextStyleControl::SetItalic(bool on) {
    italic = on;
    UpdateState();
}

}  // namespace tomo
