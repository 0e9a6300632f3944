// Events added to one object's animation state: they fire like the clip's events, on that
// object only, while the clip stays shared.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "tests/support/TestSupport.h"

namespace eng {

// Records the events it receives as "frame name[:parameter]"; Drop removes the object's
// "s" state from inside an event.
class StateEventProbe : public Behaviour {
    TOMO_COMPONENT(StateEventProbe)
    std::vector<std::string> calls;
    void Mark(std::string what) { calls.push_back(std::to_string(Time::frameCount()) + " " + what); }
    void Tick() { Mark("Tick"); }
    void Tock() { Mark("Tock"); }
    void Say(std::string s) { Mark("Say:" + s); }
    void Drop() {
        Mark("Drop");
        GetComponent<Animation>()->RemoveClip("s");
    }
};
TOMO_REGISTER(StateEventProbe, Behaviour, methods(Tick, Tock, Say, Drop))

namespace {

using Calls = std::vector<std::string>;

class StateEventsTest : public test::EngineTest {
protected:
    struct Player {
        SceneObject* object;
        Animation* anim;
        StateEventProbe* probe;
        AnimationState* state() const { return anim->GetState("s"); }
    };

    // A 1-second clip moving the object along x.
    static std::shared_ptr<AnimationClip> Clip(WrapMode wrap = WrapMode::Loop) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "s";
        clip->wrapMode = wrap;
        clip->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
        return clip;
    }

    static Player Make(const std::string& name, std::shared_ptr<AnimationClip> clip) {
        auto* o = SceneObject::Create(name);
        auto* probe = o->AddComponent<StateEventProbe>();
        auto* anim = o->AddComponent<Animation>();
        anim->playAutomatically = false;
        anim->AddClip(std::move(clip), "s");
        return {o, anim, probe};
    }

    // Frames of 0.1 s.
    void Step(int n) { Frames(n, 0.1f); }
};

TEST_F(StateEventsTest, AnEventOnOneObjectsStateFiresOnlyThereWhileTheClipsEventsFireOnBoth) {
    auto clip = Clip();
    clip->AddEvent({0.45f, "Tick", {}});
    Player a = Make("A", clip), b = Make("B", clip);
    ASSERT_EQ(a.state()->clip, b.state()->clip);
    a.state()->AddEvent({0.25f, "Say", Value("mine")});
    a.anim->Play("s");
    b.anim->Play("s");
    Step(6);  // frames 1..6: 0 -> 0.6
    EXPECT_EQ(a.probe->calls, (Calls{"3 Say:mine", "5 Tick"}));
    EXPECT_EQ(b.probe->calls, (Calls{"5 Tick"}));
    EXPECT_EQ(clip->events.size(), 1u);
    EXPECT_TRUE(b.state()->events().empty());
}

// The same events on the clip of one object and on the state of another give the same calls in
// the same frames, through every wrap mode, forwards and backwards.
TEST_F(StateEventsTest, StateEventsFireExactlyLikeClipEventsInEveryWrapMode) {
    struct Case {
        WrapMode wrap;
        float speed;
        int frames;  // of 0.1 s
    };
    const Case cases[] = {
        {WrapMode::Loop, 1, 25},  {WrapMode::PingPong, 1, 35}, {WrapMode::Once, 1, 15},
        {WrapMode::ClampForever, 1, 15}, {WrapMode::Loop, -1, 25}, {WrapMode::Default, 3, 5},
    };
    const AnimationEvent events[] = {{0, "Tick", {}}, {0.35f, "Say", Value("a")}, {1, "Tock", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.wrap)) + " speed " + std::to_string(c.speed));
        auto withEvents = Clip(c.wrap);
        for (auto& e : events) withEvents->AddEvent(e);
        Player onClip = Make("OnClip", withEvents), onState = Make("OnState", Clip(c.wrap));
        for (auto& e : events) onState.state()->AddEvent(e);
        for (Player* p : {&onClip, &onState}) {
            p->state()->speed = c.speed;
            p->anim->Play("s");
        }
        Step(c.frames);
        EXPECT_FALSE(onClip.probe->calls.empty());
        EXPECT_EQ(onState.probe->calls, onClip.probe->calls);
        DestroyImmediate(onClip.object);
        DestroyImmediate(onState.object);
    }
}

TEST_F(StateEventsTest, ALoopingStateFiresItsEventsEachLoopIncludingTimeZero) {
    Player p = Make("P", Clip(WrapMode::Loop));
    p.state()->AddEvent({0, "Tick", {}});
    p.state()->AddEvent({0.45f, "Tock", {}});
    p.anim->Play("s");
    Step(25);  // 0 -> 2.5: Tick at 0, 1, 2; Tock at 0.45, 1.45, 2.45
    EXPECT_EQ(p.probe->calls, (Calls{"1 Tick", "5 Tock", "10 Tick", "15 Tock", "20 Tick", "25 Tock"}));
}

TEST_F(StateEventsTest, AnEndEventFiresOnceAtEachEndAndNeverAtTheStart) {
    // A 1 s clip over 3 s in quarter-second frames: looping, the end comes at 1, 2 and 3 s; in
    // ping-pong the end is the forward turn, at 1 and 3 s, where the two passes meet only once.
    struct Case {
        WrapMode wrap;
        Calls want;
    } cases[] = {{WrapMode::Loop, {"4 Tick", "8 Tick", "12 Tick"}}, {WrapMode::PingPong, {"4 Tick", "12 Tick"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wrap));
        Player p = Make("P", Clip(c.wrap));
        p.anim->Play("s");
        p.state()->AddEvent({1.0f, "Tick", {}});
        int first = Time::frameCount();
        Frames(12, 0.25f);
        Calls got;
        for (const std::string& call : p.probe->calls)
            got.push_back(std::to_string(std::stoi(call) - first) + call.substr(call.find(' ')));
        EXPECT_EQ(got, c.want);
        DestroyImmediate(p.object);
    }
}

TEST_F(StateEventsTest, AtTheSameTimeTheClipsEventsFireFirstThenTheStatesInTheOrderAdded) {
    auto clip = Clip();
    clip->AddEvent({0.25f, "Say", Value("clip1")});
    clip->AddEvent({0.25f, "Say", Value("clip2")});
    Player p = Make("P", clip);
    p.state()->AddEvent({0.25f, "Say", Value("state1")});
    p.state()->AddEvent({0.15f, "Say", Value("early")});
    p.state()->AddEvent({0.25f, "Say", Value("state2")});
    p.anim->Play("s");
    Step(5);  // 0.15 passes in frame 2 (0.1 -> 0.2), 0.25 in frame 3
    EXPECT_EQ(p.probe->calls, (Calls{"2 Say:early", "3 Say:clip1", "3 Say:clip2", "3 Say:state1", "3 Say:state2"}));
}

TEST_F(StateEventsTest, RemovalTakesTheNamedEventsAtThatTimeOrAllOfTheStatesEvents) {
    auto clip = Clip();
    clip->AddEvent({0.45f, "Tick", {}});
    Player p = Make("P", clip);
    AnimationState& s = *p.state();
    s.AddEvent({0.45f, "Tick", {}});
    s.AddEvent({0.45f, "Tock", {}});
    s.AddEvent({0.25f, "Tick", {}});
    s.AddEvent({0.45f, "Tick", Value("again")});
    EXPECT_EQ(s.RemoveEvent("Tick", 0.75f), 0);
    EXPECT_EQ(s.RemoveEvent("Tick", 0.45f), 2);
    ASSERT_EQ(s.events().size(), 2u);
    EXPECT_EQ(s.events()[0].time, 0.25f);
    EXPECT_EQ(s.events()[1].functionName, "Tock");
    p.anim->Play("s");
    Step(6);
    EXPECT_EQ(p.probe->calls, (Calls{"3 Tick", "5 Tick", "5 Tock"}));  // the clip's Tick stays

    s.ClearEvents();
    EXPECT_TRUE(s.events().empty());
    Step(10);  // through the next loop: only the clip's event
    EXPECT_EQ(p.probe->calls, (Calls{"3 Tick", "5 Tick", "5 Tock", "15 Tick"}));
    EXPECT_EQ(clip->events.size(), 1u);
}

// A state's events belong to the state: a new clip under the same name keeps them; removing the
// state, even from one of its own events, drops them without touching freed memory.
TEST_F(StateEventsTest, EventsStayWithTheStateAndGoWithIt) {
    Player p = Make("P", Clip());
    p.state()->AddEvent({0.25f, "Tick", {}});
    p.anim->AddClip(Clip(), "s");
    ASSERT_EQ(p.state()->events().size(), 1u);
    p.state()->AddEvent({0.45f, "Drop", {}});
    p.state()->AddEvent({0.45f, "Tock", {}});  // fires in the same walk: the list was copied
    p.anim->Play("s");
    Step(8);
    EXPECT_EQ(p.probe->calls, (Calls{"3 Tick", "5 Drop", "5 Tock"}));
    EXPECT_EQ(p.anim->GetState("s"), nullptr);
    EXPECT_FALSE(p.anim->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace eng
