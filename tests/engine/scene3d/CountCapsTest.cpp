// Counts a scene sets for particles and trails: a value far past its cap is cut to it when the
// scene is read, with one warning naming the file, the place, the object and the field, and what
// the component builds stays within the cap while the scene plays on.
#include <cstddef>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/scene3d/meshes/ParticleSystem.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "tests/support/TestSupport.h"

namespace eng::test {
namespace {

class CountCaps : public EngineTest {
protected:
    // One object named "Emitter" with the given component, loaded as a book's scene file.
    SceneObject* Load(const std::string& component) {
        SceneLoader::LoadSceneText(R"({"objects": [{"name": "Emitter", "components": [)" + component + "]}]}",
                                   "book/scenes/Lab.json", engine->activeScene());
        return SceneObject::Find("Emitter");
    }
};

struct Case {
    std::string component;
    std::string warning;  // the warning's text after the file and the place
    std::string place;    // the place in the file
    int frames;
    std::function<size_t(SceneObject&)> built;  // the size of what the component holds
    size_t most;
};

size_t Particles(SceneObject& o) { return static_cast<size_t>(o.GetComponent<ParticleSystem>()->particleCount()); }
size_t TrailPoints(SceneObject& o) { return static_cast<size_t>(o.GetComponent<TrailRenderer>()->positionCount()); }

TEST_F(CountCaps, CountsPastTheirCapsAreCutWithOneWarningAndBoundWhatIsBuilt) {
    const Case cases[] = {
        // 100,000 a second for 1.5 s would hold 150,000 particles.
        {R"({"type": "ParticleSystem", "maxParticles": 1000000, "rateOverTime": 100000, "startLifetime": 100})",
         "ParticleSystem.maxParticles of \"Emitter\": 1000000 is more than its cap of 100000: cut to 100000",
         "/objects/0/components/0/maxParticles", 90, Particles, 100000},
        // A frame's share of 2^40 a second does not fit an int.
        {R"({"type": "ParticleSystem", "rateOverTime": 1099511627776})",
         "ParticleSystem.rateOverTime of \"Emitter\": 1099511627776 is more than its cap of 100000: cut to 100000",
         "/objects/0/components/0/rateOverTime", 2, Particles, 1000},
        {R"({"type": "ParticleSystem", "maxParticles": 100000, "rateOverTime": 0, "startLifetime": 100,
             "bursts": [{"time": 0, "count": 2000000000}]})",
         "ParticleBurst.count of \"Emitter\": 2000000000 is more than its cap of 100000: cut to 100000",
         "/objects/0/components/0/bursts/0/count", 2, Particles, 100000},
        // A point every frame: a trail of a day would keep all 3,700 frames' points.
        {R"({"type": "TrailRenderer", "time": 86400, "minVertexDistance": 0})",
         "TrailRenderer.time of \"Emitter\": 86400 is more than its cap of 60: cut to 60",
         "/objects/0/components/0/time", 3700, TrailPoints, 3601},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        log.Clear();
        SceneObject* o = Load(c.component);
        ASSERT_NE(o, nullptr);
        Frames(c.frames);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "book/scenes/Lab.json: " + c.place + ": " + c.warning));
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        const size_t built = c.built(*o);
        EXPECT_GT(built, 0u);  // still at work
        EXPECT_LE(built, c.most);
        DestroyImmediate(o);
    }
}

TEST_F(CountCaps, SystemsSetPastTheCapsByCodeStayWithinThem) {
    ParticleSystem* p = Load(R"({"type": "ParticleSystem", "playOnAwake": false, "startLifetime": 100})")
                            ->GetComponent<ParticleSystem>();
    p->maxParticles = 2000000000;
    p->Emit(ParticleSystem::kMostParticles + 1000);
    EXPECT_EQ(p->particleCount(), ParticleSystem::kMostParticles);
    p->Clear();
    p->rateOverTime = 1e30f;
    p->Play();
    Frames(2);
    EXPECT_GT(p->particleCount(), 0);
    EXPECT_LE(p->particleCount(), 2 * static_cast<int>(ParticleSystem::kMostRate / 60) + 1);
    p->Clear();
    p->rateOverTime = std::numeric_limits<float>::quiet_NaN();
    Frames(2);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(CountCaps, ATrailKeepsAtMostItsMostPoints) {
    TrailRenderer* trail = Load(R"({"type": "TrailRenderer", "minVertexDistance": 0})")->GetComponent<TrailRenderer>();
    trail->time = std::numeric_limits<float>::quiet_NaN();  // set by code: no point ever gets old
    Frames(TrailRenderer::kMostPoints + 40);
    EXPECT_EQ(trail->positionCount(), TrailRenderer::kMostPoints);
}

TEST_F(CountCaps, ALineMakesRoomForAtMostItsMostPositions) {
    auto* line = SceneObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositionCount(LineRenderer::kMostPositions + 10);
    EXPECT_EQ(line->positionCount(), LineRenderer::kMostPositions);
    line->SetPositionCount(-3);
    EXPECT_EQ(line->positionCount(), 0);
}

}  // namespace
}  // namespace eng::test
