// Property tracks: one physics step of 200 colour tracks following one timeline, next to a plain
// loop doing the same interpolation on the same materials; and a 20,000-vertex mesh morph next to
// a plain loop blending two vertex arrays. Each "ratio" counter is track time / plain time,
// measured in the same run; the frame's other work (timeline, animation, hooks) is counted in
// the track time and reported apart as "restOfFrame_us".
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "objects/animation/AnimatorControl.h"
#include "objects/tracks/looks/ColorControl.h"
#include "objects/tracks/morph/MeshMorpher.h"

namespace {

using Clock = std::chrono::steady_clock;

double NanosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// A model whose timeline has one part of 10 s at 10 frames a second, held at `frame`.
tomo::AnimatorControl* Timeline(float frame) {
    eng::SceneObject* model = eng::SceneObject::Create("Model");
    model->SetActive(false);
    auto* animation = model->AddComponent<eng::Animation>();
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->name = "Take";
    clip->frameRate = 10;
    clip->SetLength(10);
    animation->clips.push_back(clip);
    auto* timeline = model->AddComponent<tomo::AnimatorControl>();
    model->SetActive(true);
    timeline->PlayAnimationAtNormalizedTime(frame / static_cast<float>(timeline->GetTotalAnimationFrames()));
    timeline->SetAnimationVelocity(0);
    return timeline;
}

constexpr int kTracks = 200;

void BM_ColorTracks200(benchmark::State& state) {
    eng::Engine engine;
    tomo::AnimatorControl* timeline = Timeline(37);
    std::vector<std::shared_ptr<eng::Material>> materials;
    std::vector<tomo::ColorControl*> tracks;
    for (int i = 0; i < kTracks; ++i) {
        eng::SceneObject* o = eng::SceneObject::Create("Tracked" + std::to_string(i), timeline->gameObject());
        auto* renderer = o->AddComponent<eng::MeshRenderer>();
        auto* track = o->AddComponent<tomo::ColorControl>();
        tomo::ColorMark mark;
        mark.startTime = 0;
        mark.endTime = 100;
        mark.startColor = eng::Color::black;
        mark.endColor = eng::Color::white;
        track->marks = {mark};
        tracks.push_back(track);
        materials.push_back(renderer->material());
    }
    const float dt = eng::Time::fixedDeltaTime();
    engine.Frame(dt);  // starts the tracks
    engine.Frame(dt);

    // The same interpolation done directly, for the ratio.
    const int rounds = 2000;
    float current = 3.7f, total = 10;
    auto plainStart = Clock::now();
    for (int r = 0; r < rounds; ++r) {
        benchmark::DoNotOptimize(current);
        float d = std::clamp(current / total, 0.0f, 1.0f);
        for (auto& m : materials) m->SetColor(eng::Color::black + (eng::Color::white - eng::Color::black) * d);
        benchmark::ClobberMemory();
    }
    double plainNs = NanosSince(plainStart) / rounds;

    auto trackStart = Clock::now();
    for (auto _ : state) engine.Frame(dt);  // one physics step a frame
    double trackNs = NanosSince(trackStart) / static_cast<double>(state.iterations());

    // The rest of the frame, with the tracks switched off.
    for (auto* track : tracks) track->SetEnabled(false);
    auto restStart = Clock::now();
    for (int r = 0; r < rounds; ++r) engine.Frame(dt);
    double restNs = NanosSince(restStart) / rounds;
    state.counters["tracks"] = kTracks;
    state.counters["restOfFrame_us"] = restNs / 1000;
    state.counters["plain_us"] = plainNs / 1000;
    state.counters["ratio"] = trackNs / plainNs;
}
BENCHMARK(BM_ColorTracks200)->Unit(benchmark::kMicrosecond);

// A 100 x 200 grid (20,000 vertices, 39,402 triangles), raised by `height` in a wave.
std::shared_ptr<eng::Mesh> Grid(float height) {
    const int w = 100, h = 200;
    std::vector<eng::Vector3> v;
    std::vector<int> t;
    for (int z = 0; z < h; ++z)
        for (int x = 0; x < w; ++x) v.push_back({x * 0.1f, height * std::sin(x * 0.3f + z * 0.2f), z * 0.1f});
    for (int z = 0; z + 1 < h; ++z)
        for (int x = 0; x + 1 < w; ++x) {
            int i = z * w + x;
            t.insert(t.end(), {i, i + w, i + 1, i + 1, i + w, i + w + 1});
        }
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(t));
    return mesh;
}

void BM_Morph20kVertices(benchmark::State& state) {
    eng::Engine engine;
    auto from = Grid(0), to = Grid(1);
    eng::SceneObject* o = eng::SceneObject::Create("Morphed");
    o->SetActive(false);
    auto* morpher = o->AddComponent<tomo::MeshMorpher>();
    morpher->m_Meshes = {from, to};
    o->SetActive(true);

    // Blending the two arrays directly, for the ratio.
    const int rounds = 300;
    std::vector<eng::Vector3> out(from->vertices().size());
    auto plainStart = Clock::now();
    for (int r = 0; r < rounds; ++r) {
        float t = (r & 1) ? 0.75f : 0.25f;
        const auto& a = from->vertices();
        const auto& b = to->vertices();
        for (size_t i = 0; i < out.size(); ++i) out[i] = a[i] + (b[i] - a[i]) * t;
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    double plainNs = NanosSince(plainStart) / rounds;

    int r = 0;
    auto morphStart = Clock::now();
    for (auto _ : state) {
        morpher->SetComplexMorph(0, 1, (r++ & 1) ? 0.75f : 0.25f);
        benchmark::DoNotOptimize(morpher->morphedMesh()->vertices().data());
    }
    double morphNs = NanosSince(morphStart) / static_cast<double>(state.iterations());
    state.counters["vertices"] = static_cast<double>(out.size());
    state.counters["plain_us"] = plainNs / 1000;
    state.counters["ratio"] = morphNs / plainNs;
}
BENCHMARK(BM_Morph20kVertices)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
