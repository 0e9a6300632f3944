/*
 * Plays short clips on a Root object and checks what they do to its child Door, to the animation
 * states and to an event receiver. Most tests build on Slide, a one-second line from 0 to a chosen
 * x, and on steps of 0.1 s, so expected positions can be worked out by hand: each step at normal
 * speed moves the door by a tenth of the way. Other tests sample a clip directly, without running
 * frames, or load one from text.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "tests/support/TestSupport.h"

namespace eng {

// Counts the animation events it receives.
class EventProbe : public Behaviour {
    TOMO_COMPONENT(EventProbe)
    std::vector<std::string> calls;
    // The frame number goes in front so that tests can check when an event fired as well as that
    // it did.
    void Ping() { calls.push_back(std::to_string(Time::frameCount()) + " Ping"); }
    void Say(std::string s) { calls.push_back(std::to_string(Time::frameCount()) + " " + s); }
};
// Events name their method by string, so only the methods listed here can be reached by a clip.
TOMO_REGISTER(EventProbe, Behaviour, methods(Ping, Say))

namespace {

class AnimationTest : public test::EngineTest {
protected:
    // A 1-second clip moving the child "Door" from x = 0 to x = 10 (straight line).
    std::shared_ptr<AnimationClip> Slide(const std::string& name, float to = 10, WrapMode wrap = WrapMode::Default) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        clip->wrapMode = wrap;
        // The path is relative to the object that carries the Animation, here Root, and so finds
        // its child Door.
        clip->SetCurve("Door", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 1, to));
        return clip;
    }
    AnimationTest() {
        root = SceneObject::Create("Root");
        door = SceneObject::Create("Door", root);
        anim = root->AddComponent<Animation>();
    }
    float X() const { return door->transform()->localPosition().x; }
    // Frames of 0.1 s.
    void Step(int n) { Frames(n, 0.1f); }

    SceneObject* root;
    SceneObject* door;
    Animation* anim;
};

// Each mode maps time beyond the clip's one second differently: at 1.3 s Loop samples 0.3 (x = 3)
// and PingPong runs back to 0.7 (x = 7), while at 1.5 s ClampForever holds the end. Normalised
// time keeps counting past 1 in these modes. Once stops instead: the door stays at 10 and the
// state's time goes back to 0.
TEST_F(AnimationTest, WrapModesShapeTheSampledTime) {
    struct Case {
        WrapMode mode;
        int frames;        // of 0.1 s
        float x;           // expected position
        bool playing;
        float normalized;  // expected normalizedTime afterwards
    };
    const Case cases[] = {
        {WrapMode::Once, 5, 5, true, 0.5f},   {WrapMode::Once, 12, 10, false, 0},
        {WrapMode::Loop, 13, 3, true, 1.3f},  {WrapMode::PingPong, 13, 7, true, 1.3f},
        {WrapMode::ClampForever, 15, 10, true, 1.5f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The last pose stays on the door after a clip stops, so it is cleared before the next
        // case.
        door->transform()->SetLocalPosition(Vector3::zero);
        // The name is the same in each case, so the new clip takes over from the old one, along
        // with its wrap mode.
        anim->AddClip(Slide("s", 10, c.mode), "s");
        anim->Play("s");
        Step(c.frames);
        EXPECT_NEAR(X(), c.x, 1e-3f);
        EXPECT_EQ(anim->IsPlaying("s"), c.playing);
        EXPECT_NEAR(anim->GetState("s")->normalizedTime(), c.normalized, 1e-4f);
        anim->Stop();
    }
}

// Three steps at speed 2 give 3 * 0.1 * 2 = 0.6 s, so x = 6. Playing another clip stops the first
// and rewinds it to 0. An unknown name gives a null state from GetState and false from Play.
TEST_F(AnimationTest, StatesKeepTheirOrderSpeedAndLength) {
    anim->AddClip(Slide("a"), "a");
    anim->AddClip(Slide("b"), "b");
    ASSERT_EQ(anim->GetClipCount(), 2);
    EXPECT_EQ(anim->GetStateAt(0)->name, "a");
    EXPECT_EQ(anim->GetStateAt(1)->name, "b");
    AnimationState* a = anim->GetState("a");
    EXPECT_FLOAT_EQ(a->length(), 1);
    a->speed = 2;
    anim->Play("a");
    Step(3);
    EXPECT_NEAR(a->time, 0.6f, 1e-5f);
    EXPECT_NEAR(X(), 6, 1e-3f);
    anim->Play("b");
    EXPECT_FALSE(anim->IsPlaying("a"));
    EXPECT_FLOAT_EQ(a->time, 0);
    EXPECT_EQ(anim->GetState("nope"), nullptr);
    EXPECT_FALSE(anim->Play("nope"));
}

// Over a fade of 0.4 s each 0.1 s step moves a quarter of the weight. ClampForever matters here:
// low has reached its end when the fade begins and must go on holding 10 while its weight runs
// out. After four steps high has played 0.4 s and counts alone, so x = 20 * 0.4 = 8.
TEST_F(AnimationTest, CrossFadeMovesWeightsLinearlyAndStopsTheOldState) {
    anim->AddClip(Slide("low", 10, WrapMode::ClampForever), "low");
    anim->AddClip(Slide("high", 20, WrapMode::ClampForever), "high");
    anim->Play("low");
    Step(10);  // low holds x = 10
    anim->CrossFade("high", 0.4f);
    Step(1);
    EXPECT_NEAR(anim->GetState("low")->weight, 0.75f, 1e-4f);
    EXPECT_NEAR(anim->GetState("high")->weight, 0.25f, 1e-4f);
    // Weights sum to one: 0.75 * 10 + 0.25 * (20 * 0.1).
    EXPECT_NEAR(X(), 0.75f * 10 + 0.25f * 2, 1e-3f);
    Step(3);
    EXPECT_FALSE(anim->IsPlaying("low"));
    EXPECT_NEAR(anim->GetState("high")->weight, 1, 1e-5f);
    EXPECT_NEAR(X(), 8, 1e-3f);
}

TEST_F(AnimationTest, BlendAddsAStateByWeightOverTheCurrentValue) {
    anim->AddClip(Slide("push", 10, WrapMode::ClampForever), "push");
    door->transform()->SetLocalPosition({4, 0, 0});
    // A fade of 0 gives the state its full target weight at once.
    anim->Blend("push", 0.5f, 0);
    // Setting the time by hand and calling Sample applies the pose without running a frame. The
    // half of the weight that no state claims stays with the current value: 4 * 0.5 + 10 * 0.5 =
    // 7.
    anim->GetState("push")->time = 1;
    anim->Sample();
    EXPECT_NEAR(X(), 4 * 0.5f + 10 * 0.5f, 1e-4f);
}

TEST_F(AnimationTest, EventsFireOnceAtTheirTimeIncludingTimeZeroAndEachLoop) {
    auto* probe = root->AddComponent<EventProbe>();
    auto clip = Slide("e", 10, WrapMode::Loop);
    clip->AddEvent({0, "Ping", {}});
    clip->AddEvent({0.25f, "Say", Value("quarter")});
    anim->AddClip(clip, "e");
    anim->Play("e");
    Step(1);  // frame 1: 0 -> 0.1
    Step(2);  // frames 2, 3: -> 0.3
    // The event at 0.25 fires in the frame that passes it, the step from 0.2 to 0.3, which is
    // frame 3.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"1 Ping", "3 quarter"}));
    Step(9);  // frames 4..12: -> 1.2, crossing the loop at 1.0 (frame 10) and 1.25 not yet
    EXPECT_EQ(probe->calls.size(), 3u);
    EXPECT_EQ(probe->calls.back(), "10 Ping");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Added to the clip while it is playing: the state sees the new event, whose next time is 1.5.
    clip->AddEvent({0.5f, "Missing", {}});
    Step(4);  // -> 1.6: quarter again at 1.25, then the missing receiver is reported
    EXPECT_EQ(probe->calls.back(), "13 quarter");
    // One error for one crossing of 1.5; the missing method does not keep the other events from
    // firing.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// A clip turning and moving a plain transform changes it once a frame: its version and the
// engine's count of transform changes rise by one, and both values land.
TEST_F(AnimationTest, PositionAndRotationOfOneTransformAreOneChangeAFrame) {
    auto clip = Slide("Spin", 10, WrapMode::Loop);
    clip->SetCurve("Door", "Transform", "localEulerAngles.y", AnimationCurve::Linear(0, 0, 1, 90));
    anim->AddClip(clip, "Spin");
    anim->Play("Spin");
    // The first frame runs before the counters are read, so changes made while starting up are
    // left out.
    Step(1);
    Transform* t = door->transform();
    unsigned version = t->version();
    uint64_t changes = Transform::changeCount();
    Step(1);
    EXPECT_EQ(t->version(), version + 1);
    // The count covers all transforms, so a rise of one also shows that Root was not touched.
    EXPECT_EQ(Transform::changeCount(), changes + 1);
    // Two steps bring the clip to 0.2 s: x = 10 * 0.2 and the angle 90 * 0.2 = 18.
    EXPECT_NEAR(X(), 2, 1e-5f);
    EXPECT_NEAR(t->localEulerAngles().y, 18, 1e-3f);
}

// Samples one clip at 0.5 s without an Animation component. The first curve switches the door off,
// yet the colour, sorting order and angle curves still reach it. A path that finds no object costs
// a warning and leaves the other curves working.
TEST_F(AnimationTest, CurvesReachActiveFlagsMaterialColoursAndRegisteredFields) {
    auto* renderer = door->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<Material>("Standard"));
    auto* light = door->AddComponent<EventProbe>();  // any registered component without fields
    (void)light;
    auto clip = std::make_shared<AnimationClip>();
    clip->SetCurve("Door", "SceneObject", "m_IsActive", AnimationCurve::Constant(0, 1, 0));
    clip->SetCurve("Door", "MeshRenderer", "material._Color.g", AnimationCurve::Linear(0, 1, 1, 0));
    clip->SetCurve("Door", "MeshRenderer", "sortingOrder", AnimationCurve::Constant(0, 1, 3));
    clip->SetCurve("Door", "Transform", "localEulerAngles.y", AnimationCurve::Linear(0, 0, 1, 90));
    clip->SetCurve("Nowhere", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
    clip->SampleAnimation(root, 0.5f);
    EXPECT_FALSE(door->activeSelf());
    EXPECT_NEAR(renderer->material()->color().g, 0.5f, 1e-4f);
    EXPECT_EQ(renderer->sortingOrder, 3);
    EXPECT_NEAR(door->transform()->localEulerAngles().y, 45, 1e-3f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot bind \"Nowhere\""));
}

// Broken entries are reported by file and JSON path and then dropped, while the rest of the clip
// loads. The string at keys index 2 goes, leaving (0, 0) and (2, 4): the length is 2 and the value
// at 0.5 is 1. The event without a time goes too, so one remains. Text that is not valid JSON
// gives a null clip.
TEST_F(AnimationTest, ClipFilesReadKeysAndEventsAndReportErrors) {
    auto clip = AnimationClip::FromText(R"({"wrapMode": "Loop", "frameRate": 30,
        "curves": [{"path": "Door", "type": "Transform", "property": "localPosition.y", "keys": [[0, 0], [2, 4], "bad"]}],
        "events": [{"time": 1, "function": "Ping"}, {"function": "NoTime"}]})", "door.anim.json");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->wrapMode, WrapMode::Loop);
    EXPECT_FLOAT_EQ(clip->length(), 2);
    EXPECT_NEAR(clip->curves[0].curve.Evaluate(0.5f), 1, 1e-4f);  // straight line between keys
    EXPECT_EQ(clip->events.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "door.anim.json: /curves/0/keys/2"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "door.anim.json: /events/1"));
    EXPECT_FALSE(AnimationClip::FromText("{", "x"));
}

}  // namespace
}  // namespace eng
