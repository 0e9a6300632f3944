// SDL events built by hand, mapped to the input snapshot: no display needed.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/window/Events.h"
#include "tests/support/TestSupport.h"

namespace eng::window {
namespace {

// Sends hand-made SDL events through its own mapper and reads the results back from Input, Screen
// or the interface. Some effects are there as soon as Send returns; those read from Input need
// Frame first.
class EventsTest : public test::EngineTest {
protected:
    // Window points and drawable pixels start out equal, so a mouse y here becomes 719 - y with no
    // scaling.
    EventsTest() { map.SetSize(1280, 720, 1280, 720); }

    void Send(const SDL_Event& e) { map.Handle(e); }
    // Ends the pump and runs one frame, as the window does.
    void Frame() {
        // EndFrame closes the batch of events sent so far, and the engine frame after it makes
        // that batch the current input. Swapping the two would leave the checks looking at the
        // previous batch.
        map.EndFrame();
        Frames(1);
    }
    static SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
        // Zeroing the event leaves `which` at 0, so the mapper takes the button as a real mouse's
        // and not as SDL_TOUCH_MOUSEID.
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // Finger positions are fractions of the window from its top-left corner, 0 to 1, while mouse
    // events carry whole points.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event Wheel(float y, Uint32 direction) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseY = y;
        // The whole-number field drops the fraction, so 1.5 is stored here as 1; the scroll test
        // gets its half notch from preciseY.
        e.wheel.y = static_cast<Sint32>(y);
        e.wheel.direction = direction;
        return e;
    }
    // The size is in window points. The mapper turns it into drawable pixels with the ratio last
    // given to SetSize.
    static SDL_Event Resize(int w, int h) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        e.window.data1 = w;
        e.window.data2 = h;
        return e;
    }

    EventMapper map;
};

TEST_F(EventsTest, ButtonsMapToEngineButtonsAtBottomLeftPixels) {
    struct Case { Uint8 sdl; int engine; } cases[] = {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine);
        Send(Button(SDL_MOUSEBUTTONDOWN, c.sdl, 100, 20));
        Frame();
        EXPECT_TRUE(Input::GetMouseButtonDown(c.engine));
        EXPECT_TRUE(Input::GetMouseButton(c.engine));
        // SDL counts y down from the top and the engine up from the bottom, so row 20 of 720
        // becomes 720 - 1 - 20 = 699.
        EXPECT_EQ(Input::mousePosition(), (Vector3{100, 699, 0}));
        Send(Button(SDL_MOUSEBUTTONUP, c.sdl, 100, 20));
        Frame();
        EXPECT_TRUE(Input::GetMouseButtonUp(c.engine));
        EXPECT_FALSE(Input::GetMouseButton(c.engine));
    }
}

TEST_F(EventsTest, AClickWithinOneFrameIsHeldForOneFrameThenReleased) {
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5));
    Send(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5));
    // Both events fall into one batch, yet the release is held back for the next frame. Without
    // that, code that polls GetMouseButton once a frame would miss a quick click.
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(EventsTest, PointsScaleToTheDrawableOfAHighDensityWindow) {
    map.SetSize(640, 360, 1280, 720);
    // The ratio is 2 on both axes: x is 10 * 2 = 20 and y is 719 - 20 * 2 = 679. Scaling comes
    // before the flip, which is why the last point, 359, lands on 1 and not on 0.
    EXPECT_EQ(map.ToScreen(10, 20), (Vector2{20, 679}));
    EXPECT_EQ(map.ToScreen(0, 0), (Vector2{0, 719}));
    EXPECT_EQ(map.ToScreen(639, 359), (Vector2{1278, 1}));
}

TEST_F(EventsTest, MouseEventsMadeFromTouchesAreLeftToTheTouches) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = SDL_TOUCH_MOUSEID;
    e.motion.x = 300;
    e.motion.y = 300;
    Send(e);
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 300));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // a real button still counts
    // This release carries the touch mouse id, so it must neither let go of the button held by the
    // real mouse nor move the pointer to (1, 1). The position stays at the real press: 719 - 300 =
    // 419.
    SDL_Event fromTouch = Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1);
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    Send(fromTouch);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{300, 419, 0}));
}

TEST_F(EventsTest, FingersGetSmallIdsAndPixelPositions) {
    // SDL's finger ids are arbitrary large values. The mapper hands out small ones in the order
    // the fingers go down, so `a` becomes 0 and `b` becomes 1.
    const SDL_FingerID a = 0x7fff0001, b = 0x12345678;
    Send(Finger(SDL_FINGERDOWN, a, 0.25f, 0.25f));
    Send(Finger(SDL_FINGERDOWN, b, 0.5f, 1.0f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // Fractions are scaled by the whole size, without the minus one used for mouse points: 0.25 *
    // 1280 = 320 and (1 - 0.25) * 720 = 540. A finger at y 1.0 therefore gives 0, and one at y 0
    // gives 720.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{320, 540}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{640, 0}));

    Send(Finger(SDL_FINGERMOTION, a, 0.5f, 0.5f));
    // The motion and the lift share a batch, so the touch is seen once, as Ended, at the place it
    // last moved to.
    Send(Finger(SDL_FINGERUP, a, 0.5f, 0.5f));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{640, 360}));
    // The freed id goes to the next finger; a finger never seen going down is ignored.
    const SDL_FingerID c = 99;
    Send(Finger(SDL_FINGERMOTION, 555, 0.1f, 0.1f));
    Send(Finger(SDL_FINGERDOWN, c, 0.0f, 0.0f));
    Frame();
    Frame();
    const Touch* again = nullptr;
    // The touch is looked up by its id because its place in the list is not part of what is
    // checked.
    for (const Touch& t : Input::touches())
        if (t.fingerId == 0) again = &t;
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->position, (Vector2{0, 720}));
    // The two touches are `b`, which never lifted, and `c`; the unknown finger 555 must not have
    // added a third.
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(EventsTest, KeyNames) {
    // Both enter keys share the name "return", and a key without an engine name maps to an empty
    // string, as caps lock does.
    struct Case { SDL_Keycode key; const char* name; } cases[] = {
        {SDLK_a, "a"}, {SDLK_z, "z"}, {SDLK_1, "1"}, {SDLK_RETURN, "return"}, {SDLK_KP_ENTER, "return"},
        {SDLK_ESCAPE, "escape"}, {SDLK_SPACE, "space"}, {SDLK_LSHIFT, "left shift"}, {SDLK_RCTRL, "right ctrl"},
        {SDLK_PAGEDOWN, "page down"}, {SDLK_F5, "f5"}, {SDLK_UP, "up"}, {SDLK_MINUS, "-"}, {SDLK_CAPSLOCK, ""}};
    for (const Case& c : cases) EXPECT_EQ(KeyName(c.key), c.name) << c.name;
}

TEST_F(EventsTest, KeysPressOnceAndRepeatsAreNotNewPresses) {
    Send(KeyEvent(SDL_KEYDOWN, SDLK_LSHIFT));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
    // The repeat flag marks a key that is still held. It must not raise GetKeyDown again, while
    // GetKey goes on reporting the key as down.
    Send(KeyEvent(SDL_KEYDOWN, SDLK_LSHIFT, 1));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetKey("left shift"));
    Send(KeyEvent(SDL_KEYUP, SDLK_LSHIFT));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(EventsTest, TypedTextAndWheel) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "\xc3\xa9t\xc3\xa9");
    Send(text);
    Send(Wheel(1.5f, SDL_MOUSEWHEEL_NORMAL));
    // A flipped wheel reports its sign reversed, so it is negated before the notches of the batch
    // are added up: 1.5 - 1 = 0.5.
    Send(Wheel(1, SDL_MOUSEWHEEL_FLIPPED));
    Frame();
    EXPECT_EQ(Input::inputString(), "\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0.5f}));
}

TEST_F(EventsTest, AFocusedInputFieldTakesTypedTextAndEditingKeys) {
    SceneObject* obj = SceneObject::Create("Field", nullptr, &TypeOf<RectTransform>());
    auto* field = obj->AddComponent<InputField>();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "nota");
    Send(text);
    EXPECT_EQ(field->text(), "");  // not focused: the text only reaches the input snapshot
    field->ActivateInputField();
    Send(text);
    Send(KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE));
    Send(KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, 1));  // a held key keeps deleting
    // "nota" less two deletions is "no". No Frame has run here: a focused field is edited while
    // the event is being handled.
    EXPECT_EQ(field->text(), "no");
    Send(KeyEvent(SDL_KEYDOWN, SDLK_RETURN));
    EXPECT_FALSE(field->isFocused());  // return ends the edit and is not heard as a submit
}

// The desktop's editing keys in a field filled with "Livro de Exemplo", the caret at its end.
// Each step is a key with its modifiers, or text typed after "type ".
TEST_F(EventsTest, AFocusedInputFieldEditsWithTheDesktopsKeys) {
    // An arrow pressed without shift drops the selection and puts the caret at that edge of it.
    // After three shift+left from position 16 the selection starts at 13, so "left" stays at 13
    // and X lands after "Livro de Exem". Likewise, "right" after ctrl+a goes to the end, and
    // backspace then removes just the last letter.
    struct Case {
        std::vector<std::string> steps;
        const char* expected;
    } cases[] = {
        {{"ctrl+a", "backspace", "type Aula 1"}, "Aula 1"},
        {{"ctrl+a", "type Aula 2"}, "Aula 2"},
        {{"shift+home", "delete"}, ""},
        {{"home", "shift+end", "type Novo"}, "Novo"},
        {{"shift+left", "shift+left", "shift+left", "left", "type X"}, "Livro de ExemXplo"},
        {{"home", "shift+right", "shift+right", "shift+right", "shift+right", "shift+right", "ctrl+x", "end", "type  ",
          "ctrl+v"}, " de Exemplo Livro"},
        {{"ctrl+a", "ctrl+c", "end", "ctrl+v"}, "Livro de ExemploLivro de Exemplo"},
        {{"ctrl+a", "right", "backspace"}, "Livro de Exempl"},
    };
    const std::map<std::string, SDL_Keycode> keys = {
        {"a", SDLK_a}, {"c", SDLK_c}, {"x", SDLK_x}, {"v", SDLK_v}, {"backspace", SDLK_BACKSPACE},
        {"delete", SDLK_DELETE}, {"home", SDLK_HOME}, {"end", SDLK_END}, {"left", SDLK_LEFT}, {"right", SDLK_RIGHT}};
    SceneObject* obj = SceneObject::Create("Field", nullptr, &TypeOf<RectTransform>());
    auto* field = obj->AddComponent<InputField>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // One field serves all the cases, so the text is put back before the field is focused
        // again.
        field->SetTextWithoutNotify("Livro de Exemplo");
        field->ActivateInputField();
        for (const std::string& step : c.steps) {
            // rfind with position 0 tests for a prefix. Five characters are then cut off, so "type
            // " followed by one more space types a single space.
            if (step.rfind("type ", 0) == 0) {
                SDL_Event text{};
                text.type = SDL_TEXTINPUT;
                std::strcpy(text.text.text, step.substr(5).c_str());
                Send(text);
                continue;
            }
            // The key's name is what follows the last '+': "ctrl+a" gives "a". Without a '+',
            // rfind returns npos, and npos + 1 wraps to 0, so "home" is looked up whole. A name
            // absent from the map makes at() throw.
            SDL_Event down = KeyEvent(SDL_KEYDOWN, keys.at(step.substr(step.rfind('+') + 1)));
            if (step.rfind("ctrl+", 0) == 0) down.key.keysym.mod = KMOD_LCTRL;
            if (step.rfind("shift+", 0) == 0) down.key.keysym.mod = KMOD_LSHIFT;
            Send(down);
            SDL_Event up = down;
            up.type = SDL_KEYUP;
            Send(up);
        }
        EXPECT_EQ(field->text(), c.expected);
        // Ending the edit and closing the batch keeps this case's focus and queued keys out of the
        // next one.
        field->DeactivateInputField();
        Frame();
    }
}

TEST_F(EventsTest, ResizeSetsTheScreenInDrawablePixels) {
    Send(Resize(800, 600));
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    map.SetSize(800, 600, 1600, 1200);
    // The ratio of 2 from the SetSize above outlives the resize: 400 x 300 points become 800 x 600
    // pixels, and the top row is then 599.
    Send(Resize(400, 300));
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_EQ(map.ToScreen(0, 0), (Vector2{0, 599}));
}

TEST_F(EventsTest, QuitEventAsksTheApplicationToQuit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    Send(e);
    EXPECT_TRUE(engine->quitRequested);
}

TEST_F(EventsTest, NoEventsQueueNoInputFrames) {
    Frame();
    Frame();
    EXPECT_EQ(Input::Feed().pendingFrames(), 0);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 1;
    e.motion.y = 1;
    Send(e);
    // EndFrame is called without an engine frame, which would consume the queued input before it
    // could be counted.
    map.EndFrame();
    EXPECT_EQ(Input::Feed().pendingFrames(), 1);
}

TEST_F(EventsTest, TheInterfaceHearsThePointerAtOnce) {
    EventSystem* es = EventSystem::GetOrCreate();
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 40;
    e.motion.y = 700;
    Send(e);
    // Neither EndFrame nor a frame has run: the event system learns the position straight from
    // Handle, already flipped to 719 - 700 = 19.
    EXPECT_EQ(es->mousePosition(), (Vector2{40, 19}));
}

}  // namespace
}  // namespace eng::window
