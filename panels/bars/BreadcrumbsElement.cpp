/*
 * Drives one element of the breadcrumbs bar or one of its pinned headers. Initialize gathers the
 * references once and is called at the start of the methods that need them, so they work before
 * Start has run. Update then sets the font size, rebuilds the prefixed text and fits the width, in
 * that order, because the width is measured from the text as it stands. Pointer events go on to
 * the scroll view and its swipper, while the distance dragged decides whether a release is a
 * click.
 */
#include "panels/bars/BreadcrumbsElement.h"

#include <algorithm>
#include <limits>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "panels/bars/BreadcrumbsMenu.h"
#include "panels/bars/ElementFit.h"
#include "shell/interface/QorColors.h"

namespace tomo {

TOMO_REGISTER(BreadcrumbsElement, eng::Behaviour,
              fields(fontSizeInHeightPercentage, topPadding, rightPadding, bottomPadding, leftPadding, isPart, isStep,
                     myScroller, maxDragDuringClick, prefix, prefixPerc, defaultFontColor, selectedFontColor,
                     defaultBackgroundColor, selectedBackgroundColor, selectIndicator, selectedFont, normalFont,
                     selected))

namespace {

// A "Background" object without an Image does not end the search; the first one that has an Image
// is kept.
eng::Image* FindBackground(eng::SceneObject* root) {
    eng::Image* found = nullptr;
    root->Walk([&](eng::SceneObject* o) {
        if (found) return false;
        if (o->name == "Background") found = o->GetComponent<eng::Image>();
        return !found;
    });
    return found;
}

}  // namespace

BreadcrumbsElement::BreadcrumbsElement()
    : defaultFontColor(QorColors::Blue),
      selectedFontColor(QorColors::Orange),
      defaultBackgroundColor(QorColors::LightBlue),
      selectedBackgroundColor(QorColors::LightGrayedBlue) {}

std::string BreadcrumbsElement::LiteralRichText(std::string_view text) {
    // A '<' followed by an empty bold span: the '<' can no longer start a tag (the text up to the
    // next '>' is "<b"), and the span itself draws nothing.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '<') out += "<b></b>";
    }
    return out;
}

void BreadcrumbsElement::Start() { Initialize(); }

void BreadcrumbsElement::Initialize() {
    if (isInitialized) return;
    // Set before the work is done, because Unselect below calls Initialize again and would
    // otherwise recurse without end.
    isInitialized = true;
    eng::SceneObject* self = gameObject();
    myTextElement = self->GetComponentInChildren<eng::Text>(true);
    textRect = eng::RectTransform::Of(myTextElement.get());
    myRectTransform = dynamic_cast<eng::RectTransform*>(transform());
    myLayoutElement = GetComponent<eng::LayoutElement>();
    if (!myLayoutElement) myLayoutElement = self->AddComponent<eng::LayoutElement>();
    if (isPart) {
        stepHolder = eng::RectTransform::Of(self->GetComponentInChildren<eng::HorizontalLayoutGroup>(true));
        background = FindBackground(self);
        // The sticky part header lies under the sticky lesson header: its background covers only
        // the upper half.
        if (eng::RectTransform* back = eng::RectTransform::Of(background.get()); back && self->name == "FloatingPart") {
            back->SetAnchorMin({0, 0.5f});
            back->SetOffsetMin({0, 0});
        }
    } else {
        background = GetComponent<eng::Image>();
    }
    // myScroller has to be assigned before the first Initialize, since this runs once and
    // mySwipper would stay null. Elements with the same scroll view share one swipper.
    if (eng::ScrollRect* scroller = myScroller.get()) {
        mySwipper = scroller->GetComponent<ScrollRectSwipper>();
        if (!mySwipper) mySwipper = scroller->gameObject()->AddComponent<ScrollRectSwipper>();
    }
    // The name is taken from the text once, so it must be set before this point; Update puts the
    // prefix in front of this copy.
    if (eng::Text* t = myTextElement.get()) sulfix = t->text;
    Unselect();
}

void BreadcrumbsElement::HideGlyphsLeftOf(float worldX) {
    Initialize();
    eng::Text* t = myTextElement.get();
    eng::RectTransform* r = textRect.get();
    if (!t || !r) return;
    float cut = r->InverseTransformPoint({worldX, 0, 0}).x;
    // Minus infinity lies left of every glyph, so the cut hides nothing until it is set below. The
    // modifier is added once and shares ownership of the number, so later calls only change the
    // value it reads.
    if (!glyphCut_) {
        glyphCut_ = std::make_shared<float>(-std::numeric_limits<float>::infinity());
        glyphCutModifier_ = t->AddGlyphModifier([at = glyphCut_](std::vector<eng::GlyphQuad>& quads) {
            // The glyph's left edge decides, so a letter that straddles the cut disappears whole.
            std::erase_if(quads, [&](const eng::GlyphQuad& q) { return q.rect.xMin() < *at; });
        });
    }
    // Spares a rebuild of the text's vertices while neither the text nor the header edge has
    // moved.
    if (*glyphCut_ == cut) return;
    *glyphCut_ = cut;
    t->SetVerticesDirty();
}

int BreadcrumbsElement::FontSize() {
    return static_cast<int>(fontSizeInHeightPercentage * screenUnits_.Of(this).y);
}

void BreadcrumbsElement::Update() {
    Initialize();
    eng::Text* t = myTextElement.get();
    if (!t) return;
    int size = FontSize();
    t->resizeTextMaxSize = size;
    // Preferred widths are measured at the font size, so it follows the screen too.
    t->fontSize = size;
    // The size tag holds a fixed number, so the text is rebuilt when the font size changes;
    // lastFontSize starts at -1, which lets the first Update write it. With size 40 and prefixPerc
    // 0.6, the prefix "1.2. " becomes "<size=24>1.2. </size>" followed by the name. Without a
    // prefix the text is left alone, which lets a pinned header keep the text copied into it.
    if (!prefix.empty() && size != lastFontSize) {
        lastFontSize = size;
        int prefixSize = static_cast<int>(prefixPerc * static_cast<float>(size));
        t->text = "<size=" + std::to_string(prefixSize) + ">" + prefix + "</size>" + sulfix;
    }
    fit::Insets(textRect.get(), leftPadding, bottomPadding, rightPadding, topPadding);
    float width = t->preferredWidth() + leftPadding + rightPadding;
    if (eng::RectTransform* row = stepHolder.get(); isPart && row) width = std::max(width, row->rect().width);
    // On a canvas 1000 units wide a lesson stops at 300, however long its name.
    if (isLesson()) width = std::min(width, maxLessonWidthShare * screenUnits_.Of(this).x);
    fit::Width(myRectTransform.get(), myLayoutElement.get(), width);
}

float BreadcrumbsElement::GetHeaderWidth() {
    Initialize();
    eng::Text* t = myTextElement.get();
    float width = (t ? t->preferredWidth() : 0) + leftPadding + rightPadding;
    if (!isPart) width = std::min(width, maxLessonWidthShare * fit::ScreenInUnits(this).x);
    return width;
}

// Reads selected for the indicator, so callers set that flag first.
void BreadcrumbsElement::ApplyState(const eng::Color& text, const eng::Color& back, const std::string& font) {
    if (eng::Text* t = myTextElement.get()) {
        t->color = text;
        if (!font.empty()) t->font = font;
    }
    if (eng::Image* b = background.get()) b->color = back;
    if (eng::SceneObject* indicator = selectIndicator.get()) indicator->SetActive(selected);
}

void BreadcrumbsElement::Select() {
    // The first Initialize ends in Unselect, so it has to run before the flag is set or it would
    // undo the selection.
    Initialize();
    selected = true;
    ApplyState(selectedFontColor, selectedBackgroundColor, selectedFont);
}

void BreadcrumbsElement::Unselect() {
    Initialize();
    selected = false;
    ApplyState(defaultFontColor, defaultBackgroundColor, normalFont);
}

void BreadcrumbsElement::SetSelected(bool isSelected) {
    if (isSelected)
        Select();
    else
        Unselect();
}

void BreadcrumbsElement::OnPointerClick(eng::PointerEventData&) {
    if (totalDragDuringClick < maxDragDuringClick) BreadcrumbsMenu::ClassElementClicked(gameObject());
}

void BreadcrumbsElement::OnPointerDown(eng::PointerEventData& d) {
    Initialize();
    if (ScrollRectSwipper* s = mySwipper.get()) s->OnPointerDown(d);
    // Each press starts from zero, so an earlier drag cannot turn a later click away.
    totalDragDuringClick = 0;
}

void BreadcrumbsElement::OnDrag(eng::PointerEventData& d) {
    if (eng::ScrollRect* v = myScroller.get()) v->OnDrag(d);
    if (ScrollRectSwipper* s = mySwipper.get()) s->OnDrag(d);
    // Adds up the path and not the displacement: 6 units right and 6 back make 12, which is over
    // the default limit of 10 and no longer a click.
    totalDragDuringClick += d.delta.magnitude();
}

void BreadcrumbsElement::OnPointerUp(eng::PointerEventData& d) {
    if (ScrollRectSwipper* s = mySwipper.get()) s->OnPointerUp(d);
}

void BreadcrumbsElement::OnBeginDrag(eng::PointerEventData& d) {
    if (eng::ScrollRect* v = myScroller.get()) v->OnBeginDrag(d);
}

void BreadcrumbsElement::OnEndDrag(eng::PointerEventData& d) {
    if (eng::ScrollRect* v = myScroller.get()) v->OnEndDrag(d);
}

void BreadcrumbsElement::OnInitializePotentialDrag(eng::PointerEventData& d) {
    if (eng::ScrollRect* v = myScroller.get()) v->OnInitializePotentialDrag(d);
}

void BreadcrumbsElement::OnScroll(eng::PointerEventData& d) {
    if (eng::ScrollRect* v = myScroller.get()) v->OnScroll(d);
}

std::string BreadcrumbsElement::DebugState() const {
    const char* kind = isPart ? "part" : isStep ? "step" : "lesson";
    return std::string(kind) + (selected ? " selected" : "") + (prefix.empty() ? "" : " prefix=\"" + prefix + "\"");
}

}  // namespace tomo
