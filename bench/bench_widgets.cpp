// One frame of a canvas of 500 rows, each with a label, a slider, a scroll view and an arrow:
// plain (Arg 0) and with a per-frame helper on every row (Arg 1: its size copied, its value shown
// as a percentage, its arrow checked). The helpers' frame should stay within 1.5 times the plain one.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/text/Text.h"
#include "panels/layout/SizeCopiers.h"
#include "panels/widgets/controls/SliderWidgets.h"
#include "panels/widgets/scroll/UIScrollIndicator.h"

namespace {

constexpr int kRows = 500;

eng::RectTransform* Rect(const std::string& name, eng::SceneObject* parent, eng::Vector2 size) {
    auto* o = eng::SceneObject::Create(name, parent, &eng::TypeOf<eng::RectTransform>());
    auto* rt = eng::RectTransform::Of(o);
    rt->SetSizeDelta(size);
    return rt;
}

void BuildCanvas(bool helpers) {
    using namespace eng;
    SceneObject* canvas = SceneObject::Create("Canvas", nullptr, &TypeOf<RectTransform>());
    canvas->AddComponent<Canvas>();
    RectTransform* reference = Rect("Reference", canvas, {120, 18});
    for (int i = 0; i < kRows; ++i) {
        RectTransform* row = Rect("Row" + std::to_string(i), canvas, {120, 18});
        row->SetAnchoredPosition({static_cast<float>(i % 10) * 130 - 600, static_cast<float>(i / 10) * 14 - 350});
        auto* text = Rect("Label", row->gameObject(), {60, 18})->gameObject()->AddComponent<Text>();
        text->text = "0%";
        auto* slider = Rect("Slider", row->gameObject(), {60, 10})->gameObject()->AddComponent<Slider>();
        slider->SetValue(static_cast<float>(i % 100) / 100);
        RectTransform* view = Rect("View", row->gameObject(), {40, 18});
        auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = Rect("Content", view->gameObject(), {40, 60});
        SceneObject* arrow = Rect("Arrow", row->gameObject(), {10, 10})->gameObject();
        if (!helpers) continue;
        row->gameObject()->AddComponent<tomo::CopyReferenceSize>()->reference = reference;
        auto* shown = text->gameObject()->AddComponent<tomo::SetTextToSliderValue>();
        shown->mySlider = slider;
        arrow->AddComponent<tomo::UIScrollIndicator>()->scroller = scroll;
    }
}

void BM_WidgetFrame(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    auto engine = std::make_unique<eng::Engine>();
    eng::ui::SetScreenSize({1920, 1080});
    BuildCanvas(state.range(0) != 0);
    for (int i = 0; i < 3; ++i) engine->Frame(1.0f / 60);  // starts and first layouts
    for (auto _ : state) {
        engine->Frame(1.0f / 60);
        eng::Canvas::ForceUpdateCanvases();
    }
    state.SetLabel(state.range(0) ? "with helpers" : "plain");
}
BENCHMARK(BM_WidgetFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
