/*
 * Two components that set the rich-text flag of a text widget, sharing one lookup that falls back
 * to the component's own object. SwapRichText quietly does nothing without a text, while
 * RichTextControl checks at start and removes itself.
 */
#include "panels/richtext/SwapRichText.h"

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(SwapRichText, eng::Behaviour, fields(targetText), methods(SetOn, SetOff, Set, UnSet))
TOMO_REGISTER(RichTextControl, eng::Behaviour, fields(targetText), methods(SetRich, UnsetRich))

namespace {
// Takes the reference by address so that a text found once is stored in the caller's field and not
// searched for again.
eng::Text* TextOf(eng::Ref<eng::Text>& target, eng::SceneObject* own) {
    if (!target) target = own->GetComponent<eng::Text>();
    return target.get();
}
}  // namespace

void SwapRichText::Set(bool state) {
    if (eng::Text* text = TextOf(targetText, gameObject())) text->supportRichText = state;
}

void RichTextControl::Start() {
    if (TextOf(targetText, gameObject())) return;
    eng::Log::Warning("RichTextControl: no text on " + gameObject()->name);
    eng::Destroy(this);
}

void RichTextControl::SetRich(bool rich) {
    if (eng::Text* text = TextOf(targetText, gameObject())) text->supportRichText = rich;
}

}  // namespace tomo
