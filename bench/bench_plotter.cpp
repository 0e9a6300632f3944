// The function plotter: a parabola redrawn at its settled sample count after a coefficient
// change, at the sample book's start zoom, with a region fill listening, next to evaluating the function alone at the same
// sample points. The "ratio" counter is redraw time / evaluation time, measured in one run.
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "kits/math/plotter/draw/Fnc_DesenhadorDeFuncao.h"
#include "kits/math/plotter/draw/Fnc_PlanoLimitante.h"
#include "kits/math/plotter/model/Fnc_FPolinomio.h"
#include "kits/math/plotter/plane/Fnc_Plano.h"

namespace {

using Clock = std::chrono::steady_clock;

double NanosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

void BM_ParabolaRedraw(benchmark::State& state) {
    eng::Engine engine;
    auto* plano = eng::SceneObject::Create("Plano")->AddComponent<tomo::Fnc_Plano>();
    plano->addZoomListener = false;
    plano->AmpliacaoGeralProp(0.8f);  // the sample book's start zoom
    eng::SceneObject* grafico = eng::SceneObject::Create("Parabola");
    auto* poli = grafico->AddComponent<tomo::Fnc_FPolinomio>();
    poli->termos = {{0.5f, 2}, {0, 1}, {-2, 0}};
    auto* desenhador = grafico->AddComponent<tomo::Fnc_DesenhadorDeFuncao>();
    desenhador->plano = eng::Ref<tomo::Fnc_Plano>(plano);
    eng::SceneObject* fill = eng::SceneObject::Create("Fill");
    fill->AddComponent<tomo::Fnc_PlanoLimitante>()->superior = false;
    desenhador->ouvirPontos.emplace_back(fill);
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60);  // settles the sample count
    const int n = desenhador->ultimaResolucaoEfetiva();
    const float lo = desenhador->ultimoDominioMin(), hi = desenhador->ultimoDominioMax();

    double redraw = 0, plain = 0;
    long rounds = 0;
    float sink = 0;
    for (auto _ : state) {
        poli->termos[1].coeficiente = static_cast<float>(rounds % 7) * 0.1f;
        auto start = Clock::now();
        desenhador->AtualizarGrafico();
        redraw += NanosSince(start);
        start = Clock::now();
        const float passo = (hi - lo) / static_cast<float>(n - 1);
        for (int i = 0; i < n; ++i) {
            float y = 0;
            if (poli->PegarValor(lo + passo * static_cast<float>(i), y)) sink += y;
        }
        plain += NanosSince(start);
        ++rounds;
    }
    benchmark::DoNotOptimize(sink);
    state.counters["samples"] = n;
    state.counters["redraw_us"] = redraw / static_cast<double>(rounds) / 1000;
    state.counters["evaluate_us"] = plain / static_cast<double>(rounds) / 1000;
    state.counters["ratio"] = redraw / plain;
}

BENCHMARK(BM_ParabolaRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
