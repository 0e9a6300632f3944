/*
 * Builds the strip of lesson, part and step elements for a track, marks the selected step with its
 * part and lesson, and scrolls to it. SetupStructure clears the old strip and starts the Build
 * routine, which works over several frames; until built is set, a selection is only stored, and
 * MakeElements applies it at its end. Track ids double as object names, which is how clicks, marks
 * and scrolling find their element in elementsByID. Each scroll step places two pinned headers
 * that stand in for the lesson and part at the left edge, then hides the glyphs they cover.
 */
#include "panels/bars/BreadcrumbsMenu.h"

#include <algorithm>
#include <limits>
#include <locale>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/text/Text.h"
#include "lessons/TrackManager.h"
#include "panels/bars/BreadcrumbsElement.h"
#include "panels/bars/TopMenu.h"
#include "panels/content/side/SideHtmlContentManager.h"
#include "panels/widgets/motion/Tweener.h"
#include "panels/widgets/scroll/ScrollRectSwipper.h"
#include "services/AnalyticsManager.h"
#include "shell/interface/InterfaceHooks.h"
#include "shell/interface/StyleManager.h"

namespace tomo {

// Other panels reach the bar by message, so that they need no bar in their scene.
TOMO_DESCRIBE(BreadcrumbsMenu, eng::Behaviour) {
    b.Field("myHolder", &BreadcrumbsMenu::myHolder);
    b.Field("breadcrumbsMenu", &BreadcrumbsMenu::breadcrumbsMenu);
    b.Field("myScroller", &BreadcrumbsMenu::myScroller);
    b.Field("scrollBigIdleDuration", &BreadcrumbsMenu::scrollBigIdleDuration);
    b.Field("scrollIdleTimer", &BreadcrumbsMenu::scrollIdleTimer);
    b.Field("floatingLessonGuideID", &BreadcrumbsMenu::floatingLessonGuideID);
    b.Field("floatingPartGuideID", &BreadcrumbsMenu::floatingPartGuideID);
    b.Field("scrollNPTarget", &BreadcrumbsMenu::scrollNPTarget);
    b.Field("scrollTween", &BreadcrumbsMenu::scrollTween);
    b.Field("scrollTotalTween", &BreadcrumbsMenu::scrollTotalTween);
    b.Field("trackId", &BreadcrumbsMenu::trackId);
    b.Field("selectedStep", &BreadcrumbsMenu::selectedStep);
    b.Field("built", &BreadcrumbsMenu::built);
    b.Method("IndicateStepsWithNotes", &BreadcrumbsMenu::IndicateStepsWithNotesMessage);
    b.Method("ScrollMenuToElement", &BreadcrumbsMenu::ScrollMenuToElementMessage);
    b.Method("UpdateFloatingPanels", &BreadcrumbsMenu::UpdateFloatingPanelsMessage);
}

namespace {

// When the sticky headers were last placed (game time); one clock for every bar of the run.
struct FloatingHeaderClock {
    float lastFloatingUpdate = -1;
};

// Stands for no bound: std::min in PlacePartHeader then takes the next part's x whenever that is
// smaller.
constexpr float kNoNextLesson = 99999;
constexpr const char* kBuildRoutine = "BuildBreadcrumbs";

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float Width(const eng::RectTransform* r) { return r ? r->rect().width : 0; }

float LocalX(const eng::RectTransform* r) { return r->localPosition().x; }

eng::Text* FirstText(eng::SceneObject* o) { return o ? o->GetComponentInChildren<eng::Text>(true) : nullptr; }

// Anchored to the left edge and stretched over the parent's height; horizontal offsets kept.
void StretchVertically(eng::RectTransform* r) {
    // Read before the anchors change, so that the horizontal values written back are the ones the
    // element came with.
    eng::Vector2 min = r->offsetMin(), max = r->offsetMax();
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({0, 1});
    r->SetOffsetMin({min.x, 0});
    r->SetOffsetMax({max.x, 0});
}

bool SimplifiedStyle() { return StyleManager::currentStyle() == StyleManager::Style::SimpleHorizontal; }

}  // namespace

// ---- The instance.

// Looked up by type: the bar's template instance carries the same object name.
BreadcrumbsMenu* BreadcrumbsMenu::instance() { return eng::FindOrCreate<BreadcrumbsMenu>({}); }

// SetupStructure comes through here and so makes the bar when needed; the other static calls in
// the code below use instance() and do nothing without one.
BreadcrumbsMenu& BreadcrumbsMenu::Instance() {
    if (BreadcrumbsMenu* live = instance()) return *live;
    LessonInterface* init = interface_hooks::Instance();
    eng::SceneObject* o = eng::SceneObject::CreateManager(objectName, init ? init->InterfaceObject() : nullptr);
    BreadcrumbsMenu* bar = o->AddComponent<BreadcrumbsMenu>();
    eng::RememberInstance(bar);
    bar->Initialize();
    return *bar;
}

void BreadcrumbsMenu::Initialize() {
    if (interface_hooks::IsVertical()) {
        TopMenu::Show();
        return;
    }
    // May still be null at this point; MakeMenu asks the top bar again before it gives up.
    myHolder = TopMenu::GetBreadcrumbsHolder();
    breadcrumbsMenuPrefab = StyleManager::GetTemplate(objectName);
}

// Null for an unknown id, and also for a known id whose element could not be made or is gone, so
// callers have to test the result.
eng::RectTransform* BreadcrumbsMenu::Element(const std::string& id) const {
    auto it = elementsByID.find(id);
    return it == elementsByID.end() ? nullptr : it->second.get();
}

// ---- Building.

void BreadcrumbsMenu::SetupStructure(const Track& theTrack) {
    if (interface_hooks::IsVertical()) return;
    BreadcrumbsMenu& bar = Instance();
    bar.trackId = theTrack.Id();
    bar.CreateBreadcrumbsMenu(theTrack.lessons());
}

void BreadcrumbsMenu::CreateBreadcrumbsMenu(std::vector<TrackLessonPtr> lessons) {
    // A new track replaces the strip of the old one.
    StopRoutine(kBuildRoutine);
    // Both routines work on the strip that is about to be destroyed, so they are stopped first.
    StopRoutine(scrollRoutine);
    if (eng::SceneObject* old = breadcrumbsMenu.get()) eng::Destroy(old);
    breadcrumbsMenu = nullptr;
    // While this is false, placing headers, scrolling and marking notes return early, so none of
    // them touches a half-made strip.
    built = false;
    elementsByID.clear();
    myLessons.clear();
    myParts.clear();
    lastSelected.clear();
    // A step chosen before this call is forgotten, so SelectStep has to come after SetupStructure
    // for its mark to appear.
    selectedStep.clear();
    // The lessons move into the coroutine's own parameter, which lives as long as the routine; a
    // reference to the caller's vector would dangle after the first co_await.
    StartRoutine(Build(std::move(lessons)), kBuildRoutine);
}

eng::Routine BreadcrumbsMenu::Build(std::vector<TrackLessonPtr> lessons) {
    co_await eng::NextFrame();
    // When the menu cannot be made the routine ends with built still false, and later selections
    // are stored without being drawn.
    if (!MakeMenu()) co_return;
    track = std::move(lessons);
    co_await eng::NextFrame();
    MakeElements();
    // The strip is still at alpha 0, so the frames in which the elements' Update sets fonts and
    // widths are not seen.
    co_await eng::Frames(4);
    // The group is fetched anew on each round, so a strip destroyed between two frames ends the
    // loop.
    while (eng::CanvasGroup* group = canvasGroup.get()) {
        if (group->alpha >= 0.99f) {
            group->alpha = 1;
            co_return;
        }
        // Three per second: at 60 frames a second each frame adds 0.05, and the fade takes about a
        // third of a second.
        group->alpha += 3 * eng::Time::deltaTime();
        co_await eng::NextFrame();
        UpdateFloatingPanels();
    }
}

// Instantiates the template and collects the objects the rest of the class works with. False means
// that no elements can be built.
bool BreadcrumbsMenu::MakeMenu() {
    if (!myHolder) myHolder = TopMenu::GetBreadcrumbsHolder();
    eng::RectTransform* holder = myHolder.get();
    if (!breadcrumbsMenuPrefab || !holder) {
        eng::Log::Warning("No style template BreadcrumbsMenu or no BreadcrumbsAnchor in the top bar: no breadcrumbs bar");
        return false;
    }
    eng::SceneObject* menu = eng::Instantiate(*breadcrumbsMenuPrefab, holder->gameObject(), false);
    if (!menu) return false;
    menu->name = objectName;
    breadcrumbsMenu = menu;
    if (eng::RectTransform* r = eng::RectTransform::Of(menu)) {
        r->SetAnchorMin({0, 0});
        r->SetAnchorMax({1, 1});
        r->SetOffsetMin({0, 0});
        r->SetOffsetMax({0, 0});
    }
    canvasGroup = menu->GetComponent<eng::CanvasGroup>();
    if (!canvasGroup) canvasGroup = menu->AddComponent<eng::CanvasGroup>();
    // Invisible from the first frame; Build fades it in once the elements have had time to take
    // their sizes.
    canvasGroup->alpha = 0;
    breadcrumbsAnimator = menu->GetComponent<eng::Animator>();
    lessonModel_ = menu->FindDescendant("LessonPrefab", true);
    partModel_ = menu->FindDescendant("PartPrefab", true);
    lessonParent = eng::RectTransform::Of(menu->FindDescendant("BreadcrumbsHolder", true));
    eng::SceneObject* scrollerObject = menu->FindDescendant("BreadcrumbsScroller", true);
    myScroller = scrollerObject ? scrollerObject->GetComponent<eng::ScrollRect>() : nullptr;
    // On this failure the instance stays in breadcrumbsMenu with alpha 0, and the next
    // CreateBreadcrumbsMenu destroys it.
    if (!lessonModel_ || !partModel_ || !lessonParent || !myScroller) {
        eng::Log::Warning("The style template BreadcrumbsMenu lacks LessonPrefab, PartPrefab, BreadcrumbsHolder or "
                          "a scroll view BreadcrumbsScroller: no breadcrumbs bar");
        return false;
    }
    // Places the headers on each change of the scroll position, without the interval that
    // UpdateFloatingPanels observes.
    myScroller->onValueChanged.AddListener(this, [this](eng::Vector2) { BreadcrumbsMenuScrolled(); });
    auto* swipper = scrollerObject->GetComponent<ScrollRectSwipper>();
    if (!swipper) swipper = scrollerObject->AddComponent<ScrollRectSwipper>();
    swipper->myScroller = myScroller.get();
    // Static functions that look the bar up again when called, so the swipper holds no pointer to
    // it.
    swipper->pointerDownListener = ScrollClickedDown;
    swipper->pointerUpListener = ScrollClickedUp;
    if (eng::SceneObject* bar = menu->FindDescendant("Scrollbar", true)) AddMouseUpDownListenerToScrollbar(bar);
    return true;
}

// Presses on the scroll bar end in the same two handlers as presses on the strip, so either one
// enlarges the bar and its release starts the idle time.
void BreadcrumbsMenu::AddMouseUpDownListenerToScrollbar(eng::SceneObject* go) {
    auto* trigger = go->GetComponent<eng::EventTrigger>();
    if (!trigger) trigger = go->AddComponent<eng::EventTrigger>();
    trigger->AddListener(eng::EventTriggerType::PointerDown, this, [this](eng::BaseEventData*) { BreadcrumbsClickedDown(); });
    trigger->AddListener(eng::EventTriggerType::PointerUp, this, [this](eng::BaseEventData*) { BreadcrumbsClickedUp(); });
}

eng::RectTransform* BreadcrumbsMenu::AddElement(eng::SceneObject* model, eng::RectTransform* parent,
                                                const std::string& id, const std::string& displayName,
                                                const std::string& prefix) {
    eng::SceneObject* copy = eng::Instantiate(model, parent->gameObject(), false);
    if (!copy) return nullptr;
    copy->SetActive(true);
    // ClassElementClicked, CopyToHeader and GoToElement read the id back from this name, so it
    // must not be decorated or changed.
    copy->name = id;
    // Has to be in place before the element's Initialize, which keeps this text as the part after
    // the prefix.
    if (eng::Text* t = FirstText(copy)) t->text = BreadcrumbsElement::LiteralRichText(displayName);
    if (auto* e = copy->GetComponent<BreadcrumbsElement>()) {
        e->prefix = prefix;
        if (!e->myScroller) e->myScroller = myScroller.get();
    }
    return eng::RectTransform::Of(copy);
}

void BreadcrumbsMenu::MakeElements() {
    // Each id keeps its first element: a later lesson or part of the same id is shown but cannot
    // be reached by id, a later step is left out.
    auto registerId = [this](const std::string& id, eng::RectTransform* element) {
        if (elementsByID.count(id)) {
            eng::Log::Error("Element " + id + " seems to be defined twice...");
            return false;
        }
        elementsByID[id] = element;
        return true;
    };
    int n = 0;
    for (const TrackLessonPtr& lesson : track) {
        std::string lessonNumber = std::to_string(++n);
        eng::RectTransform* l = AddElement(lessonModel_.get(), lessonParent.get(), lesson->Id(), lesson->displayName(),
                                           lessonNumber + ". ");
        // Pushed even when null, which keeps the list in step with the track; the header placement
        // skips null entries.
        myLessons.push_back(l);
        registerId(lesson->Id(), l);
        int m = 0;
        for (const TrackPartPtr& part : lesson->parts()) {
            // The part count restarts in each lesson: the second part of the third lesson gets
            // "3.2. ", its lesson "3. ".
            std::string partNumber = lessonNumber + "." + std::to_string(++m) + ". ";
            eng::RectTransform* p = AddElement(partModel_.get(), lessonParent.get(), part->Id(), part->displayName(), partNumber);
            myParts.push_back(p);
            registerId(part->Id(), p);
            if (!p) continue;
            // The model is looked up inside this part's own copy, so its steps are made from the
            // StepPrefab that came with it.
            eng::SceneObject* stepModel = p->gameObject()->FindDescendant("StepPrefab", true, true);
            eng::RectTransform* stepsHolder = eng::RectTransform::Of(p->gameObject()->FindDescendant("StepsHolder", true, true));
            for (const TrackStepPtr& step : part->steps()) {
                // Tested before AddElement, so that a repeated step leaves no stray object in the
                // row.
                if (elementsByID.count(step->Id())) {
                    eng::Log::Error("Element " + step->Id() + " seems to be defined twice...");
                    continue;
                }
                if (!stepModel || !stepsHolder) continue;
                registerId(step->Id(), AddElement(stepModel, stepsHolder, step->Id(), step->displayName(), ""));
            }
        }
    }
    // Placing the headers needs both of them, so they are made before built lets scroll events
    // through.
    MakeStickyHeaders(lessonModel_.get(), partModel_.get());
    // Has to come before the two calls below: while it is false the first returns at once and the
    // second only stores the id.
    built = true;
    IndicateStepsWithNotes();
    if (!selectedStep.empty()) SetSelectedStep(selectedStep);
}

void BreadcrumbsMenu::MakeStickyHeaders(eng::SceneObject* lessonModel, eng::SceneObject* partModel) {
    // The headers hang beside the moving lessonParent and not inside it, so scrolling does not
    // carry them along, and their x is in the same space as StripX.
    eng::SceneObject* strip = lessonParent->gameObject()->parent();
    std::string lessonName = track.empty() ? "" : track.front()->displayName();
    std::string partName;
    if (!track.empty() && !track.front()->parts().empty()) partName = track.front()->parts().front()->displayName();
    // The part header first, so that the lesson header draws over it.
    auto make = [&](eng::SceneObject* model, const char* name, const std::string& text) {
        eng::SceneObject* copy = eng::Instantiate(model, strip, false);
        if (!copy) return copy;
        copy->SetActive(true);
        copy->name = name;
        if (eng::Text* t = FirstText(copy)) t->text = BreadcrumbsElement::LiteralRichText(text);
        auto* e = copy->GetComponent<BreadcrumbsElement>();
        // Lets a drag that starts on a header scroll the strip as well.
        if (e && !e->myScroller) e->myScroller = myScroller.get();
        if (eng::RectTransform* r = eng::RectTransform::Of(copy)) StretchVertically(r);
        return copy;
    };
    // The two header names are compared elsewhere: BreadcrumbsElement::Initialize halves the
    // background of "FloatingPart", and ScrollMenuToElement turns both names into the id the
    // header stands for.
    eng::SceneObject* part = make(partModel, "FloatingPart", partName);
    floatingPart = part;
    floatingPartTransform = eng::RectTransform::Of(part);
    floatingPartElement = part ? part->GetComponent<BreadcrumbsElement>() : nullptr;
    eng::SceneObject* lesson = make(lessonModel, "FloatingLesson", lessonName);
    floatingLesson = lesson;
    floatingLessonTransform = eng::RectTransform::Of(lesson);
    floatingLessonElement = lesson ? lesson->GetComponent<BreadcrumbsElement>() : nullptr;
}

// ---- Sticky headers.

float BreadcrumbsMenu::StripX(const eng::RectTransform* element) const {
    // Position relative to the pinned edge, which is 0: with lessonParent at -250, an element at
    // 300 gives 50. It holds for direct children of lessonParent, so for lessons and parts; a
    // step's x is relative to its own row.
    return LocalX(lessonParent.get()) + LocalX(element);
}

// The throttled way in, for callers that may ask on every frame. The scroll listener and the
// scroll routine call BreadcrumbsMenuScrolled directly.
void BreadcrumbsMenu::UpdateFloatingPanels() {
    BreadcrumbsMenu* bar = instance();
    if (!bar) return;
    float now = eng::Time::time();
    float& last = eng::Subsystem<FloatingHeaderClock>().lastFloatingUpdate;
    // A clock that went back counts as a long pause.
    if (now - last <= floatingUpdateInterval && now >= last) return;
    last = now;
    bar->BreadcrumbsMenuScrolled();
}

void BreadcrumbsMenu::BreadcrumbsMenuScrolled() {
    if (!built || !lessonParent || !floatingLessonTransform || !floatingPartTransform) return;
    float next = kNoNextLesson;
    // The lesson header goes first, because its end and the next lesson's x limit the part header.
    // The glyphs come last, because their cut is read from where both headers ended up.
    float lessonEnd = PlaceLessonHeader(next);
    PlacePartHeader(lessonEnd, next);
    HideCoveredGlyphs();
}

namespace {

float RightEdge(eng::RectTransform* r) {
    // Loses to any finite edge in std::max, so a part header that is missing or inactive adds
    // nothing to the covered width.
    if (!r || !r->gameObject()->activeInHierarchy()) return -std::numeric_limits<float>::infinity();
    return r->GetWorldCorners()[2].x;
}

}  // namespace

// The lesson header covers the strip's full height, the part header the upper half where part
// titles are: glyphs beneath them that would show cut at their right edge are hidden whole.
void BreadcrumbsMenu::HideCoveredGlyphs() {
    float lessonCover = RightEdge(floatingLessonTransform.get());
    float partCover = std::max(lessonCover, RightEdge(floatingPartTransform.get()));
    for (const auto& [id, rect] : elementsByID) {
        auto* element = rect ? rect->gameObject()->GetComponent<BreadcrumbsElement>() : nullptr;
        // With the lesson header ending at 200 and the part header at 350, part titles are cut at
        // 350, while lessons and steps, which the upper header does not cover, are cut at 200.
        if (element) element->HideGlyphsLeftOf(element->isPart ? partCover : lessonCover);
    }
}

void BreadcrumbsMenu::CopyToHeader(BreadcrumbsElement* header, eng::RectTransform* headerRect,
                                   eng::RectTransform* from, float width, std::string& guide) {
    eng::Text* source = FirstText(from->gameObject());
    // The source text already carries its prefix markup and is copied whole, so the header needs
    // no prefix of its own.
    if (eng::Text* target = FirstText(headerRect->gameObject()); target && source) target->text = source->text;
    headerRect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, width);
    // Remembers which element the header stands for, so that a click on the header can scroll to
    // it.
    guide = from->gameObject()->name;
    auto* element = from->gameObject()->GetComponent<BreadcrumbsElement>();
    if (header && element) header->SetSelected(element->IsSelected());
}

// Returns where the pinned lesson header ends (0 when none is placed); `next` is left at the
// x of the lesson after the chosen one (kNoNextLesson when there is none).
float BreadcrumbsMenu::PlaceLessonHeader(float& next) {
    eng::RectTransform* header = floatingLessonTransform.get();
    for (size_t i = 0; i < myLessons.size(); ++i) {
        eng::RectTransform* lesson = myLessons[i].get();
        if (!lesson) continue;
        eng::RectTransform* following = i + 1 < myLessons.size() ? myLessons[i + 1].get() : nullptr;
        // The last lesson has no next one to be pushed by.
        next = following ? StripX(following) : kNoNextLesson;
        // The next lesson has reached the left edge, so this one no longer owns the header.
        if (next <= 0) {
            next = kNoNextLesson;
            continue;
        }
        float x = StripX(lesson), w = Width(lesson), end = 0;
        eng::Vector3 at = header->localPosition();
        // The first lesson has not reached the left edge yet, so the header lies exactly on it and
        // moves with it.
        if (i == 0 && x >= 0) {
            eng::Vector3 own = lesson->localPosition();
            header->SetLocalPosition({x, own.y, own.z});
            end = x + w;
        } else if ((x <= 0 && 0 < x + w) || (x + w < 0 && next > w)) {
            // Pinned at the edge, either because the lesson lies across it or because the lesson
            // is past it with room left before the next. With x = -500, w = 200 and next = 300,
            // the lesson ends at -300 and 300 > 200, so the header stays at 0.
            header->SetLocalPosition({0, 0, 0});
            end = w;
        } else if (x + w < 0 && next < w) {
            // The next lesson pushes the header out: with next = 150 and w = 200 it sits at -50,
            // and its right edge touches the newcomer at 150.
            header->SetLocalPosition({next - w, at.y, at.z});
            // The part header has to start behind the arriving lesson. With that lesson at 150 and
            // 180 wide, the end is 330.1; the extra 0.1 makes PlacePartHeader skip the old
            // lesson's last part when the new lesson's first part starts right at 330.
            end = next + Width(following) + 0.1f;
            // The arriving lesson is already counted in the end, so it must not limit its own
            // parts too.
            next = kNoNextLesson;
        } else {
            continue;
        }
        CopyToHeader(floatingLessonElement.get(), header, lesson, w, floatingLessonGuideID);
        return end;
    }
    return 0;
}

// Picks the first part that still has room to the right of the lesson header and places the header
// for it. When no part qualifies, the header keeps its last position and text.
void BreadcrumbsMenu::PlacePartHeader(float lessonEnd, float next) {
    eng::RectTransform* header = floatingPartTransform.get();
    BreadcrumbsElement* headerElement = floatingPartElement.get();
    for (size_t j = 0; j < myParts.size(); ++j) {
        eng::RectTransform* part = myParts[j].get();
        if (!part) continue;
        eng::RectTransform* following = j + 1 < myParts.size() ? myParts[j + 1].get() : nullptr;
        // Whatever comes first, the next part or the next lesson, pushes this part's header out.
        float bound = following ? std::min(next, StripX(following)) : next;
        if (bound < lessonEnd) continue;
        auto* element = part->gameObject()->GetComponent<BreadcrumbsElement>();
        // The title's width without the row of steps: a part 600 wide because of its steps, with a
        // title of 150, gets a header of 150.
        float x = StripX(part), h = element ? element->GetHeaderWidth() : Width(part);
        float placeAt;
        // With lessonEnd = 200, h = 150 and a part that began at -100, a bound of 800 leaves the
        // header at 200. A bound of 300 is less than 350, so the header moves to 150 and slides
        // under the lesson header.
        if (j == 0 && x >= lessonEnd)
            placeAt = lessonEnd;
        else if (x < lessonEnd && bound < lessonEnd + h)
            placeAt = bound - h;
        else if (x < lessonEnd)
            placeAt = lessonEnd;
        else
            continue;
        eng::Vector3 at = header->localPosition();
        header->SetLocalPosition({placeAt, at.y, at.z});
        CopyToHeader(headerElement, header, part, h, floatingPartGuideID);
        return;
    }
}

// ---- Scroll bar size.

void BreadcrumbsMenu::SetScrollbarBig(bool big) {
    eng::Animator* a = breadcrumbsAnimator.get();
    if (!a || !a->controller) return;
    // The parameter is set only when the controller has it, so a template without that animation
    // is left alone.
    for (const auto& p : a->controller->parameters)
        if (p.name == scrollbarBigParameter) a->SetBool(scrollbarBigParameter, big);
}

void BreadcrumbsMenu::BreadcrumbsClickedDown() {
    SetScrollbarBig(true);
    // A negative timer means no countdown, so the bar stays big for as long as it is held.
    scrollIdleTimer = -1;
}

void BreadcrumbsMenu::BreadcrumbsClickedUp() { scrollIdleTimer = scrollBigIdleDuration; }

void BreadcrumbsMenu::ScrollClickedDown() {
    if (BreadcrumbsMenu* bar = instance()) bar->BreadcrumbsClickedDown();
}

void BreadcrumbsMenu::ScrollClickedUp() {
    if (BreadcrumbsMenu* bar = instance()) bar->BreadcrumbsClickedUp();
}

void BreadcrumbsMenu::Update() {
    // A timer of exactly 0 passes this test, so with an idle duration of 0 the bar shrinks on the
    // next Update.
    if (scrollIdleTimer < 0) return;
    scrollIdleTimer -= eng::Time::deltaTime();
    if (scrollIdleTimer <= 0) {
        scrollIdleTimer = -1;
        SetScrollbarBig(false);
    }
}

// ---- Selection.

void BreadcrumbsMenu::SelectStep(const TrackStep& s) {
    // SetupStructure tests only for the vertical layout, so in the simplified style the strip
    // exists but is not marked.
    if (interface_hooks::IsVertical() || SimplifiedStyle()) return;
    if (BreadcrumbsMenu* bar = instance()) bar->SetSelectedStep(s.Id());
}

void BreadcrumbsMenu::SetSelectedStep(const std::string& stepId) {
    selectedStep = stepId;
    if (!built) return;  // marked once the elements exist
    for (const auto& e : lastSelected)
        if (BreadcrumbsElement* element = e.get()) element->Unselect();
    lastSelected.clear();
    ScrollMenuToElement(stepId);
    // The step comes first, then the part and lesson of its first occurrence in the track; the
    // size test keeps a repeated step from adding a second pair. An id not found in the track
    // stays alone in the list.
    std::vector<std::string> ids{stepId};
    for (const TrackLessonPtr& lesson : track)
        for (const TrackPartPtr& part : lesson->parts())
            for (const TrackStepPtr& step : part->steps())
                if (step->Id() == stepId && ids.size() == 1) ids.insert(ids.end(), {part->Id(), lesson->Id()});
    for (const std::string& id : ids) {
        eng::RectTransform* r = Element(id);
        auto* element = r ? r->gameObject()->GetComponent<BreadcrumbsElement>() : nullptr;
        if (!element) continue;
        element->SetSelected(true);
        // Only elements that were really marked are remembered, so the next selection clears
        // exactly these.
        lastSelected.push_back(element);
    }
}

// Asks the track and not the strip, which is how ClassElementClicked tells a step from a lesson, a
// part or a pinned header.
bool BreadcrumbsMenu::IsStepShown(const std::string& id) const {
    for (const TrackLessonPtr& lesson : track)
        for (const TrackPartPtr& part : lesson->parts())
            for (const TrackStepPtr& step : part->steps())
                if (step->Id() == id) return true;
    return false;
}

void BreadcrumbsMenu::ClassElementClicked(eng::SceneObject* go) {
    BreadcrumbsMenu* bar = instance();
    if (!bar || !go) return;
    const std::string id = go->name;
    // A step is selected through TrackManager; anything else only scrolls the strip and leaves the
    // selection as it is.
    if (bar->IsStepShown(id)) {
        TrackManager::SelectStepById(id, false);
        AnalyticsManager::OnSelectStep(id, StepSelectType::DirectClick);
        return;
    }
    ScrollMenuToElement(id);
}

// ---- Scrolling.

void BreadcrumbsMenu::ScrollMenuToElement(const std::string& elementID) {
    BreadcrumbsMenu* bar = instance();
    if (!bar || !bar->built) return;
    if (elementID == "FloatingLesson")
        bar->GoToElement(bar->floatingLessonGuideID);
    else if (elementID == "FloatingPart")
        bar->GoToElement(bar->floatingPartGuideID);
    else
        bar->GoToElement(elementID);
}

// The id is taken by value because it may be replaced by the part's name below, which must not
// write into the guide id that a caller passed.
void BreadcrumbsMenu::GoToElement(std::string elementID) {
    eng::RectTransform* element = Element(elementID);
    if (!element) {
        eng::Log::Error("Requested to scroll to an invalid element -- id " + elementID + " not found");
        return;
    }
    float x = LocalX(element);
    eng::SceneObject* parent = element->gameObject()->parent();
    if (parent && parent->name == "StepsHolder") {
        // A step is reached through its part: the part element is the ancestor in the strip.
        eng::SceneObject* part = parent;
        while (part && part->parent() != lessonParent->gameObject()) part = part->parent();
        if (eng::RectTransform* p = eng::RectTransform::Of(part)) {
            // The step's x counts from its row, so the part's x is added: a step at 120 in a part
            // at 900 is looked for at 1020.
            x += LocalX(p);
            elementID = part->name;
        }
    }
    eng::ScrollRect* scroller = myScroller.get();
    if (!scroller) return;
    // The width that does not fit the view: a strip of 2000 in a view of 800 hides 1200.
    float hidden = Width(lessonParent.get()) - Width(scroller->viewRect());
    // A strip that fits its view (exactly or with room to spare) has nowhere to scroll.
    if (hidden <= 0) return;
    // Room for the lesson header, which would otherwise cover the target. It stays 0 when the
    // target is a lesson.
    float offset = 0;
    for (const TrackLessonPtr& lesson : track)
        for (const TrackPartPtr& part : lesson->parts())
            if (part->Id() == elementID && offset == 0) offset = Width(Element(lesson->Id()));
    // With x = 1020, a lesson 200 wide and 1200 hidden, the target is 820 / 1200, about 0.68. The
    // clamp holds targets near either end within the scroll range.
    scrollNPTarget = Clamp01((x - offset) / hidden);
    scrollNPOrigin = scroller->horizontalNormalizedPosition();
    scrollTween = scrollTotalTween;
    scroller->StopMovement();
    // Two routines would count down the same scrollTween and pull the strip to different places,
    // so a running one is stopped first.
    StopRoutine(scrollRoutine);
    StartRoutine(TweenToScrollPosition(), scrollRoutine);
}

eng::Routine BreadcrumbsMenu::TweenToScrollPosition() {
    co_await eng::NextFrame();
    while (eng::ScrollRect* scroller = myScroller.get()) {
        scrollTween -= eng::Time::deltaTime();
        // A zero duration jumps to the target instead of dividing by it.
        if (scrollTween > 0 && scrollTotalTween > 0) {
            // The timer counts down, so progress is its complement: 0.1 left of 0.4 gives 0.75
            // before easing.
            float eased = Tweener::SenoidalTween(1 - scrollTween / scrollTotalTween);
            scroller->SetHorizontalNormalizedPosition(Clamp01(scrollNPOrigin + eased * (scrollNPTarget - scrollNPOrigin)));
            // Done right after the move, so the headers match the strip in the same frame.
            BreadcrumbsMenuScrolled();
            co_await eng::NextFrame();
            continue;
        }
        // The last step sets the target itself, so neither easing nor frame length leaves the
        // strip slightly off.
        scroller->SetHorizontalNormalizedPosition(Clamp01(scrollNPTarget));
        BreadcrumbsMenuScrolled();
        scrollTween = -1;
        co_return;
    }
}

// ---- Note marks.

void BreadcrumbsMenu::IndicateStepsWithNotes() {
    BreadcrumbsMenu* bar = instance();
    if (!bar || !bar->built) return;
    TrackPtr current = TrackManager::GetCurrentTrack();
    if (!current) return;
    // The ids come from TrackManager's current track, which may differ from the one the bar was
    // built for; ids without an element are skipped.
    for (const std::string& id : current->GetAllStepIds()) {
        eng::RectTransform* element = bar->Element(id);
        if (!element) continue;
        bool hasNotes = SideHtmlContentManager::StepHasNotes(id);
        element->gameObject()->Walk([hasNotes](eng::SceneObject* o) {
            // Set both ways, so the mark goes away again once a step has no notes.
            if (o->name == "StepHasNotesIndicator") o->SetActive(hasNotes);
            return true;
        });
    }
}

void BreadcrumbsMenu::IndicateStepsWithNotesMessage() { IndicateStepsWithNotes(); }
void BreadcrumbsMenu::ScrollMenuToElementMessage(std::string elementID) { ScrollMenuToElement(elementID); }
void BreadcrumbsMenu::UpdateFloatingPanelsMessage() { UpdateFloatingPanels(); }

std::string BreadcrumbsMenu::DebugState() const {
    std::ostringstream s;
    // The classic locale writes numbers without grouping, so 1200 elements read "1200" on any
    // system.
    s.imbue(std::locale::classic());
    s << "track=" << trackId << (built ? " built" : " not built") << " elements=" << elementsByID.size()
      << " step=" << selectedStep;
    return s.str();
}

}  // namespace tomo
