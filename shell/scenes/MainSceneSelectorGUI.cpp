/*
 * Builds the scene menu from a style template and starts the load of the scene picked in it. Start
 * instantiates the template, collects its parts by object name, then makes a panel for each entry
 * of scenes from those parts. Panel clicks and index links both end in LoadSceneRequested, which
 * lets one request through, keeps the scroll position and starts the AsyncLoadingLevel routine.
 * That routine publishes its operation in async, from which Update writes the percentage. The
 * scroll position lives outside the component, so the next menu can restore it.
 */
#include "shell/scenes/MainSceneSelectorGUI.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/math/NumberText.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/Layout.h"
#include "lessons/TrackChecks.h"
#include "lessons/TrackManager.h"
#include "panels/content/menu/ContentCreatorFromText.h"
#include "panels/content/side/SideHtmlContentManager.h"
#include "panels/widgets/scroll/UIGridCellSizeController.h"
#include "shell/CoroutineHelper.h"
#include "shell/GlobalSettings.h"
#include "shell/files/BookWarnings.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/StyleManager.h"
#include "shell/language/LanguageManager.h"
#include "shell/scenes/QorResources.h"
#include "shell/scenes/QorSceneManager.h"
#include "shell/scenes/StartSceneLoader.h"

namespace tomo {

TOMO_REGISTER(MainSceneSelectorGUI, eng::Behaviour,
              fields(scenes, styleToUse, backgroundColors, myUI, scenePrefab, sectionsHolder, scenesHolder,
                     singleSceneSizeRef, twoSceneSizeRef, threeSceneSizeRef, manySceneSizeRef, loadingScreen,
                     loadingPerc),
              methods(QuitRequested))

namespace {

using Visitor = std::function<void(eng::SceneObject&)>;

// Calls the visitor of each descendant's name, in hierarchy order (the root itself excluded).
void ScanDescendants(eng::SceneObject& root, const std::map<std::string, Visitor>& visitors) {
    // A name that occurs more than once calls its visitor each time, so where a visitor stores the
    // object, the last match in the walk is the one kept.
    root.Walk([&](eng::SceneObject* o) {
        if (o != &root)
            if (auto it = visitors.find(o->name); it != visitors.end()) it->second(*o);
        return true;
    });
}


// Clicks on the object's button run `fn` while `owner` lives.
void OnClick(eng::SceneObject& o, const eng::Object* owner, std::function<void()> fn) {
    if (auto* button = o.GetComponent<eng::Button>()) button->onClick.AddListener(owner, std::move(fn));
    else eng::Log::Warning("No button on " + o.name);
}

// A position that is not a number (a strip exactly as wide as its view in some arithmetic)
// counts as the left end; others are kept within the row.
float Sane(float position) { return std::isfinite(position) ? std::clamp(position, 0.0f, 1.0f) : 0.0f; }

std::string FormatPosition(float v) { return eng::GeneralText(v); }

// The scroll position kept from one visit of the menu to the next.
struct MenuScroll {
    float position = 0;
};

}  // namespace

// Held by an engine subsystem and not by the component, so the value outlasts the menu object that
// wrote it.
float& MainSceneSelectorGUI::horizontalSliderNormalizedPosition() { return eng::Subsystem<MenuScroll>().position; }

std::vector<eng::Color> MainSceneSelectorGUI::DefaultBackgroundColors() {
    // Channels are given as 0 to 255 and scaled to 0 to 1, so 128 becomes about 0.5; the alpha is
    // 0.7 for all of them.
    auto rgb = [](float r, float g, float b) { return eng::Color{r / 255.0f, g / 255.0f, b / 255.0f, 0.7f}; };
    return {rgb(0, 128, 180), rgb(0, 129, 77), rgb(109, 9, 197), rgb(201, 0, 66), rgb(234, 42, 0)};
}

std::string MainSceneSelectorGUI::PercentText(float progress) {
    // The cast drops the fraction, so 0.999 still gives "99%" and "100%" needs a progress of 1.
    return std::to_string(static_cast<int>(progress * 100.0f)) + "%";
}

int MainSceneSelectorGUI::SizeReferenceSlot(size_t sceneCount) {
    return sceneCount > 3 ? 4 : static_cast<int>(sceneCount);
}

// ---- Building the menu.

void MainSceneSelectorGUI::Start() {
    // The order matters: FindMenuParts fills the references that SetGridReference, BuildPanel and
    // the scroll restore read. Without a template nothing else runs and myUI stays empty.
    eng::SceneObject* ui = InstantiateMenu();
    if (!ui) return;
    myUI = ui;
    FindMenuParts();
    SetGridReference();
    for (size_t i = 0; i < scenes.size(); ++i) BuildPanel(scenes[i], i);
    ScheduleScrollRestore();
    StartRoutine(RefreshGridLayout(), "RefreshGridLayout");
}

eng::SceneObject* MainSceneSelectorGUI::InstantiateMenu() {
    // An empty styleToUse leaves the choice of style to StyleManager; otherwise the template is
    // read straight from the folder of that style, so "Dark" would give
    // "Style-Dark/MainSceneSelector".
    auto tmpl = styleToUse.empty() ? StyleManager::GetTemplate(menuTemplate)
                                   : QorResources::LoadTemplate("Style-" + styleToUse + "/" + menuTemplate);
    if (!tmpl) {
        eng::Log::Error(std::string("Missing template of the main scene menu: ") + menuTemplate +
                        (styleToUse.empty() ? "" : " of the style " + styleToUse));
        return nullptr;
    }
    eng::SceneObject* ui = eng::Instantiate(*tmpl);
    if (!ui) return nullptr;
    ui->SetParent(CanvasManager::GetOverlayCanvasGO(), false);
    ui->name = menuTemplate;
    ui->SetAsFirstSibling();
    return ui;
}

void MainSceneSelectorGUI::FindMenuParts() {
    // Makes a visitor that fills one size slot. The slot is captured by reference, which stays
    // good after this lambda returns because the slots passed in are members of the component.
    auto sizeRef = [](eng::Ref<eng::RectTransform>& slot) {
        return [&slot](eng::SceneObject& o) { slot = eng::RectTransform::Of(&o); };
    };
    // These object names are the contract with the template. A name that is not found leaves its
    // reference empty without a message here; the methods that use the part deal with that.
    ScanDescendants(*myUI, {
        {"ScenePrefab", [this](eng::SceneObject& o) { scenePrefab = &o; }},
        {"SectionsHolder", [this](eng::SceneObject& o) { sectionsHolder = &o; }},
        {"Content", [this](eng::SceneObject& o) { scenesHolder = &o; }},
        {"SinglePanelRefSize", sizeRef(singleSceneSizeRef)},
        {"TwoPanelRefSize", sizeRef(twoSceneSizeRef)},
        {"ThreePanelRefSize", sizeRef(threeSceneSizeRef)},
        {"ManyPanelRefSize", sizeRef(manySceneSizeRef)},
        {"TutorialBtn",
         [this](eng::SceneObject& o) {
             // A book without a tutorial scene shows no button that would do nothing.
             if (eng::SceneManager::GetBuildIndexByName(tutorialScene) < 0) o.SetActive(false);
             else OnClick(o, this, [this] { LoadSceneRequested(tutorialScene); });
         }},
        {"QuitBtn",
         [this](eng::SceneObject& o) {
             // The button is only hidden on this platform; its listener is added all the same.
             if (eng::SystemInfo::platform() == "IPhonePlayer") o.SetActive(false);
             OnClick(o, this, [this] { QuitRequested(); });
         }},
        {"AppTitle",
         [](eng::SceneObject& o) {
             if (auto* text = o.GetComponent<eng::Text>()) text->SetText(StartSceneLoader::GetAppDisplayName());
         }},
    });
}

void MainSceneSelectorGUI::SetGridReference() {
    // Indexed by SizeReferenceSlot, so the order must match its results: 2 scenes take
    // twoSceneSizeRef, 7 scenes give slot 4 and take manySceneSizeRef.
    const eng::Ref<eng::RectTransform>* slots[] = {nullptr, &singleSceneSizeRef, &twoSceneSizeRef,
                                                   &threeSceneSizeRef, &manySceneSizeRef};
    const eng::Ref<eng::RectTransform>* slot = slots[SizeReferenceSlot(scenes.size())];
    // Null only for an empty scene list. A slot whose object the template lacks passes this test
    // and reaches the controller as an empty reference.
    if (!slot) return;
    eng::SceneObject* grid = scenesHolder.get();
    auto* controller = grid ? grid->GetComponent<UIGridCellSizeController>() : nullptr;
    if (!controller) {
        eng::Log::Warning("No grid cell size controller on the main menu's Content");
        return;
    }
    controller->gridElementRef = *slot;
}

// Copies ScenePrefab into Content and fills the copy by the names of its children. A child the
// template leaves out is skipped, so a panel can go without an icon, title or index and still open
// its scene.
void MainSceneSelectorGUI::BuildPanel(const std::string& sceneName, size_t index) {
    eng::SceneObject* prefab = scenePrefab.get();
    eng::SceneObject* holder = scenesHolder.get();
    if (!prefab || !holder) {
        eng::Log::Error("The main menu template lacks ScenePrefab or Content: no panel for " + sceneName);
        return;
    }
    eng::SceneObject* panel = eng::Instantiate(prefab, nullptr, false);
    if (!panel) return;
    panel->name = sceneName + "Panel";
    panel->SetParent(holder, false);
    // Switched on explicitly, so the copy is active even when ScenePrefab is inactive in the
    // template.
    panel->SetActive(true);

    eng::RectTransform* indexHolder = nullptr;
    // Colours repeat once the list runs out: with the five defaults, index 6 takes element 1. An
    // empty list gives white, which also keeps the modulo from dividing by zero.
    const eng::Color color = backgroundColors.empty() ? eng::Color{1, 1, 1, 1}
                                                      : backgroundColors[index % backgroundColors.size()];
    const std::string iconPath = "MainIcons/" + sceneName;
    ScanDescendants(*panel, {
        {"Background",
         [&](eng::SceneObject& o) {
             if (auto* image = o.GetComponent<eng::Image>()) image->color = color;
         }},
        {"Icon",
         [&](eng::SceneObject& o) {
             auto* image = o.GetComponent<eng::Image>();
             if (!image) return;
             // The image takes a path and not the loaded sprite, so the load here serves to find
             // out whether the picture exists before its path is assigned.
             const bool found = QorResources::Load<eng::Sprite>(iconPath) != nullptr;
             image->sprite = found ? iconPath : "";
             if (!found)
                 bookwarnings::Once(iconPath + ".png: missing: the menu card of scene " + sceneName +
                                    " shows a white square; add the scene's picture there");
         }},
        {"Title",
         [&](eng::SceneObject& o) {
             auto* text = o.GetComponent<eng::Text>();
             if (!text) return;
             // The title takes whatever GetMessage returns; the CheckMessage call below only
             // decides whether a warning is given.
             text->SetText(LanguageManager::GetMessage("SceneNames", sceneName, "Translation"));
             if (LanguageManager::CheckMessage("SceneNames", sceneName, "Translation") !=
                 LanguageManager::tokenStatus::tokenFound)
                 bookwarnings::Once(bookwarnings::TextFile("Translation/SceneNames") + ": no message \"" + sceneName +
                                    "\": the menu card of scene " + sceneName + " has an empty title; add <message id=\"" +
                                    sceneName + "\">");
         }},
        {"IndexContentHolder", [&](eng::SceneObject& o) { indexHolder = eng::RectTransform::Of(&o); }},
    });
    // Done after the scan and not inside the visitor, because writing the index adds children to
    // the holder while the walk would still be going through the panel.
    if (indexHolder) {
        // The font size reference is looked for under the holder's parent, so it can sit beside
        // the holder. It stays null when there is none and is passed on as such.
        eng::RectTransform* fontSizeRef = nullptr;
        if (eng::Transform* parent = indexHolder->parent())
            ScanDescendants(*parent->gameObject(), {{"FontSizeRef", [&](eng::SceneObject& o) { fontSizeRef = eng::RectTransform::Of(&o); }}});
        WriteSceneIndexInRT(sceneName, indexHolder, fontSizeRef);
    }
    // The button must be on the panel's root object. The lambda copies sceneName, since the click
    // comes long after the reference passed to this method has ended.
    if (auto* button = panel->GetComponent<eng::Button>())
        button->onClick.AddListener(this, [this, sceneName] { LoadSceneRequested(sceneName); });
}

void MainSceneSelectorGUI::WriteSceneIndexInRT(const std::string& sceneName, eng::RectTransform* holder,
                                               eng::RectTransform* fontSizeRef) {
    // The index comes from the track whose identifier is the scene name behind "default_": a scene
    // "Waves" needs "default_Waves". Without it the panel still works as a button.
    TrackPtr track = TrackManager::instance().GetTrackById("default_" + sceneName);
    if (!track) {
        eng::Log::Warning("No track default_" + sceneName + ": its menu panel has no index");
        return;
    }
    WarnUnnamedElements(*track);
    std::string markup = SideHtmlContentManager::CreateIndexStep(*track, true, "");
    // The listener holds a checked reference, not a bare this, so a link action that arrives after
    // the component has gone does nothing.
    eng::Ref<MainSceneSelectorGUI> self(this);
    auto listener = [self, sceneName](const std::string& action) {
        if (self) self->LoadSceneThroughIndex(sceneName, action);
    };
    for (eng::RectTransform* row : ContentCreatorFromText::GetContentFromText(markup, fontSizeRef, false, listener))
        row->gameObject()->SetParent(holder->gameObject(), false);
}

// Switches the grid layout off for one frame and on again once the panels are in place. The grid
// is held by a checked reference because the menu may be gone when the routine resumes.
eng::Routine MainSceneSelectorGUI::RefreshGridLayout() {
    eng::SceneObject* holder = scenesHolder.get();
    eng::Ref<eng::GridLayoutGroup> grid = holder ? holder->GetComponent<eng::GridLayoutGroup>() : nullptr;
    if (!grid) co_return;
    grid->SetEnabled(false);
    co_await eng::NextFrame();
    if (grid) grid->SetEnabled(true);
}

// ---- Scroll position.

eng::ScrollRect* MainSceneSelectorGUI::SectionsScroll() const {
    eng::SceneObject* holder = sectionsHolder.get();
    eng::ScrollRect* scroll = holder ? holder->GetComponent<eng::ScrollRect>() : nullptr;
    if (!scroll) eng::Log::Error("Error! ScrollRect not found in " + (holder ? holder->name : std::string()) + ".");
    return scroll;
}

void MainSceneSelectorGUI::ScheduleScrollRestore() {
    eng::ScrollRect* scroll = SectionsScroll();
    if (!scroll) return;
    eng::Ref<eng::ScrollRect> ref(scroll);
    // The callback reads the kept position when it runs, not when it is scheduled, and it does not
    // use this component. The scroll view is tested again because it may have gone during the
    // delay.
    CoroutineHelper::CallMethodLater(5, [ref] {
        if (ref) ref->SetHorizontalNormalizedPosition(horizontalSliderNormalizedPosition());
    });
}

void MainSceneSelectorGUI::storeSliderPosition() {
    // Cleaned on the way in, so what is stored here is a finite number from 0 to 1: 1.03 is kept
    // as 1, and NaN as 0. Without a scroll view the earlier value stays.
    if (eng::ScrollRect* scroll = SectionsScroll())
        horizontalSliderNormalizedPosition() = Sane(scroll->horizontalNormalizedPosition());
}

// ---- Loading.

void MainSceneSelectorGUI::LoadSceneRequested(const std::string& sceneName) {
    // A non-empty requested_ closes the menu to further requests, and nothing in this class
    // empties it again. It is set only after the build list check below, so a name that cannot be
    // opened leaves the other panels usable.
    if (!requested_.empty()) return;
    if (eng::SceneManager::GetBuildIndexByName(sceneName) < 0) {
        eng::Log::Error("The menu cannot open " + sceneName + ": it is not a scene of the book");
        return;
    }
    requested_ = sceneName;
    // Read before the load starts, while the menu's scroll view still exists.
    storeSliderPosition();
    StartRoutine(AsyncLoadingLevel(sceneName), "AsyncLoadingLevel");
}

// Takes the step identifier from what follows the verb: "selectStep:intro" leaves ":intro", then
// "intro". The colon is optional and a bare "selectStep" gives an empty identifier. The requested_
// test comes first so that a second click cannot make another step selection object.
void MainSceneSelectorGUI::LoadSceneThroughIndex(const std::string& sceneName, const std::string& action) {
    static const std::string verb = "selectStep";
    if (!requested_.empty() || action.rfind(verb, 0) != 0) return;
    std::string stepId = action.substr(verb.size());
    if (!stepId.empty() && stepId.front() == ':') stepId.erase(0, 1);
    // Tested here as well as in LoadSceneRequested, so that no step selection object is made for a
    // scene that will not open.
    if (eng::SceneManager::GetBuildIndexByName(sceneName) < 0) {
        LoadSceneRequested(sceneName);  // logs why nothing opens
        return;
    }
    // Made before the load is requested, so the selection already exists when the scene comes up.
    TrackManager::CreateStepSelectionGO(sceneName, stepId);
    LoadSceneRequested(sceneName);
}

void MainSceneSelectorGUI::QuitRequested() {
    eng::Log::Info("Quitting app");
    eng::Application::Quit();
}

// Takes the name by value because the routine goes on after its caller has returned. A missing
// loading template costs only the panel; the scene is loaded regardless.
eng::Routine MainSceneSelectorGUI::AsyncLoadingLevel(std::string sceneName) {
    if (auto tmpl = StyleManager::GetTemplate(loadingTemplate)) {
        if (eng::SceneObject* screen = eng::Instantiate(*tmpl)) {
            screen->name = "LoadingScreen";
            screen->SetParent(CanvasManager::GetOverlayCanvasGO(), false);
            loadingScreen = screen;
            ScanDescendants(*screen, {{"LoadingPerc", [this](eng::SceneObject& o) {
                                           if (auto* text = o.GetComponent<eng::Text>()) loadingPerc = text;
                                       }}});
        }
    } else {
        eng::Log::Warning(std::string("Missing template: ") + loadingTemplate);
    }
    // Two frames pass between making the panel and starting the load, which gives the panel a
    // chance to appear first.
    co_await eng::NextFrame();
    co_await eng::NextFrame();
    // Kept in a member and not in a local so that Update can read the progress while this routine
    // waits.
    async = QorSceneManager::LoadSceneAsync(sceneName);
    co_await *async;
}

void MainSceneSelectorGUI::Update() {
    // async is empty until the load begins, so the template's own text stands until then. Nothing
    // is written once the load is done, so the last text shown can be below 100%.
    if (async && !async->isDone())
        if (eng::Text* text = loadingPerc.get()) text->SetText(PercentText(async->progress()));
    // The 0 key logs the kept position and applies it again. The scroll view is looked up
    // directly, not through SectionsScroll, so a missing one logs no error here.
    if (eng::Input::GetKeyDown(eng::KeyCode::Alpha0)) {
        eng::Log::Info("setting " + FormatPosition(horizontalSliderNormalizedPosition()));
        eng::SceneObject* holder = sectionsHolder.get();
        if (auto* scroll = holder ? holder->GetComponent<eng::ScrollRect>() : nullptr)
            scroll->SetHorizontalNormalizedPosition(horizontalSliderNormalizedPosition());
    }
}

}  // namespace tomo
