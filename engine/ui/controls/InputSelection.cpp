// The focused input field's selection: a rectangle in the selection colour behind the selected
// characters of each line. The rectangles sit in a holder beside the text, with the text's
// rectangle, just before it in drawing order, so the text shows on top of them.
#include <algorithm>

#include "engine/core/objects/SceneObject.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Utf8Prefix.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/RectTransform.h"

namespace eng {

namespace {

// Where the boundary before character `at` is drawn: its x and its line, found as the caret's
// place is, by laying out the text up to it with a mark after it.
struct Boundary {
    float x = 0;
    int line = 0;
};
Boundary BoundaryAt(const std::string& text, int at, const TextSettings& settings) {
    TextLayout layout = TextGenerator::Generate(detail::Utf8Prefix(text, at) + "|", settings);
    if (layout.glyphs.empty()) return {};
    return {layout.glyphs.back().origin.x, layout.glyphs.back().line};
}

// The span the glyphs of one line cover, or none for a line without glyphs.
bool LineSpan(const TextLayout& layout, int line, float& left, float& right) {
    bool any = false;
    for (const GlyphQuad& g : layout.glyphs) {
        if (g.line != line) continue;
        left = any ? std::min(left, g.origin.x) : g.origin.x;
        right = any ? std::max(right, g.origin.x + g.advance) : g.origin.x + g.advance;
        any = true;
    }
    return any;
}

struct Mark {
    float left, right;
    int line;
};

// One mark a line, from the selection's first boundary to its last.
std::vector<Mark> Marks(const std::string& text, int from, int to, const TextSettings& settings,
                        const TextLayout& layout) {
    Boundary a = BoundaryAt(text, from, settings), b = BoundaryAt(text, to, settings);
    if (a.line == b.line) return {{a.x, b.x, a.line}};
    std::vector<Mark> marks;
    for (int line = a.line; line <= b.line; ++line) {
        float left = 0, right = 0;
        if (!LineSpan(layout, line, left, right)) continue;
        if (line == a.line) left = a.x;
        if (line == b.line) right = b.x;
        if (right > left) marks.push_back({left, right, line});
    }
    return marks;
}

void Follow(RectTransform* holder, const RectTransform* box) {
    holder->SetAnchorMin(box->anchorMin());
    holder->SetAnchorMax(box->anchorMax());
    holder->SetPivot(box->pivot());
    holder->SetAnchoredPosition(box->anchoredPosition());
    holder->SetSizeDelta(box->sizeDelta());
    holder->SetLocalRotation(box->localRotation());
    holder->SetLocalScale(box->localScale());
}

}  // namespace

std::vector<Image*> InputField::selectionMarks() const {
    std::vector<Image*> out;
    SceneObject* holder = selectionHolder_.get();
    if (!holder || !holder->activeSelf()) return out;
    for (size_t i = 0; i < holder->childCount(); ++i)
        if (SceneObject* c = holder->GetChild(i); c->activeSelf()) out.push_back(c->GetComponent<Image>());
    return out;
}

void InputField::HideSelection() {
    if (SceneObject* holder = selectionHolder_.get()) holder->SetActive(false);
}

void InputField::PlaceSelection() {
    Text* t = textComponent.get();
    auto* box = t ? dynamic_cast<RectTransform*>(t->transform()) : nullptr;
    SceneObject* parent = t ? t->gameObject()->parent() : nullptr;
    if (!box || !parent || !focused_ || !hasSelection()) return HideSelection();
    SceneObject* holder = selectionHolder_.get();
    if (!holder) {
        holder = SceneObject::Create("Selection", parent, &TypeOf<RectTransform>());
        holder->AddComponent<LayoutElement>()->ignoreLayout_ = true;
        selectionHolder_ = holder;
    }
    if (holder->parent() != parent) holder->SetParent(parent, false);
    int textAt = t->gameObject()->GetSiblingIndex();
    if (holder->GetSiblingIndex() != textAt - 1) holder->SetSiblingIndex(holder->GetSiblingIndex() < textAt ? textAt - 1 : textAt);
    holder->SetActive(true);
    auto* frame = static_cast<RectTransform*>(holder->transform());
    Follow(frame, box);

    TextSettings settings = t->GenerationSettings(box->rect());
    const TextLayout& layout = t->layout();
    auto [from, to] = std::minmax(anchor_, caret_);
    std::vector<Mark> marks = Marks(t->text, from, to, settings, layout);
    while (holder->childCount() < marks.size()) {
        SceneObject* o = SceneObject::Create("Mark", holder, &TypeOf<RectTransform>());
        o->AddComponent<Image>()->raycastTarget = false;
    }
    for (size_t i = 0; i < holder->childCount(); ++i) {
        SceneObject* o = holder->GetChild(i);
        o->SetActive(i < marks.size());
        if (i >= marks.size()) continue;
        const Mark& m = marks[i];
        const TextLine* line = m.line < static_cast<int>(layout.lines.size()) ? &layout.lines[static_cast<size_t>(m.line)] : nullptr;
        float top = line ? line->top : box->rect().yMax();
        float height = line ? line->height : static_cast<float>(settings.fontSize) * 1.2f;
        auto* rt = static_cast<RectTransform*>(o->transform());
        rt->SetAnchorMin(box->pivot());
        rt->SetAnchorMax(box->pivot());
        rt->SetPivot({0, 1});
        rt->SetAnchoredPosition({m.left, top});
        rt->SetSizeDelta({m.right - m.left, height});
        o->GetComponent<Image>()->color = selectionColor;
    }
}

}  // namespace eng
