#pragma once
// Movers along the x axis: key objects at chosen x, a moved object, and a receiver that counts
// "OnMoverEnd". Frames are a quarter second unless a test says otherwise.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/objects/SceneObject.h"
#include "objects/motion/Mover.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {

class MoverEndCounter : public eng::Behaviour {
    TOMO_COMPONENT(MoverEndCounter)

    int ends = 0;
    eng::Ref<Mover> last;
    float autoTimeAtEnd = -1;  // the mover's time when the message came

    void OnMoverEnd(Mover* mover);
};

class MoverTest : public eng::test::EngineTest {
protected:
    static constexpr float kDt = 0.25f;
    using Steps = std::vector<std::pair<float, float>>;  // time, x

    // A key object at x.
    static eng::Transform* Key(const std::string& name, float x);
    // A mover on "Moved" (at x = startX) from a key at 0 to a key at endX over endTime seconds,
    // through these key steps; configured, not yet started.
    Mover* MakeMover(float endTime, float endX = 10, const Steps& steps = {}, float startX = 0);
    // Runs frames of kDt (or dt).
    void Run(int frames, float dt = kDt) { Frames(frames, dt); }
    static float X(const Mover* m) { return m->transform()->position().x; }
    static MoverEndCounter* Counter(Mover* m) { return m->gameObject()->AddComponent<MoverEndCounter>(); }
};

}  // namespace tomo::test
