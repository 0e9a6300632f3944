/*
 * Checks that MouseHighlight restarts a ColorFade while the pointer is over its object and lets it
 * run out once the pointer leaves. The fixture advances time in fixed quarter-second frames, so
 * colours can be compared exactly at known points of the fade. What is checked is the colour of
 * the rendered material, whether the fade runs, and the end messages counted on the same object.
 * The last test builds planets from the sample scene file and checks the highlight on them.
 */
#include <string>

#include <gtest/gtest.h>

#include "camera/input/MouseHighlight.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/cameras/Screen.h"
#include "kits/science/effects/ColorFade.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {

// Counts the end messages of the fade on its object.
class HighlightEndCounter : public eng::Behaviour {
    TOMO_COMPONENT(HighlightEndCounter)
    int ends = 0;
    void ColorFadeEnd() { ++ends; }
};

TOMO_REGISTER(HighlightEndCounter, eng::Behaviour, methods(ColorFadeEnd))

namespace {

using eng::Color;
using eng::Vector2;

// A quarter is exact in binary, so sums of steps meet the 0.5 s wait and the 1.5 s end without
// rounding error.
constexpr float kStep = 0.25f;

// A main camera looking at a unit cube 5 units ahead that covers the screen's centre; the cube
// is highlighted yellow and fades back to white over a second after a wait of half a second.
class Highlight : public eng::test::EngineTest {
protected:
    Highlight() {
        eng::Screen::Reset();
        eng::SceneObject* camGo = eng::SceneObject::Create("Main Camera");
        camGo->tag = "MainCamera";
        camGo->AddComponent<eng::Camera>();
        cube = Cube("Planet", 5);
        fade = cube->AddComponent<ColorFade>();
        fade->fromColor = Color::yellow;
        fade->toColor = Color::white;
        // The timeout includes the wait: 0.5 s of waiting leaves 1 s for the change of colour.
        fade->timeout = 1.5f;
        fade->waitTime = 0.5f;
        fade->inverted = true;
        highlight = cube->AddComponent<MouseHighlight>();
        counter = cube->AddComponent<HighlightEndCounter>();
        // Runs a first frame with the pointer away from the cube, so each test begins with the
        // components started and nothing hovered.
        PointerAt(off);
    }
    eng::SceneObject* Cube(const char* name, float z) {
        eng::SceneObject* o = eng::CreatePrimitive(eng::PrimitiveType::Cube);
        o->name = name;
        o->transform()->SetPosition({0, 0, z});
        return o;
    }
    // Runs one step as well, so the hover state already matches the new position when this
    // returns. That step counts towards the elapsed time in the tests.
    void PointerAt(Vector2 p) {
        eng::Input::Feed().PointerMove(p);
        Step();
    }
    void Step(int n = 1) { Frames(n, kStep); }
    Color Shown() const { return cube->GetComponent<eng::Renderer>()->sharedMaterial()->color(); }

    const Vector2 centre{640, 360};
    const Vector2 off{40, 40};
    eng::SceneObject* cube = nullptr;
    ColorFade* fade = nullptr;
    MouseHighlight* highlight = nullptr;
    HighlightEndCounter* counter = nullptr;
};

TEST_F(Highlight, HoldsTheHighlightWhileHoveredAndFadesOutAfterThePointerLeaves) {
    EXPECT_FALSE(fade->running());
    PointerAt(centre);
    EXPECT_TRUE(highlight->PointerIsOver());
    EXPECT_EQ(Shown(), Color::yellow);
    Step(10);  // far longer than the fade: every hovered frame restarts it
    EXPECT_EQ(Shown(), Color::yellow);
    // The fade is restarted before it can finish, so no end message may be sent while the pointer
    // stays.
    EXPECT_EQ(counter->ends, 0);

    PointerAt(off);  // the last restart happened in the previous frame
    EXPECT_FALSE(highlight->PointerIsOver());
    EXPECT_EQ(Shown(), Color::yellow);  // the wait
    Step(2);
    // The fade is now 0.75 s old: the frame that moved the pointer away plus two more. Less the
    // wait of 0.5 s, that is 0.25 of the one second of change. Two further steps give 1.25 s and
    // so 0.75.
    EXPECT_EQ(Shown(), Color::Lerp(Color::yellow, Color::white, 0.25f));
    Step(2);
    EXPECT_EQ(Shown(), Color::Lerp(Color::yellow, Color::white, 0.75f));
    Step(1);
    EXPECT_EQ(Shown(), Color::white);
    // White is reached at 1.5 s, but the end is announced one frame later, so the colour and the
    // message must be checked in separate steps.
    EXPECT_EQ(counter->ends, 0);
    Step(1);
    EXPECT_EQ(counter->ends, 1);
    EXPECT_FALSE(fade->running());
}

TEST_F(Highlight, AnObjectInFrontTakesTheHover) {
    // The moon carries no highlight of its own; its collider alone, nearer to the camera, is
    // enough to take the pointer away from the planet.
    Cube("Moon", 3);
    PointerAt(centre);
    EXPECT_FALSE(highlight->PointerIsOver());
    EXPECT_FALSE(fade->running());
}

TEST_F(Highlight, DisableForKeepsTheHighlightOffForThatTime) {
    highlight->DisableFor(2);
    PointerAt(centre);
    Step(6);  // 1.75 s of hovering in all
    EXPECT_FALSE(fade->running());
    EXPECT_FALSE(highlight->enabledHighlight);
    Step(1);  // the time runs out in this frame's update, after the hover test
    EXPECT_TRUE(highlight->enabledHighlight);
    // The hover test of the previous frame still found the highlight off, so the fade starts one
    // frame after the flag comes back.
    Step(1);
    EXPECT_TRUE(fade->running());
    EXPECT_EQ(Shown(), Color::yellow);
}

TEST_F(Highlight, DisabledHighlightDoesNotPlayUntilEnabledAgain) {
    highlight->DisableHighlight();
    PointerAt(centre);
    Step(3);
    EXPECT_FALSE(fade->running());
    // The pointer has not moved since it reached the cube. Enabling is enough to start the fade,
    // with no need to leave and enter again.
    highlight->EnableHighlight();
    Step(1);
    EXPECT_TRUE(fade->running());
}

TEST_F(Highlight, ALockedFadeShowsNoHighlight) {
    fade->Lock();
    PointerAt(centre);
    EXPECT_FALSE(fade->running());
    EXPECT_EQ(Shown(), Color::white);
}

TEST_F(Highlight, AHighlightWithoutAFadeRemovesItself) {
    eng::SceneObject* bare = Cube("Bare", 8);
    // Held as a Ref because the component destroys itself during the next step and a raw pointer
    // would dangle.
    eng::Ref<MouseHighlight> lone(bare->AddComponent<MouseHighlight>());
    Step(1);
    EXPECT_FALSE(lone);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "MouseHighlight on Bare has no ColorFade"));
}

TEST_F(Highlight, AFadeOnAnotherObjectCanBeNamed) {
    eng::SceneObject* ring = Cube("Ring", 20);
    auto* ringFade = ring->AddComponent<ColorFade>();
    ringFade->fromColor = Color::cyan;
    ringFade->waitTime = 0.5f;
    // The named fade takes the place of the one on the highlight's own object, which must stay
    // idle. The ring stands behind the cube, so hovering the cube is what starts it.
    highlight->toFade = ringFade;
    PointerAt(centre);
    EXPECT_TRUE(ringFade->running());
    EXPECT_EQ(ring->GetComponent<eng::Renderer>()->sharedMaterial()->color(), Color::cyan);
    EXPECT_FALSE(fade->running());
}

// The planets of the sample lesson, built from the scene file, each with its own highlight (the
// Earth is a model object, highlighted through its object menu instead).
using SampleLesson = eng::test::EngineTest;

TEST_F(SampleLesson, ThePlanetsOfTheSampleLessonLightUpUnderThePointer) {
    eng::Screen::Reset();
    // Set before the scene is built, because resources named in the scene are looked up under this
    // root.
    eng::Resources::SetRoot(eng::test::SourceDir() / "books/sample/resources");
    auto text = eng::Files::ReadText(eng::test::SourceDir() / "books/sample/scenes/SolarSystem.json");
    ASSERT_TRUE(text);
    eng::Json doc = eng::Json::parse(*text);
    eng::ReadContext ctx("SolarSystem.json");
    for (const eng::Json& entry : doc["objects"])
        if (entry["name"] == "SolarSystem") eng::SceneLoader::Place(eng::SceneLoader::Build(entry, ctx), nullptr);
    // Problems met while building are collected in the context instead of stopping it, so they are
    // turned into test failures here, each with its path and reason.
    for (const auto& e : ctx.errors()) ADD_FAILURE() << e.path << ": " << e.reason;
    eng::SceneObject* mars = eng::SceneObject::Find("SolarSystem/Mars");
    ASSERT_NE(mars, nullptr);
    eng::SceneObject* camGo = eng::SceneObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->AddComponent<eng::Camera>();
    // Ten units back along Z and looking along +Z, the camera has Mars in the middle of the
    // screen, where the pointer is.
    camGo->transform()->SetPosition(mars->transform()->position() - eng::Vector3{0, 0, 10});
    eng::Input::Feed().PointerMove({640, 360});
    Frames(1);
    const char* planets[] = {"Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"};
    for (const char* name : planets) {
        eng::SceneObject* p = eng::SceneObject::Find(std::string("SolarSystem/") + name);
        ASSERT_NE(p, nullptr) << name;
        ASSERT_NE(p->GetComponent<MouseHighlight>(), nullptr) << name;
        EXPECT_EQ(p->GetComponents<eng::Collider>().size(), 1u) << name;
        auto* fade = p->GetComponent<ColorFade>();
        ASSERT_NE(fade, nullptr) << name;
        // One pointer can light one planet, so the fade must run on Mars and stand still on the
        // other six.
        EXPECT_EQ(fade->running(), p == mars) << name;
    }
    auto* fade = mars->GetComponent<ColorFade>();
    EXPECT_EQ(mars->GetComponent<eng::Renderer>()->sharedMaterial()->color(), fade->fromColor);
    // The highlight must colour a material of the planet's own. Had it written to the shared
    // default material, every object using that one would change too, and this would no longer be
    // white.
    EXPECT_EQ(eng::Material::defaultMaterial()->color(), Color::white);
}

}  // namespace
}  // namespace tomo::test
