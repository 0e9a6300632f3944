#pragma once
// The component on a dialog template's root that receives the dialog's texts and button actions.
#include <functional>
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"

namespace tomo {

class UIMHolder : public eng::Behaviour {
    TOMO_COMPONENT(UIMHolder)
    bool initilized = false;
    bool reusable = false;  // hidden instead of destroyed when a button is pressed

    // One button of a dialog: its caption, the button, its holder and its action.
    struct UIMButton {
        eng::Ref<eng::Text> buttonText;
        eng::Ref<eng::Button> buttonHolder;
        UIMHolder* holder = nullptr;
        std::function<void()> targetFunction;
        // Runs the action, then tells the holder.
        void Run();
    };

    virtual void SetText(const std::string& text, int code) = 0;
    virtual void SetButton(std::function<void()> function, const std::string& text, int code) = 0;
    virtual void ButtonClicked(UIMButton* callerButton) = 0;
    virtual void Init();
    virtual void Initialize() = 0;

protected:
    void Awake() override;
};

}  // namespace tomo
