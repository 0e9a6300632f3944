// Building the breadcrumbs strip of a long track: N step elements made in one horizontal row,
// sized by their first update, then laid out. The 2,000-step build should take under ten times the
// 100-step one (the sizing must not lay out the whole canvas once per element).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/text/Text.h"
#include "panels/bars/BreadcrumbsElement.h"

namespace {

void BuildStrip(int steps) {
    using namespace eng;
    const TypeInfo* rect = &TypeOf<RectTransform>();
    SceneObject* canvas = SceneObject::Create("Canvas", nullptr, rect);
    canvas->AddComponent<Canvas>();
    SceneObject* holder = SceneObject::Create("BreadcrumbsHolder", canvas, rect);
    auto* holderRect = static_cast<RectTransform*>(holder->transform());
    holderRect->SetAnchorMin({0, 0});
    holderRect->SetAnchorMax({0, 1});
    holderRect->SetPivot({0, 0.5f});
    auto* group = holder->AddComponent<HorizontalLayoutGroup>();
    group->childControlWidth = true;
    group->childControlHeight = true;
    group->childForceExpandWidth = false;
    holder->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < steps; ++i) {
        SceneObject* step = SceneObject::Create("Step" + std::to_string(i), holder, rect);
        static_cast<RectTransform*>(step->transform())->SetPivot({0, 0.5f});
        step->AddComponent<LayoutElement>();
        step->AddComponent<tomo::BreadcrumbsElement>()->isStep = true;
        SceneObject* label = SceneObject::Create("Text", step, rect);
        auto* labelRect = static_cast<RectTransform*>(label->transform());
        labelRect->SetAnchorMin({0, 0});
        labelRect->SetAnchorMax({1, 1});
        auto* text = label->AddComponent<Text>();
        text->text = std::to_string(i % 100 + 1);
        text->horizontalOverflow = HorizontalWrapMode::Overflow;
    }
}

void BM_BreadcrumbsStrip(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<eng::Engine>();
        eng::ui::SetScreenSize({1280, 720});
        state.ResumeTiming();
        BuildStrip(static_cast<int>(state.range(0)));
        engine->Frame(1.0f / 60);  // every element's first update sizes it
        eng::Canvas::ForceUpdateCanvases();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BreadcrumbsStrip)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
