#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/scene3d/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace eng::ui {

namespace {

struct State {
    Engine* engine = nullptr;
    std::weak_ptr<int> alive;  // held by our hook: expires with the engine that runs it
    int epoch = 0;
    std::vector<Canvas*> canvases;
    bool dirty = false;
    bool inLayout = false;
    unsigned version = 1;
    int screenVersion = -1;
    std::function<Vector2()> screenSource;
    std::function<float()> dpiSource;
};

void LayoutHook();

// Dropped and rebuilt when the engine changes (each test makes a fresh one). An engine at the
// address of a destroyed one is told apart by the hook token having expired.
State& S() {
    static State s;
    Engine* current = Engine::Current();
    if (s.engine != current || (current && s.alive.expired())) {
        auto source = std::move(s.screenSource);
        auto dpi = std::move(s.dpiSource);
        int epoch = s.epoch + 1;
        s = State{};
        s.engine = current;
        s.epoch = epoch;
        s.screenSource = std::move(source);
        s.dpiSource = std::move(dpi);
        if (current) {
            auto token = std::make_shared<int>(0);
            s.alive = token;
            current->AddPhaseHook(Phase::Layout, [token] { LayoutHook(); });
        }
    }
    return s;
}

void LayoutHook() { LayoutAll(); }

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

int EngineEpoch() { return S().epoch; }

}  // namespace eng::ui
