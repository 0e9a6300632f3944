/*
 * Connects annotation toolbar elements to the annotation manager and keeps their visible state in
 * step. Button methods pass straight on to the manager, and the size control also rescales a
 * marker before sending the chosen width. The mode control registers itself with the manager and
 * switches lists of objects on or off for each mode. Two small helpers copy a graphic's colour or
 * an input field's text to other elements when called.
 */
#include "annotation/toolbar/AnnotationControls.h"

#include <algorithm>

#include "annotation/AnnotationManagerMk2.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/text/Text.h"

namespace tomo {

TOMO_REGISTER(UIAnnManInterfaceInst, eng::Behaviour,
              methods(AddText, StartErase, StartDraw, StopDraw, SetColour, SetWidth, StartEdit, EndEdit, Show, Hide,
                      DestroyAnnotation))
TOMO_REGISTER(UIAnnSizeControl, eng::Behaviour, fields(marker, sizes, currentSize, startSizeMarker),
              methods(SetSize, Increase, Decrease, UpdateSizes))
TOMO_REGISTER(UIAnnotationUIControl, eng::Behaviour, fields(editing, drawing, writing, looking, hide, manager),
              methods(Show, Hide, Edit, Draw, Write))
TOMO_REGISTER(AUIPutColorOnText, eng::Behaviour, fields(targetElements, targetColour), methods(SetColour))
TOMO_REGISTER(UIInputFieldFlush, eng::Behaviour, fields(targetInputField, targetTexts), methods(Flush))

namespace {
// The manager instance must exist before any caller runs, as the pointer is dereferenced directly.
AnnotationManagerMk2& Manager() { return *AnnotationManagerMk2::instance(); }
}  // namespace

void UIAnnManInterfaceInst::AddText() { Manager().AddText(); }
void UIAnnManInterfaceInst::StartErase() { Manager().StartErase(); }
void UIAnnManInterfaceInst::StartDraw() { Manager().StartDraw(true); }
void UIAnnManInterfaceInst::StopDraw() { Manager().StopDraw(); }
void UIAnnManInterfaceInst::SetColour(const std::string& code) { Manager().SetColour(code); }
void UIAnnManInterfaceInst::SetWidth(float width) { Manager().SetWidth(width); }
void UIAnnManInterfaceInst::StartEdit() { Manager().StartEdit(); }
void UIAnnManInterfaceInst::EndEdit() { Manager().EndEdit(true); }
void UIAnnManInterfaceInst::Show() { Manager().Show(); }
void UIAnnManInterfaceInst::Hide() { Manager().Hide(true); }
void UIAnnManInterfaceInst::DestroyAnnotation() { Manager().DestroyAnnotation(); }

// --- sizes ------------------------------------------------------------------------------------

void UIAnnSizeControl::Start() {
    // Starts at the middle entry: index 2 for five sizes, and also for four. The manager is not
    // told of a width until UpdateSizes runs.
    currentSize = static_cast<int>(sizes.size() / 2);
    if (eng::Transform* m = marker.get()) {
        float s = size();
        // Stores the marker's scale per unit of size. A marker scaled 3 at size 1.5 gives 2, so
        // choosing size 2 later scales it to 4. A size of 0 is left out because it would be the
        // divisor.
        if (s != 0) startSizeMarker = m->localScale() / s;
    }
}

float UIAnnSizeControl::size() const {
    if (sizes.empty()) return 0;
    // currentSize is a registered field that can be set without going through SetSize, so the
    // index is clamped again on reading.
    return sizes[static_cast<size_t>(std::clamp(currentSize, 0, static_cast<int>(sizes.size()) - 1))];
}

void UIAnnSizeControl::SetSize(int index) {
    // The inner max keeps the upper bound at 0 for an empty list; std::clamp requires that it not
    // be below the lower bound.
    currentSize = std::clamp(index, 0, std::max(0, static_cast<int>(sizes.size()) - 1));
    UpdateSizes();
}

void UIAnnSizeControl::UpdateSizes() {
    if (eng::Transform* m = marker.get()) m->SetLocalScale(startSizeMarker * size());
    Manager().SetWidth(size());
}

// --- per-mode lists ---------------------------------------------------------------------------

void UIAnnotationUIControl::Start() {
    // A manager already assigned is kept, and the shared instance only fills the gap. With
    // neither, the control stays unregistered.
    if (!manager.get()) manager = AnnotationManagerMk2::instance();
    if (AnnotationManagerMk2* m = manager.get()) m->RegisterUIControl(this);
}

void UIAnnotationUIControl::SetObject(eng::SceneObject* object, bool enable) {
    // Objects already in the wanted state are left alone, so repeating a mode does not switch them
    // again.
    if (object && object->activeSelf() != enable) object->SetActive(enable);
}

void UIAnnotationUIControl::SetList(const std::vector<eng::Ref<eng::SceneObject>>& list, bool enable) {
    for (auto& ref : list) SetObject(ref.get(), enable);
}

// Every list is set on each call, so a mode never depends on the one before it. For an object in
// several lists the last one set wins: in Write, an object in both drawing and editing is switched
// off and then on again, and ends active.
void UIAnnotationUIControl::Apply(bool l, bool d, bool w, bool e, bool h) {
    SetList(looking, l);
    SetList(drawing, d);
    SetList(writing, w);
    SetList(editing, e);
    SetList(hide, h);
}

void UIAnnotationUIControl::Show() { Apply(true, false, false, false, false); }
void UIAnnotationUIControl::Hide() { Apply(false, false, false, false, true); }
void UIAnnotationUIControl::Edit() { Apply(true, false, false, true, false); }
void UIAnnotationUIControl::Draw() { Apply(true, true, false, true, false); }
void UIAnnotationUIControl::Write() { Apply(true, false, true, true, false); }

// --- colour and text copying ------------------------------------------------------------------

void AUIPutColorOnText::Start() {
    if (!targetColour.get()) targetColour = gameObject()->GetComponent<eng::Graphic>();
    // Without an assigned colour source or a Graphic on its own object, the component has nothing
    // to copy and removes itself.
    if (!targetColour.get()) eng::Destroy(this);
}

void AUIPutColorOnText::SetColour() {
    eng::Graphic* source = targetColour.get();
    if (!source) return;
    // The colour is copied once per call; later changes to the source need another call.
    for (auto& ref : targetElements)
        if (eng::Graphic* g = ref.get()) g->color = source->color;
}

void UIInputFieldFlush::Start() {
    if (!targetInputField.get()) targetInputField = gameObject()->GetComponent<eng::InputField>();
    eng::InputField* field = targetInputField.get();
    if (!field) {
        eng::Destroy(this);
        return;
    }
    // The field's own text component is the default target only when no targets were assigned.
    if (targetTexts.empty()) targetTexts.push_back(field->textComponent);
}

void UIInputFieldFlush::Flush() {
    eng::InputField* field = targetInputField.get();
    if (!field) return;
    for (auto& ref : targetTexts)
        if (eng::Text* t = ref.get()) t->text = field->text();
}

}  // namespace tomo
