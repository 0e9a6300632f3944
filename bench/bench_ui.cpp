// Layout and pointer ray casts over a long scroll list: 1,000 rows, each an image with a text,
// so 2,000 graphics under one canvas.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/text/Text.h"

namespace {

// The engine is a member initializer, so it exists before the constructor body creates the first
// object.
struct Scene {
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
    eng::EventSystem* events = nullptr;
    eng::RectTransform* content = nullptr;

    Scene() {
        using namespace eng;
        Log::SetEchoToStderr(false);
        ui::SetScreenSize({1280, 720});
        events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        const TypeInfo* rect = &TypeOf<RectTransform>();
        SceneObject* canvas = SceneObject::Create("Canvas", nullptr, rect);
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        SceneObject* view = SceneObject::Create("View", canvas, rect);
        static_cast<RectTransform*>(view->transform())->SetSizeDelta({400, 600});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        auto* scroll = view->AddComponent<ScrollRect>();
        SceneObject* list = SceneObject::Create("Content", view, rect);
        content = static_cast<RectTransform*>(list->transform());
        // Both anchors sit on the view's top edge and span its full width, and the pivot is at the
        // top too, so extra height grows downwards and a larger anchored y moves the list up.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        auto* group = list->AddComponent<VerticalLayoutGroup>();
        group->spacing = 2;
        group->childForceExpandHeight = false;
        list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        scroll->content = content;
        for (int i = 0; i < 1000; ++i) {
            SceneObject* row = SceneObject::Create("Row" + std::to_string(i), list, rect);
            row->AddComponent<Image>();
            // Each row asks for 24, so the list prefers 1000 * 24 plus 999 gaps of 2, that is
            // 25998 before any padding.
            row->AddComponent<LayoutElement>()->preferredHeight_ = 24;
            SceneObject* label = SceneObject::Create("Label", row, rect);
            auto* lrt = static_cast<RectTransform*>(label->transform());
            lrt->SetAnchorMin({0, 0});
            lrt->SetAnchorMax({1, 1});
            // With stretched anchors the size is relative to the row: 10 narrower, same height.
            lrt->SetSizeDelta({-10, 0});
            auto* text = label->AddComponent<Text>();
            text->text = "Item number " + std::to_string(i) + " of the long list";
            text->fontSize = 16;
        }
        // The first layout happens here, so no benchmark counts it in its timed loop.
        Canvas::ForceUpdateCanvases();
    }
};

// Built on the first call, which each benchmark makes before its timed loop, then shared. State
// carries over: the scroll benchmark leaves the content moved for whatever runs after it.
Scene& Shared() {
    static Scene scene;
    return scene;
}

void BM_FullLayout(benchmark::State& state) {
    Scene& s = Shared();
    for (auto _ : state) eng::ui::LayoutAll();
    state.counters["contentHeight"] = s.content->rect().height;
}
BENCHMARK(BM_FullLayout)->Unit(benchmark::kMicrosecond);

void BM_PointerRaycast(benchmark::State& state) {
    Scene& s = Shared();
    // Keeps the last cast's count, which gives the timed result a use and shows whether the
    // screen's centre hit anything.
    size_t hits = 0;
    for (auto _ : state) hits = s.events->RaycastAll({640, 360}).size();
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_PointerRaycast)->Unit(benchmark::kMicrosecond);

// The first ray cast after the list moved rebuilds the cached geometry.
void BM_RaycastAfterScroll(benchmark::State& state) {
    Scene& s = Shared();
    float y = 0;
    for (auto _ : state) {
        // Runs 1, 2 and so on up to 101, then 0 and again 1. Two successive values always differ,
        // so each cast follows a real move.
        y = y > 100 ? 0 : y + 1;
        s.content->SetAnchoredPosition({0, y});
        benchmark::DoNotOptimize(s.events->RaycastAll({640, 360}).size());
    }
}
BENCHMARK(BM_RaycastAfterScroll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
