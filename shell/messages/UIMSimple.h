#pragma once
// The dialog holder that finds its texts and buttons by walking the dialog's hierarchy.
#include <memory>
#include <vector>

#include "shell/messages/UIMHolder.h"

namespace tomo {

class UIMSimple : public UIMHolder {
    TOMO_COMPONENT(UIMSimple)
    std::vector<eng::Ref<eng::Text>> texts;
    std::vector<std::unique_ptr<UIMButton>> buttons;

    // Texts are numbered first, then the button captions; larger codes are ignored.
    void SetText(const std::string& text, int code) override;
    void SetButton(std::function<void()> function, const std::string& text, int code) override;
    void ButtonClicked(UIMButton* callerButton) override;
    void Initialize() override;

private:
    void Scan(eng::SceneObject* object, UIMButton* parentButton);
};

}  // namespace tomo
