// Input commands of the player's scripts. Each feeds the input snapshot (seen by code from the
// next frame) and, for pointers, the interface's event system when there is one (handled at
// once). Commands that span frames (drag) run those frames themselves; the others do not.
#include "apps/tomo/Script.h"
#include "engine/input/Input.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/controls/InputField.h"

namespace tomo::app {
namespace {

using eng::Input;
using eng::Vector2;

// Reads the words at `at` and `at + 1` without testing the length, so the caller must check
// a.size() first.
bool ParsePoint(const Args& a, size_t at, Vector2& p, ScriptContext& ctx) {
    return ParseFloat(a[at], p.x, ctx) && ParseFloat(a[at + 1], p.y, ctx);
}

// "left", "right", "middle" or 0, 1, 2.
bool ParseButton(const Args& a, size_t at, int& button, ScriptContext& ctx) {
    // Set first, so a missing word means the left button: "pointer down 10 20" gives three words,
    // and 3 <= 3 returns here with 0.
    button = 0;
    if (a.size() <= at) return true;
    static const char* const names[] = {"left", "right", "middle"};
    // The index in `names` is the button number, so the order matters: "middle" and "2" both give
    // 2.
    for (int i = 0; i < 3; ++i)
        if (a[at] == names[i] || a[at] == std::to_string(i)) return button = i, true;
    ctx.Fail("unknown button '" + a[at] + "' (left, right, middle)");
    return false;
}

// The number passes unchanged, so the enum's values must follow the order left, right, middle from
// 0.
eng::PointerButton UiButton(int b) { return static_cast<eng::PointerButton>(b); }

// Moves before it presses, so the press happens at p. It does not end the input frame: each caller
// calls NextFrame() itself.
void Down(Vector2 p, int button) {
    Input::Feed().PointerMove(p);
    Input::Feed().PointerButton(button, true);
    if (auto* es = eng::EventSystem::current()) es->PointerMove(p), es->PointerDown(p, UiButton(button));
}

void Move(Vector2 p) {
    Input::Feed().PointerMove(p);
    if (auto* es = eng::EventSystem::current()) es->PointerMove(p);
}

void Up(Vector2 p, int button) {
    Input::Feed().PointerMove(p);
    Input::Feed().PointerButton(button, false);
    if (auto* es = eng::EventSystem::current()) es->PointerUp(p, UiButton(button));
}

// "press" puts a NextFrame() between down and up, so the two fall in different input frames; the
// call after the chain then closes the last one.
bool Key(const Args& a, ScriptContext& ctx) {
    if (a.size() != 2) return false;
    auto& feed = Input::Feed();
    if (a[0] == "down") feed.KeyDown(a[1]);
    else if (a[0] == "up") feed.KeyUp(a[1]);
    else if (a[0] == "press") feed.KeyDown(a[1]), feed.NextFrame(), feed.KeyUp(a[1]);
    else return ctx.Fail("expected down, up or press"), false;
    feed.NextFrame();
    // The interface hears return and escape as submit and cancel on the selected object.
    auto* es = eng::EventSystem::current();
    // True for "down" and "press", so "key press return" submits once and "key up return" does not
    // submit.
    bool pressed = a[0] != "up";
    if (es && pressed && (a[1] == "return" || a[1] == "enter")) es->Submit();
    if (es && pressed && (a[1] == "escape" || a[1] == "esc")) es->Cancel();
    return true;
}

bool Type(const Args& a, ScriptContext&) {
    if (a.empty()) return false;
    std::string text;
    // Joins the words with one space, none before the first: {"two", "words"} becomes "two words".
    for (size_t i = 0; i < a.size(); ++i) text += (i ? " " : "") + a[i];
    Input::Feed().Text(text);
    eng::ui::TextInput::Type(text);  // the focused input field takes it, as from the keyboard
    Input::Feed().NextFrame();
    return true;
}

// The drag-object, release and pointer-object commands call this through FindCommand("pointer"),
// so the word order ACTION X Y [BUTTON] is a contract with them.
bool Pointer(const Args& a, ScriptContext& ctx) {
    if (a.size() < 3 || a.size() > 4) return false;
    Vector2 p;
    int button = 0;
    // The button is read for "move" too, where a wrong one fails the command although Move takes
    // no button.
    if (!ParsePoint(a, 1, p, ctx) || !ParseButton(a, 3, button, ctx)) return false;
    if (a[0] == "down") Down(p, button);
    else if (a[0] == "move") Move(p);
    else if (a[0] == "up") Up(p, button);
    else return ctx.Fail("expected down, move or up"), false;
    // Ends the input frame but runs no engine frame; a caller that needs the scene to react runs
    // one itself, as DragObject does.
    Input::Feed().NextFrame();
    return true;
}

bool Click(const Args& a, ScriptContext& ctx) {
    Vector2 p;
    if (a.size() != 2 || !ParsePoint(a, 0, p, ctx)) return false;
    Down(p, 0);
    // Keeps press and release in separate input frames; no engine frame is run between them.
    Input::Feed().NextFrame();
    Up(p, 0);
    Input::Feed().NextFrame();
    return true;
}

bool Drag(const Args& a, ScriptContext& ctx) {
    Vector2 from, to;
    int frames = 0;
    if (a.size() != 5 || !ParsePoint(a, 0, from, ctx) || !ParsePoint(a, 2, to, ctx) || !ParseInt(a[4], frames, ctx)) return false;
    if (frames < 1) return ctx.Fail("FRAMES must be at least 1"), false;
    // Checked before the press, so a refused count does not leave the button held.
    if (!CheckFrameCount(frames, ctx)) return false;
    Down(from, 0);
    Input::Feed().NextFrame();
    // Runs one frame with the button down at the start point, before the first move.
    ctx.runFrames(1);
    for (int i = 1; i <= frames; ++i) {
        // From x 100 to 200 in 4 frames this gives 125, 150, 175 and 200. Without the cast the
        // integer division would give 0 until the last step.
        Move(from + (to - from) * (static_cast<float>(i) / frames));
        Input::Feed().NextFrame();
        ctx.runFrames(1);
    }
    Up(to, 0);
    Input::Feed().NextFrame();
    return true;
}

// Notches up (positive) or down, and optionally sideways (positive to the right).
bool Wheel(const Args& a, ScriptContext& ctx) {
    Vector2 delta;
    // The first word is the vertical notch count: "wheel 1 2" gives y = 1 and x = 2.
    if (a.empty() || a.size() > 2 || !ParseFloat(a[0], delta.y, ctx)) return false;
    if (a.size() == 2 && !ParseFloat(a[1], delta.x, ctx)) return false;
    Input::Feed().Wheel(delta);
    Input::Feed().NextFrame();
    if (auto* es = eng::EventSystem::current()) es->Scroll(delta);
    return true;
}

bool TouchCommand(const Args& a, ScriptContext& ctx) {
    int id = 0;
    Vector2 p;
    // The point starts at index 2, after ID and the action. The size test comes first because the
    // parsers index the words unchecked.
    if (a.size() != 4 || !ParseInt(a[0], id, ctx) || !ParsePoint(a, 2, p, ctx)) return false;
    auto* es = eng::EventSystem::current();
    if (a[1] == "down") {
        Input::Feed().TouchEvent(id, eng::TouchPhase::Began, p);
        if (es) es->TouchDown(id, p);
    } else if (a[1] == "move") {
        Input::Feed().TouchEvent(id, eng::TouchPhase::Moved, p);
        if (es) es->TouchMove(id, p);
    } else if (a[1] == "up") {
        Input::Feed().TouchEvent(id, eng::TouchPhase::Ended, p);
        if (es) es->TouchUp(id, p);
    } else {
        // Returns before NextFrame(), so an unknown action feeds nothing and does not end the
        // input frame.
        return ctx.Fail("expected down, move or up"), false;
    }
    Input::Feed().NextFrame();
    return true;
}

bool ScreenSize(const Args& a, ScriptContext& ctx) {
    int w = 0, h = 0;
    float dpi = 0;
    if (a.size() < 2 || a.size() > 3 || !ParseInt(a[0], w, ctx) || !ParseInt(a[1], h, ctx)) return false;
    // Without the third word, dpi stays 0 and is passed on as 0.
    if (a.size() == 3 && !ParseFloat(a[2], dpi, ctx)) return false;
    if (w < 1 || h < 1) return ctx.Fail("the size must be positive"), false;
    eng::Screen::SetSize(w, h, dpi);
    return true;
}

// Each entry holds the command's word, its usage text and its handler. Other commands look up
// "pointer" by this word and fail if it is renamed.
const CommandRegistrar commands[] = {
    {"key", "key down|up|press NAME", Key},
    {"type", "type TEXT", Type},
    {"pointer", "pointer down|move|up X Y [BUTTON]", Pointer},
    {"click", "click X Y", Click},
    {"drag", "drag X1 Y1 X2 Y2 FRAMES", Drag},
    {"wheel", "wheel DELTA [SIDEWAYS]", Wheel},
    {"touch", "touch ID down|move|up X Y", TouchCommand},
    {"screen", "screen W H [DPI]", ScreenSize},
};

}  // namespace
}  // namespace tomo::app
