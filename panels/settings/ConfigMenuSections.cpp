// The settings menu's language, resolution and controls sections, and their confirmations.
#include <charconv>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/io/Prefs.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/text/Text.h"
#include "lessons/TrackManager.h"
#include "panels/settings/ConfigMenu.h"
#include "shell/GlobalSettings.h"
#include "shell/interface/InterfaceHooks.h"
#include "shell/interface/QorColors.h"

namespace tomo {

namespace {

constexpr std::string_view kLanguagePrefix = "Language";

// The index of a toggle named "Language" followed by an integer, else none.
std::optional<int> LanguageIndexOf(std::string_view name) {
    if (!name.starts_with(kLanguagePrefix)) return std::nullopt;
    std::string_view digits = name.substr(kLanguagePrefix.size());
    int index = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // from_chars stops at the first character it can't use and still reports success, so the end
    // check is what rejects "Language2b". "Language-1" parses to -1 and falls to the sign check, a
    // bare "Language" leaves no digits, and a number too large for int comes back as an error.
    // "Language3" gives 3.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || index < 0) return std::nullopt;
    return index;
}

bool Supported(int index) {
    // The list holds language indexes and need not be sorted or without gaps, hence a search and
    // not a range check.
    const auto& langs = GlobalSettings::supportedLanguages();
    return std::find(langs.begin(), langs.end(), index) != langs.end();
}

eng::SceneObject* Holder(eng::SceneObject* panel) { return panel->FindDescendant("ToggleHolder", true, true); }

void SetColumns(eng::SceneObject* holder, int columns) {
    if (auto* grid = holder->GetComponent<eng::GridLayoutGroup>()) grid->constraintCount = columns;
}

// Every object under the root named `name`, inactive ones included.
std::vector<eng::SceneObject*> Named(eng::SceneObject* root, const std::string& name) {
    // Objects are reached through their RectTransform, so one without it is not found. Several
    // objects may share a name and all are returned, which lets the resolution section hide or
    // wire each copy of a size toggle.
    std::vector<eng::SceneObject*> found;
    for (auto* rect : root->GetComponentsInChildren<eng::RectTransform>(true))
        if (rect->gameObject()->name == name) found.push_back(rect->gameObject());
    return found;
}

// The scene again, back on the user's step.
void ReloadScene() { TrackManager::ReloadScene(); }

}  // namespace

// Sorts each toggle by the index in its name: unsupported ones are hidden, the current language is
// ticked and locked, and the others are unticked and lead to LanguageSetTo when switched on.
// Without a holder the section stays as it was.
void ConfigMenu::LanguageSelectionSetup(eng::SceneObject* panel) {
    eng::SceneObject* holder = Holder(panel);
    if (!holder) return;
    // Two supported languages give 2 columns; three or more give 3.
    SetColumns(holder, std::min<int>(3, static_cast<int>(GlobalSettings::supportedLanguages().size())));
    for (eng::Toggle* toggle : holder->GetComponentsInChildren<eng::Toggle>(true)) {
        std::optional<int> index = LanguageIndexOf(toggle->gameObject()->name);
        if (!index) {
            eng::Log::Warning("Settings menu: the language toggle " + toggle->gameObject()->name +
                              " is not named Language and an index; left out");
            continue;
        }
        if (!Supported(*index)) {
            toggle->gameObject()->SetActive(false);
        } else if (*index == GlobalSettings::languageIndex()) {
            toggle->SetIsOnWithoutNotify(true);
            toggle->SetInteractable(false);
            // Kept so that LanguageSetTo can untick it while the question is open and
            // CancelLanguageChange can tick it again.
            currentLanguageToggle = toggle;
        } else {
            toggle->SetIsOnWithoutNotify(false);
            // The listener holds a Ref and not the raw pointer: if the toggle is gone when it
            // runs, get() gives null and LanguageSetTo returns at once.
            eng::Ref<eng::Toggle> self = toggle;
            int chosen = *index;
            toggle->onValueChanged.AddListener(this, [this, chosen, self](bool on) {
                if (on) LanguageSetTo(chosen, self.get());
            });
        }
    }
}

// Changes just the ticks and asks; languageIndex keeps its value until ConfirmLanguageChange runs.
// The toggle is tested again here, so a null or unticked one opens no question.
void ConfigMenu::LanguageSetTo(int chosen, eng::Toggle* checkbox) {
    if (!checkbox || !checkbox->isOn()) return;
    // The toggles are unticked by hand here, so that the chosen one alone looks selected during
    // the question. The silent setter keeps this from being reported as a choice of the user.
    if (currentLanguageToggle) currentLanguageToggle->SetIsOnWithoutNotify(false);
    eng::Ref<eng::Toggle> chosenToggle = checkbox;
    Confirm("CHANGE_LANGUAGE_CONFIRM_TITLE", "CHANGE_LANGUAGE_CONFIRM_TEXT", [this, chosen] { ConfirmLanguageChange(chosen); },
            [this, chosenToggle] { CancelLanguageChange(chosenToggle.get()); });
}

void ConfigMenu::ConfirmLanguageChange(int chosen) {
    // Set before the reload is asked for, so that a menu set up in the reloaded scene finds the
    // chosen language as the current one.
    GlobalSettings::languageIndex() = chosen;
    ReloadScene();
    eng::Prefs::SetInt("LangPref", chosen);
    eng::Prefs::Save();
}

// Restores the two ticks that the choice swapped. Nothing else needs undoing, since neither the
// language index nor the stored preference has been touched yet.
void ConfigMenu::CancelLanguageChange(eng::Toggle* checkbox) {
    if (checkbox) checkbox->SetIsOnWithoutNotify(false);
    if (currentLanguageToggle) currentLanguageToggle->SetIsOnWithoutNotify(true);
}

void ConfigMenu::ResolultionSelectionSetup(eng::SceneObject* panel) {
    eng::SceneObject* holder = Holder(panel);
    // Looked up from the panel and wired before the holder is tested, so the full-screen toggle
    // works even in a panel that has no ToggleHolder.
    if (eng::SceneObject* full = panel->FindDescendant("ResFullscreen", true, true)) {
        fullscreenToggle = full->GetComponent<eng::Toggle>();
        if (fullscreenToggle) {
            fullscreenToggle->SetIsOnWithoutNotify(eng::Screen::fullScreen());
            fullscreenToggle->onValueChanged.AddListener(this, [this](bool on) { UserToggledFullscreen(on); });
        }
    }
    if (!holder) return;
    // The last entry is taken as the largest size, so the list must not be empty and must end with
    // the largest. ConfirmFullscreenChange relies on the same order.
    eng::Resolution largest = eng::Screen::resolutions().back();
    ResolutionOffer offer = OfferResolutions(largest.width, largest.height);
    for (const OfferedSize& size : offer.hidden)
        for (eng::SceneObject* o : Named(holder, size.ToggleName())) o->SetActive(false);
    for (const OfferedSize& size : offer.offered) {
        // Width and height must both match exactly. With a window size outside the table, such as
        // 1440 by 810, no toggle is marked current and each offered one can be chosen.
        bool current = eng::Screen::width() == size.width && eng::Screen::height() == size.height;
        for (eng::SceneObject* o : Named(holder, size.ToggleName())) {
            eng::Toggle* toggle = o->GetComponent<eng::Toggle>();
            if (!toggle) continue;
            if (current) {
                toggle->SetIsOnWithoutNotify(true);
                // The current size is locked and gets no listener, so it can't be picked again and
                // its tick stays while another size is being confirmed.
                toggle->SetInteractable(false);
                if (auto* text = o->GetComponentInChildren<eng::Text>(true)) text->color = QorColors::Orange;
                continue;
            }
            eng::Ref<eng::Toggle> self = toggle;
            // `size` is captured as a copy: the loop variable refers into the local offer, which
            // is gone by the time the user clicks.
            toggle->onValueChanged.AddListener(
                this, [this, self, size](bool on) { UserSelectedResolution(on, self.get(), size.width, size.height); });
            toggle->SetIsOnWithoutNotify(false);
        }
    }
    SetColumns(holder, offer.columns);
}

// Switching a toggle off is ignored, so one click asks one question. Cancelling unticks just the
// chosen toggle, because the current size's toggle was never unticked, unlike in the language
// section.
void ConfigMenu::UserSelectedResolution(bool selected, eng::Toggle* toggle, int width, int height) {
    if (!selected) return;
    eng::Ref<eng::Toggle> chosen = toggle;
    Confirm("CHANGE_RESOLUTION_CONFIRM_TITLE", "CHANGE_RESOLUTION_CONFIRM_TEXT",
            [this, width, height] { ConfirmResolutionChange(width, height); },
            [chosen] {
                if (chosen) chosen->SetIsOnWithoutNotify(false);
            });
}

void ConfigMenu::ConfirmResolutionChange(int width, int height) {
    // The false asks for a window, so picking a size also leaves full screen.
    eng::Screen::SetResolution(width, height, false);
    ReloadScene();
}

void ConfigMenu::UserToggledFullscreen(bool fullscreen) {
    // Nothing to ask when the toggle already agrees with the screen. This also means that past
    // this point the screen's state is the opposite of `fullscreen`, which is why cancelling sets
    // the toggle to !fullscreen.
    if (fullscreen == eng::Screen::fullScreen()) return;
    Confirm("CHANGE_RESOLUTION_CONFIRM_TITLE", "CHANGE_RESOLUTION_CONFIRM_TEXT",
            [this, fullscreen] { ConfirmFullscreenChange(fullscreen); },
            [this, fullscreen] {
                if (fullscreenToggle) fullscreenToggle->SetIsOnWithoutNotify(!fullscreen);
            });
}

// Full screen asks for more than any display has, which the screen clamps to its largest size.
void ConfigMenu::ConfirmFullscreenChange(bool fullscreen) {
    if (fullscreen) {
        eng::Screen::SetResolution(50000, 50000, true);
    } else {
        eng::Resolution largest = eng::Screen::resolutions().back();
        // Leaving full screen gives a window of three quarters of the largest size, with fractions
        // cut off: 1920 by 1080 becomes 1440 by 810, and 1366 by 768 becomes 1024 by 576.
        eng::Screen::SetResolution(static_cast<int>(0.75 * largest.width), static_cast<int>(0.75 * largest.height), false);
    }
    ReloadScene();
}

namespace {

// Ties a toggle to one of the interface's wishes: `name` must equal the toggle object's name in
// the panel, `wish` reads the stored wish and `tell` passes on a new one.
struct ControlSwitch {
    const char* name;
    bool (LessonInterface::*wish)() const;
    void (LessonInterface::*tell)(bool);
};

// Each method name appears twice because it is overloaded; the type of the field picks the const
// reader for `wish` and the bool setter for `tell`. A new control needs one more row and an object
// of that name.
constexpr ControlSwitch kControls[] = {
    {"Zoom", &LessonInterface::UserWantsZoom, &LessonInterface::UserWantsZoom},
    {"Navigation", &LessonInterface::UserWantsController, &LessonInterface::UserWantsController},
    {"Laser", &LessonInterface::UserWantsLaser, &LessonInterface::UserWantsLaser},
};

}  // namespace

// The interface initialiser shows or hides each control and stores the wish.
void ConfigMenu::ControlsSelectionSetup(eng::SceneObject* panel) {
    for (const ControlSwitch& control : kControls) {
        eng::SceneObject* o = panel->FindDescendant(control.name, true, false);
        eng::Toggle* toggle = o ? o->GetComponent<eng::Toggle>() : nullptr;
        if (!toggle) continue;
        // With no interface present the toggle keeps the state it has, but the listener below is
        // still added. The silent setter keeps the value just read from being sent back as a
        // change.
        if (LessonInterface* init = interface_hooks::Instance())
            toggle->SetIsOnWithoutNotify((init->*control.wish)());
        // The interface is looked up again at each change and not captured, so the listener holds
        // no pointer to one that may be gone; a change made while there is none is dropped.
        toggle->onValueChanged.AddListener(this, [tell = control.tell](bool on) {
            if (LessonInterface* init = interface_hooks::Instance()) (init->*tell)(on);
        });
    }
}

}  // namespace tomo
