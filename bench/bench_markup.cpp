// A 100 KB step text of titles, paragraphs with links, images and tables read into rows, and the
// same text scanned by the action and table patterns alone, for the ratio of the two.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/text/Regex.h"
#include "engine/text/Strings.h"
#include "panels/ContentCreatorFromText.h"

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

BENCHMARK(BM_ReadMarkup100KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegexOnly100KB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
