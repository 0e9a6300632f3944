#pragma once
// Input as a per-frame snapshot, kept per engine: what is held, what went down or up this frame, the pointer,
// the wheel, touches and typed text. Nothing reads devices here: the player's script and the
// window feed events through Input::Feed(), and the Phase::Input hook applies them at the start
// of the next frame, so a "down" is seen for exactly one frame.
//
// Fed events are grouped in batches; each frame applies one batch. Feed().NextFrame() closes
// the current batch, so `down`, NextFrame(), `up` gives a press that is down in one frame and up
// in the next without the feeder running frames itself.
//
// Pointer positions are screen pixels, origin bottom-left, y up (as Camera's screen points).
// Keys are named in lower case as the usual engine names them: "a", "1", "space", "return",
// "escape", "backspace", "tab", "left shift", "up", "f1", ...; KeyCode names map to them.
#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;
    float deltaTime = 0;
    int tapCount = 1;
};

enum class KeyCode {
    None, Backspace, Tab, Return, Escape, Space, Delete, UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, Home, End, PageUp, PageDown,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Mouse0, Mouse1, Mouse2
};

// Writes events for the coming frames.
class InputFeed {
public:
    void KeyDown(std::string_view name);
    void KeyUp(std::string_view name);
    void Text(std::string_view utf8);
    void PointerMove(Vector2 position);
    void PointerButton(int button, bool down);
    void Wheel(Vector2 delta);
    void TouchEvent(int fingerId, TouchPhase phase, Vector2 position);
    // Later events apply in the frame after the ones fed so far.
    void NextFrame();
    // Batches not yet applied.
    int pendingFrames() const { return static_cast<int>(batches_.size()); }
    void Clear() { batches_.clear(); }

    // One fed event (internal).
    struct Event {
        enum Kind { KeyDown, KeyUp, Text, Move, Button, Wheel, Touch } kind;
        std::string text;
        Vector2 position;
        int index = 0;
        bool down = false;
        TouchPhase phase = TouchPhase::Began;
    };
private:
    friend class Input;
    void Push(Event e);
    std::deque<std::vector<Event>> batches_;
    bool closed_ = true;  // the next event starts a new batch
};

class Input {
public:
    static InputFeed& Feed();

    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // The text typed this frame.
    static const std::string& inputString();

    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();
    static bool mousePresent();

    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported();
    static bool& multiTouchEnabled();

    // "Horizontal" and "Vertical" (arrow keys and WASD), "Mouse X" and "Mouse Y" (pointer
    // movement this frame, pixels / 10) and "Mouse ScrollWheel".
    static float GetAxisRaw(std::string_view axis);
    static float GetAxis(std::string_view axis) { return GetAxisRaw(axis); }

    // The key name of a code ("escape" for KeyCode::Escape).
    static std::string KeyName(KeyCode key);
    // Applies the next batch of fed events (the Phase::Input hook calls it).
    static void BeginFrame();
    // Forgets every key, button, touch and pending event.
    static void Reset();
};

// The device the book runs on, from the book's settings ("device.platform", "device.model",
// "device.id"); headless defaults otherwise. Kept per engine.
struct SystemInfo {
    static std::string& platform();
    static std::string& deviceModel();
    static std::string& deviceName();
    static std::string& deviceUniqueIdentifier();
    static std::string& operatingSystem();
    // True for the mobile platforms ("Android", "IPhonePlayer").
    static bool isMobilePlatform();
    // Takes the settings of the running book (eng::CurrentBook()) when it has them; the player
    // calls this once the book is installed.
    static void ApplyBookSettings();
};

}  // namespace eng
