/*
 * Builds the side panel from its style template, ties the template's objects to fields and click
 * actions by object name, and turns requests for a covered share into the panel's size. The static
 * operations work on the one panel that instance() finds or makes, and Initialize fills its
 * references before anything uses them. Opening, closing and dragging all end in Show(float,
 * bool), where the two locks are checked and the share is stored. Other libraries read that stored
 * share through the hook registered at load time.
 */
#include "panels/content/menu/ContentMenu.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/NumberText.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "lessons/TrackManager.h"
#include "panels/bars/TopMenu.h"
#include "panels/content/media/AudioPlayer.h"
#include "panels/content/side/SideHtmlContentManager.h"
#include "panels/widgets/controls/CopyFontSize.h"
#include "panels/widgets/motion/ExternalAnchors.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/InterfaceHooks.h"
#include "shell/interface/StyleManager.h"
#include "shell/scenes/QorSceneManager.h"

namespace tomo {

TOMO_REGISTER(ContentMenu, eng::Behaviour,
              fields(percentageShowing, panelLocked, ignoreAutomaticOpen, inHighContrastMode),
              methods(ToggleHighContrastMode))

namespace {

// The side panel's drag limit, shared by every scene of the run.
struct SidePanelShares {
    float maxShowPercentage = 0.6f;
};

// The panel's share of the screen for the libraries below the panels (the camera's viewport, the
// menus that follow the panel).
const bool kShareRegistered = [] {
    // Runs during static initialization; the bool exists only to give the registration a variable
    // to initialize. The hook lets lower libraries ask for the share without including this class.
    interface_hooks::RegisterSidePanelShare(&ContentMenu::GetShowingPercentage);
    return true;
}();

bool Portrait() { return interface_hooks::IsVertical(); }
bool Simplified() { return StyleManager::currentStyle() == StyleManager::Style::SimpleHorizontal; }

// The button on an object (added when missing), whose clicks run `fn` while `owner` lives.
void OnClick(eng::SceneObject& o, const eng::Object* owner, std::function<void()> fn) {
    auto* button = o.GetComponent<eng::Button>();
    if (!button) button = o.AddComponent<eng::Button>();
    button->onClick.AddListener(owner, std::move(fn));
}

// Takes a member pointer so that the index and font size buttons share one null check. Without a
// content manager the click does nothing.
void WithContentManager(void (SideHtmlContentManager::*method)()) {
    if (SideHtmlContentManager* m = SideHtmlContentManager::instance()) (m->*method)();
}

}  // namespace

// ---- Instance and creation.

float& ContentMenu::maxShowPercentage() { return eng::Subsystem<SidePanelShares>().maxShowPercentage; }

// Looked up by type: the panel's template instance carries the same object name.
ContentMenu* ContentMenu::Find() { return eng::FindOrCreate<ContentMenu>({}); }

bool ContentMenu::HasInstance() { return Find() != nullptr; }

ContentMenu& ContentMenu::instance() {
    if (ContentMenu* live = Find()) return *live;
    LessonInterface* init = interface_hooks::Instance();
    eng::SceneObject* holder = eng::SceneObject::CreateManager(objectName, init ? init->InterfaceObject() : nullptr);
    ContentMenu* menu = holder->AddComponent<ContentMenu>();
    // Remembered before Initialize, because that calls the static AllowKnowMoreTabToBeVisible,
    // which looks the panel up through Find() and does nothing when it finds none.
    eng::RememberInstance(menu);
    menu->Initialize();
    return *menu;
}

// Makes the panel ahead of the first request; when one exists already, this changes nothing.
void ContentMenu::StartUp() { instance(); }

// When the template or its instance is missing, the component stays alive with empty part
// references. That is why the operations test each part before using it, and why Show can still
// record a share with no panel to resize.
void ContentMenu::Initialize() {
    auto t = StyleManager::GetTemplate(templateName);
    if (!t) {
        eng::Log::Warning(std::string("No style template ") + templateName + "; the side panel has no parts");
        return;
    }
    eng::SceneObject* canvas = CanvasManager::GetOverlayCanvasGO();
    eng::SceneObject* panel = eng::Instantiate(*t, canvas, false);
    if (!panel) return;
    panel->name = templateName;
    panel->SetAsFirstSibling();
    contentMenuGO = panel;
    myTransform = dynamic_cast<eng::RectTransform*>(panel->transform());
    if (canvas) myCanvas = dynamic_cast<eng::RectTransform*>(canvas->transform());
    // A template with external anchors starts at zero width and hangs below the top menu. A
    // portrait template without them starts at zero height and gets the larger drag limit instead.
    if (auto* anchors = panel->GetComponent<ExternalAnchors>()) {
        if (myTransform) myTransform->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, 0);
        anchors->topAnchor = TopMenu::GetBottomAnchor();
    } else if (Portrait()) {
        if (myTransform) myTransform->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, 0);
        maxShowPercentage() = 0.8f;
    }
    // Parts come first: BindButtons switches the high-contrast buttons through references that
    // BindParts fills, and the notes and navigation steps below need their parts too.
    BindParts();
    BindButtons();
    SideHtmlContentManager* manager = SideHtmlContentManager::instance();
    eng::RectTransform* ref = manager ? manager->GetFontSizeReference() : nullptr;
    // The copiers in the notes area, inactive ones included, follow the content's font size
    // reference. Those on objects named BtnText keep the reference they have. Without a content
    // manager the others get null.
    if (notesPanel)
        for (auto* copy : notesPanel->GetComponentsInChildren<CopyFontSize>(true))
            if (copy->gameObject()->name != "BtnText") copy->referenceHeight = ref;
    // The know-more tab starts hidden; in portrait this call returns without touching it.
    AllowKnowMoreTabToBeVisible(false);
    if (Simplified()) MoveNavigationButtonsUp();
}

// Walks the panel's rectangles and hands each one to the binder registered under its object name;
// other names are skipped. If two objects share a name, the later one replaces the earlier in a
// single reference, while FontSizeRefs appends. A named object that lacks the expected component
// leaves a null reference.
void ContentMenu::BindParts() {
    using Rect = eng::RectTransform;
    using Binder = std::function<void(ContentMenu&, Rect&)>;
    // Can be static because the binders get the menu as an argument and capture nothing, so one
    // table serves each panel made during the run.
    static const std::map<std::string, Binder> binders = {
        {"ContentTab", [](ContentMenu& m, Rect& r) { m.contentToggle = r.GetComponent<eng::Toggle>(); }},
        {"KnowMoreTab", [](ContentMenu& m, Rect& r) { m.knowMoreToggle = r.GetComponent<eng::Toggle>(); }},
        {"ContentHolder", [](ContentMenu& m, Rect& r) { m.contentHolder = &r; }},
        {"KnowMoreContentHolder", [](ContentMenu& m, Rect& r) { m.knowMoreContentHolder = &r; }},
        {"ExternalEdge", [](ContentMenu& m, Rect& r) { m.externalEdge = &r; }},
        {"FontSizeRefs", [](ContentMenu& m, Rect& r) {
             // Only direct children that are themselves active count as font size references.
             for (eng::SceneObject* child : r.gameObject()->children())
                 if (child->activeSelf())
                     if (auto* rect = dynamic_cast<Rect*>(child->transform())) m.fontSizeRefs.emplace_back(rect);
         }},
        {"ContentAudioBtn", [](ContentMenu& m, Rect& r) {
             // The object and its player are kept separately: the object is shown or hidden, the
             // player receives the clip.
             m.contentAudioButton = r.gameObject();
             m.contentAudioPlayer = r.GetComponent<AudioPlayer>();
         }},
        {"DescriptionAudioBtn", [](ContentMenu& m, Rect& r) {
             m.descriptionAudioButton = r.gameObject();
             m.descriptionAudioPlayer = r.GetComponent<AudioPlayer>();
         }},
        {"HighContrastOnBtn", [](ContentMenu& m, Rect& r) { m.highContrastOnBtn = r.gameObject(); }},
        {"HighContrastOffBtn", [](ContentMenu& m, Rect& r) { m.highContrastOffBtn = r.gameObject(); }},
        {"SideContent", [](ContentMenu& m, Rect& r) { m.contentHolderImageForContrast = r.GetComponent<eng::Image>(); }},
        {"NextButton", [](ContentMenu& m, Rect& r) { m.nextBtnGO = r.gameObject(); }},
        {"PrevButton", [](ContentMenu& m, Rect& r) { m.prevBtnGO = r.gameObject(); }},
        {"DoneButton", [](ContentMenu& m, Rect& r) { m.doneBtnGO = r.gameObject(); }},
        {"NotesInputField", [](ContentMenu& m, Rect& r) { m.notesEditor = r.GetComponent<eng::InputField>(); }},
        {"NotesText", [](ContentMenu& m, Rect& r) { m.notesText = r.GetComponent<eng::Text>(); }},
        {"NotesTextScroll", [](ContentMenu& m, Rect& r) { m.notesDisplayHolder = r.gameObject(); }},
        {"EditBtn", [](ContentMenu& m, Rect& r) { m.editBtn = r.gameObject(); }},
        {"SaveBtn", [](ContentMenu& m, Rect& r) { m.saveBtn = r.gameObject(); }},
        {"AddNotesBtn", [](ContentMenu& m, Rect& r) { m.addBtn = r.gameObject(); }},
        {"SideNotes", [](ContentMenu& m, Rect& r) { m.notesPanel = &r; }},
        {"NotesTextBackground", [](ContentMenu& m, Rect& r) { m.notesBackground = r.GetComponent<eng::Image>(); }},
    };
    // Passing true includes inactive objects, so parts that the template keeps hidden are bound as
    // well.
    for (Rect* rect : contentMenuGO->GetComponentsInChildren<Rect>(true)) {
        auto it = binders.find(rect->gameObject()->name);
        if (it != binders.end()) it->second(*this, *rect);
    }
}

void ContentMenu::BindButtons() {
    using Action = std::function<void()>;
    // Built anew for each panel, unlike the binder table, because two actions capture this.
    const std::map<std::string, Action> actions = {
        {"PrevButton", [] { TrackManager::SelectPreviousStep(); }},
        {"NextButton", [] { TrackManager::SelectNextStep(); }},
        {"DoneButton", [] { QorSceneManager::LoadMainScene(); }},
        {"IndexButton", [] { WithContentManager(&SideHtmlContentManager::ToggleIndex); }},
        {"BiggerFontButton", [] { WithContentManager(&SideHtmlContentManager::IncreaseFontSize); }},
        {"SmallerFontButton", [] { WithContentManager(&SideHtmlContentManager::DecreaseFontSize); }},
        {"HighContrastOnBtn", [this] { ToggleHighContrastMode(); }},
        {"HighContrastOffBtn", [this] { ToggleHighContrastMode(); }},
    };
    // Each object with a listed name gets the action, so a template may repeat a button. OnClick
    // adds the button component where it is missing.
    for (auto* rect : contentMenuGO->GetComponentsInChildren<eng::RectTransform>(true)) {
        auto it = actions.find(rect->gameObject()->name);
        if (it != actions.end()) OnClick(*rect->gameObject(), this, it->second);
    }
    // Exactly one of the pair shows: the "on" button while the mode is off, the "off" button while
    // it is on.
    if (highContrastOnBtn) highContrastOnBtn->SetActive(!inHighContrastMode);
    if (highContrastOffBtn) highContrastOffBtn->SetActive(inHighContrastMode);
}

// Lifts each navigation button out of its own parent and stretches it over its grandparent. It
// relies on BindParts having found the buttons.
void ContentMenu::MoveNavigationButtonsUp() {
    for (eng::SceneObject* button : {prevBtnGO.get(), nextBtnGO.get(), doneBtnGO.get()}) {
        // A button that is missing or has no grandparent stays where it is.
        if (!button || !button->parent() || !button->parent()->parent()) continue;
        button->SetParent(button->parent()->parent(), false);
        if (auto* rect = dynamic_cast<eng::RectTransform*>(button->transform())) {
            // Anchors on opposite corners with zero offsets make the button exactly as large as
            // its new parent: under a 200 by 50 parent it becomes 200 by 50.
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({1, 1});
            rect->SetOffsetMin({0, 0});
            rect->SetOffsetMax({0, 0});
        }
    }
}

// ---- Covered share.

void ContentMenu::Show() {
    // A panel that covers a little is still opened: a share of 0.05 grows to 0.3, while 0.15 is
    // left as the user set it.
    if (instance().percentageShowing < 0.1f) Show(defaultShowPercentage, true);
}

// Nothing is animated here: the size changes at once, and tween only decides whether
// ignoreAutomaticOpen applies. The share is used as given, so a caller that needs limits must
// clamp first, as DraggerPulled does.
void ContentMenu::Show(float perc, bool tween) {
    ContentMenu& m = instance();
    if (m.panelLocked || (tween && m.ignoreAutomaticOpen)) return;
    // Stored before the rectangle is checked, so the share can be read back even when the panel
    // has no parts.
    m.percentageShowing = perc;
    eng::RectTransform* rect = m.myTransform.get();
    if (!rect) return;
    // The share is of the screen; the size is set in the canvas's units, which a canvas scaler
    // makes differ from pixels, so it is taken of the canvas's own extent.
    const bool portrait = Portrait();
    const eng::Rect parent = rect->parentRect();
    // With a canvas 1280 units wide on a screen of 1920 pixels, a share of 0.3 gives 384 units;
    // taken from the pixels it would be 576, nearly half the canvas.
    float extent = portrait ? parent.height : parent.width;
    // A parent that has no extent falls back to the screen's pixels, so the panel does not
    // collapse to zero.
    if (extent <= 0) extent = static_cast<float>(portrait ? eng::Screen::height() : eng::Screen::width());
    rect->SetSizeWithCurrentAnchors(portrait ? eng::RectTransform::Axis::Vertical : eng::RectTransform::Axis::Horizontal,
                                    extent * perc);
}

// Counts as an automatic request, so a locked panel, or one that ignores automatic opening, stays
// as it is.
void ContentMenu::Hide() { Show(0, true); }
// Requests refused while the panel was locked are not repeated; the next Show has to set the size.
void ContentMenu::UnlockPanel() { instance().panelLocked = false; }
void ContentMenu::LockPanel() { instance().panelLocked = true; }
void ContentMenu::LockAutomaticOpen() { instance().ignoreAutomaticOpen = true; }
void ContentMenu::UnlockAutomaticOpen() { instance().ignoreAutomaticOpen = false; }
// The small margin lets a panel dragged almost shut count as closed: 30 of 1920 pixels is about
// 0.016, so the next click on the handle opens it.
bool ContentMenu::IsShowing() { return instance().percentageShowing > 0.02f; }
// Goes through instance(), so asking for the share makes the panel when the scene has none.
float ContentMenu::GetShowingPercentage() { return instance().percentageShowing; }

void ContentMenu::DraggerPulled(eng::Vector2 position) {
    const bool portrait = Portrait();
    const float extent = static_cast<float>(portrait ? eng::Screen::height() : eng::Screen::width());
    // A screen without size gives a closed panel rather than a NaN share.
    const float p = extent > 0 ? (portrait ? position.y : position.x) / extent : 0.0f;
    // On a screen 1920 pixels wide, x = 480 gives 0.25, while x = 1500 gives 0.78 and is cut to a
    // limit of 0.6. Positions beyond the near edge give 0. Passing false lets drags through while
    // automatic opening is ignored, though not while the panel is locked.
    Show(std::clamp(p, 0.0f, maxShowPercentage()), false);
}

// ---- Parts.

eng::RectTransform* ContentMenu::GetContentHolder() { return instance().contentHolder.get(); }
eng::RectTransform* ContentMenu::GetNotesHolder() { return instance().notesPanel.get(); }
eng::RectTransform* ContentMenu::GetRightEdge() { return instance().externalEdge.get(); }

// References that resolve to null are left out, so the list can be shorter than fontSizeRefs, or
// empty.
std::vector<eng::RectTransform*> ContentMenu::GetFontSizeReferences() {
    std::vector<eng::RectTransform*> refs;
    for (const auto& r : instance().fontSizeRefs)
        if (auto* rect = r.get()) refs.push_back(rect);
    return refs;
}

void ContentMenu::UpdateButtonsAccordingToStep() {
    if (!Portrait() && !Simplified()) return;
    ContentMenu& m = instance();
    TrackPtr track = TrackManager::GetCurrentTrack();
    TrackStepPtr step = TrackManager::GetSelectedStep();
    // Without a current track or a selected step the buttons keep their last state.
    if (!track || !step) return;
    const int i = track->GetIndex(step->Id());
    const int n = static_cast<int>(track->GetAllSteps().size());
    // In a track of five steps, index 0 hides "previous" and index 4 swaps "next" for "done". A
    // track with one step shows only "done". The last two tests are opposites, so those buttons
    // never show together.
    if (auto* prev = m.prevBtnGO.get()) prev->SetActive(i != 0);
    if (auto* next = m.nextBtnGO.get()) next->SetActive(i < n - 1);
    if (auto* done = m.doneBtnGO.get()) done->SetActive(i >= n - 1);
}

std::string ContentMenu::DebugState() const {
    return "showing=" + eng::FixedText(percentageShowing, 6) + (panelLocked ? " locked" : "") +
           (ignoreAutomaticOpen ? " no-auto-open" : "") + (inHighContrastMode ? " high-contrast" : "");
}

}  // namespace tomo
