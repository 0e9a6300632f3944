/*
 * Lets tests of the top bar and breadcrumbs work with positions known in advance. The constructor
 * only registers templates and sets the screen size; Build then sets up the track and runs the
 * frames in which the bar appears. The accessors go through the live menu on each call and hold
 * nothing themselves, so they are usable only after Build. A test that needs exact places calls
 * Freeze next, and ScrollTo then moves the strip in the units Freeze has fixed.
 */
#pragma once
// A lesson scene "Lab" with a "Managers" object, an overlay canvas of one unit per pixel, small
// top bar and breadcrumbs templates with fixed sizes, and helpers to reach the bar's parts.
//
// The track T has lesson L1 (parts P1: a b, P2: c) and lesson L2 (part P3: d e). Once the
// elements are given fixed widths (Freeze), lessons are 200 wide and parts 100, so the strip
// reads L1 at 0, P1 200, P2 300, L2 400, P3 600, 700 in all, in a view 300 wide.
#include <string>

#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "panels/bars/BreadcrumbsElement.h"
#include "panels/bars/BreadcrumbsMenu.h"
#include "panels/bars/TopMenu.h"
#include "tests/lessons/StepFlowFixture.h"

namespace tomo::test {

// One entry to a line, with depth given by tabs: none for a lesson, one for a part, two for a
// step. Each entry names its scene after the @, and all are in Lab, so no step leads out of the
// scene. Being inline, the variable is one shared definition for all the sources that include this
// header.
inline const char* kBarsTrack =
    "#T\nL1@Lab\n\tP1@Lab\n\t\ta@Lab\n\t\tb@Lab\n\tP2@Lab\n\t\tc@Lab\nL2@Lab\n\tP3@Lab\n\t\td@Lab\n\t\te@Lab\n";

class BarsTest : public StepFlowTest {
protected:
    // All templates are registered before Build, so that they can be found when the bar is made.
    BarsTest() {
        // There is no scaler among the components, which is what keeps one canvas unit equal to
        // one pixel.
        Style("OverlayCanvas", R"({"name": "OverlayCanvas", "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}, {"type": "GraphicRaycaster"}]})");
        Style("EventSystem", R"({"name": "EventSystem", "components": [{"type": "EventSystem"}]})");
        // The bar stretches across the screen, hangs from its top edge and is 60 high.
        // BreadcrumbsAnchor has its top left corner on the bar's bottom left corner, so the strip
        // lies directly below the bar, and its width of 300 is that of the view. Rows is inactive,
        // so the holders inside it are present but not shown.
        Style("TopMenu", R"({"name": "Bar", "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
              "pivot": [0.5, 1], "sizeDelta": [0, 60]},
            "components": [{"type": "Image"}, {"type": "Animator", "controller": "Style-Default/Showing"}],
            "children": [
              {"name": "PrevButton", "transform": {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                 "pivot": [0, 0.5], "sizeDelta": [50, 50]}, "components": [{"type": "Image"}, {"type": "Button"}]},
              {"name": "NextButton", "transform": {"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
                 "pivot": [1, 0.5], "sizeDelta": [50, 50]}, "components": [{"type": "Image"}]},
              {"name": "TopLogo", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}, {"type": "Button"}]},
              {"name": "FullscreenBtn", "transform": {"type": "RectTransform"},
               "components": [{"type": "Image"}, {"type": "Button"}, {"type": "FullscreenButton"}],
               "children": [{"name": "IconImg", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]}]},
              {"name": "Rows", "active": false, "transform": {"type": "RectTransform"}, "children": [
                {"name": "BtnsHolder", "transform": {"type": "RectTransform"}},
                {"name": "ExtraButtonsHolder", "transform": {"type": "RectTransform"}},
                {"name": "RightSideExtraHolder", "transform": {"type": "RectTransform"}}]},
              {"name": "BottomAnchor", "transform": {"type": "RectTransform"}},
              {"name": "BreadcrumbsAnchor", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                 "pivot": [0, 1], "sizeDelta": [300, 60]}}]})");
        // Each clip holds pivot.y at one value, which moves the bar because it is anchored to the
        // top edge. On a screen 720 high, pivot 1 (Down) puts the 60-unit bar at 660 to 720, in
        // view, and pivot 0 (Up) puts it at 720 to 780, just above the screen. The transitions
        // have no duration, so a change of Showing takes effect without a blend. Showing is on by
        // default, matching the default state Down.
        Resource("Style-Default/Showing.ctrl.json", R"({"parameters": [{"name": "Showing", "type": "Bool", "default": 1}],
            "clips": {"Up": {"length": 1, "curves": [{"type": "RectTransform", "property": "pivot.y", "keys": [[0, 0], [1, 0]]}]},
                      "Down": {"length": 1, "curves": [{"type": "RectTransform", "property": "pivot.y", "keys": [[0, 1], [1, 1]]}]}},
            "layers": [{"name": "Base", "default": "Down",
              "states": [{"name": "Down", "clip": "Down", "loop": true}, {"name": "Up", "clip": "Up", "loop": true}],
              "transitions": [
                {"from": "Down", "to": "Up", "duration": 0, "conditions": [{"parameter": "Showing", "mode": "IfNot"}]},
                {"from": "Up", "to": "Down", "duration": 0, "conditions": [{"parameter": "Showing", "mode": "If"}]}]}]})");
        // A single state with no clip: the ScrollbarBig parameter exists to be set and read, but
        // nothing is animated.
        Resource("Style-Default/Big.ctrl.json", R"({"parameters": [{"name": "ScrollbarBig", "type": "Bool"}],
            "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})");
        // The holder is pinned to the view's left edge and fitted to its children's preferred
        // widths, so its anchored x is minus the distance scrolled. Unrestricted movement without
        // inertia leaves it where it is put, with no pull back and no drifting on. Not forcing
        // children to expand keeps each at its own width. Models is inactive, so the prefabs in it
        // take no room in the strip. StepPrefab sits inside the part's StepsHolder, in the lower
        // half of the part, so steps are laid out within their part and do not lengthen the strip.
        Style("BreadcrumbsMenu", R"({"name": "Menu", "transform": {"type": "RectTransform"},
            "components": [{"type": "CanvasGroup"}, {"type": "Animator", "controller": "Style-Default/Big"}],
            "children": [
              {"name": "BreadcrumbsScroller", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
               "components": [{"type": "Image"},
                 {"type": "ScrollRect", "vertical": false, "movementType": "Unrestricted", "inertia": false,
                  "content": {"ref": "BreadcrumbsScroller/View/BreadcrumbsHolder", "component": "RectTransform"},
                  "viewport": {"ref": "BreadcrumbsScroller/View", "component": "RectTransform"}}],
               "children": [
                 {"name": "View", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]},
                  "children": [{"name": "BreadcrumbsHolder", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                      "pivot": [0, 0.5], "sizeDelta": [0, 0]},
                    "components": [{"type": "HorizontalLayoutGroup", "childControlWidth": true, "childControlHeight": true,
                                    "childForceExpandWidth": false, "childAlignment": "MiddleLeft"},
                                   {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}]}]},
                 {"name": "Scrollbar", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]}]},
              {"name": "Models", "active": false, "transform": {"type": "RectTransform"}, "children": [
                {"name": "LessonPrefab", "transform": {"type": "RectTransform", "pivot": [0, 0.5]},
                 "components": [{"type": "Image"}, {"type": "LayoutElement"}, {"type": "BreadcrumbsElement"}],
                 "children": [{"name": "Text", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                               "components": [{"type": "Text", "horizontalOverflow": "Overflow"}]}]},
                {"name": "PartPrefab", "transform": {"type": "RectTransform", "pivot": [0, 0.5]},
                 "components": [{"type": "LayoutElement"}, {"type": "BreadcrumbsElement", "isPart": true}],
                 "children": [
                   {"name": "Background", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    "components": [{"type": "Image"}]},
                   {"name": "Title", "transform": {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 1]},
                    "components": [{"type": "Text", "horizontalOverflow": "Overflow"}]},
                   {"name": "StepsHolder", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0.5], "pivot": [0, 0.5]},
                    "components": [{"type": "HorizontalLayoutGroup", "childControlWidth": true, "childForceExpandWidth": false},
                                   {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}],
                    "children": [{"name": "StepPrefab", "active": false, "transform": {"type": "RectTransform", "pivot": [0, 0.5]},
                      "components": [{"type": "Image"}, {"type": "LayoutElement"}, {"type": "BreadcrumbsElement", "isStep": true}],
                      "children": [{"name": "Text", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                                    "components": [{"type": "Text", "horizontalOverflow": "Overflow"}]},
                                   {"name": "StepHasNotesIndicator", "active": false, "transform": {"type": "RectTransform"}}]}]}]}]}]})");
        eng::SceneObject::Create("Managers");
        // The bar's width follows the screen, so a fixed size keeps the layout the same in each
        // run.
        eng::Screen::SetSize(1280, 720);
    }
    void Style(const std::string& name, const std::string& json) { Resource("Style-Default/" + name + ".tpl.json", json); }

    // The track set up and the bar built (three frames).
    void Build(const std::string& track = kBarsTrack) {
        // The track comes first, because the bar is built from it during the frames that follow.
        UseTrack(track);
        Frames(3);
    }
    // Dereferences the instance, so the menu must exist: call Build before this or anything that
    // uses it.
    BreadcrumbsMenu& bar() { return *BreadcrumbsMenu::instance(); }
    eng::RectTransform* element(const std::string& id) { return bar().Element(id); }
    BreadcrumbsElement* crumb(const std::string& id) {
        eng::RectTransform* r = element(id);
        // An id without an element gives null, so a test can also check that something is absent
        // from the strip.
        return r ? r->gameObject()->GetComponent<BreadcrumbsElement>() : nullptr;
    }
    // The elements marked selected, in strip order.
    std::vector<std::string> Selected() {
        std::vector<std::string> ids;
        // These are the ids of kBarsTrack, and each must have an element, so use this only on a
        // bar built from that track. Lessons, parts and steps are mixed: a selected step can
        // appear together with its part and lesson.
        for (const char* id : {"L1", "P1", "a", "b", "P2", "c", "L2", "P3", "d", "e"})
            if (crumb(id)->IsSelected()) ids.push_back(id);
        return ids;
    }
    // The row that carries the lessons and parts. ScrollTo moves this one, while the view around
    // it stays in place.
    eng::RectTransform* holder() { return bar().lessonParent.get(); }
    eng::ScrollRect* scroller() { return bar().myScroller.get(); }

    // Stops the elements' own sizing and gives lessons 200 and parts 100 units.
    void Freeze() {
        // True takes in elements on inactive objects too, so none keeps its own sizing and changes
        // width when it is shown later.
        for (auto* e : bar().breadcrumbsMenu->GetComponentsInChildren<BreadcrumbsElement>(true)) {
            // Run by hand because an element on an inactive object may not have started, and the
            // references used below have to be set.
            e->Initialize();
            // Disabled before the widths are written, otherwise the element's own sizing could
            // replace them in a later frame.
            e->SetEnabled(false);
            auto* layout = e->GetComponent<eng::LayoutElement>();
            // A lesson is whatever is neither part nor step. Steps get 30, so the two steps of P1
            // take 60 and fit within the part's 100.
            float w = e->isPart ? 100.0f : e->isStep ? 30.0f : 200.0f;
            // With the minimum equal to the preferred width, the layout group cannot squeeze an
            // element when the strip is longer than its view.
            layout->preferredWidth_ = layout->minWidth_ = w;
            // Sets the rectangle as well, so the width also holds where no layout pass reaches, as
            // on inactive objects.
            e->myRectTransform->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, w);
            // Empty texts: a part's header is then exactly its padding (20) wide.
            if (e->myTextElement) e->myTextElement->text = "";
        }
        // Lays everything out now instead of at the end of a frame, so positions can be read as
        // soon as this returns.
        eng::Canvas::ForceUpdateCanvases();
    }
    // Moves the strip so that its left edge is `shown` units into it.
    void ScrollTo(float shown) {
        eng::Vector2 p = holder()->anchoredPosition();
        // Negative because the row moves left to show what lies further right: ScrollTo(400) sets
        // x to -400, which puts L2 at the view's left edge and shows 400 to 700. The height is
        // kept, and nothing limits the value, so a test can also scroll past either end.
        holder()->SetAnchoredPosition({-shown, p.y});
    }
    // The x is relative to the direct parent, so scrolling an ancestor does not change it.
    // Inactive objects are found too, but the name must exist in the menu, as the result is used
    // directly.
    float LocalX(const char* name) {
        auto* o = bar().breadcrumbsMenu->FindDescendant(name, true);
        return o->transform()->localPosition().x;
    }
};

}  // namespace tomo::test
