/*
 * Records the first state of toggles and buttons so that it can be brought back, and derives
 * colours from a toggle. The recording is done once, in Awake or Start, and a flag keeps later
 * calls from restoring values that were not read. The colour behaviour keeps no state of its own
 * and polls its toggle each frame, while the button behaviour changes its look only when
 * SetIfOriginal is called.
 */
#include "panels/widgets/controls/ToggleWidgets.h"

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "shell/text/TextXMLToken.h"

namespace tomo {

TOMO_REGISTER(ToggleReset, eng::Behaviour, fields(targetToggle))
TOMO_REGISTER(InvertToggleValue, eng::Behaviour, methods(InvertToggle))
TOMO_REGISTER(ChangeColorBasedOnToggle, eng::Behaviour,
              fields(myToggle, disabled, activeColor, inactiveColor, myText, myImage))
TOMO_REGISTER(ToggleButtonInfo, eng::Behaviour,
              fields(button, textColor, text, textTranslationToken, bgColor, textComponent, buttonImageComponent, original),
              methods(SetIfOriginal, Toggle))

void ToggleReset::Awake() {
    if (!targetToggle) targetToggle = GetComponent<eng::Toggle>();
    eng::Toggle* t = targetToggle.get();
    if (!t) {
        eng::Destroy(this, 0);
        return;
    }
    startOn = t->isOn();
    recorded_ = true;
}

void ToggleReset::OnEnable() {
    eng::Toggle* t = targetToggle.get();
    // Restores the recorded state at every enable, so a change made by the user does not outlast
    // hiding and showing the object.
    if (t && recorded_) t->SetIsOn(startOn);
}

void InvertToggleValue::InvertToggle() {
    // Uses the toggle on the same object when myToggle is empty, as it is before Start. A toggle
    // that is not interactable is left alone, so code cannot flip what the user could not.
    eng::Toggle* t = myToggle ? myToggle.get() : GetComponent<eng::Toggle>();
    if (t && t->IsInteractable()) t->SetIsOn(!t->isOn());
}

void ChangeColorBasedOnToggle::Start() {
    if (!myText) myText = GetComponent<eng::Text>();
    if (!myImage) myImage = GetComponent<eng::Image>();
    // One target is enough, a text or an image, but the toggle has to be set from outside as it is
    // not searched for.
    if (!myToggle || (!myText && !myImage)) {
        eng::Log::Error("Imporperly setup ChangeColorBasedOnToggle, put on a text/image element and inject the toggle");
        SetEnabled(false);
    }
}

eng::Color ChangeColorBasedOnToggle::ColourFor(const eng::Toggle& t) const {
    // Checked first, so a toggle that is on but not interactable shows the disabled colour and not
    // the active one.
    if (!t.IsInteractable()) return disabled;
    return t.isOn() ? activeColor : inactiveColor;
}

void ChangeColorBasedOnToggle::Update() {
    eng::Toggle* t = myToggle.get();
    if (!t) return;
    eng::Color c = ColourFor(*t);
    if (eng::Text* text = myText.get()) text->color = c;
    if (eng::Image* image = myImage.get()) image->color = c;
}

// Finds the parts of the button and records their look as the original one. This has to happen
// before the first switch, or the alternative look would be recorded instead. Parts set beforehand
// are kept, and any part except the button may be missing.
void ToggleButtonInfo::Start() {
    if (!button) button = GetComponent<eng::Button>();
    eng::Button* b = button.get();
    if (!b) {
        eng::Log::Error("[ToggleButtonInfoOnClick] Field 'button' cannot be null.");
        return;
    }
    if (!textComponent) textComponent = b->GetComponentInChildren<eng::Text>(true);
    if (eng::Text* t = textComponent.get()) {
        originalTextColor = t->color;
        originalText = t->text;
    }
    if (!textTokenComponent) textTokenComponent = b->GetComponentInChildren<TextXMLToken>(true);
    if (TextXMLToken* token = textTokenComponent.get())
        originalTextTranslationToken = token->token;
    else if (textTranslationToken.find_first_not_of(" \t\r\n") != std::string::npos)
        eng::Log::Error("[ToggleButtonInfoOnClick] Trying to set token for button w/o TextXMLToken component.");
    if (!buttonImageComponent) buttonImageComponent = b->GetComponentInChildren<eng::Image>(true);
    if (eng::Image* image = buttonImageComponent.get()) originalBgColor = image->color;
    // Reached only with a button, so without one SetIfOriginal changes nothing but the flag.
    ready_ = true;
}

void ToggleButtonInfo::SetIfOriginal(bool isOriginal) {
    // Stored even before the look can change, so Toggle keeps alternating: from true, two calls
    // give false and then true.
    original = isOriginal;
    if (!ready_) return;
    if (eng::Text* t = textComponent.get()) {
        t->color = isOriginal ? originalTextColor : textColor;
        t->text = isOriginal ? originalText : text;
    }
    if (TextXMLToken* token = textTokenComponent.get())
        token->SetToken(isOriginal ? originalTextTranslationToken : textTranslationToken);
    if (eng::Image* image = buttonImageComponent.get()) image->color = isOriginal ? originalBgColor : bgColor;
}

}  // namespace tomo
