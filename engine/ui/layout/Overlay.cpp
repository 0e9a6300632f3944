/*
 * Drives the overlay as whole passes over the live drawers, one for each pointer event and one for
 * each repaint. Dispatch and Repaint put an event into the per-engine State, RunDrawers resets the
 * control ids and open areas and calls OnOverlay, and the controls called from there read that
 * same event. On a repaint they append to the recording, which becomes the published commands when
 * the pass ends; on a pointer event they may use it, which Dispatch reports to its caller. A press
 * and its release arrive in separate passes, linked by hotControl.
 */
#include "engine/ui/layout/Overlay.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

namespace {

// The engine's overlay: the event being handled, recorded commands and control ids.
struct State {
    bool installed = false;
    OverlayEvent event;
    // The recording fills during a repaint and replaces commands only at its end, so readers see a
    // finished frame.
    std::vector<OverlayCommand> recording, commands;
    std::vector<Vector2> areas;
    int nextId = 0;
    // Id of the button holding the press, 0 for none; ids start at 1 because nextId is raised
    // before it is used.
    int hotControl = 0;
    unsigned pass = 0;
    // The last press, for counting multi-clicks.
    float lastDownTime = -1000;
    Vector2 lastDownPosition;
    int lastDownButton = -1;
    int clicks = 0;
    // Every drawer alive on this engine, in the order they were made.
    std::vector<IOverlayDrawer*> drawers;
};

constexpr float kClickInterval = 0.3f;  // seconds, as the interface counts clicks
constexpr float kClickSlop = 4;         // pixels a second click may land from the first

State& S() { return Subsystem<State>(); }

// Each open area stores its origin relative to the one around it, so the offsets add up: inside
// areas at (10, 10) and (5, 20), a rectangle at (1, 2) lands at (16, 32).
Rect Place(Rect r) {
    for (Vector2 o : S().areas) {
        r.x += o.x;
        r.y += o.y;
    }
    return r;
}

// The far edges are excluded, so a point on the edge shared by two touching rectangles belongs to
// one of them.
bool Inside(const Rect& r, Vector2 p) { return p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax(); }

void Record(OverlayCommand::Kind kind, Rect r, const std::string& text, const OverlayStyle& style, bool pressed = false) {
    if (S().event.type == OverlayEventType::Repaint) S().recording.push_back({kind, r, text, style, pressed});
}

// A drawer's place in a depth-first walk of the active scene and then the kept objects: the
// scene, the sibling index of each object from the root down, then the component's index (below
// every child index, so an object's components come before its children's).
struct Placed {
    std::vector<int> order;
    Ref<Component> ref;
    IOverlayDrawer* drawer;
};

bool PlaceDrawer(Component* c, IOverlayDrawer* d, Placed& out) {
    SceneObject* o = c->gameObject();
    if (!o || !o->activeInHierarchy()) return false;
    Engine& e = Engine::Get();
    Scene* scene = o->scene();
    if (scene != &e.activeScene() && scene != &e.keptScene()) return false;
    const auto& components = o->components();
    int index = 0;
    while (index < static_cast<int>(components.size()) && components[index].get() != c) ++index;
    // The path is built from the leaf up and then reversed. Component 2 of an object with sibling
    // index 3 under root 1 of the active scene gives {0, 1, 3, -1073741822}; a child of that
    // object has its sibling index in the last place and so sorts later.
    constexpr int kComponentBase = -(1 << 30);
    out.order.push_back(kComponentBase + index);
    for (SceneObject* p = o; p; p = p->parent()) out.order.push_back(p->GetSiblingIndex());
    out.order.push_back(scene == &e.activeScene() ? 0 : 1);
    std::reverse(out.order.begin(), out.order.end());
    out.ref = c;
    out.drawer = d;
    return true;
}

// The drawers taking part, active and enabled, in scene order.
std::vector<Placed> LiveDrawers(State& s) {
    std::vector<Placed> placed;
    for (IOverlayDrawer* d : s.drawers) {
        auto* c = dynamic_cast<Component*>(d);
        auto* b = dynamic_cast<Behaviour*>(d);
        // A drawer that is no component has no place in a scene and is skipped. A component that
        // is no Behaviour has no enabled state to test, so only its object's activity counts.
        if (!c || (b && !b->isActiveAndEnabled())) continue;
        Placed p;
        if (PlaceDrawer(c, d, p)) placed.push_back(std::move(p));
    }
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.order < b.order; });
    return placed;
}

void RunDrawers() {
    auto& s = S();
    // Ids follow call order across all drawers, so a button keeps its id from press to release
    // only if the same number of buttons come before it in both passes.
    s.nextId = 0;
    ++s.pass;
    s.areas.clear();
    if (s.drawers.empty()) return;
    // The walk uses its own list, so a drawer may create or destroy others from OnOverlay; the ref
    // is tested before the raw pointer because an earlier drawer may have destroyed this one.
    for (Placed& p : LiveDrawers(s))
        if (p.ref.alive()) p.drawer->OnOverlay();
}

}  // namespace

const OverlayEvent& Overlay::current() { return S().event; }
OverlayEvent& Overlay::currentMutable() { return S().event; }

OverlayStyle Overlay::LabelStyle() {
    OverlayStyle s;
    s.drawBackground = false;
    s.alignment = TextAnchor::UpperLeft;
    return s;
}

void Overlay::Box(Rect r, const std::string& text, const OverlayStyle& style) {
    Record(OverlayCommand::Kind::Box, Place(r), text, style);
}

void Overlay::Label(Rect r, const std::string& text, const OverlayStyle& style) {
    Record(OverlayCommand::Kind::Label, Place(r), text, style);
}

bool Overlay::Button(Rect r, const std::string& text, const OverlayStyle& style) {
    auto& s = S();
    int id = ++s.nextId;
    Rect placed = Place(r);
    OverlayEvent& e = s.event;
    bool clicked = false;
    if (e.type == OverlayEventType::MouseDown && e.button == 0 && Inside(placed, e.mousePosition)) {
        s.hotControl = id;
        e.Use();
    } else if (e.type == OverlayEventType::MouseUp && s.hotControl == id) {
        s.hotControl = 0;
        clicked = Inside(placed, e.mousePosition);
        e.Use();
    }
    Record(OverlayCommand::Kind::Button, placed, text, style, s.hotControl == id);
    return clicked;
}

void Overlay::BeginArea(Rect r, const OverlayStyle& style) {
    Rect placed = Place(r);
    if (style.drawBackground) Record(OverlayCommand::Kind::Area, placed, {}, style);
    // Pushes the origin as given, not the placed one: Place adds the outer areas itself, and would
    // count them twice.
    S().areas.push_back({r.x, r.y});
}

void Overlay::EndArea() {
    if (!S().areas.empty()) S().areas.pop_back();
}

const std::vector<OverlayCommand>& Overlay::commands() { return S().commands; }

namespace {
// Each press is compared with the one just before it, so presses at 0, 0.2 and 0.4 seconds in one
// spot count 1, 2, 3. Another button, a longer wait or a larger move starts again at 1.
int CountClicks(State& s, Vector2 screen, int button) {
    float now = Time::unscaledTime();
    bool again = button == s.lastDownButton && now - s.lastDownTime < kClickInterval &&
                 (screen - s.lastDownPosition).magnitude() <= kClickSlop;
    s.clicks = again ? s.clicks + 1 : 1;
    s.lastDownTime = now;
    s.lastDownPosition = screen;
    s.lastDownButton = button;
    return s.clicks;
}
}  // namespace

Rect Overlay::ToScreen(Rect r) { return Place(r); }
unsigned Overlay::pass() { return S().pass; }

bool Overlay::Dispatch(OverlayEventType type, Vector2 screen, int button, int clickCount) {
    auto& s = S();
    if (type == OverlayEventType::MouseDown) clickCount = CountClicks(s, screen, button);
    // Flips y to the overlay's top-left origin: on a screen 1080 high, 1000 becomes 80.
    s.event = OverlayEvent{type, {screen.x, ScreenSize().y - screen.y}, button, clickCount, {}};
    RunDrawers();
    // Must be read before the event is reset below; the reset keeps old input from showing through
    // current() between passes.
    bool used = s.event.type == OverlayEventType::Used;
    s.event = OverlayEvent{};
    return used;
}

void Overlay::Repaint() {
    EventSystem* es = EventSystem::current();
    // Without an event system the pointer is put just outside the screen, so nothing within it
    // looks hovered.
    Repaint(es ? es->mousePosition() : Vector2{-1, -1});
}

void Overlay::Repaint(Vector2 screen) {
    auto& s = S();
    s.event = OverlayEvent{};
    s.event.mousePosition = {screen.x, ScreenSize().y - screen.y};
    // The event between passes is also of type Repaint, so a control called outside a pass records
    // too; this drops such leftovers.
    s.recording.clear();
    RunDrawers();
    s.commands = std::move(s.recording);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    s.recording.clear();
}

void Overlay::Install() {
    auto& s = S();
    if (s.installed) return;
    s.installed = true;
    Engine::Get().AddPhaseHook(Phase::Draw, [] { Repaint(); });
}

}  // namespace eng::ui

namespace eng {

IOverlayDrawer::IOverlayDrawer() {
    // Only the pointer is stored, since the derived object is not built yet; casts and OnOverlay
    // wait for a pass. A drawer made with no current engine joins no list.
    if (Engine::Current()) ui::S().drawers.push_back(this);
}

IOverlayDrawer::~IOverlayDrawer() {
    Engine* e = Engine::Current();
    if (auto* s = e ? e->FindSubsystem<ui::State>() : nullptr) std::erase(s->drawers, this);
}

}  // namespace eng
