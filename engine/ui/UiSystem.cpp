#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/objects/Hierarchy.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutMemo.h"

namespace eng::ui {

namespace {

// The engine's toolkit state; its Phase::Layout hook lays out every canvas each frame.
struct State {
    std::vector<Canvas*> canvases;
    bool dirty = false;
    bool inLayout = false;
    unsigned version = 1;
    int screenVersion = -1;
    std::function<Vector2()> screenSource;
    std::function<float()> dpiSource;
    // What each root canvas's last pass read, and the toolkit and hierarchy versions it ended at.
    std::map<Canvas*, LayoutMemo> memos;
    // The objects whose rectangles changed in a way a pass reads, since the last layout (past
    // kMaxEdited, every canvas is laid out again).
    std::vector<const SceneObject*> edited;
    bool manyEdited = false;
    unsigned laidOutHierarchy = 0;
    void Install(Engine& engine) {
        engine.AddPhaseHook(Phase::Layout, [] { LayoutAll(); });
    }
};

State& S() { return Subsystem<State>(); }

}  // namespace

Vector2 ScreenSize() {
    auto& s = S();
    if (s.screenSource) return s.screenSource();
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
float ScreenDpi() {
    auto& s = S();
    return s.dpiSource ? s.dpiSource() : Screen::dpi();
}
void SetScreenSize(Vector2 size, float dpi) {
    Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y), dpi);
    S().dirty = true;
}
void SetScreenSizeSource(std::function<Vector2()> size, std::function<float()> dpi) {
    auto& s = S();
    s.screenSource = std::move(size);
    s.dpiSource = std::move(dpi);
    s.dirty = true;
}

void BumpVersion() { ++S().version; }
unsigned version() { return S().version; }

void MarkLayoutDirty() { S().dirty = true; }
bool layoutDirty() {
    auto& s = S();
    if (!s.screenSource && Screen::version() != s.screenVersion) {
        s.screenVersion = Screen::version();
        s.dirty = true;
    }
    return s.dirty;
}
bool inLayout() { return S().inLayout; }

void EnsureLayout() {
    if (S().dirty && !S().inLayout) LayoutAll();
}

constexpr size_t kMaxEdited = 32;

void NoteLayoutInput(const SceneObject* o) {
    auto& s = S();
    if (s.manyEdited || std::find(s.edited.begin(), s.edited.end(), o) != s.edited.end()) return;
    if (s.edited.size() == kMaxEdited) {
        s.manyEdited = true;
        s.edited.clear();
        return;
    }
    s.edited.push_back(o);
}

// True when one of the edited objects lies under the canvas. Read only while the hierarchy is
// unchanged since the edits, so every object in the list is still alive.
bool EditedUnder(const State& s, const Canvas* c) {
    const SceneObject* top = c->gameObject();
    for (const SceneObject* o : s.edited)
        if (o->IsChildOf(top)) return true;
    return false;
}

// A canvas is laid out again when anything its last pass read may have changed: a change marked
// dirty, a rectangle resized (or one that layout places moved), the hierarchy's shape, a canvas
// fitted anew to the screen, or a value its layout parts report.
void LayoutAll() {
    auto& s = S();
    if (s.inLayout) return;
    s.inLayout = true;
    const bool marked = s.dirty;
    s.dirty = false;
    const unsigned before = s.version;
    auto canvases = s.canvases;
    for (Canvas* c : canvases)
        if (c->isRootCanvas()) c->FitToScreen();
    const bool all = marked || s.version != before || s.manyEdited || HierarchyVersion() != s.laidOutHierarchy;
    for (Canvas* c : canvases) {
        if (!c->isRootCanvas()) {
            // A nested canvas is laid out with its root; what it kept from its own passes goes.
            s.memos.erase(c);
            continue;
        }
        LayoutMemo& memo = s.memos[c];
        if (all || EditedUnder(s, c) || !memo.Holds()) memo.Rebuild(c->rectTransform());
    }
    s.edited.clear();
    s.manyEdited = false;
    s.laidOutHierarchy = HierarchyVersion();
    s.inLayout = false;
    s.dirty = false;
}

const std::vector<Canvas*>& Canvases() { return S().canvases; }

void AddCanvas(Canvas* c) {
    auto& v = S().canvases;
    if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
    S().dirty = true;
    ++S().version;
}
void RemoveCanvas(Canvas* c) {
    auto& v = S().canvases;
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
    S().memos.erase(c);
    ++S().version;
}

void Install() { S(); }

}  // namespace eng::ui
