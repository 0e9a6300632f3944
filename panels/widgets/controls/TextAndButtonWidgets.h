#pragma once
// A group of best-fit texts sharing the smallest fitted size, one list of button actions shared
// by several buttons, and the Android back key pressing a button.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/routines/Event.h"
#include "engine/core/routines/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"

namespace tomo {

class EnsureSameSizeOnText : public eng::Behaviour {
    TOMO_COMPONENT(EnsureSameSizeOnText)

    std::vector<eng::Ref<eng::Text>> texts;
    int originalMax = 40;
    int indexOfLargerText = -1;
    bool initiated = false;
    std::vector<eng::Color> initialColors;

    // The index of the active text with the smallest fitted size; -1 when none is active.
    int SmallestActive();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    eng::Routine Measure();
};

class SharedButtonBehaviors : public eng::Behaviour {
    TOMO_COMPONENT(SharedButtonBehaviors)

    struct Behavior {
        TOMO_RECORD(Behavior)
        std::string buttonName;
        eng::Event<> buttonBehaviors;
    };

    std::vector<Behavior> buttons;
    int index = 0;
    int lastButton = 0;

    void ClickButton(const std::string& buttonName);
    void ClickNextButton();
};

class CallButtonOnAndroidBackButton : public eng::Behaviour {
    TOMO_COMPONENT(CallButtonOnAndroidBackButton)

    eng::Ref<eng::Button> myBtn;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace tomo
