/*
 * Checks messages sent after a wait: a single one, one that goes to a list of targets, and a list
 * of messages with a time each. The fixtures return components that are still asleep, so a test
 * can finish the settings before Wake enables them and the wait begins. Frames of a fixed length
 * then move the time on. Results are read from the recorder's calls, from isRunning, and from
 * whether the component is still on its object, since with autoDestroy it removes itself when
 * done.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "objects/messages/timing/DelayedMessage.h"
#include "objects/messages/timing/DelayedMessageArray.h"
#include "objects/messages/timing/DelayedMessageMult.h"
#include "tests/objects/messages/MessageFixture.h"

namespace tomo::test {
namespace {

using Calls = std::vector<std::string>;

class MessageTimer : public MessageTest {
protected:
    // autoDestroy keeps its default here, which removes the timer after its send; a test that
    // needs the timer afterwards must switch it off before Wake.
    DelayedMessage* Timer(float time, MessageRecorder* to) {
        auto* t = Sleeping<DelayedMessage>("Timer");
        t->message = "Ping";
        t->time = time;
        t->target = to->gameObject();
        return t;
    }
    // Frames of 0.25 s until the recorder has a call, at most `limit`; the frames taken.
    int FramesUntilCall(MessageRecorder* r, int limit) {
        // Counting starts at 1, so 4 means the call came during the fourth frame, at 1 s. The
        // recorder must be empty beforehand, or the answer is 1 whatever the timer does; -1 means
        // that nothing came within the limit.
        for (int i = 1; i <= limit; ++i) {
            Frames(1, 0.25f);
            if (!r->calls.empty()) return i;
        }
        return -1;
    }
};

struct TimerCase {
    float time;
    bool sentOnEnable;  // sent by the enabling itself, before any frame
    int frames;         // 0.25 s frames until sent
};

class TimerTimes : public MessageTimer, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTimes, SendsOnceAtItsTimeThenGoes) {
    MessageRecorder* r = Recorder();
    DelayedMessage* t = Timer(GetParam().time, r);
    // Taken now because the timer will be gone by the last check, while its object remains.
    eng::SceneObject* holder = t->gameObject();
    Wake(t);
    // Checked before any frame runs, which tells time -1, sent inside Wake, from time 0, sent in
    // the first frame.
    EXPECT_EQ(r->calls.size(), GetParam().sentOnEnable ? 1u : 0u);
    if (!GetParam().sentOnEnable) {
        EXPECT_EQ(FramesUntilCall(r, 10), GetParam().frames);
    }
    // Another 1.5 s, longer than the longest wait among the cases, so a second send would show up.
    Frames(6, 0.25f);
    EXPECT_EQ(r->calls, Calls{"Ping"});
    EXPECT_EQ(holder->GetComponent<DelayedMessage>(), nullptr);
}

// With time 1 and frames of 0.25 s the first frame at least 1 s after the enabling is the fourth.
INSTANTIATE_TEST_SUITE_P(MessageTimes, TimerTimes,
                         ::testing::Values(TimerCase{1, false, 4}, TimerCase{-1, true, 0}, TimerCase{0, false, 1}));

TEST_F(MessageTimer, EmptyTargetIsItsOwnObjectEvenForAnImmediateSend) {
    auto* t = Sleeping<DelayedMessage>("Timer");
    // The recorder has to be in place before Wake, because a time of -1 sends during the enabling.
    auto* own = t->gameObject()->AddComponent<MessageRecorder>();
    t->message = "Ping";
    t->time = -1;
    Wake(t);
    EXPECT_EQ(own->calls, Calls{"Ping"});
}

TEST_F(MessageTimer, StopSurvivesReEnablingAndResetRestartsFromNow) {
    MessageRecorder* r = Recorder();
    DelayedMessage* t = Timer(1, r);
    Wake(t);
    // Half of the 1 s wait is used up before the stop; the eight frames after re-enabling cover 2
    // s, enough for a timer that had resumed or restarted.
    Frames(2, 0.25f);
    t->Stop();
    t->gameObject()->SetActive(false);
    t->gameObject()->SetActive(true);
    Frames(8, 0.25f);
    EXPECT_TRUE(r->calls.empty());
    ASSERT_NE(t->gameObject()->GetComponent<DelayedMessage>(), nullptr);
    t->Reset();
    // Four frames, not two: the wait is the full 1 s again, not the half second that was left.
    EXPECT_EQ(FramesUntilCall(r, 10), 4);
}

TEST_F(MessageTimer, WithoutAutoDestroyItHaltsAfterSendingAndAtualizarSendsAgain) {
    MessageRecorder* r = Recorder();
    DelayedMessage* t = Timer(0.5f, r);
    t->autoDestroy = false;
    t->useParameter = true;
    t->parameter = "7";
    t->message = "Take";
    Wake(t);
    // Eight frames are 2 s, four times the wait, so a timer that repeated by itself would have
    // sent more than once.
    Frames(8, 0.25f);
    EXPECT_EQ(r->calls, Calls{"Take(string 7)"});
    EXPECT_FALSE(t->isRunning());
    // Starts a new wait of 0.5 s, which the two frames below just fill.
    t->Atualizar();
    Frames(2, 0.25f);
    EXPECT_EQ(r->calls.size(), 2u);
}

TEST_F(MessageTimer, ReEnablingMidWaitRestartsAKeptTimerAndRemovesAnAutoDestroyedOne) {
    for (bool autoDestroy : {false, true}) {
        SCOPED_TRACE(autoDestroy);
        MessageRecorder* r = Recorder();
        DelayedMessage* t = Timer(1, r);
        t->autoDestroy = autoDestroy;
        eng::SceneObject* holder = t->gameObject();
        Wake(t);
        // At 0.75 s one more frame would send. After the re-enabling a kept timer needs four
        // frames again, while the other is removed without having sent.
        Frames(3, 0.25f);
        holder->SetActive(false);
        Frames(1, 0.25f);
        holder->SetActive(true);
        EXPECT_EQ(FramesUntilCall(r, 10), autoDestroy ? -1 : 4);
        EXPECT_EQ(holder->GetComponent<DelayedMessage>() == nullptr, autoDestroy);
    }
}

TEST_F(MessageTimer, BroadcastReachesChildren) {
    MessageRecorder* r = Recorder();
    auto* child = eng::SceneObject::Create("Child", r->gameObject())->AddComponent<MessageRecorder>();
    DelayedMessage* t = Timer(0, r);
    t->broadcast = true;
    Wake(t);
    Frames(1);
    EXPECT_EQ(r->calls, Calls{"Ping"});
    EXPECT_EQ(child->calls, Calls{"Ping"});
}

TEST_F(MessageTimer, MultSendsToItsListThenToATargetThatIsNotItself) {
    MessageRecorder* a = Recorder("A");
    MessageRecorder* b = Recorder("B");
    auto* m = Sleeping<DelayedMessageMult>("Timer");
    auto* own = m->gameObject()->AddComponent<MessageRecorder>();
    m->message = "Ping";
    m->time = 0;
    // The empty entry is passed over, and the separate target gets the message as well as the
    // list.
    m->targets = {eng::Ref<eng::SceneObject>(a->gameObject()), eng::Ref<eng::SceneObject>()};
    m->target = b->gameObject();
    Wake(m);
    Frames(1);
    EXPECT_EQ(a->calls, Calls{"Ping"});
    EXPECT_EQ(b->calls, Calls{"Ping"});
    EXPECT_TRUE(own->calls.empty());
}

TEST_F(MessageTimer, MultSkipsItsOwnObjectAsTarget) {
    auto* m = Sleeping<DelayedMessageMult>("Timer");
    auto* own = m->gameObject()->AddComponent<MessageRecorder>();
    m->message = "Ping";
    m->time = 0;
    // No target is set. A DelayedMessage would then send to its own object, but this kind leaves
    // its own object out.
    Wake(m);
    Frames(2);
    EXPECT_TRUE(own->calls.empty());
}

class MessageArray : public MessageTest {
protected:
    DelayedMessageArray* Array(MessageRecorder* to) {
        auto* a = Sleeping<DelayedMessageArray>("Array");
        a->target = to->gameObject();
        return a;
    }
};

TEST_F(MessageArray, SpeedAndBaseTimeSetEachEntrysTime) {
    MessageRecorder* r = Recorder();
    auto* a = Array(r);
    a->speed = 2;
    a->baseTime = 1;
    // The later message is listed first, so the expected order shows that the times decide and not
    // the places in the list.
    a->messages = {{"Pong", 4}, {"Ping", 0}};
    Wake(a);
    const float start = eng::Time::time();
    std::vector<float> at;
    // Sixteen frames are 4 s, past the last send at 3 s, so the loop ends even if a message fails
    // to come.
    for (int i = 0; i < 16 && r->calls.size() < 2; ++i) {
        size_t before = r->calls.size();
        Frames(1, 0.25f);
        // Every call that came in this frame gets the frame's time, so `at` stays in step with the
        // calls even if two come together.
        for (size_t k = before; k < r->calls.size(); ++k) at.push_back(eng::Time::time() - start);
    }
    EXPECT_EQ(r->calls, (Calls{"Ping", "Pong"}));
    ASSERT_EQ(at.size(), 2u);
    EXPECT_FLOAT_EQ(at[0], 1.0f);  // 0 / 2 + 1
    EXPECT_FLOAT_EQ(at[1], 3.0f);  // 4 / 2 + 1
}

TEST_F(MessageArray, GoesTheFrameAfterTheLastSendAndEachEnablingRunsAgain) {
    MessageRecorder* r = Recorder();
    auto* a = Array(r);
    a->autoDestroy = false;
    a->messages = {{"Ping", 0}};
    Wake(a);
    Frames(1);
    EXPECT_EQ(r->calls, Calls{"Ping"});
    // The run is still on in the frame of its last send; the next frame ends it.
    EXPECT_TRUE(a->isRunning());
    Frames(1);
    EXPECT_FALSE(a->isRunning());
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(r->calls, (Calls{"Ping", "Ping"}));
}

TEST_F(MessageArray, RemovesItselfOnceAllAreSent) {
    MessageRecorder* r = Recorder();
    auto* a = Array(r);
    eng::SceneObject* holder = a->gameObject();
    a->messages = {{"Ping", 0}};
    Wake(a);
    // The first frame sends and the second ends the run, so by the third the component has removed
    // itself.
    Frames(3);
    EXPECT_EQ(holder->GetComponent<DelayedMessageArray>(), nullptr);
    EXPECT_EQ(r->calls, Calls{"Ping"});
}

}  // namespace
}  // namespace tomo::test
