#pragma once
// The side content panel: the strip (left edge in landscape, bottom edge in portrait) that shows
// the step content and know-more tabs, the step's note, the narration buttons and the font size,
// index and high-contrast buttons. It also answers the share of the screen it covers, which the
// camera viewport, the object menus and the context menus read every frame to stay clear of it.
//
// The component sits on an object "ContentMenu" under "Managers"; the panel itself is an instance
// of the style template "ContentMenu", the first child of the overlay canvas.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {
class AudioClip;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;
}  // namespace eng

namespace tomo {

class AudioPlayer;

class ContentMenu : public eng::Behaviour {
    TOMO_COMPONENT(ContentMenu)

    static constexpr const char* objectName = "ContentMenu";
    static constexpr const char* templateName = "ContentMenu";
    // Fraction of the screen Show() opens to.
    static constexpr float defaultShowPercentage = 0.3f;
    // Largest fraction a drag reaches: 0.6, or 0.8 once a portrait panel without anchors set it.
    // Kept by the engine, so it holds for every scene of the run.
    static float& maxShowPercentage();

    // ---- Parts of the panel template, found by object name (empty when missing).
    eng::Ref<eng::Toggle> contentToggle, knowMoreToggle;
    eng::Ref<eng::RectTransform> myCanvas;
    eng::Ref<eng::SceneObject> contentMenuGO;
    eng::Ref<eng::RectTransform> myTransform;
    eng::Ref<eng::RectTransform> contentHolder, knowMoreContentHolder;
    eng::Ref<eng::RectTransform> externalEdge;
    std::vector<eng::Ref<eng::RectTransform>> fontSizeRefs;
    eng::Ref<eng::SceneObject> contentAudioButton, descriptionAudioButton;
    eng::Ref<AudioPlayer> contentAudioPlayer, descriptionAudioPlayer;
    bool inHighContrastMode = false;
    eng::Ref<eng::SceneObject> highContrastOnBtn, highContrastOffBtn;
    eng::Ref<eng::Image> contentHolderImageForContrast;
    eng::Ref<eng::SceneObject> nextBtnGO, prevBtnGO, doneBtnGO;
    eng::Ref<eng::InputField> notesEditor;
    eng::Ref<eng::Text> notesText;
    eng::Ref<eng::SceneObject> notesDisplayHolder;
    eng::Ref<eng::SceneObject> editBtn, saveBtn, addBtn;
    eng::Ref<eng::RectTransform> notesPanel;
    eng::Ref<eng::Image> notesBackground;

    // ---- State.
    // Share of the screen covered: of the width in landscape, of the height in portrait.
    float percentageShowing = 0;
    // While set the panel neither opens, closes nor resizes (it starts locked).
    bool panelLocked = true;
    // While set, opening and closing requests other than drags are ignored.
    bool ignoreAutomaticOpen = false;

    // ---- Static operations; all reach the panel through instance(), which makes it.
    static ContentMenu& instance();
    // True when the scene's panel exists (does not make it).
    static bool HasInstance();
    static void StartUp();
    // Opens to defaultShowPercentage when less than 0.1 is covered.
    static void Show();
    // Sets the covered share; `tween` marks requests that are not user drags.
    static void Show(float perc, bool tween);
    static void Hide();
    static void UnlockPanel();
    static void LockPanel();
    static void LockAutomaticOpen();
    static void UnlockAutomaticOpen();
    static bool IsShowing();
    static float GetShowingPercentage();
    // The handle was dragged to this screen position (pixels, origin bottom left).
    static void DraggerPulled(eng::Vector2 position);

    static eng::RectTransform* GetContentHolder();
    static eng::RectTransform* GetNotesHolder();
    static eng::RectTransform* GetRightEdge();
    static std::vector<eng::RectTransform*> GetFontSizeReferences();

    // Portrait and simplified interfaces: previous, next and done buttons by the current step.
    static void UpdateButtonsAccordingToStep();
    static void SetNotesText(const std::string& text);
    // A note whose file does not read: the notes area shows nothing, with neither the add nor
    // the edit button, so the editor cannot open empty over the file and replace it.
    static void SetNotesUnreadable();
    static std::string GetStepNotesFromEditor();
    static void SetContentTabShowing();
    static void SetKnowMoreTabShowing();
    static void AllowKnowMoreTabToBeVisible(bool allow);
    static bool KnowMoreContentIsEmpty();
    static void RemoveKnowMoreContent();
    static void SetKnowMoreContent(const std::string& text);
    static void AddContentToList(eng::RectTransform* content);
    static eng::Slider* GetSliderFromKnowMoreTab(const std::string& name);
    static eng::Text* GetTextFromKnowMoreTab(const std::string& name);
    static std::vector<eng::Toggle*> GetTogglesFromKnowMoreTab();
    static void SetCurrentStepContentAudio(std::shared_ptr<eng::AudioClip> clip);
    static void SetCurrentStepDescriptionAudio(std::shared_ptr<eng::AudioClip> clip);

    // The bracket colour and italic tags of a know-more text as rich-text tags.
    static std::string ConvertKnowMoreTags(const std::string& text);
    // High-contrast reading mode on or off (the switch's buttons call this).
    void ToggleHighContrastMode();

    std::string DebugState() const override;

private:
    void Initialize();
    void BindParts();
    void BindButtons();
    void FixColorsInNewContrastMode();
    void MoveNavigationButtonsUp();
    static ContentMenu* Find();
};

}  // namespace tomo
