/*
 * Collects the texts and buttons of a dialog once by walking its objects, then addresses them by
 * number. The numbers follow the walk, parents before children, so reordering objects in a
 * template changes which text or button a code reaches. A press runs the button's action and then
 * hides or destroys the dialog.
 */
#include "shell/messages/UIMSimple.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(UIMSimple, UIMHolder, fields(texts))

void UIMSimple::Initialize() {
    if (buttons.empty() || texts.empty()) Scan(gameObject(), nullptr);
}

// Depth first: a button's caption is a text on one of its direct children (the first found).
void UIMSimple::Scan(eng::SceneObject* object, UIMButton* parentButton) {
    UIMButton* own = nullptr;
    if (auto* button = object->GetComponent<eng::Button>()) {
        // Held by pointer so that own, captured by the listener and passed down as the parent,
        // stays valid while the vector grows.
        auto entry = std::make_unique<UIMButton>();
        entry->buttonHolder = button;
        entry->holder = this;
        own = entry.get();
        button->onClick.AddListener(this, [own] { own->Run(); });  // the entry lives in this component
        buttons.push_back(std::move(entry));
    }
    if (auto* text = object->GetComponent<eng::Text>()) {
        if (parentButton && !parentButton->buttonText)
            parentButton->buttonText = text;
        else
            texts.emplace_back(text);
    }
    // Passes own, not parentButton: a text two levels below a button, under a plain object, goes
    // to texts instead of becoming the caption.
    for (eng::SceneObject* child : object->children()) Scan(child, own);
}

void UIMSimple::SetText(const std::string& text, int code) {
    if (code < 0) return;
    const size_t c = static_cast<size_t>(code);
    if (c < texts.size()) {
        if (auto* t = texts[c].get()) t->SetText(text);
    } else if (c < texts.size() + buttons.size()) {
        // With two texts and two buttons, code 3 gives 3 - 2 = 1, the caption of the second
        // button.
        if (auto* t = buttons[c - texts.size()]->buttonText.get()) t->SetText(text);
    }
}

void UIMSimple::SetButton(std::function<void()> function, const std::string& text, int code) {
    // Codes here count the buttons alone, from 0, unlike those of SetText.
    if (code < 0 || static_cast<size_t>(code) >= buttons.size()) return;
    UIMButton& b = *buttons[static_cast<size_t>(code)];
    if (auto* t = b.buttonText.get()) t->SetText(text);
    b.targetFunction = std::move(function);
}

void UIMSimple::ButtonClicked(UIMButton*) {
    if (reusable)
        gameObject()->SetActive(false);
    else
        eng::Destroy(gameObject());
}

}  // namespace tomo
