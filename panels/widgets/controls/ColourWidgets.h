#pragma once
// Colour behaviours of texts and images: cycle a text through colours, cross-fade an image, fade
// a text between two alphas in steps of 0.01, and show a random sprite of a list.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/routines/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/text/Text.h"

namespace tomo {

class ChangeUITextColor : public eng::Behaviour {
    TOMO_COMPONENT(ChangeUITextColor)

    eng::Ref<eng::Text> targetText;
    std::vector<eng::Color> colours;
    int setOnStart = 0;
    int currentColour = 0;

    void SetColour(int index);
    void SetColourTo(eng::Color c);
    void SetNextColour();
    std::string DebugState() const override { return "colour " + std::to_string(currentColour); }

protected:
    void Awake() override;
    void Start() override { SetColour(setOnStart); }
};

class UIImageColorController : public eng::Behaviour {
    TOMO_COMPONENT(UIImageColorController)

    eng::Ref<eng::Image> thisImage;
    float tweenDuration = 0.3f;
    bool FadeAtStart = false;

    void TweenToAlpha(float a);
    void TweenToColor(eng::Color c);
    void TweenToHexColor(const std::string& hex);
    void SetColor(eng::Color c);

protected:
    void Awake() override { thisImage = GetComponent<eng::Image>(); }
    void Start() override;
};

class TextFadeToAlpha : public eng::Behaviour {
    TOMO_COMPONENT(TextFadeToAlpha)

    eng::Ref<eng::Text> target;
    float minAlpha = 0;
    float maxAlpha = 1;

    void FadeIn();
    void FadeOut();
    // Steps of 0.01 a fade from `from` to `to` takes.
    static int Steps(float from, float to);

protected:
    void Awake() override { target = GetComponent<eng::Text>(); }

private:
    eng::Routine Rise();
    eng::Routine Fall();
};

class RandomBetweenSprites : public eng::Behaviour {
    TOMO_COMPONENT(RandomBetweenSprites)

    std::vector<std::string> sprites;
    bool byInterval = false;
    float interval = 0.5f;
    eng::Ref<eng::Image> thisImage;
    bool onInterval = false;

    // Shows a sprite drawn from the whole list.
    void Draw();
    void ResetInterval() { onInterval = false; }

protected:
    void Start() override;
    void Update() override;
};

}  // namespace tomo
