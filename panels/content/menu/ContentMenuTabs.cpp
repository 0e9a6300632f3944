// The side panel's tabs, know-more content, step note, narration buttons and high-contrast mode.
#include "engine/core/objects/SceneObject.h"
#include "engine/text/Regex.h"
#include "engine/text/Strings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/Text.h"
#include "panels/content/media/AudioPlayer.h"
#include "panels/content/menu/ContentCreatorFromText.h"
#include "panels/content/menu/ContentMenu.h"
#include "panels/content/side/SideHtmlContentManager.h"
#include "shell/interface/InterfaceHooks.h"
#include "shell/language/LanguageManager.h"

namespace tomo {
namespace {

bool Portrait() { return interface_hooks::IsVertical(); }

void DestroyChildren(eng::SceneObject* holder) {
    while (holder->childCount() > 0) {
        eng::SceneObject* child = holder->GetChild(0);
        // Detaching is what shortens the child list, so the loop ends and the holder is empty for
        // new rows even if Destroy takes effect later.
        child->SetParent(nullptr, false);
        eng::Destroy(child);
    }
}

// The scroll area is looked for on the holder's direct parent, and without one nothing happens. A
// normalized position of 1 is the top.
void ScrollToTop(eng::RectTransform* holder) {
    if (holder->parent())
        if (auto* scroll = holder->parent()->GetComponent<eng::ScrollRect>()) scroll->SetVerticalNormalizedPosition(1);
}

template <class T>
T* FirstActiveNamed(eng::RectTransform* holder, const std::string& name) {
    // Only active objects are searched. The first match wins when names repeat, and a missing
    // holder or name gives null.
    if (!holder) return nullptr;
    for (T* c : holder->GetComponentsInChildren<T>(false))
        if (c->gameObject()->name == name) return c;
    return nullptr;
}

constexpr const char* kDyslexicFont = "OpenDyslexic3-Regular";
const eng::Color kTextGrey{0.278f, 0.278f, 0.278f, 1};
const eng::Color kTitleBlue{0.075f, 0.404f, 0.576f, 1};

// The notes area showing text, with the add button (no note), the edit button (a note) or
// neither, the editor closed.
void ShowNotes(ContentMenu& m, const std::string& text, bool hasNote, bool editable) {
    // The tint depends on hasNote alone, so an unreadable note gets the same background as an
    // empty one.
    if (auto* background = m.notesBackground.get())
        background->color = hasNote ? eng::Color{1, 0.7f, 0.24f, 0.16f} : eng::Color{0.5f, 0.53f, 0.24f, 0.16f};
    if (auto* editor = m.notesEditor.get()) {
        // Filled without notifying, so that listeners do not take loading a note for typing.
        editor->SetTextWithoutNotify(hasNote ? text : std::string());
        editor->gameObject()->SetActive(false);
    }
    if (auto* add = m.addBtn.get()) add->SetActive(editable && !hasNote);
    if (auto* edit = m.editBtn.get()) edit->SetActive(editable && hasNote);
    if (auto* display = m.notesDisplayHolder.get()) display->SetActive(true);
    if (auto* save = m.saveBtn.get()) save->SetActive(false);
}

}  // namespace

// ---- Note.

void ContentMenu::SetNotesText(const std::string& text) {
    ContentMenu& m = instance();
    eng::Text* notes = m.notesText.get();
    // Without the text part the whole notes area is left untouched, buttons included.
    if (!notes) return;
    const bool hasNote = !text.empty();
    if (hasNote) {
        notes->text = text;
        notes->alignment = eng::TextAnchor::UpperLeft;
    } else {
        // The hint goes only to the display. ShowNotes gives the editor an empty string when there
        // is no note, so the hint cannot be picked up as note text.
        notes->text = "<color=#898989>" + LanguageManager::GetMessage("ContentMenu", "EMPTY_NOTES", "Translation") + "</color>";
        notes->alignment = eng::TextAnchor::UpperCenter;
    }
    ShowNotes(m, text, hasNote, true);
}

void ContentMenu::SetNotesUnreadable() {
    ContentMenu& m = instance();
    eng::Text* notes = m.notesText.get();
    if (!notes) return;
    notes->text.clear();
    notes->alignment = eng::TextAnchor::UpperCenter;
    ShowNotes(m, "", false, false);
}

std::string ContentMenu::GetStepNotesFromEditor() {
    eng::InputField* editor = instance().notesEditor.get();
    // A missing editor gives the same empty string as an empty one; callers cannot tell them
    // apart.
    return editor ? editor->text() : std::string();
}

// ---- Tabs.

void ContentMenu::SetContentTabShowing() {
    if (Portrait()) return;
    ContentMenu& m = instance();
    eng::Toggle* tab = m.contentToggle.get();
    if (!tab) return;
    tab->SetIsOn(true);
    // Showing the content tab also ends high-contrast mode, through the toggle so that buttons and
    // colours follow.
    if (m.inHighContrastMode) m.ToggleHighContrastMode();
}

void ContentMenu::SetKnowMoreTabShowing() {
    if (eng::Toggle* tab = instance().knowMoreToggle.get()) tab->SetIsOn(true);
}

void ContentMenu::AllowKnowMoreTabToBeVisible(bool allow) {
    // Uses Find() rather than instance(), so hiding a tab never makes a panel.
    ContentMenu* m = Find();
    if (!m || Portrait() || !m->knowMoreToggle) return;
    // Moves the selection to the content tab before hiding a selected know-more tab, which would
    // otherwise leave a hidden tab switched on.
    if (!allow && m->knowMoreToggle->isOn())
        if (eng::Toggle* content = m->contentToggle.get()) content->SetIsOn(true);
    m->knowMoreToggle->gameObject()->SetActive(allow);
}

bool ContentMenu::KnowMoreContentIsEmpty() {
    // Portrait reports empty without looking, in line with SetKnowMoreContent and
    // RemoveKnowMoreContent, which do nothing there.
    if (Portrait()) return true;
    eng::RectTransform* holder = instance().knowMoreContentHolder.get();
    return !holder || holder->gameObject()->childCount() == 0;
}

void ContentMenu::RemoveKnowMoreContent() {
    if (Portrait()) return;
    eng::RectTransform* holder = instance().knowMoreContentHolder.get();
    if (!holder) return;
    // Collected first because detaching a child changes the list being walked. Inactive children
    // are not collected and stay in the holder.
    std::vector<eng::SceneObject*> active;
    for (eng::SceneObject* child : holder->gameObject()->children())
        if (child->activeSelf()) active.push_back(child);
    for (eng::SceneObject* child : active) {
        child->SetActive(false);
        child->SetParent(nullptr, false);
        eng::Destroy(child);
    }
}

// "[Color=#ff0000]Hi[/Color]" becomes "<color=#ff0000>Hi</color>": the first group carries the
// slash, the second everything up to the bracket. The italic pattern accepts only a lower-case i.
// Both patterns are compiled once, on the first call.
std::string ContentMenu::ConvertKnowMoreTags(const std::string& text) {
    static const std::optional<eng::Regex> color = eng::Regex::Compile(R"(\[([/]*)[Cc]olor([^\]]*)\])");
    static const std::optional<eng::Regex> italic = eng::Regex::Compile(R"(\[([/]*)i\])");
    return italic->Replace(color->Replace(text, "<$1color$2>"), "<$1i>");
}

void ContentMenu::SetKnowMoreContent(const std::string& text) {
    if (Portrait()) return;
    ContentMenu& m = instance();
    eng::RectTransform* holder = m.knowMoreContentHolder.get();
    if (!holder) return;
    // Clears inactive rows too, unlike RemoveKnowMoreContent, so the new text starts from an empty
    // holder.
    DestroyChildren(holder->gameObject());
    auto* manager = SideHtmlContentManager::instance();
    eng::RectTransform* ref = manager ? manager->GetFontSizeReference() : nullptr;
    for (eng::RectTransform* row : ContentCreatorFromText::GetContentFromText(ConvertKnowMoreTags(text), ref, false, nullptr))
        row->SetParent(holder, false);
    // Done once the rows are in place, so that a new text opens at its beginning whatever the last
    // scroll position was.
    ScrollToTop(holder);
}

void ContentMenu::AddContentToList(eng::RectTransform* content) {
    eng::RectTransform* holder = instance().knowMoreContentHolder.get();
    // Adds to the rows already there, without clearing or scrolling.
    if (holder && content) content->SetParent(holder, false);
}

eng::Slider* ContentMenu::GetSliderFromKnowMoreTab(const std::string& name) {
    return FirstActiveNamed<eng::Slider>(instance().knowMoreContentHolder.get(), name);
}

eng::Text* ContentMenu::GetTextFromKnowMoreTab(const std::string& name) {
    return FirstActiveNamed<eng::Text>(instance().knowMoreContentHolder.get(), name);
}

std::vector<eng::Toggle*> ContentMenu::GetTogglesFromKnowMoreTab() {
    eng::RectTransform* holder = instance().knowMoreContentHolder.get();
    if (!holder) return {};
    return holder->GetComponentsInChildren<eng::Toggle>(false);
}

// ---- Narration.

void ContentMenu::SetCurrentStepContentAudio(std::shared_ptr<eng::AudioClip> clip) {
    ContentMenu& m = instance();
    AudioPlayer* player = m.contentAudioPlayer.get();
    if (!player) return;
    // Tested before the move, which leaves clip null. A null clip is still handed to the player,
    // and the button is then hidden.
    const bool has = clip != nullptr;
    player->SetAudioSource(std::move(clip));
    if (auto* button = m.contentAudioButton.get()) button->SetActive(has);
}

void ContentMenu::SetCurrentStepDescriptionAudio(std::shared_ptr<eng::AudioClip> clip) {
    ContentMenu& m = instance();
    // Here the button is the required part and the player is optional, the reverse of the content
    // narration.
    eng::SceneObject* button = m.descriptionAudioButton.get();
    if (!button) return;
    const bool has = clip != nullptr;
    if (AudioPlayer* player = m.descriptionAudioPlayer.get()) player->SetAudioSource(std::move(clip));
    button->SetActive(has);
}

// ---- High contrast.

void ContentMenu::ToggleHighContrastMode() {
    inHighContrastMode = !inHighContrastMode;
    if (auto* on = highContrastOnBtn.get()) on->SetActive(!inHighContrastMode);
    if (auto* off = highContrastOffBtn.get()) off->SetActive(inHighContrastMode);
    // Comes after the flag has changed, since the colours are chosen from its new value.
    FixColorsInNewContrastMode();
}

void ContentMenu::FixColorsInNewContrastMode() {
    eng::Image* background = contentHolderImageForContrast.get();
    if (!background) return;
    background->color = inHighContrastMode ? eng::Color::black : eng::Color::white;
    // Only active texts are repainted, and of those only the ones whose object names are tested
    // below; other labels keep their colours.
    for (eng::Text* text : background->gameObject()->GetComponentsInChildren<eng::Text>(false)) {
        const std::string& name = text->gameObject()->name;
        if (name == "ContentText" || name == "ContentTextWithAction") {
            text->color = inHighContrastMode ? eng::Color::white : kTextGrey;
            // Colour codes inside the text override its base colour, so words marked black would
            // vanish on the black background unless the codes are swapped as well.
            text->text = inHighContrastMode ? eng::strings::ReplaceAll(text->text, "#000000", "#ffffff")
                                            : eng::strings::ReplaceAll(text->text, "#ffffff", "#000000");
            // The font is changed only when it can be found; otherwise the text keeps its current
            // one.
            if (inHighContrastMode && eng::Font::Find(kDyslexicFont)) text->font = kDyslexicFont;
        } else if (name == "ContentTitle") {
            text->color = inHighContrastMode ? eng::Color::red : kTitleBlue;
        }
    }
}

}  // namespace tomo
