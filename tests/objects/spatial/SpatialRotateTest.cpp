/*
 * Checks objects that spin about y, in jumps or smoothly, through stopping, resuming and
 * re-enabling. Spinner() sets up the component while its object is inactive and then wakes it; the
 * tests run a known number of frames, 60 to the second, and compare the heading with speed × time.
 */
#include <cmath>

#include "engine/math/Quaternion.h"
#include "objects/spatial/RotateConstantly.h"
#include "tests/objects/spatial/SpatialFixture.h"

namespace tomo::test {
namespace {

// A spinner configured before its first enable, as a scene file would have it.
template <class T, class Configure>
T* Spinner(Configure configure, eng::Quaternion start = eng::Quaternion::identity) {
    eng::SceneObject* object = eng::SceneObject::Create("Spinner");
    object->transform()->SetRotation(start);
    // Adding a component to an active object would enable it before configure runs, and the start
    // angle would be missed.
    object->SetActive(false);
    T* spin = object->AddComponent<T>();
    configure(*spin);
    object->SetActive(true);
    return spin;
}

// The angle has no sign, which is enough to show that nothing moved; Heading() is for telling
// directions apart.
float AngleFromStart(const eng::Transform* t, eng::Quaternion start) {
    return eng::Quaternion::Angle(start, t->rotation());
}

// Turned about y: the signed heading of the object's forward, in 0..360.
float Heading(const eng::Transform* t) {
    // Forward along +z is 0 and along +x is 90. atan2 gives -90 for -x, which becomes 270.
    const eng::Vector3 f = t->forward();
    float degrees = std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
    return degrees < 0 ? degrees + 360 : degrees;
}

TEST_F(SpatialTest, DiscreteRotationJumpsOnceASecondFromTheStart) {
    auto* spin = Spinner<RotateConstantly>([](RotateConstantly& s) {
        s.degreesPerSecond = 90;
        s.discreteSteps = 4;
    });
    eng::SceneObject* object = spin->gameObject();
    struct Mark {
        float seconds;  // total time run
        float heading;
    };
    const Mark marks[] = {{0.5f, 0}, {1.1f, 90}, {1.9f, 90}, {2.1f, 180}, {3.5f, 270}, {4.2f, 0}};
    float elapsed = 0;
    for (const Mark& m : marks) {
        // The marks hold total times, so just the difference is run: from 0.5 to 1.1 s is 36
        // frames. Rounding guards against a float product slightly below the whole number.
        const int frames = static_cast<int>(std::lround((m.seconds - elapsed) * 60));
        Frames(frames);
        elapsed += static_cast<float>(frames) / 60;
        // A heading a hair under 360 means 0 here; the added 0.01 carries it past the wrap before
        // fmod.
        EXPECT_NEAR(std::fmod(Heading(object->transform()) + 0.01f, 360.0f), m.heading, 0.1f) << m.seconds << " s";
    }
}

TEST_F(SpatialTest, DiscreteRotationAtZeroSpeedStaysFinite) {
    auto* spin = Spinner<RotateConstantly>([](RotateConstantly& s) {
        s.degreesPerSecond = 0;
        s.discreteSteps = 4;
    }, eng::Quaternion::Euler(0, 30, 0));
    eng::SceneObject* object = spin->gameObject();
    Frames(120);
    const eng::Quaternion q = object->transform()->rotation();
    // A division by the zero speed would leave NaN or infinity in the rotation.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isfinite(q[i]));
    EXPECT_NEAR(AngleFromStart(object->transform(), eng::Quaternion::Euler(0, 30, 0)), 0, 0.01f);
}

TEST_F(SpatialTest, SmoothRotationTurnsBySpeedAndStops) {
    auto* spin = Spinner<RotateConstantly>([](RotateConstantly& s) {
        s.degreesPerSecond = 45;
        s.startAngle = 10;
    });
    eng::SceneObject* object = spin->gameObject();
    // The start angle is in place as soon as the object is enabled, before a frame has run.
    EXPECT_NEAR(Heading(object->transform()), 10, 0.1f);
    Frames(60);
    EXPECT_NEAR(Heading(object->transform()), 55, 0.1f);
    spin->Stop();
    Frames(30);
    EXPECT_NEAR(Heading(object->transform()), 55, 0.1f);
    // Turning resumes from the held 55 degrees, not from the start: 55 + 45 = 100.
    spin->Play();
    Frames(60);
    EXPECT_NEAR(Heading(object->transform()), 100, 0.1f);
}

TEST_F(SpatialTest, RotationControlTakesTheLaterOfOverlappingIntervals) {
    auto* spin = Spinner<RotateConstantlyControl>([](RotateConstantlyControl& s) {
        s.degreesPerSecond = 1;
        // Both intervals contain the headings from 0 to 30 passed through here. If the first one
        // won, the result would be 10.
        s.intervals = {{0, 360, 10}, {0, 180, 30}};
    });
    eng::SceneObject* object = spin->gameObject();
    Frames(60);
    EXPECT_NEAR(Heading(object->transform()), 30, 0.1f);
}

TEST_F(SpatialTest, ReEnablingRestoresTheStartRotation) {
    auto* spin = Spinner<RotateConstantly>([](RotateConstantly& s) {
        s.degreesPerSecond = 90;
        s.startAngle = 20;
    });
    eng::SceneObject* object = spin->gameObject();
    Frames(30);
    // After half a second the heading is 20 + 45 = 65, so the return to 20 is a real change.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_NEAR(Heading(object->transform()), 20, 0.1f);  // the start angle is not applied again
}

}  // namespace
}  // namespace tomo::test
