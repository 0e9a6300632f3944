// The science kit, in one run: a slider drag frame on a timeline of 1,000 tokens (the slider's
// listener moves the window; every token is told and switches its object when its span meets
// the window or leaves it), and one frame of the apart-pusher over 200 anchors. Each is set
// against a plain loop doing the same arithmetic on plain arrays, measured in the same run; the
// "ratio" counters are kit time / plain time. The timeline's frame also carries the engine's
// own frame work, reported apart as "restOfFrame_us"; "timelineOnlyRatio" leaves it out. The
// timeline's plain loop runs twice: over one flat array ("ratio"), and over tokens and targets
// kept as separate heap objects reached by pointer, as components are ("heapRatio").
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/ui/controls/Slider.h"
#include "kits/science/history/KeepTransformsApart.h"
#include "kits/science/history/Timeline.h"

namespace {

using Clock = std::chrono::steady_clock;

double NanosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

constexpr int kTokens = 1000;
constexpr int kAnchors = 200;
constexpr int kRounds = 2000;

struct PlainToken {
    float start, end;
    bool active;
};

// The same data as separate heap objects reached through pointers, as components are: a token
// with its span and a pointer to its target's flag.
struct PlainTarget {
    bool active = true;
    char rest[120] = {};  // the rest of an object, so that targets do not share cache lines
};
struct HeapToken {
    float start, end;
    PlainTarget* target;
    char rest[48] = {};
};

void BM_TimelineSliderDrag1000(benchmark::State& state) {
    eng::Engine engine;
    eng::SceneObject* root = eng::SceneObject::Create("Timeline");
    root->SetActive(false);
    std::vector<PlainToken> plain;
    std::vector<std::unique_ptr<PlainTarget>> targets;
    std::vector<std::unique_ptr<HeapToken>> heap;
    for (int i = 0; i < kTokens; ++i) {
        auto* t = eng::SceneObject::Create("Event" + std::to_string(i), root)->AddComponent<tomo::TimeToken>();
        t->startTime = static_cast<float>(i) * 5 - 3000;
        t->endTime = t->startTime + 20;
        plain.push_back({t->startTime, t->endTime, true});
        targets.push_back(std::make_unique<PlainTarget>());
        heap.push_back(std::make_unique<HeapToken>(HeapToken{t->startTime, t->endTime, targets.back().get()}));
    }
    auto* timeline = root->AddComponent<tomo::TimelineWindowShifter>();
    timeline->minTime = -3000;
    timeline->maxTime = 2000;
    root->SetActive(true);
    auto* slider = eng::SceneObject::Create("Slider")->AddComponent<eng::Slider>();
    slider->onValueChanged.AddListener(slider, [timeline](float p) { timeline->PutOnTimeProp(p); });
    const float dt = 1.0f / 60;
    engine.Frame(dt);

    // One drag step per frame: the window moves by 0.1 % of the range, back and forth.
    int step = 0;
    auto next = [&step] {
        ++step;
        const int phase = step % 1000;
        return (step / 1000) % 2 == 0 ? phase / 1000.0f : 1 - phase / 1000.0f;
    };
    int switched = 0;
    auto plainStart = Clock::now();
    for (int r = 0; r < kRounds; ++r) {
        const float mid = -3000 + next() * 5000;
        const float s = mid - 1000, e = mid + 1000;
        for (PlainToken& t : plain) {
            const bool meets = !(t.end < s || e < t.start);
            if (meets != t.active) {
                t.active = meets;
                ++switched;
            }
        }
        benchmark::DoNotOptimize(switched);
        benchmark::ClobberMemory();
    }
    const double plainNs = NanosSince(plainStart) / kRounds;

    step = 0;
    auto heapStart = Clock::now();
    for (int r = 0; r < kRounds; ++r) {
        const float mid = -3000 + next() * 5000;
        const float s = mid - 1000, e = mid + 1000;
        for (const auto& t : heap) {
            const bool meets = !(t->end < s || e < t->start);
            if (meets != t->target->active) {
                t->target->active = meets;
                ++switched;
            }
        }
        benchmark::DoNotOptimize(switched);
        benchmark::ClobberMemory();
    }
    const double heapNs = NanosSince(heapStart) / kRounds;

    step = 0;
    auto kitStart = Clock::now();
    for (auto _ : state) {
        slider->SetValue(next());
        engine.Frame(dt);
    }
    const double kitNs = NanosSince(kitStart) / static_cast<double>(state.iterations());

    auto restStart = Clock::now();
    for (int r = 0; r < kRounds; ++r) engine.Frame(dt);
    const double restNs = NanosSince(restStart) / kRounds;
    state.counters["tokens"] = kTokens;
    state.counters["plain_us"] = plainNs / 1000;
    state.counters["plainHeap_us"] = heapNs / 1000;
    state.counters["restOfFrame_us"] = restNs / 1000;
    state.counters["ratio"] = kitNs / plainNs;
    state.counters["heapRatio"] = kitNs / heapNs;
    state.counters["timelineOnlyRatio"] = (kitNs - restNs) / plainNs;
}

struct PlainAnchor {
    float x, y, z;  // anchor position
    float sx;       // target scale length
    float ox, oy;   // target offset
};

void BM_ApartPusher200(benchmark::State& state) {
    eng::Engine engine;
    auto* apart = eng::SceneObject::Create("Apart")->AddComponent<tomo::KeepTransformsApart>();
    std::vector<PlainAnchor> plain;
    for (int i = 0; i < kAnchors; ++i) {
        eng::SceneObject* a = eng::SceneObject::Create("Anchor" + std::to_string(i));
        const eng::Vector3 p{static_cast<float>(i % 20) * 0.4f, static_cast<float>(i / 20) * 0.4f, 0};
        a->transform()->SetPosition(p);
        eng::SceneObject::Create("Tile", a);
        apart->Add(a->transform());
        plain.push_back({p.x, p.y, p.z, std::sqrt(3.0f), 0, 0});
    }
    engine.Frame(1.0f / 60);
    apart->SetEnabled(false);  // pushed by hand below, alone

    const float minDist = apart->minDist, maxDist = apart->maxDist, pw = apart->pow;
    auto plainStart = Clock::now();
    for (int r = 0; r < kRounds / 10; ++r) {
        for (PlainAnchor& a : plain) {
            float sx = -0.03f, sy = 0.03f, sz = 0;
            for (const PlainAnchor& b : plain) {
                if (&a == &b) continue;
                const float vx = b.x - a.x, vy = b.y - a.y, vz = b.z - a.z;
                const float len = std::sqrt(vx * vx + vy * vy + vz * vz);
                const float d = len / (a.sx * b.sx);
                if (d >= maxDist || len < 1e-5f) continue;
                const float w = std::pow(1 - std::max(d, minDist) / maxDist, pw) / len;
                sx += vx * w, sy += vy * w, sz += vz * w;
            }
            const float n = std::sqrt(sx * sx + sy * sy + sz * sz);
            a.ox = n > 1e-5f ? -sx / n : 0;
            a.oy = n > 1e-5f ? -sy / n : 0;
        }
        benchmark::DoNotOptimize(plain.data());
        benchmark::ClobberMemory();
    }
    const double plainNs = NanosSince(plainStart) / (kRounds / 10);

    auto kitStart = Clock::now();
    for (auto _ : state) apart->Push();
    const double kitNs = NanosSince(kitStart) / static_cast<double>(state.iterations());
    state.counters["anchors"] = kAnchors;
    state.counters["plain_us"] = plainNs / 1000;
    state.counters["ratio"] = kitNs / plainNs;
}

}  // namespace

BENCHMARK(BM_TimelineSliderDrag1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApartPusher200)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
