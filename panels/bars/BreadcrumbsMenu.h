#pragma once
// The breadcrumbs bar: a horizontally scrolling strip under the top bar with every lesson, part
// and step of the current track, numbered (steps are not), with the selected step, its part and
// its lesson marked and a note mark on steps that have a note. The headers of the lesson and the
// part scrolled under the strip's left edge stay pinned there until the next header pushes them
// out. A click on a step selects it; a click on a lesson, a part or a pinned header scrolls the
// strip to it with an eased animation. Landscape interface only; built from the style template
// "BreadcrumbsMenu" into the top bar's breadcrumbs holder, two frames after the track is set up.
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "lessons/Track.h"

namespace eng {
struct Template;  // engine/core/scenes/SceneLoader.h
}

namespace tomo {

class BreadcrumbsElement;

class BreadcrumbsMenu : public eng::Behaviour {
    TOMO_COMPONENT(BreadcrumbsMenu)

    static constexpr const char* objectName = "BreadcrumbsMenu";
    static constexpr const char* scrollRoutine = "TweenToScrollPosition";
    static constexpr const char* scrollbarBigParameter = "ScrollbarBig";
    // Seconds between two throttled updates of the sticky headers.
    static constexpr float floatingUpdateInterval = 0.1f;

    std::shared_ptr<const eng::Template> breadcrumbsMenuPrefab;  // held shared: used frames later
    eng::Ref<eng::RectTransform> myHolder;
    eng::Ref<eng::SceneObject> breadcrumbsMenu;
    eng::Ref<eng::ScrollRect> myScroller;
    std::map<std::string, eng::Ref<eng::RectTransform>> elementsByID;
    std::vector<TrackLessonPtr> track;
    eng::Ref<eng::Animator> breadcrumbsAnimator;
    eng::Ref<eng::CanvasGroup> canvasGroup;
    float scrollBigIdleDuration = 1;
    float scrollIdleTimer = -1;
    eng::Ref<eng::SceneObject> floatingLesson;
    eng::Ref<eng::RectTransform> floatingLessonTransform;
    eng::Ref<eng::SceneObject> floatingPart;
    eng::Ref<eng::RectTransform> floatingPartTransform;
    std::vector<eng::Ref<eng::RectTransform>> myLessons, myParts;
    eng::Ref<eng::RectTransform> lessonParent;
    std::string floatingLessonGuideID, floatingPartGuideID;
    float scrollNPTarget = 0, scrollNPOrigin = 0;
    float scrollTween = -1;
    float scrollTotalTween = 0.5f;
    std::vector<eng::Ref<BreadcrumbsElement>> lastSelected;
    eng::Ref<BreadcrumbsElement> floatingLessonElement, floatingPartElement;

    // The id of the track shown, and the step selected last (also one asked for before the
    // elements were built: it is marked once they are).
    std::string trackId;
    std::string selectedStep;
    // True once the elements exist.
    bool built = false;

    // Builds the bar for a track; nothing in the vertical layout.
    static void SetupStructure(const Track& theTrack);
    // Marks the step, its part and its lesson and scrolls to the step; nothing in the vertical
    // layout or the simplified horizontal style.
    static void SelectStep(const TrackStep& s);
    // Scrolls to an element; "FloatingLesson" and "FloatingPart" stand for the element the
    // sticky header shows.
    static void ScrollMenuToElement(const std::string& elementID);
    // A click on an element object: a step of the shown track is selected, anything else
    // scrolled to.
    static void ClassElementClicked(eng::SceneObject* go);
    // Shows the note mark of every step that has a note.
    static void IndicateStepsWithNotes();
    // Places the sticky headers, at most once every 0.1 s.
    static void UpdateFloatingPanels();
    // The strip was pressed or released (scroll bar size).
    static void ScrollClickedDown();
    static void ScrollClickedUp();
    // The scene's bar when it has one (makes nothing).
    static BreadcrumbsMenu* instance();

    // Places the sticky headers for the strip's current position.
    void BreadcrumbsMenuScrolled();
    // The element of an id (lesson, part or step), or null.
    eng::RectTransform* Element(const std::string& id) const;

    // The same reached by the messages "IndicateStepsWithNotes", "ScrollMenuToElement" (the
    // element id as argument) and "UpdateFloatingPanels".
    void IndicateStepsWithNotesMessage();
    void ScrollMenuToElementMessage(std::string elementID);
    void UpdateFloatingPanelsMessage();

    std::string DebugState() const override;

protected:
    void Update() override;

private:
    static BreadcrumbsMenu& Instance();
    void Initialize();
    void SetSelectedStep(const std::string& stepId);
    void GoToElement(std::string elementID);
    void BreadcrumbsClickedDown();
    void BreadcrumbsClickedUp();
    void AddMouseUpDownListenerToScrollbar(eng::SceneObject* go);
    void CreateBreadcrumbsMenu(std::vector<TrackLessonPtr> lessons);
    eng::Routine Build(std::vector<TrackLessonPtr> lessons);
    bool MakeMenu();
    void MakeElements();
    eng::RectTransform* AddElement(eng::SceneObject* model, eng::RectTransform* parent, const std::string& id,
                                   const std::string& displayName, const std::string& prefix);
    void MakeStickyHeaders(eng::SceneObject* lessonModel, eng::SceneObject* partModel);
    float PlaceLessonHeader(float& next);
    void PlacePartHeader(float lessonEnd, float next);
    void HideCoveredGlyphs();
    void CopyToHeader(BreadcrumbsElement* header, eng::RectTransform* header_rect, eng::RectTransform* from,
                      float width, std::string& guide);
    float StripX(const eng::RectTransform* element) const;
    void SetScrollbarBig(bool big);
    bool IsStepShown(const std::string& id) const;
    eng::Routine TweenToScrollPosition();
    eng::Ref<eng::SceneObject> lessonModel_, partModel_;
};

}  // namespace tomo
