// Counts a book sets for the image effects, the orbit trail, stepped turns and analytics batches:
// a value far past its cap is cut to it when the scene is read, with one warning naming the file,
// the place, the object and the field, and the work the component does stays within the cap while
// the scene plays on.
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/looks/Texture.h"
#include "kits/science/images/BlurDisplay.h"
#include "kits/science/images/CustomBlur.h"
#include "kits/science/images/CustomCompositeBlur.h"
#include "kits/science/images/CustomCompositeCloseBlur.h"
#include "kits/science/particles/Orbit.h"
#include "objects/spatial/RotateConstantly.h"
#include "services/analytics/AnalyticsUser.h"
#include "shell/references/ReferenceManager.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

constexpr int kSide = 160;  // the pictures' side: a radius of 64 leaves a 32 x 32 middle to blur

std::shared_ptr<eng::RenderTexture> Picture() { return std::make_shared<eng::RenderTexture>(kSide, kSide); }

// Pixels a kernel wrote: its results start clear and every written pixel is opaque.
size_t Written(const std::shared_ptr<eng::Texture2D>& t) {
    if (!t) return 0;
    size_t n = 0;
    for (const eng::Color32& c : t->GetPixels32()) n += c.a > 0;
    return n;
}

template <class T>
T& Of(eng::SceneObject& o) {
    return *o.GetComponent<T>();
}

size_t TracePoints(eng::SceneObject& o) {
    size_t n = 0;
    for (size_t i = 0; i < o.childCount(); ++i) n += o.GetChild(i)->name == "tracePoint";
    return n;
}

struct Case {
    std::string objects;  // the file's objects; the one capped is "Subject"
    std::string warning;  // the warning's text after the file and the place
    std::string place;
    std::function<void(eng::SceneObject&)> setUp;  // what a file cannot give (pictures to blur)
    int frames;
    std::function<size_t(eng::SceneObject&)> done;  // the size of the work done
    size_t least, most;
};

class CountCaps : public eng::test::EngineTest {
protected:
    // The effects show their pictures in the image of this reference.
    CountCaps() { ReferenceManager::Register(kCameraEffectImage, eng::SceneObject::Create("Effect Image")); }
    eng::SceneObject* Load(const std::string& objects) {
        eng::SceneLoader::LoadSceneText(R"({"objects": [)" + objects + "]}", "book/scenes/Lab.json",
                                        engine->activeScene());
        return eng::SceneObject::Find("Subject");
    }
};

TEST_F(CountCaps, CountsPastTheirCapsAreCutWithOneWarningAndBoundTheWork) {
    const std::string camera = R"({"type": "Camera"}, )";
    const Case cases[] = {
        {R"({"name": "Subject", "components": [)" + camera +
             R"({"type": "CustomBlur", "ammount": 1000000, "applyBlur": true, "lockByKey": false}]})",
         "CustomBlur.ammount of \"Subject\": 1000000 is more than its cap of 64: cut to 64",
         "/objects/0/components/1/ammount",
         [](eng::SceneObject& o) { Of<eng::Camera>(o).targetTexture = Picture(); }, 3,
         [](eng::SceneObject& o) { return Written(Of<CustomBlur>(o).textureToWrite()); }, 32 * 32, 32 * 32},
        {R"({"name": "Subject", "components": [)" + camera +
             R"({"type": "CustomCompositeBlur", "ammount": 1000000, "blurType": "Linear"}]})",
         "CustomCompositeBlur.ammount of \"Subject\": 1000000 is more than its cap of 64: cut to 64",
         "/objects/0/components/1/ammount",
         [](eng::SceneObject& o) {
             Of<CustomCompositeBlur>(o).blurredTexture = Picture();
             Of<CustomCompositeBlur>(o).normalImage = Picture();
         },
         12, [](eng::SceneObject& o) { return Written(Of<CustomCompositeBlur>(o).final()); }, 32 * 32, 32 * 32},
        {R"({"name": "Subject", "components": [)" + camera +
             R"({"type": "CustomCompositeBlur", "pixelRange": 2000000000}]})",
         "CustomCompositeBlur.pixelRange of \"Subject\": 2000000000 is more than its cap of 64: cut to 64",
         "/objects/0/components/1/pixelRange",
         [](eng::SceneObject& o) {
             Of<CustomCompositeBlur>(o).blurredTexture = std::make_shared<eng::RenderTexture>(kSide / 2, kSide / 2);
             Of<CustomCompositeBlur>(o).normalImage = Picture();
         },
         12, [](eng::SceneObject& o) { return static_cast<size_t>(Of<CustomCompositeBlur>(o).photosTaken()); }, 1, 1},
        {R"({"name": "Subject", "components": [)" + camera +
             R"({"type": "CustomCompositeCloseBlur", "ammount": 1000000}]})",
         "CustomCompositeCloseBlur.ammount of \"Subject\": 1000000 is more than its cap of 64: cut to 64",
         "/objects/0/components/1/ammount",
         [](eng::SceneObject& o) {
             Of<CustomCompositeCloseBlur>(o).blurredTexture = Picture();
             Of<CustomCompositeCloseBlur>(o).normalImage = Picture();
         },
         3, [](eng::SceneObject& o) { return Written(Of<CustomCompositeCloseBlur>(o).final()); }, 32 * 32, 32 * 32},
        // A trail point every frame of 1/30 s for 66 s at most; 70 s of frames are played.
        {R"({"name": "Spark", "active": false, "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
            {"name": "Subject", "components": [{"type": "Orbit", "pointMultiplier": 1000000,
                                                "pointEffect": {"ref": "Spark"}}]})",
         "Orbit.pointMultiplier of \"Subject\": 1000000 is more than its cap of 60: cut to 60",
         "/objects/1/components/0/pointMultiplier", nullptr, 2100, TracePoints, 1900, 2010},
        {R"({"name": "Subject", "components": [{"type": "RotateConstantly", "degreesPerSecond": 90,
                                                "discreteSteps": 100000000}]})",
         "RotateConstantly.discreteSteps of \"Subject\": 100000000 is more than its cap of 3600: cut to 3600",
         "/objects/0/components/0/discreteSteps", nullptr, 10,
         [](eng::SceneObject& o) { return static_cast<size_t>(Of<RotateConstantly>(o).discreteSteps); }, 3600,
         3600},
        {R"({"name": "Subject", "components": [{"type": "AnalyticsUser", "batchSize": 5000}]})",
         "AnalyticsUser.batchSize of \"Subject\": 5000 is more than its cap of 1000: cut to 1000",
         "/objects/0/components/0/batchSize", nullptr, 1,
         [](eng::SceneObject& o) {
             Of<AnalyticsUser>(o).AddRandomBatch();
             return Of<AnalyticsUser>(o).actions.size() + Of<AnalyticsUser>(o).tools.size();
         },
         2000, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        log.Clear();
        eng::SceneObject* o = Load(c.objects);
        ASSERT_NE(o, nullptr);
        if (c.setUp) c.setUp(*o);
        Frames(c.frames, 1.0f / 30);
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "book/scenes/Lab.json: " + c.place + ": " + c.warning));
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
        const size_t done = c.done(*o);
        EXPECT_GE(done, c.least);
        EXPECT_LE(done, c.most);
        for (const char* name : {"Subject", "Spark"})
            if (eng::SceneObject* loaded = eng::SceneObject::Find(name)) eng::DestroyImmediate(loaded);
    }
}

TEST_F(CountCaps, ABlurAmountRaisedByMessagePastTheCapIsCutWithAWarning) {
    eng::SceneObject* o = Load(R"({"name": "Subject", "components": [{"type": "CustomCompositeBlur"}]})");
    ASSERT_NE(o, nullptr);
    o->SendMessage("SetBlurAmmount", std::numeric_limits<int>::max());
    EXPECT_EQ(Of<CustomCompositeBlur>(*o).ammount, 64);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "CustomCompositeBlur.ammount of \"Subject\": 2147483647 is more than its cap of 64"));
    o->SendMessage("SetBlurAmmount", -10);
    EXPECT_EQ(Of<CustomCompositeBlur>(*o).ammount, 54);
}

TEST_F(CountCaps, KernelsGivenRadiiPastTheCapByCodeBlurAsAtTheCap) {
    auto picture = std::make_shared<eng::Texture2D>(kSide, kSide);
    EXPECT_EQ(Written(SimpleBlur(*picture, std::numeric_limits<int>::max(), true, 1)), 32u * 32u);
    const CloseBlend close;
    EXPECT_EQ(Written(close.SimpleBlend(*picture, *picture, 1000000)), 32u * 32u);
    CompositeBlend composite;
    composite.blurType = BlurType::Cross;
    composite.filterColor = eng::Color::black;  // the clear picture is all background
    EXPECT_EQ(Written(composite.MakeTextureBlend(*picture, *picture, 1000000)), 32u * 32u);
}

// Set by code, a length that is not a number lasts as long as the longest orbit, and ends.
TEST_F(CountCaps, AnOrbitWhoseLengthIsNotANumberEndsAsTheLongest) {
    eng::SceneObject* o = Load(R"({"name": "Spark", "active": false}, {"name": "Subject", "components": [
                                      {"type": "Orbit", "pointEffect": {"ref": "Spark"}}]})");
    ASSERT_NE(o, nullptr);
    Of<Orbit>(*o).pointMultiplier = std::numeric_limits<float>::quiet_NaN();
    Frames(2100, 1.0f / 30);
    EXPECT_FALSE(Of<Orbit>(*o).orbiting());
    EXPECT_LE(TracePoints(*o), 2010u);
}

}  // namespace
}  // namespace tomo::test
