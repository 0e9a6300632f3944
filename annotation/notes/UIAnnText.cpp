/*
 * Keeps a note on screen, in edit mode and on file. Showing and hiding a note adds it to and drops
 * it from one engine-wide list, which ShownAreas walks to get screen boxes. Placement rests on
 * realPosition, the panel's offset from the anchor's point at zoom 1: a drag rewrites it, and a
 * zoom change can place the panel from it again. SaveState reads the record out of the controls
 * themselves, so Restore has to write both the visible parts and the controls read at the next
 * save.
 */
#include "annotation/notes/UIAnnText.h"

#include <algorithm>

#include "annotation/anchors/AnnotationAnchor.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"

namespace tomo {

TOMO_REGISTER(UIAnnText::UIAnnTextSS, void,
              fields(text, bold, oblique, position, sizeLimiter, frontColour, backColour, textSize))
TOMO_REGISTER(UIAnnText, eng::Behaviour,
              fields(targetText, inputField, toEnable, endEditButton, styleController, dragger, backPanel,
                     colourPicker, backPicker, dragPanel, textSize, zoom, realPosition),
              methods(EnableEdit, DisableEdit, SetState, ChangePosition, OnDragEnd))

void UIAnnText::Awake() {
    // Typed text is shown as typed: markup is not interpreted.
    if (eng::Text* t = targetText.get()) t->supportRichText = false;
    // The field draws through a text component of its own, so markup is turned off there as well
    // as on the finished text.
    if (eng::InputField* f = inputField.get())
        if (eng::Text* t = f->textComponent.get()) t->supportRichText = false;
}

namespace {

// The notes of the engine that are enabled and active, in the order they were shown.
struct ShownNotes {
    std::vector<eng::Ref<UIAnnText>> notes;
};

}  // namespace

void UIAnnText::OnEnable() { eng::Subsystem<ShownNotes>().notes.emplace_back(this); }

void UIAnnText::OnDisable() {
    // Entries whose note no longer exists are swept out along with this one; the rest keep their
    // order.
    std::erase_if(eng::Subsystem<ShownNotes>().notes,
                  [this](const eng::Ref<UIAnnText>& n) { return !n.get() || n.get() == this; });
}

std::optional<eng::Rect> UIAnnText::ScreenArea() const {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    // The box is the minimum and maximum over the projected corners of each child graphic, so a
    // tilted panel still gets an upright box.
    for (eng::Graphic* g : gameObject()->GetComponentsInChildren<eng::Graphic>()) {
        auto* rect = dynamic_cast<eng::RectTransform*>(g->transform());
        auto* canvas = g->GetComponentInParent<eng::Canvas>();
        if (!g->isActiveAndEnabled() || !rect || !canvas) continue;
        for (eng::Vector3 corner : rect->GetWorldCorners()) {
            eng::Vector2 p = eng::RectTransformUtility::WorldToScreenPoint(canvas->rootCanvas(), corner);
            // The first corner sets both ends of the box; starting from the zeros would stretch it
            // to the screen's origin.
            x0 = any ? std::min(x0, p.x) : p.x, y0 = any ? std::min(y0, p.y) : p.y;
            x1 = any ? std::max(x1, p.x) : p.x, y1 = any ? std::max(y1, p.y) : p.y;
            any = true;
        }
    }
    if (!any) return std::nullopt;
    return eng::Rect::MinMaxRect(x0, y0, x1, y1);
}

std::vector<eng::Rect> UIAnnText::ShownAreas() {
    std::vector<eng::Rect> out;
    // A note that draws nothing adds no box, so the result can be shorter than the list.
    for (const eng::Ref<UIAnnText>& n : eng::Subsystem<ShownNotes>().notes)
        if (UIAnnText* note = n.get())
            if (std::optional<eng::Rect> area = note->ScreenArea()) out.push_back(*area);
    return out;
}

void UIAnnText::SetState(bool on) {
    for (auto& ref : toEnable)
        if (eng::SceneObject* o = ref.get()) o->SetActive(on);
}

void UIAnnText::EnableEdit() { SetState(true); }

void UIAnnText::EndTextEntry() {
    if (eng::Button* b = endEditButton.get()) b->onClick.Invoke();
}

void UIAnnText::DisableEdit() {
    // The click comes before the controls are hidden, so its listeners run while they are still
    // active.
    EndTextEntry();
    SetState(false);
}

// Without an anchor the world origin stands in, and offsets are then plain world positions.
eng::Vector3 UIAnnText::AnchorPoint() const {
    if (AnnotationAnchor* a = anchor.get()) return a->position;
    return eng::Vector3::zero;
}

void UIAnnText::ChangePosition() {
    if (eng::Transform* p = dragPanel.get()) realPosition = (p->position() - AnchorPoint()) / zoom;
}

void UIAnnText::SetPosition() {
    if (eng::Transform* p = dragPanel.get()) p->SetPosition(realPosition * zoom + AnchorPoint());
}

eng::Vector3 UIAnnText::Unzoomed(eng::Vector3 point) const {
    const eng::Vector3 at = AnchorPoint();
    // A zoom of zero or less cannot be divided out, so the point is returned unchanged.
    return zoom > 0 ? (point - at) / zoom + at : point;
}

void UIAnnText::SetZoom(float value, bool updatePosition) {
    zoom = value;
    // Without updatePosition the panel stays put, and the new zoom counts from the next placement
    // or drag.
    if (updatePosition) SetPosition();
}

void UIAnnText::OnDragEnd() { ChangePosition(); }

UIAnnText::UIAnnTextSS UIAnnText::SaveState() {
    // Text entry ends before anything is read, so what the click's listeners change is in the
    // record.
    EndTextEntry();
    UIAnnTextSS s;
    if (eng::Text* t = targetText.get()) s.text = t->text;
    if (UITextStyleControl* style = styleController.get()) {
        s.bold = style->isBold();
        s.oblique = style->isItalic();
    }
    // Only the panel's distance from the anchor is unzoomed. With the anchor at x = 1, zoom 2, the
    // panel at 5 and the handle at 6, the panel is saved as 3 and the handle as 6 - 5 + 3 = 4.
    eng::Transform* p = dragPanel.get();
    if (p) s.position = Unzoomed(p->position());
    // The handle keeps its offset from the panel.
    if (eng::Transform* d = dragger.get()) s.sizeLimiter = p ? d->position() - p->position() + s.position : d->position();
    if (eng::Graphic* g = colourPicker.get()) s.frontColour = g->color;
    if (eng::Graphic* g = backPicker.get()) s.backColour = g->color;
    if (TextSizeSetter* size = textSize.get()) s.textSize = size->currentSize();
    return s;
}

void UIAnnText::Restore(const UIAnnTextSS& saved) {
    std::string text = saved.text;
    if (text.size() > kMaxTextBytes) {
        eng::Log::Warning("Annotation note text cut to " + std::to_string(kMaxTextBytes) + " bytes");
        // Steps back over UTF-8 continuation bytes: if a three-byte character starts at byte 9999,
        // the cut moves from 10000 to 9999 and drops it whole.
        size_t cut = kMaxTextBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
        text.resize(cut);
    }
    eng::InputField* field = inputField.get();
    if (field) {
        // Set without notifying, so the field's change listeners do not run during a restore; its
        // text component is therefore filled by hand.
        field->SetTextWithoutNotify(text);
        if (eng::Text* t = field->textComponent.get()) t->text = text;
    }
    if (eng::Text* t = targetText.get()) t->text = text;
    if (UITextStyleControl* style = styleController.get()) {
        style->SetBold(saved.bold);
        style->SetItalic(saved.oblique);
    }
    // SaveState takes the colours from the two pickers, so they are set along with the texts and
    // the panel.
    if (eng::Graphic* g = colourPicker.get()) g->color = saved.frontColour;
    if (eng::Text* t = targetText.get()) t->color = saved.frontColour;
    if (field) {
        if (eng::Text* t = field->textComponent.get()) t->color = saved.frontColour;
        if (eng::Graphic* g = field->placeholder.get()) g->color = saved.frontColour;
    }
    if (eng::Graphic* g = backPicker.get()) g->color = saved.backColour;
    if (eng::Graphic* g = backPanel.get()) g->color = saved.backColour;
    eng::Transform* p = dragPanel.get();
    if (p) {
        // The offset is taken against the anchor's present point and then scaled by the present
        // zoom.
        realPosition = saved.position - AnchorPoint();
        SetPosition();
    }
    if (TextSizeSetter* size = textSize.get()) size->SetStartSize(saved.textSize);
    // Comes after the panel has moved, since the handle is placed from the panel's new position.
    if (eng::Transform* d = dragger.get())
        d->SetPosition(p ? p->position() + (saved.sizeLimiter - saved.position) : saved.sizeLimiter);
}

}  // namespace tomo
