#pragma once
// Models with a timeline of parts at 10 frames a second, seeking to a frame and holding it there,
// one physics step at a time; and a probe track that records what the common step asks of it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "objects/animation/AnimatorControl.h"
#include "objects/tracks/tween/Tween.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {

class ProbeTrack : public TweenOf<TweenMark> {
    TOMO_COMPONENT(ProbeTrack)

    struct Call {
        std::string what;  // "Calculate" or "Idle"
        int mark = -1;     // index of the current mark
        float deviation = 0;
    };
    std::vector<Call> calls;

    std::vector<std::string> Whats() const;

protected:
    void Calculate() override { Record("Calculate"); }
    void Idle() override { Record("Idle"); }

private:
    void Record(const char* what);
};

class TrackTest : public eng::test::EngineTest {
protected:
    using Parts = std::vector<std::pair<std::string, float>>;  // name, seconds

    // A model (mesh renderer, legacy animation, timeline) named `name` with these parts.
    AnimatorControl* Timeline(const Parts& parts = {{"Take", 10}}, const std::string& name = "Model");
    // Puts the timeline at a frame of the whole timeline and holds it there (still playing).
    static void Seek(AnimatorControl* timeline, float frame);
    // Makes `part` current at `seconds` of its clip and holds it there.
    static void SeekPart(AnimatorControl* timeline, const std::string& part, float seconds);
    // A new track on the timeline's object, configured before it starts.
    template <class Track>
    Track* Add(AnimatorControl* timeline) {
        return timeline->gameObject()->AddComponent<Track>();
    }
    // One frame of one physics step (the first frame after adding a track starts it).
    void Step() { Frames(1, 0.02f); }
    // The main colour of the object's own material.
    static eng::Color MainColor(AnimatorControl* timeline);

    AnimatorControl* timeline = nullptr;
};

template <class Mark = TweenMark>
Mark Span(float start, float end, std::string part = {}) {
    Mark m;
    m.startTime = start;
    m.endTime = end;
    m.targetAnimation = std::move(part);
    return m;
}

}  // namespace tomo::test
