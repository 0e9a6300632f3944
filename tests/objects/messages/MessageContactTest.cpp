/*
 * Checks the components that send messages on physics contact and on animation events. The contact
 * tests put a signal on a sensor cube, move a tagged visitor onto it for some steps and usually
 * away again, then look at what the receiver recorded. Names and tags choose which visitors count,
 * and the signal's type decides how its value text is read. The last two tests drive the animation
 * relays, by direct calls and by a clip event.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "objects/messages/animation/AnimationCallFunction.h"
#include "objects/messages/animation/PlayAnimatorAsEvent.h"
#include "objects/messages/signals/CollisionSendSignal.h"
#include "objects/messages/signals/StaySendSignal.h"
#include "objects/messages/timing/SelfDestroy.h"
#include "tests/objects/messages/MessageFixture.h"

namespace tomo::test {
namespace {

using Calls = std::vector<std::string>;

// A sensor cube at the origin and a visitor cube far away that is moved onto it and away.
class MessageContacts : public MessageTest {
protected:
    MessageContacts() {
        sensor = eng::CreatePrimitive(eng::PrimitiveType::Cube);
        visitor = eng::CreatePrimitive(eng::PrimitiveType::Cube);
        visitor->name = "Ball";
        visitor->tag = "Player";
        visitor->transform()->SetPosition({50, 0, 0});
        receiver = Recorder();
    }
    template <class S>
    S* Signal(bool trigger, SignalType type, const char* command, const char* value) {
        auto* s = sensor->AddComponent<S>();
        s->isTrigger = trigger;
        // The collider's flag is set along with the signal's, since a trigger signal does not
        // answer collision contacts.
        sensor->GetComponent<eng::Collider>()->isTrigger = trigger;
        s->type = type;
        s->messageTarget = receiver->gameObject();
        s->commandName = command;
        s->commandValue = value;
        return s;
    }
    // Overlaps the sensor for the given number of 0.02 s steps; the two frames after leaving give
    // an exit message time to arrive.
    void Visit(int steps) {
        visitor->transform()->SetPosition({0, 0, 0});
        Frames(steps, 0.02f);
        visitor->transform()->SetPosition({50, 0, 0});
        Frames(2, 0.02f);
    }
    eng::SceneObject* sensor = nullptr;
    eng::SceneObject* visitor = nullptr;
    MessageRecorder* receiver = nullptr;
};

struct MatchCase {
    std::vector<std::string> names, tags;
    size_t sends;
};

class MessageContactMatch : public MessageContacts, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(MessageContactMatch, OneSendPerMatchingNameAndTagEntry) {
    for (bool trigger : {true, false}) {
        SCOPED_TRACE(trigger);
        receiver->calls.clear();
        auto* s = Signal<CollisionSendSignal>(trigger, SignalType::STRING, "Take", "hit");
        s->namesToCheck = GetParam().names;
        s->tagsToCheck = GetParam().tags;
        Visit(3);
        EXPECT_EQ(receiver->calls.size(), GetParam().sends);
        // The sensor is shared by both passes, so the signal has to go at once, or it would answer
        // the next visit as well and spoil the count.
        eng::DestroyImmediate(s);
    }
}

// Matches add up over both lists: one name and one tag give 2 sends, and a name listed twice also
// gives 2. The counts hold for the whole visit of 3 steps, as this signal does not send again on
// each step.
INSTANTIATE_TEST_SUITE_P(Matches, MessageContactMatch,
                         ::testing::Values(MatchCase{{"Ball"}, {"Player"}, 2}, MatchCase{{"Ball"}, {}, 1},
                                           MatchCase{{}, {"Player"}, 1}, MatchCase{{"Ball", "Ball"}, {}, 2},
                                           MatchCase{{"Cube"}, {"Untagged"}, 0}));

TEST_F(MessageContacts, ATriggerSignalIgnoresCollisionContacts) {
    auto* s = Signal<CollisionSendSignal>(true, SignalType::INT, "Take", "3");
    // Signal made both flags true; turning off the collider's alone makes the visit a collision,
    // which this signal must ignore. The same visit counts once the flag is restored.
    sensor->GetComponent<eng::Collider>()->isTrigger = false;
    s->namesToCheck = {"Ball"};
    Visit(3);
    EXPECT_TRUE(receiver->calls.empty());
    sensor->GetComponent<eng::Collider>()->isTrigger = true;
    Visit(3);
    EXPECT_EQ(receiver->calls, Calls{"Take(int 3)"});
}

TEST_F(MessageContacts, StaySendsEveryStepThenItsFloatExitValue) {
    auto* s = Signal<StaySendSignal>(true, SignalType::FLOAT, "Take", "1");
    s->namesToCheck = {"Ball"};
    s->exitCommandName = "Take2";
    s->exitCommandValue = "2.5";
    visitor->transform()->SetPosition({0, 0, 0});
    Frames(3, 0.02f);
    // Three frames of 0.02 s give three sends, the step of entry included.
    EXPECT_EQ(receiver->calls, (Calls{"Take(float 1)", "Take(float 1)", "Take(float 1)"}));
    visitor->transform()->SetPosition({50, 0, 0});
    Frames(1, 0.02f);
    EXPECT_EQ(receiver->calls.back(), "Take2(float 2.5)");
}

TEST_F(MessageContacts, StayWithEmptyStringsSendsTheCommandsAlone) {
    auto* s = Signal<StaySendSignal>(true, SignalType::STRING, "Enter", "");
    s->tagsToCheck = {"Player"};
    s->exitCommandName = "Leave";
    Visit(1);
    // An empty value sends the command without an argument, for the stay and the exit alike. One
    // step gives one Enter.
    EXPECT_EQ(receiver->calls, (Calls{"Enter", "Leave"}));
}

TEST_F(MessageContacts, CollisionStayHasNoExitMessage) {
    auto* s = Signal<StaySendSignal>(false, SignalType::STRING, "Enter", "");
    s->tagsToCheck = {"Player"};
    s->exitCommandName = "Leave";
    Visit(2);
    // Two steps give two Enters, but in collision mode leaving sends nothing even though
    // exitCommandName is set.
    EXPECT_EQ(receiver->calls, (Calls{"Enter", "Enter"}));
}

TEST_F(MessageContacts, ABadNumberIsLoggedAndNotSent) {
    auto* s = Signal<CollisionSendSignal>(true, SignalType::FLOAT, "Take", "two");
    s->namesToCheck = {"Ball"};
    Visit(2);
    EXPECT_TRUE(receiver->calls.empty());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "\"two\" is not a valid Float"));
}

TEST_F(MessageTest, AnimationRelaysCallTheirTargetsAndPlaySets) {
    MessageRecorder* r = Recorder();
    auto* call = eng::SceneObject::Create("Relay")->AddComponent<AnimationCallFunction>();
    call->target = r->gameObject();
    call->function = "Ping";
    call->CallFunction();
    call->function = "Missing";
    call->CallFunction();
    EXPECT_EQ(r->calls, Calls{"Ping"});
    EXPECT_TRUE(log.Contains("Missing"));

    auto* model = eng::SceneObject::Create("Model");
    auto* animator = model->AddComponent<eng::Animator>();
    animator->controller = eng::AnimatorController::FromText(
        R"({"clips": {"A": {"length": 1}, "B": {"length": 1}},
            "layers": [{"name": "L", "default": "A", "states": [{"name": "A", "clip": "A"}, {"name": "B", "clip": "B"}]}]})",
        "ab.ctrl.json");
    auto* sets = model->AddComponent<PlayAnimatorAsEvent>();
    sets->sets = {{animator, "A"}, {animator, "B"}};
    Frames(1);
    // Sets are counted from 0, so 1 plays B; 2 and -1 lie outside the two sets and leave B
    // playing.
    sets->PlaySet(1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "B");
    sets->PlaySet(2);
    sets->PlaySet(-1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "B");

    model->AddComponent<SelfDestroy>()->Run();
    eng::Ref<eng::SceneObject> gone(model);
    Frames(1);
    EXPECT_FALSE(gone);
}

TEST_F(MessageTest, AnAnimatorClipEventReachesTheRelaysTarget) {
    MessageRecorder* r = Recorder();
    auto* model = eng::SceneObject::Create("Model");
    auto* animator = model->AddComponent<eng::Animator>();
    animator->controller = eng::AnimatorController::FromText(
        R"({"clips": {"Open": {"length": 1, "events": [{"time": 0.5, "function": "CallFunction"}]}},
            "layers": [{"name": "L", "default": "Open", "states": [{"name": "Open", "clip": "Open"}]}]})",
        "open.ctrl.json");
    // The relay sits on the animator's own object, where the clip event finds CallFunction.
    auto* call = model->AddComponent<AnimationCallFunction>();
    call->target = r->gameObject();
    call->function = "Ping";
    // 20 frames of 0.05 s make 1 s, so playback passes the event at 0.5 s once and the target gets
    // one Ping.
    Frames(20, 0.05f);
    EXPECT_EQ(r->calls, Calls{"Ping"});
}

}  // namespace
}  // namespace tomo::test
