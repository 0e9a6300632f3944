#pragma once
// The main scene menu: one coloured panel per lesson scene with its icon, translated title and
// the clickable index of its default track. A panel loads its scene behind a loading panel with
// the load's percentage; an index step loads the scene and then selects that step there. The
// horizontal scroll position of the panel row is kept for the whole process.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"

namespace tomo {

class MainSceneSelectorGUI : public eng::Behaviour {
    TOMO_COMPONENT(MainSceneSelectorGUI)

    static constexpr const char* menuTemplate = "MainSceneSelector";
    static constexpr const char* loadingTemplate = "LoadingScenePanel";
    static constexpr const char* tutorialScene = "Tutorial";

    // ---- Set in the menu scene.
    std::vector<std::string> scenes;
    // "" for the current interface style, else the name of a style folder.
    std::string styleToUse;
    // Panel i takes element i modulo the count.
    std::vector<eng::Color> backgroundColors = DefaultBackgroundColors();

    // ---- Found in the instantiated template.
    eng::Ref<eng::SceneObject> myUI;
    eng::Ref<eng::SceneObject> scenePrefab;
    eng::Ref<eng::SceneObject> sectionsHolder;
    eng::Ref<eng::SceneObject> scenesHolder;
    eng::Ref<eng::RectTransform> singleSceneSizeRef;
    eng::Ref<eng::RectTransform> twoSceneSizeRef;
    eng::Ref<eng::RectTransform> threeSceneSizeRef;
    eng::Ref<eng::RectTransform> manySceneSizeRef;

    // ---- While a scene loads.
    std::optional<eng::AsyncOperation> async;
    eng::Ref<eng::SceneObject> loadingScreen;
    eng::Ref<eng::Text> loadingPerc;

    // The panel row's horizontal scroll position (0 left end, 1 right end), kept for the run
    // (the engine's), 0 at start.
    static float& horizontalSliderNormalizedPosition();

    // Keeps the scroll position and loads the scene behind the loading panel. Only the first
    // request of a visit counts: a double click or a second panel clicked meanwhile loads nothing
    // more. A scene missing from the build list is logged and not requested.
    void LoadSceneRequested(const std::string& sceneName);
    // A link action of a panel's index: "selectStep:ID" makes the step setter for that scene and
    // step, then requests the scene; other actions are ignored.
    void LoadSceneThroughIndex(const std::string& sceneName, const std::string& action);
    void QuitRequested();

    // The scene requested in this visit, "" while none.
    const std::string& requestedScene() const { return requested_; }

    static std::vector<eng::Color> DefaultBackgroundColors();
    // The loading text of a progress: its percentage truncated, then "%" (0.456 gives "45%").
    static std::string PercentText(float progress);
    // The size-reference slot for a scene count: 0 none, 1, 2, 3, or 4 for more than three.
    static int SizeReferenceSlot(size_t sceneCount);

protected:
    void Start() override;
    void Update() override;

private:
    eng::SceneObject* InstantiateMenu();
    void FindMenuParts();
    void SetGridReference();
    void BuildPanel(const std::string& sceneName, size_t index);
    void WriteSceneIndexInRT(const std::string& sceneName, eng::RectTransform* holder,
                             eng::RectTransform* fontSizeRef);
    void ScheduleScrollRestore();
    void storeSliderPosition();
    // The scroll view of "SectionsHolder", or null after logging that it is missing.
    eng::ScrollRect* SectionsScroll() const;
    eng::Routine AsyncLoadingLevel(std::string sceneName);
    eng::Routine RefreshGridLayout();

    std::string requested_;
};

}  // namespace tomo
