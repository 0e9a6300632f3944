/*
 * Handles text sizes and button actions for groups of widgets. The size group hides its texts,
 * waits some frames for their fitted sizes, picks the smallest and shows them again, after which
 * each update holds the others to that size. Disabling undoes this, so the next enable measures
 * afresh. The shared actions are run by name or in turn around one stored index, and the back key
 * goes through the button's own click event.
 */
#include "panels/widgets/controls/TextAndButtonWidgets.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"

namespace tomo {

TOMO_REGISTER(EnsureSameSizeOnText, eng::Behaviour, fields(texts, originalMax, indexOfLargerText, initiated))
TOMO_REGISTER(SharedButtonBehaviors::Behavior, void, fields(buttonName, buttonBehaviors))
TOMO_REGISTER(SharedButtonBehaviors, eng::Behaviour, fields(buttons, lastButton), methods(ClickButton, ClickNextButton))
TOMO_REGISTER(CallButtonOnAndroidBackButton, eng::Behaviour)

// ---- EnsureSameSizeOnText

void EnsureSameSizeOnText::OnEnable() {
    initialColors.clear();
    for (const eng::Ref<eng::Text>& ref : texts) {
        eng::Text* t = ref.get();
        // A missing text still gets an entry, here white, so that initialColors keeps the same
        // indexes as texts.
        initialColors.push_back(t ? t->color : eng::Color::white);
        if (t) t->color.a = 0;  // hidden while measuring
    }
    StopRoutine("Measure");
    StartRoutine(Measure(), "Measure");
}

int EnsureSameSizeOnText::SmallestActive() {
    int best = -1, smallest = 10000;
    for (size_t i = 0; i < texts.size(); ++i) {
        eng::Text* t = texts[i].get();
        if (!t || !t->gameObject()->activeInHierarchy()) continue;
        int used = t->fontSizeUsed();
        // The strict comparison keeps the first of equal sizes: 20, 14, 14 gives index 1. Sizes of
        // 10000 or more are not chosen.
        if (used < smallest) {
            smallest = used;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// The sizes are read after two frames and the colours come back one frame later, when Measure also
// lets Update start. Disabling may stop the routine at any of these waits, so OnDisable has to be
// able to restore the colours itself.
eng::Routine EnsureSameSizeOnText::Measure() {
    co_await eng::NextFrame();
    co_await eng::NextFrame();
    indexOfLargerText = SmallestActive();
    co_await eng::NextFrame();
    for (size_t i = 0; i < texts.size() && i < initialColors.size(); ++i)
        if (eng::Text* t = texts[i].get()) t->color = initialColors[i];
    initiated = true;
}

void EnsureSameSizeOnText::Update() {
    if (!initiated || indexOfLargerText < 0 || indexOfLargerText >= static_cast<int>(texts.size())) return;
    eng::Text* chosen = texts[static_cast<size_t>(indexOfLargerText)].get();
    if (!chosen) return;
    int size = chosen->fontSizeUsed();
    // The chosen text is left out, so its own limit stays as it was and its size can still follow
    // its content; the others take the new size at the next update.
    for (size_t i = 0; i < texts.size(); ++i)
        if (eng::Text* t = texts[i].get(); t && t != chosen) t->resizeTextMaxSize = size;
}

void EnsureSameSizeOnText::OnDisable() {
    StopRoutine("Measure");
    for (size_t i = 0; i < texts.size(); ++i) {
        eng::Text* t = texts[i].get();
        if (!t) continue;
        // Lifts the limit set by Update, as otherwise the next measurement would start from the
        // reduced sizes.
        t->resizeTextMaxSize = originalMax;
        // After a finished measurement the colours are already back, and writing them again would
        // undo any later recolouring.
        if (!initiated && i < initialColors.size()) t->color = initialColors[i];  // measuring cut short
    }
    initiated = false;
}

// ---- SharedButtonBehaviors

void SharedButtonBehaviors::ClickButton(const std::string& buttonName) {
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].buttonName != buttonName) continue;
        // Stored before the actions run, so a ClickNextButton called from inside them goes on from
        // this entry. The search does not stop at a match: entries with the same name all run, in
        // list order.
        lastButton = static_cast<int>(i);
        buttons[i].buttonBehaviors.Invoke();
    }
}

// After the last entry, or after an index that names none, comes the first.
void SharedButtonBehaviors::ClickNextButton() {
    if (buttons.empty()) return;
    // Compared as size_t so that adding 1 to a large index cannot overflow int. With 3 entries, 1
    // leads to 2, while 2, -1 and 7 lead to 0.
    const bool inList = lastButton >= 0 && static_cast<size_t>(lastButton) + 1 < buttons.size();
    lastButton = inList ? lastButton + 1 : 0;
    buttons[static_cast<size_t>(lastButton)].buttonBehaviors.Invoke();
}

// ---- CallButtonOnAndroidBackButton

void CallButtonOnAndroidBackButton::Start() {
    myBtn = GetComponent<eng::Button>();
    // On other platforms the behaviour switches itself off, so Escape on a keyboard does not press
    // the button there.
    if (!myBtn || eng::Device::platform() != "Android") SetEnabled(false);
}

void CallButtonOnAndroidBackButton::Update() {
    eng::Button* b = myBtn.get();
    // Escape is the key code under which the Android back key arrives.
    if (b && eng::Input::GetKeyDown(eng::KeyCode::Escape) && gameObject()->activeInHierarchy() && b->enabled())
        b->onClick.Invoke();
}

}  // namespace tomo
