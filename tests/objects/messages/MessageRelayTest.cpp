/*
 * Checks the components that pass on named messages, and the switch that turns objects on and off
 * after a delay. Most tests give a component a MessageRecorder's object as its target, drive keys,
 * frames or enabling, and compare the recorder's list of calls, which also shows their order.
 * Where enabling or a key matters, the component is made with Sleeping, gets its settings, and is
 * started with Wake last, so that it runs with the finished settings.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "objects/messages/buttons/KeyListener.h"
#include "objects/messages/buttons/SendMessageOnED.h"
#include "objects/messages/terminals/MessageTerminal.h"
#include "objects/messages/timing/DelayedActivate.h"
#include "objects/messages/timing/LateUpdater.h"
#include "tests/objects/messages/MessageFixture.h"

namespace tomo::test {
namespace {

using Calls = std::vector<std::string>;
using Mode = KeyListener::ListenMode;

struct KeyCase {
    Mode mode;
    int onPress, whileHeld, onRelease;  // sends in the press frame, the next frame, the release frame
};

class MessageKeys : public MessageTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MessageKeys, EachModeSendsInItsFrames) {
    MessageRecorder* r = Recorder();
    auto* k = Sleeping<KeyListener>("Keys");
    k->listenTo = GetParam().mode;
    k->tokens = {{eng::KeyCode::A, r->gameObject(), "Ping"}};
    Wake(k);
    Frames(1);
    KeyDown("a");
    EXPECT_EQ(r->calls.size(), size_t(GetParam().onPress));
    Frames(1);
    // The recorder is not emptied between the checks, so each count is a running total: onKey
    // gives 1, 2, 2 and onKeyUp gives 0, 0, 1.
    EXPECT_EQ(r->calls.size(), size_t(GetParam().onPress + GetParam().whileHeld));
    KeyUp("a");
    EXPECT_EQ(r->calls.size(), size_t(GetParam().onPress + GetParam().whileHeld + GetParam().onRelease));
}

INSTANTIATE_TEST_SUITE_P(Modes, MessageKeys,
                         ::testing::Values(KeyCase{Mode::onKey, 1, 1, 0}, KeyCase{Mode::onKeyDown, 1, 0, 0},
                                           KeyCase{Mode::onKeyUp, 0, 0, 1}));

TEST_F(MessageTest, KeyListenerDefaultsToReleaseAndSendsAKeysTokensInTheOrderAdded) {
    MessageRecorder* r = Recorder();
    auto* k = Sleeping<KeyListener>("Keys");
    EXPECT_EQ(k->listenTo, Mode::onKeyUp);
    // The A token stands between the two for B, so the expected list shows both that B's order is
    // kept and that A's token stays out.
    k->tokens = {{eng::KeyCode::B, r->gameObject(), "Pong"},
                 {eng::KeyCode::A, r->gameObject(), "Take"},
                 {eng::KeyCode::B, r->gameObject(), "Ping"}};
    Wake(k);
    Frames(1);
    // A token added after waking joins the end of its key's tokens. There are now four tokens but
    // only two keys, hence the set of size 2 below.
    k->AddToken({eng::KeyCode::B, r->gameObject(), "DoUpdate"});
    KeyDown("b");
    EXPECT_TRUE(r->calls.empty());
    KeyUp("b");
    EXPECT_EQ(r->calls, (Calls{"Pong", "Ping", "DoUpdate"}));
    EXPECT_EQ(k->keySet().size(), 2u);
}

TEST_F(MessageTest, KeyListenerWithAModeNumberOutsideTheListSendsNothing) {
    MessageRecorder* r = Recorder();
    auto* k = Sleeping<KeyListener>("Keys");
    // An enum can hold a number that has no name, so neither the press nor the release may fall
    // through to a branch that sends.
    k->listenTo = static_cast<Mode>(7);
    k->tokens = {{eng::KeyCode::A, r->gameObject(), "Ping"}};
    Wake(k);
    KeyDown("a");
    KeyUp("a");
    EXPECT_TRUE(r->calls.empty());
}

TEST_F(MessageTest, LateUpdaterSendsAfterTheFramesUpdatesAndSkipsMissingObjects) {
    MessageRecorder* r = Recorder();
    r->logUpdates = true;
    eng::SceneObject* gone = eng::SceneObject::Create("Gone");
    auto* u = eng::SceneObject::Create("Late")->AddComponent<LateUpdater>();
    EXPECT_EQ(u->updateMessage, "DoUpdate");
    // The object that will be destroyed comes first, so the live one behind it is reached only if
    // the pass goes on after a missing entry.
    u->objects = {eng::Ref<eng::SceneObject>(gone), eng::Ref<eng::SceneObject>(r->gameObject())};
    eng::DestroyImmediate(gone);
    Frames(2);
    EXPECT_EQ(r->calls, (Calls{"Update", "DoUpdate", "Update", "DoUpdate"}));
}

TEST_F(MessageTest, TerminalPassesTheMethodAndTextToEachTarget) {
    MessageRecorder* a = Recorder("A");
    MessageRecorder* b = Recorder("B");
    auto* t = eng::SceneObject::Create("Terminal")->AddComponent<MessageTerminal>();
    // The empty entry in the middle must not keep the text from B.
    t->targets = {eng::Ref<eng::SceneObject>(a->gameObject()), eng::Ref<eng::SceneObject>(),
                  eng::Ref<eng::SceneObject>(b->gameObject())};
    t->Redistribute("Take", "hello");
    t->Redistribute("Nobody", "x");  // no receiver required
    EXPECT_EQ(a->calls, Calls{"Take(string hello)"});
    EXPECT_EQ(b->calls, Calls{"Take(string hello)"});
    EXPECT_FALSE(log.Contains("has no receiver"));
}

TEST_F(MessageTest, SendMessageOnEnableAndDisableWithAndWithoutParameters) {
    MessageRecorder* r = Recorder();
    auto* s = Sleeping<SendMessageOnED>("ED");
    s->targetObjects = {r->gameObject()};
    s->enableMessage = "Take";
    s->useEnableParameter = true;
    s->enableParameter = "on";
    s->disableMessage = "Leave";
    // The matching use flag is left unset, so "Leave" arrives without this text.
    s->disableParameter = "ignored";
    Wake(s);
    s->gameObject()->SetActive(false);
    EXPECT_EQ(r->calls, (Calls{"Take(string on)", "Leave"}));
}

TEST_F(MessageTest, DelayedActivateTurnOffCancelsAPendingOnButNotTheReverse) {
    eng::SceneObject* lamp = eng::SceneObject::Create("Lamp");
    auto* d = eng::SceneObject::Create("Switch")->AddComponent<DelayedActivate>();
    d->targets = {lamp};
    d->Off();
    EXPECT_FALSE(lamp->activeSelf());
    // On is due at 0.5 s and Off at 1 s. After 0.75 s the lamp would be lit if the later Off call
    // had left the On waiting.
    d->TurnOn(0.5f);
    d->TurnOff(1);
    Frames(3, 0.25f);
    EXPECT_FALSE(lamp->activeSelf());  // the On was cancelled
    // Now Off is due at 0.5 s and On at 1 s. At 0.75 s the lamp is dark, which it would not be had
    // TurnOn cancelled the Off; at 1.25 s the On has run too.
    d->On();
    d->TurnOff(0.5f);
    d->TurnOn(1);
    Frames(3, 0.25f);
    EXPECT_FALSE(lamp->activeSelf());  // the Off still ran
    Frames(2, 0.25f);
    EXPECT_TRUE(lamp->activeSelf());
}

}  // namespace
}  // namespace tomo::test
