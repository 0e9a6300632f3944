/*
 * Checks when the message buttons send, what the receiver gets and when a button locks itself. A
 * test names a method on a MessageRecorder, triggers the button and looks at the recorded calls or
 * the log. The typed cases and the lock tests call OnClick directly, while the tap cases go
 * through pointer input on a cube. A click that sends a value sets isClicked and the release
 * clears it; a click without a value leaves it alone.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "objects/messages/buttons/Message3DButton.h"
#include "objects/messages/buttons/MessageButton.h"
#include "shell/GlobalSettings.h"
#include "shell/language/LanguageManager.h"
#include "tests/objects/messages/MessageFixture.h"

namespace tomo::test {
namespace {

using Calls = std::vector<std::string>;

struct TypedCase {
    MessageType type;
    const char* text;
    const char* received;  // empty: nothing sent
};

class MessageTyped : public MessageTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(MessageTyped, ValueTextsReadTheSameInAPortugueseSession) {
    // Portuguese writes a decimal comma, so this session shows that parsing does not follow the
    // language: 2.5 is accepted as a Float and 2,5 is refused.
    GlobalSettings::languageIndex() = 1;
    ASSERT_EQ(LanguageManager::GetCultureName(), "pt-BR");
    MessageRecorder* r = Recorder();
    auto* b = eng::SceneObject::Create("Button")->AddComponent<MessageButton>();
    b->messageType = GetParam().type;
    b->messageMethod = "Take";
    b->message = GetParam().text;
    b->messageTarget = r->gameObject();
    b->OnClick();
    const std::string received = GetParam().received;
    EXPECT_EQ(r->calls, received.empty() ? Calls{} : Calls{received});
    // A refused value must not lock the button and must leave a warning; an accepted one does the
    // reverse.
    EXPECT_EQ(b->isClicked(), !received.empty());
    EXPECT_EQ(log.Contains(eng::LogLevel::Warning, "is not a valid"), received.empty());
}

// The whole text has to be a number: 4x is refused although it starts with one, while a String
// passes 2,5 on untouched.
INSTANTIATE_TEST_SUITE_P(Types, MessageTyped,
                         ::testing::Values(TypedCase{MessageType::Float, "2.5", "Take(float 2.5)"},
                                           TypedCase{MessageType::Float, "2,5", ""},
                                           TypedCase{MessageType::Int, "42", "Take(int 42)"},
                                           TypedCase{MessageType::Int, "4x", ""},
                                           TypedCase{MessageType::String, "2,5", "Take(string 2,5)"}));

class MessageButtons : public MessageTest {
protected:
    template <class B>
    B* Button(MessageRecorder* to, const char* method, const char* value) {
        auto* b = eng::SceneObject::Create("Button")->AddComponent<B>();
        b->messageMethod = method;
        b->message = value;
        b->messageTarget = to->gameObject();
        return b;
    }
};

TEST_F(MessageButtons, AValueSendLocksTheButtonUntilTheRelease) {
    MessageRecorder* r = Recorder();
    auto* b = Button<MessageButton>(r, "Take", "x");
    b->OnClick();
    // Ignored, because the first send locked the button and the release comes only below.
    b->OnClick();
    EXPECT_EQ(r->calls, Calls{"Take(string x)"});
    b->OnMouseUp();
    b->OnClick();
    EXPECT_EQ(r->calls.size(), 2u);
}

TEST_F(MessageButtons, AnEmptyValueSendsTheMethodAloneAndDoesNotLock) {
    MessageRecorder* r = Recorder();
    auto* b = Button<MessageButton>(r, "Ping", "");
    b->OnClick();
    b->OnClick();
    EXPECT_EQ(r->calls, (Calls{"Ping", "Ping"}));
    EXPECT_FALSE(b->isClicked());
}

TEST_F(MessageButtons, AMissingReceiverIsLogged) {
    MessageRecorder* r = Recorder();
    Button<MessageButton>(r, "Nobody", "")->OnClick();
    EXPECT_TRUE(log.Contains("Nobody"));
}

struct TapCase {
    bool doubleTap;
    const char* value;
    int taps;
    int gap;  // frames of 0.1 s between taps
    Calls received;
};

class MessageTaps : public MessageButtons, public ::testing::WithParamInterface<TapCase> {};

// Taps go through the collider's pointer messages: a press on the cube, then its release.
TEST_P(MessageTaps, SendsByTapsAndTheirGap) {
    eng::SceneObject* cube = PointerScene();
    MessageRecorder* r = Recorder();
    auto* b = cube->AddComponent<Message3DButton>();
    b->doubleTap = GetParam().doubleTap;
    // Ping takes no argument, so it goes with the empty value, whose first character is the
    // terminating zero.
    b->messageMethod = GetParam().value[0] ? "Take" : "Ping";
    b->message = GetParam().value;
    b->messageTarget = r->gameObject();
    for (int i = 0; i < GetParam().taps; ++i) {
        // The gap is waited between taps, not before the first; 1 frame gives 0.1 s and still
        // pairs two taps, 5 give 0.5 s and do not.
        if (i > 0) Frames(GetParam().gap, 0.1f);
        Tap();
    }
    EXPECT_EQ(r->calls, GetParam().received);
    EXPECT_FALSE(b->isClicked());  // every release unlocked it
}

// A tap can pair with the one before it even if that one already sent, so three quick taps with an
// empty value send twice, on the second and the third.
INSTANTIATE_TEST_SUITE_P(
    Taps, MessageTaps,
    ::testing::Values(TapCase{false, "v", 1, 0, {"Take(string v)"}},
                      TapCase{true, "v", 1, 0, {}},
                      TapCase{true, "v", 2, 1, {"Take(string v)"}},
                      TapCase{true, "v", 2, 5, {}},
                      // An empty value with double tap: the method alone, once.
                      TapCase{true, "", 2, 1, {"Ping"}},
                      TapCase{true, "", 3, 1, {"Ping", "Ping"}}));

TEST_F(MessageButtons, ManualSendLeavesTheButtonFreeAndLogsItsPath) {
    MessageRecorder* r = Recorder();
    auto* b = Button<Message3DButton>(r, "Take", "v");
    b->ManualSendMessage();
    b->ManualSendMessage();
    EXPECT_EQ(r->calls, (Calls{"Take(string v)", "Take(string v)"}));
    EXPECT_FALSE(b->isClicked());
    EXPECT_TRUE(log.Contains("Received"));
    // The logged text tells the two branches apart: SentByIf for a send with a value, SentByElse
    // for one without.
    EXPECT_TRUE(log.Contains("SentByIf"));
    b->message = "";
    b->messageMethod = "Ping";
    b->ManualSendMessage();
    EXPECT_TRUE(log.Contains("SentByElse"));
}

}  // namespace
}  // namespace tomo::test
