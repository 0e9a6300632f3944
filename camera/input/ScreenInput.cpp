/*
 * Turns one pointer, read from the mouse or the touches, into gesture callbacks. Registration
 * builds a ClickEventHandler with time and path limits and puts it on the default camera's layer.
 * Each FrameStep applies the waiting removals and additions, then CheckCycle reads the input,
 * works out position and movement, and walks the handlers through ClickStart, CursorMove, ClickEnd
 * and MouseWheel. In those steps ValidEvent decides and CallFunction runs the callback, directly
 * or through a relay that counts repeats. Layers are kept per camera, but touch state, cycle
 * counter and reset flag live in Shared, so all layers see the same ones.
 */
#include "camera/input/ScreenInput.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene3d/cameras/Screen.h"
#include "shell/interface/CanvasManager.h"

namespace tomo {

TOMO_REGISTER(ScreenInput, eng::Behaviour, fields(shortClick, longClick, minDrag, maxDistance, blocked, targetCamera))
TOMO_REGISTER(BlockScrIn, eng::Behaviour, fields(blocking))
TOMO_REGISTER(ScrInTest1, eng::Behaviour, fields(targetCollider))

namespace {

// Multiplied by the dpi to give the touch tolerance: at 160 dpi the factor is 16, so a 6 pixel
// limit becomes 96 pixels for a touch press.
constexpr float kTouchModifier = 0.1f;
constexpr float kSpreadMod = 0.02f;
constexpr float kRepeatTimeout = 0.4f;

// The layer's class-wide state, one per engine so that a new engine starts clean.
struct Shared {
    std::vector<eng::Ref<ScreenInput>> instances;
    eng::Ref<eng::Camera> defaultCamera;
    long cycle = 0;
    bool isOnTouch = false;
    float touchTolerance = 0;
    // Asks the next cycle to take the current position as the previous one, so that it reports no
    // movement. CheckCycle clears it when used.
    bool resetPos = false;
    float lastSpread = 0;
    bool overGui = false;
    int nTouches = 0;
    int instCount = 0;

};

Shared& S() { return eng::Subsystem<Shared>(); }

float Now() { return eng::Time::time(); }

// Positions exactly on the far edges still count as on screen.
bool OnScreen(eng::Vector2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(eng::Screen::width()) &&
           p.y <= static_cast<float>(eng::Screen::height());
}

// The finger spread: mean distance of the later touches from the first one not at (0, 0).
float Spread(const std::vector<eng::Touch>& touches) {
    size_t ref = 0;
    while (ref < touches.size() && touches[ref].position == eng::Vector2::zero) ++ref;
    // The reference touch adds no distance but counts in the divisor: two fingers 100 pixels apart
    // give 100 / 2 = 50. A single touch gives 0.
    float sum = 0;
    for (size_t i = ref + 1; i < touches.size(); ++i)
        sum += (touches[i].position - touches[ref].position).magnitude();
    return sum > 0 ? sum / static_cast<float>(touches.size()) : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Handlers

void ScreenInput::ClickRepeater::CheckExecution() {
    // The gap is measured from the previous execution, not from the first. With a target of 2 and
    // a timeout of 0.4, executions at 0, 0.3 and 0.6 s count 1, 2, 3 and call back once, at 0.3. A
    // gap over the timeout starts again at 1.
    float now = Now();
    if (now - lastExecution > timeout) {
        amount = 1;
    } else if (++amount == targetAmount && targetFunction) {
        targetFunction();
    }
    lastExecution = now;
}

float ScreenInput::ClickEventHandler::DownTime() const { return Now() - startTime; }

std::string ScreenInput::ClickEventHandler::ToString() const {
    std::ostringstream s;
    eng::Collider* c = targetCollider.get();
    s << (targetFunction ? "function" : "none") << " || " << (c ? c->name() : std::string("none")) << " || "
      << minTime << " || " << maxTime << " || " << minDelta << " || " << maxDelta << " || " << maximunDepth
      << " || " << repeat << " || " << targetButton << " || " << continous << " || " << startTime << " || "
      << clicked << " || " << totalPath << " || " << timesDone << " || " << wheelMove;
    return s.str();
}

// A collider that was set but has since been destroyed matches nothing, unlike one never set. The
// depth limit is a rank in the hit list and relies on nearest-first order: 0 accepts only the
// nearest hit, 1 the first two, and a negative limit accepts a hit at any rank.
bool ScreenInput::ClickEventHandler::ColliderTest() const {
    if (targetCollider.id() == eng::ObjectId{}) return true;  // none: a press anywhere
    eng::Collider* wanted = targetCollider.get();
    if (!wanted) return false;
    ScreenInput* owner = instance.get();
    if (!owner) return false;
    const auto& hits = owner->Hits();
    for (size_t rank = 0; rank < hits.size(); ++rank) {
        if (maximunDepth >= 0 && static_cast<int>(rank) > maximunDepth) break;
        if (hits[rank].colliderPtr() == wanted) return true;
    }
    return false;
}

void ScreenInput::ClickEventHandler::ClickStart(int button) {
    if ((button >= 0 && button != targetButton) || wheelMove) return;
    if (!ColliderTest()) return;
    startTime = Now();
    clicked = true;
    totalPath = 0;
    // Remembered for the whole press, because ReadPointer clears isOnTouch before the release
    // reaches ClickEnd, and the release must still use the touch scale.
    touchPress = S().isOnTouch;
    // Lets a continuous handler be called in the very step that begins the press.
    CursorMove(button);
}

void ScreenInput::ClickEventHandler::CursorMove(int button) {
    if (!clicked || !MyClick(button)) return;
    // The path adds up the length of each movement, so going 4 pixels right and 4 back counts as
    // 8, not 0.
    totalPath += ScreenInput::deltaPos().magnitude();
    if (continous && ValidEvent()) CallFunction();
}

// Gestures that are not continuous are decided here, on release. Resetting timesDone afterwards
// lets a handler without repeat be called again in the next press.
void ScreenInput::ClickEventHandler::ClickEnd(int button) {
    if (!clicked || !MyClick(button)) return;
    if (ValidEvent()) CallFunction();
    clicked = false;
    timesDone = 0;
}

// A wheel step has no press and no release, so timesDone is not reset between steps; a wheel
// handler needs repeat to be called more than once.
void ScreenInput::ClickEventHandler::MouseWheel() {
    if (!wheelMove || !ColliderTest()) return;
    touchPress = S().isOnTouch;
    if (ValidEvent()) CallFunction();
}

// A limit of zero or less is switched off. With the default thresholds a short click passes when
// released within 0.5 s after a path of at most 6 pixels; for touches the 6 is multiplied by the
// touch tolerance.
bool ScreenInput::ClickEventHandler::ValidEvent() {
    float t = Now() - startTime;
    float k = touchPress ? S().touchTolerance : 1.0f;
    if (minTime > 0 && t < minTime) return false;
    if (maxTime > 0 && t > maxTime) return false;
    if (minDelta > 0 && totalPath < k * minDelta) return false;
    if (maxDelta > 0 && totalPath > k * maxDelta) return false;
    if (timesDone >= 1 && !repeat) return false;
    // Kept last because CheckDelay records the cycle as it runs: only cycles that pass the other
    // limits count towards the delay.
    if (continous && delay >= 1 && !CheckDelay()) return false;
    return true;
}

// Holds a continuous handler back until it has qualified for `delay` cycles in a row. With a delay
// of 1, first qualifying at cycle 10 stores 10 and returns false; cycle 11 gives 11 - 10 >= 1 and
// passes. A gap of two or more cycles starts the wait again.
bool ScreenInput::ClickEventHandler::CheckDelay() {
    long c = S().cycle;
    if (c - lastCycle < 2) {
        lastCycle = c;
        return c - delayCycle >= delay;
    }
    lastCycle = delayCycle = c;
    return false;
}

void ScreenInput::ClickEventHandler::CallFunction() {
    // Counts every valid event, including those a relay takes without calling back yet.
    ++timesDone;
    if (!targetFunction) {
        // Find this handler among the default instance's own to remove it by identity.
        ScreenInput& layer = ScreenInput::Instance();
        for (const Handler& h : layer.mouseEvents_)
            if (h.get() == this) return ScreenInput::RemoveEvent(h);
        for (const Handler& h : layer.constantEvents_)
            if (h.get() == this) return ScreenInput::RemoveEvent(h);
        return;
    }
    // The relay decides whether this execution reaches the callback; a double click gets here on
    // both releases.
    if (relay) {
        relay->CheckExecution();
    } else {
        targetFunction();
    }
}

// ---------------------------------------------------------------------------------------------
// Registration

ScreenInput::Handler ScreenInput::RegisterCustomEvent(Callback targetFunction, eng::Collider* targetCollider,
                                                      float minTime, float maxTime, float minDelta, float maxDelta,
                                                      int maximunDepth, bool repeat, int targetButton, bool continous,
                                                      int minRepeats, float timeout, bool wheel) {
    auto h = std::make_shared<ClickEventHandler>();
    // The handler keeps its own copy even when a repeater holds the callback too, since
    // CallFunction drops a handler without a function before it looks at the relay.
    h->targetFunction = targetFunction;
    h->targetCollider = targetCollider;
    h->minTime = minTime;
    h->maxTime = maxTime;
    h->minDelta = minDelta;
    h->maxDelta = maxDelta;
    h->maximunDepth = maximunDepth;
    h->repeat = repeat;
    h->targetButton = targetButton;
    h->continous = continous;
    h->wheelMove = wheel;
    h->index_ = S().instCount++;
    // Collider tests use this layer's hits, so it has to be the layer AddEvent puts the handler
    // on.
    h->instance = &Instance();
    // One repeat needs no counter, and a ClickRepeater with a target of 1 would not fire: its
    // count starts at 1 and is compared only after being raised.
    if (minRepeats > 1) {
        auto r = std::make_shared<ClickRepeater>();
        r->timeout = timeout;
        r->targetAmount = minRepeats;
        r->targetFunction = std::move(targetFunction);
        h->relay = std::move(r);
    }
    AddEvent(h);
    return h;
}

namespace {

// The rows of the registration table: bounds (0 lower off, -1 upper off), flags and delay.
struct Gesture {
    bool minTimeIsShort, maxTimeShort, maxTimeLong, minDeltaDrag, maxDeltaDrag, repeat, continous;
    int repeats, delay;
};

// Short, long and double click are judged on release and require the pointer to stay within
// minDrag. With the defaults, a short click lasts up to 0.5 s and a long one from 0.5 to 2 s; a
// double click is two short ones, counted by the repeater.
constexpr Gesture kShort{false, true, false, false, true, false, false, 0, 0};
constexpr Gesture kLong{true, false, true, false, true, false, false, 0, 0};
constexpr Gesture kDouble{false, true, false, false, true, false, false, 2, 0};
// No limits and no repeat: it is called once, in the step that begins the press, before the path
// reaches minDrag.
constexpr Gesture kDragStart{false, false, false, false, false, false, true, 0, 0};
// The delay of 1 puts the first call one cycle after the path reaches minDrag; after that the
// handler is called while the press lasts.
constexpr Gesture kDrag{false, false, false, true, false, true, true, 0, 1};
constexpr Gesture kDragEnd{false, false, false, true, false, false, false, 0, 0};
// Hold is called again and again from the start of the press until the path exceeds minDrag.
// HoldOnce waits for shortClick seconds and is then called once, without waiting for the release.
constexpr Gesture kHold{false, false, false, false, true, true, true, 0, 0};
constexpr Gesture kHoldOnce{true, false, false, false, true, false, true, 0, 0};

// The thresholds are copied from the default layer now, so changing shortClick, longClick or
// minDrag later affects only handlers registered afterwards. The depth is 0: a given collider must
// be the nearest hit.
ScreenInput::Handler Make(const Gesture& g, ScreenInput::Callback cb, eng::Collider* collider, int button) {
    ScreenInput& layer = ScreenInput::Instance();
    float maxTime = g.maxTimeShort ? layer.shortClick : g.maxTimeLong ? layer.longClick : -1;
    auto h = ScreenInput::RegisterCustomEvent(std::move(cb), collider, g.minTimeIsShort ? layer.shortClick : 0,
                                              maxTime, g.minDeltaDrag ? layer.minDrag : 0,
                                              g.maxDeltaDrag ? layer.minDrag : -1, 0, g.repeat, button, g.continous,
                                              g.repeats, kRepeatTimeout, false);
    h->SetDelay(g.delay);
    return h;
}

}  // namespace

ScreenInput::Handler ScreenInput::ShortClick(Callback cb, eng::Collider* c, int b) { return Make(kShort, cb, c, b); }
ScreenInput::Handler ScreenInput::LongClick(Callback cb, eng::Collider* c, int b) { return Make(kLong, cb, c, b); }
ScreenInput::Handler ScreenInput::DoubleClick(Callback cb, eng::Collider* c, int b) { return Make(kDouble, cb, c, b); }
ScreenInput::Handler ScreenInput::DragStart(Callback cb, eng::Collider* c, int b) {
    return Make(kDragStart, cb, c, b);
}
ScreenInput::Handler ScreenInput::Drag(Callback cb, eng::Collider* c, int b) { return Make(kDrag, cb, c, b); }
ScreenInput::Handler ScreenInput::DragEnd(Callback cb, eng::Collider* c, int b) { return Make(kDragEnd, cb, c, b); }
ScreenInput::Handler ScreenInput::Hold(Callback cb, eng::Collider* c, int b) { return Make(kHold, cb, c, b); }
ScreenInput::Handler ScreenInput::HoldOnce(Callback cb, eng::Collider* c, int b) { return Make(kHoldOnce, cb, c, b); }
// All limits are off because a wheel handler has no press to measure, and repeat is on because its
// call count is not reset.
ScreenInput::Handler ScreenInput::Wheel(Callback cb, eng::Collider* c) {
    return RegisterCustomEvent(std::move(cb), c, 0, -1, 0, -1, 0, true, 0, false, 0, kRepeatTimeout, true);
}

namespace {

// The separate flag tells a handler that never had an owner from one whose owner is gone. Binding
// to a null owner therefore counts as gone at once, and the handler is not called.
ScreenInput::Handler Bind(const eng::Object* owner, ScreenInput::Handler h) {
    h->owner = const_cast<eng::Object*>(owner);
    h->bound = true;
    return h;
}

}  // namespace

using Owner = const eng::Object*;
ScreenInput::Handler ScreenInput::ShortClick(Owner o, Callback cb, eng::Collider* c, int b) {
    return Bind(o, ShortClick(std::move(cb), c, b));
}
ScreenInput::Handler ScreenInput::LongClick(Owner o, Callback cb, eng::Collider* c, int b) {
    return Bind(o, LongClick(std::move(cb), c, b));
}
ScreenInput::Handler ScreenInput::DoubleClick(Owner o, Callback cb, eng::Collider* c, int b) {
    return Bind(o, DoubleClick(std::move(cb), c, b));
}
ScreenInput::Handler ScreenInput::DragStart(Owner o, Callback cb, eng::Collider* c, int b) {
    return Bind(o, DragStart(std::move(cb), c, b));
}
ScreenInput::Handler ScreenInput::Drag(Owner o, Callback cb, eng::Collider* c, int b) {
    return Bind(o, Drag(std::move(cb), c, b));
}
ScreenInput::Handler ScreenInput::DragEnd(Owner o, Callback cb, eng::Collider* c, int b) {
    return Bind(o, DragEnd(std::move(cb), c, b));
}
ScreenInput::Handler ScreenInput::Hold(Owner o, Callback cb, eng::Collider* c, int b) {
    return Bind(o, Hold(std::move(cb), c, b));
}
ScreenInput::Handler ScreenInput::HoldOnce(Owner o, Callback cb, eng::Collider* c, int b) {
    return Bind(o, HoldOnce(std::move(cb), c, b));
}
ScreenInput::Handler ScreenInput::Wheel(Owner o, Callback cb, eng::Collider* c) {
    return Bind(o, Wheel(std::move(cb), c));
}

// During a cycle the handler waits in toAdd_ and joins the set at the next frame step. Adding one
// already in the list has no effect.
void ScreenInput::AddEvent(const Handler& handler) {
    if (!handler) return;
    ScreenInput& layer = Instance();
    auto& target = layer.iterating_ ? layer.toAdd_ : layer.mouseEvents_;
    if (std::find(target.begin(), target.end(), handler) == target.end()) target.push_back(handler);
}

void ScreenInput::RemoveEvent(const Handler& handler) {
    if (!handler) return;
    ScreenInput& layer = Instance();
    if (layer.iterating_) {
        if (std::find(layer.toRemove_.begin(), layer.toRemove_.end(), handler) == layer.toRemove_.end())
            layer.toRemove_.push_back(handler);
    } else {
        layer.Remove(handler);
    }
}

// Clearing toAdd_ as well means that a handler both added and removed during one cycle does not
// come back at the next frame step.
void ScreenInput::Remove(const Handler& handler) {
    std::erase(mouseEvents_, handler);
    std::erase(constantEvents_, handler);
    std::erase(toAdd_, handler);
}

// Unlike AddEvent this does not wait for the end of a cycle; Each copes with a set that grows
// while it is walked.
void ScreenInput::Register(const Handler& handler, bool constantEvent) {
    if (!handler) return;
    auto& target = constantEvent ? constantEvents_ : mouseEvents_;
    if (std::find(target.begin(), target.end(), handler) == target.end()) target.push_back(handler);
}

// ---------------------------------------------------------------------------------------------
// Instances

ScreenInput& ScreenInput::Instance() { return Instance(defaultCamera()); }

// Finds the layer for this camera or makes one, so even a plain query can create the manager
// object. Dead references are erased first because the search dereferences every entry.
ScreenInput& ScreenInput::Instance(eng::Camera* camera) {
    Shared& s = S();
    std::erase_if(s.instances, [](const eng::Ref<ScreenInput>& r) { return !r; });
    for (auto& r : s.instances)
        if (r->targetCamera.get() == camera) return *r;
    eng::SceneObject* go = eng::SceneObject::CreateManager("ScreenInputManager");
    auto* layer = go->AddComponent<ScreenInput>();
    layer->targetCamera = camera;
    // The dpi is read only when a layer is created; later changes to it are not picked up until
    // another layer is made.
    s.touchTolerance = eng::Screen::dpi() * kTouchModifier;
    s.instances.emplace_back(layer);
    return *layer;
}

eng::Camera* ScreenInput::defaultCamera() {
    // A default camera that no longer exists gives way to the main camera, so that the next
    // query finds the main camera's layer instead of making a new one every time.
    Shared& s = S();
    if (!s.defaultCamera) s.defaultCamera = eng::Camera::main();
    return s.defaultCamera.get();
}

// Layers on the old default camera move to the new one, so handlers already registered stay with
// the default instance. The old camera must be read before the field is overwritten.
void ScreenInput::SetDefaultCamera(eng::Camera* camera) {
    if (!camera) return;
    eng::Camera* old = defaultCamera();
    for (auto& r : S().instances)
        if (r && r->targetCamera.get() == old) r->targetCamera = camera;
    S().defaultCamera = camera;
}

// A layer made before a main camera existed has no target and gets one here. The start of one
// layer does this for all of them, and marks their handlers without a callback for removal.
void ScreenInput::Start() {
    for (auto& r : S().instances)
        if (r && !r->targetCamera) r->targetCamera = eng::Camera::main();
    for (auto& r : S().instances)
        if (r) r->Purge();
}

// Handlers of destroyed owners leave at once (a cycle skips them until it ends).
void ScreenInput::DropGone() {
    auto gone = [](const Handler& h) { return h->OwnerGone(); };
    std::erase_if(mouseEvents_, gone);
    std::erase_if(constantEvents_, gone);
    std::erase_if(toAdd_, gone);
}

// Counts only the gesture set; constant handlers and those waiting in toAdd_ are left out.
int ScreenInput::handlerCount() const {
    return static_cast<int>(
        std::count_if(mouseEvents_.begin(), mouseEvents_.end(), [](const Handler& h) { return !h->OwnerGone(); }));
}

void ScreenInput::Purge() {
    for (const Handler& h : mouseEvents_)
        if (h->CheckNullFunc()) toRemove_.push_back(h);
    for (const Handler& h : constantEvents_)
        if (h->CheckNullFunc()) toRemove_.push_back(h);
}

// Only this instance leaves the registry, so the other cameras' layers keep their handlers.
void ScreenInput::OnDestroy() {
    std::erase_if(S().instances, [this](const eng::Ref<ScreenInput>& r) { return !r || r.get() == this; });
}

// While handlers run this is normally still the previous cycle's position; CheckCycle stores the
// new one after the last handler.
eng::Vector2 ScreenInput::lastPos() { return Instance().lastCursorPosition_; }
eng::Vector2 ScreenInput::deltaPos() { return Instance().deltaPosition_; }
float ScreenInput::mouseWheel() { return Instance().wheelMove_; }
const std::vector<eng::RaycastHit>& ScreenInput::GetHits() { return Instance().Hits(); }
bool ScreenInput::overGui() { return S().overGui; }
int ScreenInput::nTouches() { return S().nTouches; }
bool ScreenInput::isOnTouch() { return S().isOnTouch; }
float ScreenInput::touchTolerance() { return S().touchTolerance; }
long ScreenInput::cycle() { return S().cycle; }
// Two means that the next two frame steps are skipped.
void ScreenInput::BlockInput() { Instance().blocked = 2; }
void ScreenInput::ForceUnblock() { Instance().blocked = 0; }

// Uses up one step of the same counter that FrameStep counts down, so calling it shortens a block.
bool ScreenInput::TickBlock() {
    if (blocked <= 0) return false;
    --blocked;
    return true;
}

// The ray is cast at the first request in a frame and the result is kept until the next FrameStep.
// Without a camera the list is empty, and that is kept too.
const std::vector<eng::RaycastHit>& ScreenInput::Hits() {
    if (!hitsValid_) {
        hitsValid_ = true;
        hits_.clear();
        if (eng::Camera* cam = targetCamera.get()) {
            eng::Ray ray = cam->ScreenPointToRay(eng::Vector3{lastCursorPosition_.x, lastCursorPosition_.y, 0});
            hits_ = eng::Physics::RaycastAll(ray, maxDistance);
        }
    }
    return hits_;
}

std::string ScreenInput::DebugState() const {
    std::ostringstream s;
    s << "handlers=" << mouseEvents_.size() << " pos=" << lastCursorPosition_.ToString()
      << " blocked=" << blocked;
    return s.str();
}

// ---------------------------------------------------------------------------------------------
// The frame step and the cycle

void ScreenInput::Update() { FrameStep(); }

void ScreenInput::FrameStep() {
    hitsValid_ = false;
    hits_.clear();
    ++S().cycle;
    // Removals go before additions so that a handler removed during the last cycle is also erased
    // from toAdd_ before the merge.
    for (const Handler& h : toRemove_) Remove(h);
    toRemove_.clear();
    DropGone();
    for (const Handler& h : toAdd_)
        if (std::find(mouseEvents_.begin(), mouseEvents_.end(), h) == mouseEvents_.end()) mouseEvents_.push_back(h);
    toAdd_.clear();
    // Buttons are not read while blocked, so a release made meanwhile is reported by the first
    // cycle afterwards. The reset keeps the distance the pointer travelled during the block from
    // showing up as movement.
    if (blocked > 0) {
        --blocked;
        S().resetPos = true;
        return;
    }
    CheckCycle();
}

// Walks the set without copying it: during a cycle handlers are only appended to it (removals
// wait for the next frame), and the ones appended now wait for the next walk. A handler whose
// owner is gone is skipped.
template <class F>
void ScreenInput::Each(const std::vector<Handler>& set, F&& step) {
    for (size_t i = 0, n = set.size(); i < n && i < set.size(); ++i) {
        Handler h = set[i];  // stays alive through its step
        if (!h->OwnerGone()) step(*h);
    }
}

void ScreenInput::ReadPointer(eng::Vector2& position, bool down[mouseButtons]) {
    Shared& s = S();
    if (eng::SystemInfo::platform() == "IPhonePlayer") s.resetPos = true;
    for (int b = 0; b < mouseButtons; ++b) down[b] = eng::Input::GetMouseButton(b);
    eng::Vector3 m = eng::Input::mousePosition();
    position = eng::Vector2{m.x, m.y};
    if (s.isOnTouch) {
        // The fingers have just lifted: the release is reported where they were, and the next
        // cycle moves to the mouse without reporting movement.
        position = lastCursorPosition_;
        // CheckCycle uses up resetPos in this same cycle, so the reset for the next one needs a
        // flag of its own.
        resetAfterCycle_ = true;
    }
    s.isOnTouch = false;
}

// Needs at least one touch: the average divides by the count, and the button index is the count
// minus one.
void ScreenInput::ReadTouches(eng::Vector2& position, bool down[mouseButtons]) {
    Shared& s = S();
    const auto& touches = eng::Input::touches();
    eng::Vector2 sum;
    for (const auto& t : touches) sum += t.position;
    position = sum / static_cast<float>(touches.size());
    float spread = Spread(touches);
    if (!s.isOnTouch) {
        s.lastSpread = spread;
        lastCursorPosition_ = position;
    }
    // Fingers that pinch more than they pan report wheel, not movement.
    if ((position - lastCursorPosition_).magnitude() < std::abs(spread - s.lastSpread)) {
        lastCursorPosition_ = position;
        wheelMove_ = (spread - s.lastSpread) * kSpreadMod;
    }
    s.lastSpread = spread;
    // Exactly one virtual button is down: two fingers give index 1, five give min(5, 3) - 1 = 2.
    // Adding a second finger therefore ends the press of button 0 and begins one of button 1.
    down[std::min(static_cast<int>(touches.size()), mouseButtons) - 1] = true;
    s.isOnTouch = true;
}

void ScreenInput::CheckCycle() {
    Shared& s = S();
    // From here to the end of the cycle, AddEvent and RemoveEvent only queue their changes, since
    // callbacks may call them while a set is being walked.
    iterating_ = true;
    bool down[mouseButtons] = {false, false, false};
    wheelMove_ = 0;
    eng::Vector2 position;
    int touches = eng::Input::touchCount();
    // Adding or lifting a finger makes the average position jump; the reset keeps that jump out of
    // the movement.
    if (touches != s.nTouches) s.resetPos = true;
    s.nTouches = touches;
    if (touches == 0)
        ReadPointer(position, down);
    else
        ReadTouches(position, down);
    s.overGui = CanvasManager::IsMouseOverGUI();
    if (s.resetPos) {
        lastCursorPosition_ = position;
        s.resetPos = false;
    }
    deltaPosition_ = position - lastCursorPosition_;
    bool valid = OnScreen(position);
    // Coming back onto the screen reports no movement in this cycle, and the reset does the same
    // for the next one.
    if (valid && mouseOut_) {
        mouseOut_ = false;
        lastCursorPosition_ = position;
        deltaPosition_ = eng::Vector2::zero;
        s.resetPos = true;
    } else if (!valid) {
        mouseOut_ = true;
    }
    for (int b = 0; b < mouseButtons; ++b) ProcessButton(b, down[b]);
    ProcessWheel(valid);
    // A button of -1 matches a handler's target button whatever it is.
    Each(constantEvents_, [](ClickEventHandler& h) { h.CursorMove(-1); });
    // Moved only now, so that callbacks could compare lastPos() with the movement of this cycle.
    lastCursorPosition_ = position;
    if (resetAfterCycle_) s.resetPos = true;
    resetAfterCycle_ = false;
    iterating_ = false;
}

// A press begins only on screen, but once begun it goes on, and its release is reported, even with
// the pointer outside.
void ScreenInput::ProcessButton(int b, bool down) {
    if (down) {
        if (!mouseDown_[b] && !mouseOut_) {
            // Set even over the interface, so that a button pressed there and dragged off it does
            // not begin a press on the scene.
            mouseDown_[b] = true;
            if (!S().overGui) Each(mouseEvents_, [b](ClickEventHandler& h) { h.ClickStart(b); });
        }
        Each(mouseEvents_, [b](ClickEventHandler& h) { h.CursorMove(b); });
    } else if (mouseDown_[b]) {
        mouseDown_[b] = false;
        Each(mouseEvents_, [b](ClickEventHandler& h) { h.ClickEnd(b); });
    }
}

void ScreenInput::ProcessWheel(bool valid) {
    float w = eng::Input::mouseScrollDelta().y + wheelMove_;
    // Stored before the handlers run, so that mouseWheel() gives their callbacks the sum of scroll
    // and pinch.
    wheelMove_ = w;
    if (w != 0 && valid && !S().overGui) Each(mouseEvents_, [](ClickEventHandler& h) { h.MouseWheel(); });
}

// ---------------------------------------------------------------------------------------------
// Companions

void BlockScrIn::Update() {
    // Renewed on every update; once blocking is turned off, the layer resumes after the steps
    // still left on the counter.
    if (blocking) ScreenInput::BlockInput();
}

void ScrInTest1::Start() {
    eng::Collider* c = targetCollider.get();
    // The inner lambda keeps only the pointer, which stays valid because the texts are string
    // literals.
    auto say = [](const char* text) { return [text] { eng::Log::Info(text); }; };
    // Clicks listen to button 0, drags to 1 and hold to 2. Two quick clicks log ShortClick twice
    // and DoubleClick once, as both gestures share the same limits.
    handlers_ = {ScreenInput::ShortClick(say("ShortClick"), c, 0), ScreenInput::LongClick(say("LongClick"), c, 0),
                 ScreenInput::Drag(say("Drag"), c, 1),           ScreenInput::DragStart(say("DragStart"), c, 1),
                 ScreenInput::DragEnd(say("DragEnd"), c, 1),     ScreenInput::DoubleClick(say("DoubleClick"), c, 0),
                 ScreenInput::Hold(say("Hold"), c, 2)};
}

}  // namespace tomo
