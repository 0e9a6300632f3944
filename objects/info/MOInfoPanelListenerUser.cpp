/*
 * Keeps the object's heading as an absolute number of turns measured from where it faced at start,
 * so the panel's slider and buttons can both drive it. Start registers with the panel on the same
 * object, takes the reference point and applies the first turn. Widget reports then come in
 * through OnButton, OnSlider and OnCheckbox, while Update handles the key. Changes made here go
 * back to the panel through its silent setters, so the two sides do not call each other in a loop.
 */
#include "objects/info/MOInfoPanelListenerUser.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/text/Culture.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "objects/info/MOInfoPanel.h"
#include "shell/language/LanguageManager.h"

namespace tomo {

TOMO_REGISTER(MOInfoPanelListenerUser, eng::Behaviour, methods(SomeBtnMessage, SomeSliderMessage, SomeCheckboxMessage))

void MOInfoPanelListenerUser::Start() {
    panel = GetComponent<MOInfoPanel>();
    if (MOInfoPanel* p = panel.get()) {
        p->AddButtonListener(this, [this](const std::string& id) { OnButton(id); });
        p->AddSliderListener(this, [this](const std::string&, float value) { OnSlider(value); });
        p->AddCheckboxListener(this, [this](const std::string&, bool value) { OnCheckbox(value); });
    }
    eng::Transform* t = transform();
    // A point one forward step ahead, not a direction, because LookAt takes a point. It must be
    // read before the turn below, or the starting angle would count twice: 0.5 gives 180 degrees.
    origForward = t->position() + t->forward();
    t->RotateAround(t->position(), t->up(), angle * 360);
}

void MOInfoPanelListenerUser::Update() {
    if (!eng::Input::GetKeyDown(eng::KeyCode::T)) return;
    eng::SceneObject* hat = Hat();
    if (!hat) return;
    hat->SetActive(!hat->activeSelf());
    // The setter reports nothing, so OnCheckbox does not run and the hat line has to be refreshed
    // here.
    if (MOInfoPanel* p = panel.get()) p->SetCheckboxValue("Chapeu", hat->activeSelf());
    ShowHatState();
}

void MOInfoPanelListenerUser::OnButton(const std::string& btnID) {
    // "15" is tested first because it also contains a '5'. The steps are 15 degrees (1/24 turn)
    // and 5 degrees (1/72 turn); other ids leave the angle alone.
    if (btnID.find("15") != std::string::npos)
        angle += 1.0f / 24;
    else if (btnID.find('5') != std::string::npos)
        angle += 1.0f / 72;
    // Wraps past a full turn: 0.98 + 1/24 is about 1.022 and becomes 0.022. Exactly 1 stays.
    if (angle > 1) angle -= 1;
    Face();
    if (MOInfoPanel* p = panel.get()) p->SetSliderValue("Rotation", angle);
}

void MOInfoPanelListenerUser::OnSlider(float value) {
    angle = value;
    Face();
}

void MOInfoPanelListenerUser::OnCheckbox(bool value) {
    if (eng::SceneObject* hat = Hat()) hat->SetActive(value);
    ShowHatState();
}

// Starting over from the reference point each time makes the turn absolute, so repeated calls with
// the same angle do not add up.
void MOInfoPanelListenerUser::Face() {
    eng::Transform* t = transform();
    t->LookAt(origForward, t->up());
    t->RotateAround(t->position(), t->up(), angle * 360);
}

// A missing hat counts as off. An empty message leaves the old text standing.
void MOInfoPanelListenerUser::ShowHatState() {
    MOInfoPanel* p = panel.get();
    eng::RectTransform* widget = p ? p->GetContentById("HatCheck") : nullptr;
    auto* text = widget ? widget->GetComponentInChildren<eng::Text>(true) : nullptr;
    if (!text) return;
    eng::SceneObject* hat = Hat();
    // The line speaks the book's language: its messages sit in the panel's translation file.
    const char* id = hat && hat->activeSelf() ? "HAT_ON" : "HAT_OFF";
    const std::string line = LanguageManager::GetMessage(p->translationFile, id, "Translation");
    if (!line.empty()) text->SetText(line);
}

eng::SceneObject* MOInfoPanelListenerUser::Hat() {
    // Looked up on first use and again whenever the reference no longer resolves.
    if (!chapeu.get()) chapeu = gameObject()->FindDescendant("Hat");
    return chapeu.get();
}

void MOInfoPanelListenerUser::SomeBtnMessage() { eng::Log::Info("SomeBtnWasClicked"); }

void MOInfoPanelListenerUser::SomeSliderMessage(float value) {
    eng::Log::Info("Some slider WasClicked " + eng::FormatNumber(value, "G"));
}

void MOInfoPanelListenerUser::SomeCheckboxMessage(bool value) {
    eng::Log::Info(std::string("Some checkbox WasClicked ") + (value ? "True" : "False"));
}

}  // namespace tomo
