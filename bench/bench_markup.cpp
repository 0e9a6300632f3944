// A 100 KB step text of titles, paragraphs with links, images and tables: made into rows from
// templates, read into row descriptions only, and scanned by the action and table patterns alone
// (the ratio of reading to the patterns alone). Tables of N and 2N one-cell rows, one row per
// line, read and rendered: twice the rows should take about twice the time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/text/Regex.h"
#include "engine/text/Strings.h"
#include "engine/ui/layout/RectTransform.h"
#include "panels/content/menu/ContentCreatorFromText.h"

namespace {

std::string StepText() {
    const std::string section =
        "[Title]The solar system[/Title]\n"
        "The Sun holds {b}eight{/b} planets in their orbits, from Mercury to Neptune.\n"
        "See [Action]selectStep:orbits[/Action]how orbits work.\n\n"
        "[Image]Images/planets[/Image]\n"
        "[Table][tr][td]Planet[/td][td]Moons[/td][/tr]\n[tr][td]Earth[/td][td]1[/td][/tr]\n[/Table]\n"
        "[IndexStep]Orbits[/IndexStep][Action]selectStep:orbits[/Action]\n\n";
    std::string text;
    while (text.size() < 100 * 1024) text += section;
    return text;
}

void BM_ReadMarkup100KB(benchmark::State& state) {
    eng::Engine engine;
    const std::string text = StepText();
    for (auto _ : state) benchmark::DoNotOptimize(tomo::ContentCreatorFromText::ParseRows(text, false));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_RegexOnly100KB(benchmark::State& state) {
    const std::string text = StepText();
    const auto lines = eng::strings::Split(text, "\n");
    const auto action = *eng::Regex::Compile(R"(\[Action\](.+?)\[/Action\])");
    const auto row = *eng::Regex::Compile(R"(\[tr\](.+?)\[/tr\])");
    const auto cell = *eng::Regex::Compile(R"(\[td\](.+?)\[/td\])");
    for (auto _ : state) {
        size_t found = 0;
        for (const auto& line : lines) {
            found += action.FindAll(line).size();
            for (const auto& tr : row.FindAll(line)) found += cell.FindAll(tr.group(1)).size();
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// A step text holding one table of `rows` one-cell rows, one row per line.
std::string TableText(int64_t rows) {
    std::string text = "[Table]\n";
    for (int64_t i = 0; i < rows; ++i) text += "[tr][td]Row " + std::to_string(i) + "[/td][/tr]\n";
    return text + "[/Table]\n";
}

void BM_ReadTableRows(benchmark::State& state) {
    eng::Engine engine;
    const std::string text = TableText(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(tomo::ContentCreatorFromText::ParseRows(text, false));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The row templates of a plain style, written to a temporary resources folder.
std::filesystem::path WriteStyle() {
    const auto root = std::filesystem::temp_directory_path() / "tomo_bench_markup";
    const std::string text = R"({"name": "T", "transform": {"type": "RectTransform"},
        "components": [{"type": "Text"}, {"type": "CopyFontSize"}]})";
    const std::pair<const char*, std::string> templates[] = {
        {"ContentText", text}, {"ContentTextWithAction", text}, {"ContentTitle", text},
        {"ContentIndexStep", text}, {"ContentTableCell", text},
        {"ContentImage", R"({"name": "I", "transform": {"type": "RectTransform"},
            "components": [{"type": "Image"}, {"type": "LayoutElement"}, {"type": "ContentImageSizeController"}]})"},
        {"ContentTable", R"({"name": "Tb", "transform": {"type": "RectTransform"},
            "components": [{"type": "GridLayoutGroup"}, {"type": "ContentGridSizeAdjuster"}]})"},
    };
    for (const auto& [name, json] : templates)
        eng::Files::WriteText(root / "Style-Default" / (std::string(name) + ".tpl.json"), json);
    return root;
}

// Renders `text` with the plain style's templates once per iteration; the rows are destroyed
// outside the timing.
void RenderEach(benchmark::State& state, const std::string& text) {
    eng::Engine engine;
    const auto root = WriteStyle();
    eng::Resources::SetRoot(root);
    auto* ref = static_cast<eng::RectTransform*>(
        eng::SceneObject::Create("Ref", nullptr, &eng::TypeOf<eng::RectTransform>())->transform());
    for (auto _ : state) {
        auto rows = tomo::ContentCreatorFromText::GetContentFromText(text, ref, false, nullptr);
        state.PauseTiming();
        for (auto* row : rows) eng::DestroyImmediate(row->gameObject());
        state.ResumeTiming();
    }
    std::filesystem::remove_all(root);
}

void BM_RenderMarkup100KB(benchmark::State& state) {
    const std::string text = StepText();
    RenderEach(state, text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_RenderTableRows(benchmark::State& state) {
    RenderEach(state, TableText(state.range(0)));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_RenderMarkup100KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTableRows)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderTableRows)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMarkup100KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegexOnly100KB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
