// 1,000 objects each played by a legacy Animation (position and rotation curves, looping),
// advanced one frame at a time, beside its baseline (the same curves sampled by a plain loop over
// the same times, into plain floats); and the same number of animators with two states.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/math/Mathf.h"

namespace {

std::shared_ptr<eng::AnimationClip> Clip() {
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->name = "Bob";
    clip->wrapMode = eng::WrapMode::Loop;
    clip->SetCurve("", "Transform", "localPosition.y", eng::AnimationCurve::EaseInOut(0, 0, 1, 2));
    clip->SetCurve("", "Transform", "localPosition.x", eng::AnimationCurve::Linear(0, 0, 1, 1));
    clip->SetCurve("", "Transform", "localEulerAngles.y", eng::AnimationCurve::Linear(0, 0, 1, 360));
    return clip;
}

void BM_LegacyAnimation1000(benchmark::State& state) {
    eng::Engine engine;
    auto clip = Clip();
    for (int i = 0; i < 1000; ++i) {
        auto* a = eng::SceneObject::Create("O" + std::to_string(i))->AddComponent<eng::Animation>();
        a->AddClip(clip, "Bob");
        a->Play("Bob");
        a->GetState("Bob")->time = i * 0.001f;
    }
    for (auto _ : state) engine.Frame(1.0f / 60);  // the frame is dominated by the animation phase
    state.counters["objects"] = 1000;
}
BENCHMARK(BM_LegacyAnimation1000)->Unit(benchmark::kMicrosecond);

// What a clip's frame cannot do without: each object's time advanced and wrapped, and its three
// curves sampled at it. The pose is kept in plain floats; no transform is written.
void BM_PlainLoopSampling1000Clips(benchmark::State& state) {
    const eng::AnimationCurve y = eng::AnimationCurve::EaseInOut(0, 0, 1, 2);
    const eng::AnimationCurve x = eng::AnimationCurve::Linear(0, 0, 1, 1);
    const eng::AnimationCurve turn = eng::AnimationCurve::Linear(0, 0, 1, 360);
    struct Pose {
        float time, x, y, turn;
    };
    std::vector<Pose> poses(1000);
    for (int i = 0; i < 1000; ++i) poses[i].time = i * 0.001f;
    for (auto _ : state) {
        for (Pose& p : poses) {
            p.time += 1.0f / 60;
            float t = eng::Mathf::Repeat(p.time, 1.0f);
            p.x = x.Evaluate(t);
            p.y = y.Evaluate(t);
            p.turn = turn.Evaluate(t);
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(poses.data());
    state.counters["objects"] = 1000;
}
BENCHMARK(BM_PlainLoopSampling1000Clips)->Unit(benchmark::kMicrosecond);

void BM_Animator1000(benchmark::State& state) {
    eng::Engine engine;
    auto controller = eng::AnimatorController::FromText(R"({
      "parameters": [{"name": "Go", "type": "Bool"}],
      "clips": {"A": {"wrapMode": "Loop", "curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, 1]]}]},
                "B": {"wrapMode": "Loop", "curves": [{"property": "localPosition.y", "keys": [[0, 1], [1, 0]]}]}},
      "layers": [{"states": [{"name": "A", "clip": "A"}, {"name": "B", "clip": "B"}],
                  "transitions": [{"from": "A", "to": "B", "hasExitTime": true, "exitTime": 1, "duration": 0.2},
                                  {"from": "B", "to": "A", "hasExitTime": true, "exitTime": 1, "duration": 0.2}]}]})",
                                                         "bench");
    for (int i = 0; i < 1000; ++i)
        eng::SceneObject::Create("O" + std::to_string(i))->AddComponent<eng::Animator>()->controller = controller;
    for (auto _ : state) engine.Frame(1.0f / 60);
    state.counters["objects"] = 1000;
}
BENCHMARK(BM_Animator1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
