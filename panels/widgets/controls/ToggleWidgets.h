#pragma once
// Small behaviours of toggles and buttons: reset a toggle when shown, flip it, colour a text and
// an image from its state, and switch a button between its own look and an alternative one.
#include <string>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"

namespace tomo {

class TextXMLToken;

class ToggleReset : public eng::Behaviour {
    TOMO_COMPONENT(ToggleReset)

    eng::Ref<eng::Toggle> targetToggle;
    bool startOn = false;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool recorded_ = false;
};

class InvertToggleValue : public eng::Behaviour {
    TOMO_COMPONENT(InvertToggleValue)

    eng::Ref<eng::Toggle> myToggle;

    void InvertToggle();

protected:
    void Start() override { myToggle = GetComponent<eng::Toggle>(); }
};

class ChangeColorBasedOnToggle : public eng::Behaviour {
    TOMO_COMPONENT(ChangeColorBasedOnToggle)

    eng::Ref<eng::Toggle> myToggle;
    eng::Color disabled{0.5f, 0.5f, 0.5f, 1};
    eng::Color activeColor{0, 0, 1, 1};
    eng::Color inactiveColor{0, 0, 0, 1};
    eng::Ref<eng::Text> myText;
    eng::Ref<eng::Image> myImage;

    // The colour shown for a toggle's state.
    eng::Color ColourFor(const eng::Toggle& t) const;

protected:
    void Start() override;
    void Update() override;
};

class ToggleButtonInfo : public eng::Behaviour {
    TOMO_COMPONENT(ToggleButtonInfo)

    eng::Ref<eng::Button> button;
    eng::Color textColor = eng::Color::black;
    std::string text;
    std::string textTranslationToken;
    eng::Color bgColor = eng::Color::white;
    eng::Color originalTextColor;
    std::string originalText;
    std::string originalTextTranslationToken;
    eng::Color originalBgColor;
    eng::Ref<eng::Text> textComponent;
    eng::Ref<TextXMLToken> textTokenComponent;
    eng::Ref<eng::Image> buttonImageComponent;
    bool original = true;

    void SetIfOriginal(bool isOriginal);
    void Toggle() { SetIfOriginal(!original); }

protected:
    void Start() override;

private:
    bool ready_ = false;
};

}  // namespace tomo
