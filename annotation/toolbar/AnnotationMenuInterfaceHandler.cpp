/*
 * Turns clicks on the toolbar into calls on the annotation manager, and shows the manager's mode
 * on the toolbar. Control runs both ways: the click methods change the manager, while Show, Hide,
 * Edit, Draw and Erase only set buttons, highlight and animator flag. Those callbacks must not
 * drive the manager in turn, so the eraser toggle is moved from code under the ignoreToggle flag.
 * Start needs the manager to exist, because it sends the first colour and width there before it
 * registers as a listener.
 */
#include "annotation/toolbar/AnnotationMenuInterfaceHandler.h"

#include "annotation/AnnotationManagerMk2.h"
#include "annotation/anchors/AnnotationAnchor.h"
#include "annotation/anchors/HexColour.h"
#include "engine/anim/Animator.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "shell/language/LanguageManager.h"
#include "shell/messages/UIMessager.h"

namespace tomo {

TOMO_REGISTER(AnnotationMenuInterfaceHandler, eng::Behaviour,
              fields(endEditBtn, trashEditBtn, freehandFeedback, eraseButton, colorIndicators, sizeIndicator,
                     sizeTextIndicator, maxScale, minScale, minAnnSize, maxAnnSize, colorPicker, sizeSlider,
                     bottomRight),
              methods(FreehandBtnClick, TextBtnClick, EndEditBtnClick, TrashEditBtnClick, EraserToggled,
                      SetAnnotationHexColor, SetAnnotationSize, ToggleColorPicker, ToggleSizeSlider,
                      SetEraserToggle))

AnnotationMenuInterfaceHandler* AnnotationMenuInterfaceHandler::instance() {
    return eng::RememberedInstanceOf<AnnotationMenuInterfaceHandler>();
}

void AnnotationMenuInterfaceHandler::Awake() { eng::RememberInstance(this); }

void AnnotationMenuInterfaceHandler::Start() {
    if (eng::Toggle* t = eraseButton.get()) t->onValueChanged.AddListener(this, [this](bool on) { EraserToggled(on); });
    SetAnnotationColor(eng::Color{0, 0, 1, 1});
    // With the default limits, position 0.3 gives the width 0.03 + 0.22 x 0.3 = 0.096.
    SetAnnotationSize(0.3f);
    myAnimator = gameObject()->GetComponent<eng::Animator>();
    AnnotationManagerMk2::instance()->AddListener(this);
}

bool AnnotationMenuInterfaceHandler::opened() const {
    eng::Animator* a = myAnimator.get();
    return a && a->GetBool("Opened");
}

void AnnotationMenuInterfaceHandler::SetAnnotationColor(eng::Color colour) {
    for (auto& ref : colorIndicators)
        if (eng::Image* image = ref.get()) image->color = colour;
    AnnotationManagerMk2::instance()->SetColour(colour);
}

void AnnotationMenuInterfaceHandler::SetAnnotationHexColor(const std::string& hex) {
    SetAnnotationColor(HexColourOrBlue(hex, true));
}

void AnnotationMenuInterfaceHandler::SetAnnotationSize(float size) {
    // In single precision throughout, so that position 0 shows "3" (0.03 x 100 rounds to 3).
    float width = minAnnSize + (maxAnnSize - minAnnSize) * size;
    AnnotationManagerMk2::instance()->SetWidth(width);
    // Scaled by the slider position and not by the width, so the indicator covers the whole range
    // from minScale to maxScale whatever the width limits are.
    if (eng::Transform* t = sizeIndicator.get()) t->SetLocalScale(minScale + (maxScale - minScale) * size);
    // The cast below drops the fraction, so a width of 0.096 is shown as "9".
    float hundredths = width * 100.0f;
    if (eng::Text* text = sizeTextIndicator.get()) text->text = std::to_string(static_cast<int>(hundredths));
}

namespace {

// Tells the pupil why the pen and the note do nothing: no object to annotate in this view.
void SayNothingToAnnotate() {
    std::string text = LanguageManager::GetMessage("Interface", "ANNOTATION_NEEDS_OBJECT", "Translation");
    // A missing translation must not leave the pupil with a blank alert.
    if (text.empty()) text = "Select an object to annotate.";
    UIMessager::ShowAlert(text, false, true);
}

}  // namespace

void AnnotationMenuInterfaceHandler::FreehandBtnClick(bool analytics) {
    AnnotationManagerMk2* m = AnnotationManagerMk2::instance();
    AnnotationAnchor* anchor = m->GetAnchor();
    if (!anchor) {  // nothing to annotate (warned): no edit to enter
        SayNothingToAnnotate();
        return;
    }
    // Drawing stops before the edit is opened on the anchor and starts again inside it, so a click
    // while the pen is already in use goes through the same steps.
    m->StopDraw();
    m->StartEdit(anchor);
    m->StartDraw(analytics);
}

void AnnotationMenuInterfaceHandler::TextBtnClick() {
    FreehandBtnClick(false);
    AnnotationManagerMk2* m = AnnotationManagerMk2::instance();
    // FreehandBtnClick has no result to tell that it found no anchor, so currentAnchor is tested
    // before a note is added.
    if (m->currentAnchor.get()) m->AddText();
}

void AnnotationMenuInterfaceHandler::EndEditBtnClick() { AnnotationManagerMk2::instance()->EndEdit(true); }

void AnnotationMenuInterfaceHandler::TrashEditBtnClick() { AnnotationManagerMk2::instance()->DestroyAnnotation(); }

void AnnotationMenuInterfaceHandler::EraserToggled(bool isOn) {
    // Without this check, Show resetting a pressed eraser would come back here as a user's click
    // and start the pen.
    if (ignoreToggle) return;
    AnnotationManagerMk2* m = AnnotationManagerMk2::instance();
    m->StopDraw();
    if (isOn)
        m->StartErase();
    else
        m->StartDraw(true);
}

void AnnotationMenuInterfaceHandler::SetEraserToggle(bool on) {
    eng::Toggle* t = eraseButton.get();
    if (!t) return;
    // The flag covers just the SetIsOn call, so this relies on the toggle telling its listeners
    // before SetIsOn returns.
    ignoreToggle = true;
    t->SetIsOn(on);
    ignoreToggle = false;
}

namespace {

void Flip(eng::SceneObject* popOut) {
    // The visible state decides, parents included: under an inactive parent the object is set
    // active each time.
    if (popOut) popOut->SetActive(!popOut->activeInHierarchy());
}

}  // namespace

void AnnotationMenuInterfaceHandler::ToggleColorPicker() { Flip(colorPicker.get()); }
void AnnotationMenuInterfaceHandler::ToggleSizeSlider() { Flip(sizeSlider.get()); }

void AnnotationMenuInterfaceHandler::SetEditButtons(bool on) {
    for (auto* ref : {&endEditBtn, &trashEditBtn})
        if (eng::SceneObject* o = ref->get()) o->SetActive(on);
}

void AnnotationMenuInterfaceHandler::SetFeedback(bool on) {
    if (eng::Graphic* g = freehandFeedback.get()) g->SetEnabled(on);
}

void AnnotationMenuInterfaceHandler::SetOpened(bool on) {
    if (eng::Animator* a = myAnimator.get()) a->SetBool("Opened", on);
}

void AnnotationMenuInterfaceHandler::Show() {
    SetEditButtons(false);
    SetEraserToggle(false);
    SetFeedback(false);
    SetOpened(false);
}

// Unlike Show, this leaves the edit buttons and the eraser toggle as they are.
void AnnotationMenuInterfaceHandler::Hide() {
    SetFeedback(false);
    SetOpened(false);
}

// The highlight goes off because an edit can be open without the pen; Draw turns it on again.
void AnnotationMenuInterfaceHandler::Edit() {
    SetEditButtons(true);
    SetFeedback(false);
    SetOpened(true);
}

void AnnotationMenuInterfaceHandler::Draw() { SetFeedback(true); }

void AnnotationMenuInterfaceHandler::Erase() { SetFeedback(false); }

}  // namespace tomo
