#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/Layout.h"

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

void LayoutAll() {
    auto& s = S();
    if (s.inLayout) return;
    s.inLayout = true;
    s.dirty = false;
    auto canvases = s.canvases;
    for (Canvas* c : canvases) {
        if (!c->isRootCanvas()) continue;
        c->FitToScreen();
        LayoutRebuilder::ForceRebuildLayoutImmediate(c->rectTransform());
    }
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
    ++S().version;
}

void Install() { S(); }

}  // namespace eng::ui
