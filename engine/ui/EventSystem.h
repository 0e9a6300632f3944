#pragma once
// Pointer events for the interface. The player (and later the input module) feeds pointer input
// through EventSystem::current(); each call is processed at once: a ray cast against every
// graphic ray caster in drawing order, then enter/exit, down/up/click, drag and scroll events
// sent to handler interfaces on the hit object or the nearest parent that handles them.
//
//   auto* es = eng::EventSystem::current();
//   es->PointerDown({120, 40});  es->PointerUp({120, 40});   // a click at (120, 40)
//
// Screen coordinates are pixels from the bottom-left corner. Mouse buttons use pointer ids -1
// (left), -2 (right) and -3 (middle); touches use their own ids from 0.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/routines/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace eng {

class EventSystem;
class Graphic;
class Canvas;

enum class PointerButton { Left, Right, Middle };
TOMO_ENUM(PointerButton, Left, Right, Middle)

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    // Marks the event as handled (widgets and overlays that consume it call this).
    void Use() { used = true; }
    bool used = false;
    EventSystem* eventSystem = nullptr;
};

struct RaycastResult {
    Ref<SceneObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    float distance = 0;
    int sortingOrder = 0;
    int depth = 0;           // drawing order within its canvas
    Vector2 screenPosition;
    Vector3 worldPosition;
    bool isValid() const { return gameObject.alive(); }
};

class PointerEventData : public BaseEventData {
public:
    int pointerId = -1;
    PointerButton button = PointerButton::Left;
    Vector2 position, delta, pressPosition, scrollDelta;
    int clickCount = 0;
    float clickTime = -1000;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    RaycastResult pointerCurrentRaycast, pointerPressRaycast;
    // pointerDrag is the nearest object above the press that takes drags; a begin-drag handler
    // may hand the drag to another object by setting it, which then gets the moves and the end.
    Ref<SceneObject> pointerEnter, pointerPress, rawPointerPress, pointerDrag, lastPress;
    std::vector<Ref<SceneObject>> hovered;
    bool pressed = false;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
    SceneObject* enterObject() const { return pointerEnter.get(); }
    SceneObject* pressObject() const { return pointerPress.get(); }
    SceneObject* dragObject() const { return pointerDrag.get(); }
};

// Handler interfaces: a component implements the ones it wants.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
#define TOMO_POINTER_HANDLER(Name, Method, Data)    \
    class Name : public virtual IEventSystemHandler { \
    public:                                         \
        virtual void Method(Data& eventData) = 0;   \
    };
TOMO_POINTER_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData)
TOMO_POINTER_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData)
TOMO_POINTER_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData)
TOMO_POINTER_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData)
TOMO_POINTER_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData)
TOMO_POINTER_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
TOMO_POINTER_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData)
TOMO_POINTER_HANDLER(IDragHandler, OnDrag, PointerEventData)
TOMO_POINTER_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData)
TOMO_POINTER_HANDLER(IDropHandler, OnDrop, PointerEventData)
TOMO_POINTER_HANDLER(IScrollHandler, OnScroll, PointerEventData)
TOMO_POINTER_HANDLER(ISelectHandler, OnSelect, BaseEventData)
TOMO_POINTER_HANDLER(IDeselectHandler, OnDeselect, BaseEventData)
TOMO_POINTER_HANDLER(ISubmitHandler, OnSubmit, BaseEventData)
TOMO_POINTER_HANDLER(ICancelHandler, OnCancel, BaseEventData)
#undef TOMO_POINTER_HANDLER

class ExecuteEvents {
public:
    // Calls the handler on every active, enabled component of `target` that implements H.
    template <class H, class D>
    static bool Execute(SceneObject* target, D& data, void (H::*method)(D&));
    // Executes on the first object from target upwards that handles H; returns it or null.
    template <class H, class D>
    static SceneObject* ExecuteHierarchy(SceneObject* target, D& data, void (H::*method)(D&));
    template <class H>
    static SceneObject* GetEventHandler(SceneObject* target);
    template <class H>
    static bool CanHandle(SceneObject* target);
    static bool Receives(Component* c);
};

// Casts pointer rays against the graphics of its canvas.
class GraphicRaycaster : public Behaviour {
    TOMO_COMPONENT(GraphicRaycaster)
    bool ignoreReversedGraphics = true;
    Canvas* canvas() const;
    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class EventSystem : public Behaviour {
    TOMO_COMPONENT(EventSystem)
    int pixelDragThreshold = 10;
    float clickInterval = 0.3f;  // seconds between clicks that count as one multi-click
    Ref<SceneObject> firstSelectedGameObject;

    // The last enabled event system, or null.
    static EventSystem* current();
    // The current one, or a new object "EventSystem" holding one.
    static EventSystem* GetOrCreate();

    // --- pointer feed ---
    void PointerDown(Vector2 position, PointerButton button = PointerButton::Left);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position, PointerButton button = PointerButton::Left);
    void Scroll(Vector2 delta);
    void TouchDown(int touchId, Vector2 position);
    void TouchMove(int touchId, Vector2 position);
    void TouchUp(int touchId, Vector2 position);
    // A whole click (down and up) at a point.
    void Click(Vector2 position, PointerButton button = PointerButton::Left);

    // Every hit under the pointer, front first, over all graphic ray casters.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
    // Whether the pointer (mouse by default, or a touch id) is over an interface object.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    PointerEventData* pointerData(int pointerId);
    Vector2 mousePosition() const { return mousePosition_; }

    SceneObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(SceneObject* o);
    bool alreadySelecting() const { return selecting_; }

    // Routes a submit or cancel (the keyboard's return / escape) to the selected object.
    void Submit();
    void Cancel();

    // Ray casters register while enabled.
    static void AddRaycaster(GraphicRaycaster* r);
    static void RemoveRaycaster(GraphicRaycaster* r);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // Content that moved under a still mouse (a scrolled list, a closed panel) changes what it is
    // over: each frame the mouse is cast again and gets its exits and enters.
    void Update() override;

private:
    PointerEventData& Data(int id);
    RaycastResult FirstHit(PointerEventData& data);
    void Press(PointerEventData& d, SceneObject* hit);
    void Release(PointerEventData& d, SceneObject* hit, bool isTouch);
    void DragStep(PointerEventData& d);
    void HoverTo(PointerEventData& d, SceneObject* newEnter);
    void MoveTo(PointerEventData& d, Vector2 position);

    std::map<int, std::unique_ptr<PointerEventData>> pointers_;
    Vector2 mousePosition_;
    bool mouseSeen_ = false;  // a mouse position was fed
    Ref<SceneObject> selected_;
    bool selecting_ = false;
};

// Runs listeners for any of the pointer events, set up in files or at run time.
enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, Drop,
                              Scroll, UpdateSelected, Select, Deselect, Move, InitializePotentialDrag,
                              BeginDrag, EndDrag, Submit, Cancel };
TOMO_ENUM(EventTriggerType, PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, Drop, Scroll,
          UpdateSelected, Select, Deselect, Move, InitializePotentialDrag, BeginDrag, EndDrag, Submit, Cancel)

class EventTrigger : public Behaviour,
                     public IPointerEnterHandler, public IPointerExitHandler, public IPointerDownHandler,
                     public IPointerUpHandler, public IPointerClickHandler, public IInitializePotentialDragHandler,
                     public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IDropHandler,
                     public IScrollHandler, public ISelectHandler, public IDeselectHandler,
                     public ISubmitHandler, public ICancelHandler {
    TOMO_COMPONENT(EventTrigger)
    struct Entry {
        TOMO_RECORD(Entry)
        EventTriggerType eventID = EventTriggerType::PointerClick;
        Event<BaseEventData*> callback;
    };
    std::vector<Entry> triggers;

    // Adds a listener for one event type (creating its entry); the owner-bound form drops it when
    // the owner is destroyed (see Event).
    ListenerId AddListener(EventTriggerType type, std::function<void(BaseEventData*)> fn);
    ListenerId AddListener(EventTriggerType type, const Object* owner, std::function<void(BaseEventData*)> fn);

    void OnPointerEnter(PointerEventData& d) override { Fire(EventTriggerType::PointerEnter, d); }
    void OnPointerExit(PointerEventData& d) override { Fire(EventTriggerType::PointerExit, d); }
    void OnPointerDown(PointerEventData& d) override { Fire(EventTriggerType::PointerDown, d); }
    void OnPointerUp(PointerEventData& d) override { Fire(EventTriggerType::PointerUp, d); }
    void OnPointerClick(PointerEventData& d) override { Fire(EventTriggerType::PointerClick, d); }
    void OnInitializePotentialDrag(PointerEventData& d) override { Fire(EventTriggerType::InitializePotentialDrag, d); }
    void OnBeginDrag(PointerEventData& d) override { Fire(EventTriggerType::BeginDrag, d); }
    void OnDrag(PointerEventData& d) override { Fire(EventTriggerType::Drag, d); }
    void OnEndDrag(PointerEventData& d) override { Fire(EventTriggerType::EndDrag, d); }
    void OnDrop(PointerEventData& d) override { Fire(EventTriggerType::Drop, d); }
    void OnScroll(PointerEventData& d) override { Fire(EventTriggerType::Scroll, d); }
    void OnSelect(BaseEventData& d) override { Fire(EventTriggerType::Select, d); }
    void OnDeselect(BaseEventData& d) override { Fire(EventTriggerType::Deselect, d); }
    void OnSubmit(BaseEventData& d) override { Fire(EventTriggerType::Submit, d); }
    void OnCancel(BaseEventData& d) override { Fire(EventTriggerType::Cancel, d); }

private:
    void Fire(EventTriggerType type, BaseEventData& d);
};

// --- templates ----------------------------------------------------------------------------------

template <class H, class D>
bool ExecuteEvents::Execute(SceneObject* target, D& data, void (H::*method)(D&)) {
    if (!target || !target->activeInHierarchy()) return false;
    std::vector<std::pair<Ref<Component>, H*>> handlers;
    for (auto& c : target->components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && Receives(c.get())) handlers.emplace_back(c.get(), h);
    for (auto& [ref, h] : handlers)
        if (ref.alive()) (h->*method)(data);
    return !handlers.empty();
}

template <class H>
bool ExecuteEvents::CanHandle(SceneObject* target) {
    if (!target) return false;
    for (auto& c : target->components())
        if (dynamic_cast<H*>(c.get()) && Receives(c.get())) return true;
    return false;
}

template <class H>
SceneObject* ExecuteEvents::GetEventHandler(SceneObject* target) {
    for (SceneObject* o = target; o; o = o->parent())
        if (CanHandle<H>(o)) return o;
    return nullptr;
}

template <class H, class D>
SceneObject* ExecuteEvents::ExecuteHierarchy(SceneObject* target, D& data, void (H::*method)(D&)) {
    SceneObject* h = GetEventHandler<H>(target);
    if (h) Execute<H>(h, data, method);
    return h;
}

}  // namespace eng
