// The focused input field's caret: a thin bar in the text's colour, placed where the next typed
// character goes and blinking from the last edit on.
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Utf8Prefix.h"
#include "engine/ui/layout/RectTransform.h"

namespace eng {

namespace {
constexpr float kCaretWidth = 2;
constexpr double kBlinkHalf = 0.53;  // seconds shown, then as long hidden

}  // namespace

void InputField::ShowCaret() {
    Text* t = textComponent.get();
    if (!t) return;
    if (!caretBar_.get()) {
        SceneObject* o = SceneObject::Create("Caret", t->gameObject(), &TypeOf<RectTransform>());
        if (!o) return;
        auto* image = o->AddComponent<Image>();
        image->raycastTarget = false;
        caretBar_ = image;
    }
    caretBar_->gameObject()->SetActive(true);
    caretShownAt_ = Time::unscaledTime();
    PlaceCaret();
}

void InputField::LateUpdate() {
    Image* c = caretBar_.get();
    if (!c || !focused_) return;
    PlaceCaret();
    if (hasSelection()) PlaceSelection();  // it follows the text when the field moves or resizes
    bool on = std::fmod(Time::unscaledTime() - caretShownAt_, 2 * kBlinkHalf) < kBlinkHalf;
    if (c->enabled() != on) c->SetEnabled(on);
}

// The caret goes where a mark typed at the caret would be drawn: the text up to the caret is laid
// out with a bar after it, in the text's own rectangle and settings.
void InputField::PlaceCaret() {
    Text* t = textComponent.get();
    Image* c = caretBar_.get();
    if (!t || !c) return;
    auto* box = dynamic_cast<RectTransform*>(t->transform());
    auto* rt = dynamic_cast<RectTransform*>(c->transform());
    if (!box || !rt) return;
    TextSettings settings = t->GenerationSettings(box->rect());
    TextLayout layout = TextGenerator::Generate(detail::Utf8Prefix(t->text, caret_) + "|", settings);
    Vector2 at{box->rect().xMin(), box->rect().yMax()};
    float height = static_cast<float>(settings.fontSize) * 1.2f;
    if (!layout.glyphs.empty()) {
        const GlyphQuad& bar = layout.glyphs.back();
        const TextLine& line = layout.lines[static_cast<size_t>(bar.line)];
        at = {bar.origin.x, line.top};
        height = line.height;
    }
    rt->SetAnchorMin(box->pivot());
    rt->SetAnchorMax(box->pivot());
    rt->SetPivot({0, 1});
    rt->SetAnchoredPosition(at);
    rt->SetSizeDelta({kCaretWidth, height});
    Color colour = t->color;
    colour.a = 1;
    c->color = colour;
}

}  // namespace eng
