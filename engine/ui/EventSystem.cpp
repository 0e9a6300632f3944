/*
 * Turns mouse and touch input into events on interface objects. The pointer calls update the
 * stored data of a pointer, find the topmost graphic under it with FirstHit, and run HoverTo,
 * Press, DragStep or Release on that data. RaycastAll gathers hits from the registered
 * GraphicRaycasters, which test cached geometry, and sorts them front to back. Event systems and
 * raycasters join a shared registry in OnEnable and leave it in OnDisable. Release does nothing
 * for a pointer that Press has not marked as pressed.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/Overlay.h"

namespace eng {

TOMO_REGISTER(GraphicRaycaster, Behaviour, fields(ignoreReversedGraphics))
TOMO_REGISTER(EventSystem, Behaviour, fields(pixelDragThreshold, clickInterval, firstSelectedGameObject))
TOMO_REGISTER(EventTrigger::Entry, void, fields(eventID, callback))
TOMO_REGISTER(EventTrigger, Behaviour, fields(triggers))

namespace {

// Geometry of one raycaster's graphics, rebuilt when anything on the interface moved.
struct HitEntry {
    // A Ref, because the object may be destroyed while the cache still lists it; Raycast checks
    // for null.
    Ref<Graphic> graphic;
    Rect bounds;        // world-space bounding box of the rectangle
    bool axisAligned;   // then the bounds are the exact shape
    int depth;
};
struct HitCache {
    unsigned version = 0;
    Ref<Canvas> canvas;
    std::vector<HitEntry> entries;
};
// The engine's event systems and raycasters, with the raycasters' hit caches by object slot.
struct Registry_ {
    // In the order they were enabled; EventSystem::current() searches from the back.
    std::vector<Ref<EventSystem>> systems;
    std::vector<Ref<GraphicRaycaster>> raycasters;
    // Keyed by the raycaster's id().index, so an entry can outlast its raycaster.
    std::map<uint32_t, HitCache> caches;
};
Registry_& R() { return Subsystem<Registry_>(); }
std::map<uint32_t, HitCache>& Caches() { return R().caches; }

// Needs a finished layout, which Raycast ensures before the call. Entries keep the drawing order
// and include graphics with raycastTarget off, since that flag is read at each cast.
void BuildCache(Canvas* canvas, HitCache& cache) {
    cache.entries.clear();
    std::vector<ui::DrawItem> items;
    ui::CollectCanvas(canvas, items);
    for (const auto& it : items) {
        Rect r = it.graphic->rectTransform()->rect();
        Vector3 corners[4] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0},
                              {r.xMax(), r.yMin(), 0}};
        // Inverted start values, so the first corner replaces all four.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (auto& c : corners) {
            Vector3 w = it.localToWorld.MultiplyPoint3x4(c);
            x0 = std::min(x0, w.x);
            y0 = std::min(y0, w.y);
            x1 = std::max(x1, w.x);
            y1 = std::max(y1, w.y);
        }
        Vector3 right = it.localToWorld.MultiplyVector(Vector3::right);
        Vector3 up = it.localToWorld.MultiplyVector(Vector3::up);
        // Holds when the local axes still point along world x and y, so that the box is the shape
        // itself. A turn by 45 degrees gives a right.y of about 0.7 and fails, as does a flip,
        // through the two sign tests.
        bool aligned = std::fabs(right.y) < 1e-6f && std::fabs(right.z) < 1e-6f && std::fabs(up.x) < 1e-6f &&
                       std::fabs(up.z) < 1e-6f && right.x > 0 && up.y > 0;
        cache.entries.push_back({it.graphic, Rect::MinMaxRect(x0, y0, x1, y1), aligned, it.depth});
    }
    cache.version = ui::version();
}

// Masks and groups above a graphic that let a point through.
bool PassesFilters(SceneObject* o, Vector2 screen) {
    if (!CanvasGroup::AllowsRaycasts(o)) return false;
    // Starts at the object itself and climbs to the root canvas. A point outside the rectangle of
    // an enabled RectMask2D or Mask on the way is blocked. For a Mask only the rectangle counts
    // here, not the shape its graphic draws.
    for (SceneObject* p = o; p; p = p->parent()) {
        auto* rt = dynamic_cast<RectTransform*>(p->transform());
        if (!rt) continue;
        auto* rm = p->GetComponent<RectMask2D>();
        auto* m = p->GetComponent<Mask>();
        bool clips = (rm && rm->enabled()) || (m && m->enabled());
        if (clips && !RectTransformUtility::RectangleContainsScreenPoint(rt, screen)) return false;
        if (p->GetComponent<Canvas>() && p->GetComponent<Canvas>()->isRootCanvas()) break;
    }
    return true;
}

}  // namespace

bool ExecuteEvents::Receives(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    // Only a Behaviour can be switched off; other components always receive.
    return !b || b->isActiveAndEnabled();
}

// --- ray caster ---------------------------------------------------------------------------------

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

void GraphicRaycaster::OnEnable() { EventSystem::AddRaycaster(this); }
void GraphicRaycaster::OnDisable() { EventSystem::RemoveRaycaster(this); }

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled()) return;
    ui::EnsureLayout();
    HitCache& cache = Caches()[id().index];
    // The version catches a changed interface, the canvas test a slot taken over from another
    // raycaster.
    if (cache.version != ui::version() || cache.canvas.get() != c) {
        cache.canvas = c;
        BuildCache(c, cache);
    }
    Canvas* root = c->rootCanvas();
    bool world = root->renderMode == RenderMode::WorldSpace;
    std::optional<Ray> ray;
    if (world) {
        ray = RectTransformUtility::ScreenRay(c, data.position);
        // Without a ray there is nothing to intersect, so a world-space canvas gives no hits.
        if (!ray) return;
    }
    Vector2 p = data.position;
    for (const HitEntry& e : cache.entries) {
        // The cheap test comes first: outside world space the box alone decides for an aligned
        // graphic, and the exact rectangle test below is skipped. Points on the edge count as
        // inside.
        if (!world && e.axisAligned &&
            (p.x < e.bounds.xMin() || p.x > e.bounds.xMax() || p.y < e.bounds.yMin() || p.y > e.bounds.yMax()))
            continue;
        Graphic* g = e.graphic.get();
        if (!g || !g->isActiveAndEnabled() || !g->raycastTarget) continue;
        if ((world || !e.axisAligned) && !RectTransformUtility::RectangleContainsScreenPoint(g->rectTransform(), p))
            continue;
        // A graphic faces the viewer when its forward axis points the same way as the ray, so zero
        // or less means it is seen edge-on or from behind.
        if (world && ignoreReversedGraphics && Vector3::Dot(g->transform()->forward(), ray->direction) <= 0) continue;
        if (!g->IsRaycastLocationValid(p) || !PassesFilters(g->gameObject(), p)) continue;
        RaycastResult r;
        r.gameObject = g->gameObject();
        r.graphic = g;
        r.canvas = c;
        r.depth = e.depth;
        r.sortingOrder = c->effectiveSortingOrder();
        r.screenPosition = p;
        r.worldPosition = {p.x, p.y, 0};
        if (world) {
            Vector3 n = g->transform()->forward();
            // Distance along the ray to the graphic's plane. For a plane at z = 10 facing along z,
            // a ray from the origin in direction (0, 0, 1) gives 10 / 1 = 10.
            float t = Vector3::Dot(g->transform()->position() - ray->origin, n) / Vector3::Dot(ray->direction, n);
            r.distance = t;
            r.worldPosition = ray->GetPoint(t);
        }
        results.push_back(r);
    }
}

// --- event system -------------------------------------------------------------------------------

void EventSystem::AddRaycaster(GraphicRaycaster* r) { R().raycasters.emplace_back(r); }
void EventSystem::RemoveRaycaster(GraphicRaycaster* r) {
    // References to destroyed raycasters are swept out in the same pass.
    std::erase_if(R().raycasters, [r](const Ref<GraphicRaycaster>& x) { return !x.alive() || x.get() == r; });
}

EventSystem* EventSystem::current() {
    auto& v = R().systems;
    // The system enabled last wins, because OnEnable appends.
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if (it->alive() && (*it)->isActiveAndEnabled()) return it->get();
    return nullptr;
}

EventSystem* EventSystem::GetOrCreate() {
    if (EventSystem* es = current()) return es;
    SceneObject* o = SceneObject::CreateManager("EventSystem");
    // Null when no manager object could be created.
    return o ? o->AddComponent<EventSystem>() : nullptr;
}

void EventSystem::OnEnable() {
    R().systems.emplace_back(this);
    ui::Overlay::Install();
}
void EventSystem::OnDisable() {
    std::erase_if(R().systems, [this](const Ref<EventSystem>& x) { return !x.alive() || x.get() == this; });
}
void EventSystem::Start() {
    // A selection made before Start is kept.
    if (firstSelectedGameObject && !selected_) SetSelectedGameObject(firstSelectedGameObject.get());
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    results.clear();
    // A copy, so the loop stays valid if a raycaster is enabled or disabled while it runs.
    auto casters = R().raycasters;
    for (auto& r : casters)
        if (r.alive() && r->isActiveAndEnabled()) r->Raycast(data, results);
    // Puts the front first, the reverse of the drawing order: overlay canvases, then the higher
    // sorting order, then the greater depth under one root canvas. Distance decides only between
    // different root canvases that aren't overlays, and after that the canvas enabled last wins.
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        Canvas* ca = a.canvas.get();
        Canvas* cb = b.canvas.get();
        bool ao = ca->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay;
        bool bo = cb->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay;
        if (ao != bo) return ao;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        // Within one canvas the drawing order decides: its graphics share a plane, where the
        // distances differ only by rounding.
        if (ca->rootCanvas() == cb->rootCanvas()) return a.depth > b.depth;
        if (!ao && a.distance != b.distance) return a.distance < b.distance;
        if (ca != cb) return ca->enableSerial() > cb->enableSerial();
        return a.depth > b.depth;
    });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    PointerEventData d;
    d.position = screen;
    std::vector<RaycastResult> out;
    RaycastAll(d, out);
    return out;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // Looks the pointer up without creating it, so an unknown id is over nothing.
    return it != pointers_.end() && it->second->pointerEnter.alive();
}

PointerEventData* EventSystem::pointerData(int pointerId) {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.get();
}

PointerEventData& EventSystem::Data(int id) {
    auto& p = pointers_[id];
    if (!p) {
        p = std::make_unique<PointerEventData>();
        p->pointerId = id;
        p->eventSystem = this;
        // Mouse buttons use the ids -1, -2 and -3, so -2 gives button 1. PointerDown and PointerUp
        // apply the inverse, -1 - button. Ids from 0 up keep the default button.
        if (id < 0) p->button = static_cast<PointerButton>(-id - 1);
    }
    // The data is reused from event to event, so the flag of an earlier one must not carry over.
    p->used = false;
    return *p;
}

RaycastResult EventSystem::FirstHit(PointerEventData& d) {
    std::vector<RaycastResult> hits;
    RaycastAll(d, hits);
    // A miss stores an empty result, so that no earlier hit lingers.
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    return d.pointerCurrentRaycast;
}

void EventSystem::SetSelectedGameObject(SceneObject* o) {
    // Calls made from within OnDeselect or OnSelect are ignored, which keeps selection changes
    // from nesting.
    if (selecting_) return;
    if (o == selected_.get()) return;
    selecting_ = true;
    BaseEventData d;
    d.eventSystem = this;
    // `selected_` changes between the two events, so OnDeselect still sees the old selection and
    // OnSelect the new one.
    if (SceneObject* old = selected_.get()) ExecuteEvents::Execute(old, d, &IDeselectHandler::OnDeselect);
    selected_ = o;
    if (o) ExecuteEvents::Execute(o, d, &ISelectHandler::OnSelect);
    selecting_ = false;
}

void EventSystem::Submit() {
    BaseEventData d;
    d.eventSystem = this;
    if (SceneObject* s = selected_.get()) ExecuteEvents::Execute(s, d, &ISubmitHandler::OnSubmit);
}
void EventSystem::Cancel() {
    BaseEventData d;
    d.eventSystem = this;
    if (SceneObject* s = selected_.get()) ExecuteEvents::Execute(s, d, &ICancelHandler::OnCancel);
}

namespace {
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    // Finds the nearest shared ancestor, where an object counts as its own. The result is null if
    // either is null or they sit in separate trees.
    for (SceneObject* x = a; x; x = x->parent())
        for (SceneObject* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}
}  // namespace

// Sends events only for the part of the tree that changes. Going from one child of a panel to
// another, the first gets an exit and the second an enter, while the panel gets neither. Going
// from a child to its parent only exits the child, as the parent is then the common root.
void EventSystem::HoverTo(PointerEventData& d, SceneObject* enter) {
    SceneObject* current = d.pointerEnter.get();
    // Also taken when the object entered last has been destroyed: `hovered` still holds its
    // ancestors, which need their exits. The list is copied and cleared first because a handler
    // may change it.
    if (!enter || !current) {
        auto hovered = d.hovered;
        d.hovered.clear();
        for (auto& h : hovered)
            if (SceneObject* o = h.get()) ExecuteEvents::Execute(o, d, &IPointerExitHandler::OnPointerExit);
        d.pointerEnter.reset();
        if (!enter) return;
        current = nullptr;
    }
    if (current == enter) return;
    // With no previous object the root is null, so the whole chain is entered, innermost first.
    SceneObject* root = CommonRoot(current, enter);
    for (SceneObject* t = current; t && t != root; t = t->parent()) {
        ExecuteEvents::Execute(t, d, &IPointerExitHandler::OnPointerExit);
        std::erase_if(d.hovered, [t](const Ref<SceneObject>& r) { return r.get() == t; });
    }
    d.pointerEnter = enter;
    for (SceneObject* t = enter; t && t != root; t = t->parent()) {
        ExecuteEvents::Execute(t, d, &IPointerEnterHandler::OnPointerEnter);
        d.hovered.emplace_back(t);
    }
}

void EventSystem::Press(PointerEventData& d, SceneObject* hit) {
    d.eligibleForClick = true;
    d.delta = Vector2::zero;
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    d.pressed = true;
    // Clears the selection before the press is sent, so an object that selects itself in
    // OnPointerDown stays selected.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != selected_.get()) SetSelectedGameObject(nullptr);
    SceneObject* pressed = ExecuteEvents::ExecuteHierarchy(hit, d, &IPointerDownHandler::OnPointerDown);
    // If nothing handles the press itself, the click handler stands in, so that Release can still
    // match it for a click.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    float now = Time::unscaledTime();
    // Measured from press to press on the same object. With clickInterval at 0.3, presses at 1.0,
    // 1.2 and 1.6 seconds count 1, 2 and 1.
    if (pressed && pressed == d.lastPress.get() && now - d.clickTime < clickInterval)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.lastPress = pressed;
    d.rawPointerPress = hit;
    // Chosen once at the press, so the drag stays with this object wherever the pointer goes.
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (SceneObject* drag = d.pointerDrag.get())
        ExecuteEvents::Execute(drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Release(PointerEventData& d, SceneObject* hit, bool isTouch) {
    // A release can arrive without a press here, for example when the overlay took the press.
    if (!d.pressed) return;
    d.pressed = false;
    ExecuteEvents::Execute(d.pointerPress.get(), d, &IPointerUpHandler::OnPointerUp);
    SceneObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    SceneObject* press = d.pointerPress.get();
    // A click needs the release to be over the click handler that was pressed, with no drag in
    // between. A drop goes to what lies under the pointer and comes before OnEndDrag, while
    // pointerDrag is still set.
    if (press && press == upHandler && d.eligibleForClick)
        ExecuteEvents::Execute(press, d, &IPointerClickHandler::OnPointerClick);
    else if (d.pointerDrag.alive() && d.dragging)
        ExecuteEvents::ExecuteHierarchy(hit, d, &IDropHandler::OnDrop);
    d.eligibleForClick = false;
    d.pointerPress.reset();
    d.rawPointerPress.reset();
    if (d.pointerDrag.alive() && d.dragging)
        ExecuteEvents::Execute(d.pointerDrag.get(), d, &IEndDragHandler::OnEndDrag);
    d.dragging = false;
    d.pointerDrag.reset();
    if (isTouch) {
        // A lifted finger no longer points at anything, so it leaves all it hovered.
        HoverTo(d, nullptr);
    } else if (hit != d.pointerEnter.get()) {
        HoverTo(d, nullptr);
        HoverTo(d, hit);
    }
}

void EventSystem::DragStep(PointerEventData& d) {
    SceneObject* drag = d.pointerDrag.get();
    if (!drag || !d.pressed) return;
    if (!d.dragging) {
        float threshold = static_cast<float>(pixelDragThreshold);
        // Takes the distance from the press, not from the last step, and compares squares to avoid
        // a root. With a threshold of 10, a move by (6, 8) gives 100 >= 100 and starts the drag.
        bool start = !d.useDragThreshold || (d.pressPosition - d.position).sqrMagnitude() >= threshold * threshold;
        if (!start) return;
        ExecuteEvents::Execute(drag, d, &IBeginDragHandler::OnBeginDrag);
        d.dragging = true;
        d.eligibleForClick = false;  // a drag is never also a click
    }
    if (!d.IsPointerMoving()) return;
    // When the drag belongs to another object than the press, such as a list around a button, the
    // pressed one gets its OnPointerUp now and can't be clicked. Clearing pointerPress keeps it
    // from getting a second one at release.
    if (d.pointerPress.get() != drag) {
        ExecuteEvents::Execute(d.pointerPress.get(), d, &IPointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        d.pointerPress.reset();
        d.rawPointerPress.reset();
    }
    // Read again because the handlers above may have destroyed the object.
    if (SceneObject* again = d.pointerDrag.get()) ExecuteEvents::Execute(again, d, &IDragHandler::OnDrag);
}

void EventSystem::MoveTo(PointerEventData& d, Vector2 position) {
    // The delta must be taken before the old position is overwritten.
    d.delta = position - d.position;
    d.position = position;
}

void EventSystem::PointerDown(Vector2 position, PointerButton button) {
    // Brings the hover and the position of each button up to date before the press.
    PointerMove(position);
    PointerEventData& d = Data(-1 - static_cast<int>(button));
    // The overlay is drawn over everything, so it sees presses first.
    if (ui::Overlay::Dispatch(ui::OverlayEventType::MouseDown, position, static_cast<int>(button), d.clickCount + 1))
        return;
    MoveTo(d, position);
    SceneObject* hit = FirstHit(d).gameObject.get();
    Press(d, hit);
}

void EventSystem::PointerMove(Vector2 position) {
    mousePosition_ = position;
    mouseSeen_ = true;
    PointerEventData& left = Data(-1);
    MoveTo(left, position);
    SceneObject* hit = FirstHit(left).gameObject.get();
    HoverTo(left, hit);
    // One raycast serves the three mouse buttons: the left pointer carries the hover and the
    // others copy its hit. Each button still has its own press and drag state.
    for (int id : {-1, -2, -3}) {
        PointerEventData& d = Data(id);
        if (id != -1) {
            MoveTo(d, position);
            d.pointerCurrentRaycast = left.pointerCurrentRaycast;
        }
        DragStep(d);
    }
}

void EventSystem::Update() {
    // The hover is tested again even for a resting mouse, since objects may move or vanish beneath
    // it. Before the first mouse call there is no position to test.
    if (!mouseSeen_) return;
    PointerEventData& left = Data(-1);
    HoverTo(left, FirstHit(left).gameObject.get());
}

void EventSystem::PointerUp(Vector2 position, PointerButton button) {
    PointerMove(position);
    PointerEventData& d = Data(-1 - static_cast<int>(button));
    // An event taken by the overlay stops here unless this button's press went to an interface
    // object. That press must still be released, or it would stay open.
    if (ui::Overlay::Dispatch(ui::OverlayEventType::MouseUp, position, static_cast<int>(button), d.clickCount) &&
        !d.pressed)
        return;
    SceneObject* hit = FirstHit(d).gameObject.get();
    Release(d, hit, false);
}

void EventSystem::Click(Vector2 position, PointerButton button) {
    PointerDown(position, button);
    PointerUp(position, button);
}

void EventSystem::Scroll(Vector2 delta) {
    PointerEventData& d = Data(-1);
    d.position = mousePosition_;
    d.scrollDelta = delta;
    SceneObject* hit = FirstHit(d).gameObject.get();
    ExecuteEvents::ExecuteHierarchy(hit, d, &IScrollHandler::OnScroll);
    // Mouse events share the left pointer's data, so the scroll must not stay in it.
    d.scrollDelta = Vector2::zero;
}

void EventSystem::TouchDown(int touchId, Vector2 position) {
    PointerEventData& d = Data(touchId);
    d.position = position;
    // A new touch has no earlier position to have moved from.
    d.delta = Vector2::zero;
    SceneObject* hit = FirstHit(d).gameObject.get();
    HoverTo(d, hit);
    Press(d, hit);
}

void EventSystem::TouchMove(int touchId, Vector2 position) {
    PointerEventData& d = Data(touchId);
    MoveTo(d, position);
    SceneObject* hit = FirstHit(d).gameObject.get();
    HoverTo(d, hit);
    DragStep(d);
}

void EventSystem::TouchUp(int touchId, Vector2 position) {
    PointerEventData& d = Data(touchId);
    MoveTo(d, position);
    SceneObject* hit = FirstHit(d).gameObject.get();
    Release(d, hit, true);
    // A later touch with the same id starts from fresh data, click count included. `d` refers to
    // the erased entry, so this has to stay last.
    pointers_.erase(touchId);
}

// --- trigger ------------------------------------------------------------------------------------

ListenerId EventTrigger::AddListener(EventTriggerType type, std::function<void(BaseEventData*)> fn) {
    return AddListener(type, this, std::move(fn));  // lives as long as the entry
}

ListenerId EventTrigger::AddListener(EventTriggerType type, const Object* owner,
                                     std::function<void(BaseEventData*)> fn) {
    // Reuses the first entry of this type, and adds one only if there is none.
    for (auto& e : triggers)
        if (e.eventID == type) return e.callback.AddListener(owner, std::move(fn));
    triggers.push_back({});
    triggers.back().eventID = type;
    return triggers.back().callback.AddListener(owner, std::move(fn));
}

void EventTrigger::Fire(EventTriggerType type, BaseEventData& d) {
    // Runs each entry of the type in list order, so duplicates set up in `triggers` all fire.
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == type) triggers[i].callback.Invoke(&d);  // safe if a listener adds entries
}

}  // namespace eng
