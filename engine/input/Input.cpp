/*
 * Turns queued input events into a per-frame snapshot that game code polls. InputFeed collects
 * events in batches, one per coming frame; at the Input phase BeginFrame clears what lasted a
 * single frame, takes the oldest batch and applies its events in order. The query functions then
 * read that snapshot, so their answers stay the same until the next BeginFrame or Reset.
 * SystemInfo keeps the device description beside it, and its platform decides whether mouse or
 * touch is reported as present.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/io/Book.h"
#include "engine/text/Ascii.h"

namespace eng {
namespace {

// Held keys, held buttons, the mouse position and live touches carry over from frame to frame. The
// down and up sets, typed text, wheel and mouse delta describe one frame and are cleared by
// BeginFrame.
struct Snapshot {
    std::set<std::string, std::less<>> held, down, up;
    bool mouseHeld[3] = {}, mouseDown[3] = {}, mouseUp[3] = {};
    Vector2 mouse, mouseDelta, wheel;
    bool mouseSeen = false;
    std::string typed;
    std::vector<Touch> touches;
};

// The engine's input: events fed for coming frames and this frame's snapshot. Its Phase::Input
// hook applies the next batch at the start of each frame.
struct InputState {
    InputFeed feed;
    Snapshot now;
    bool multiTouchEnabled = true;
    void Install(Engine& engine) {
        engine.AddPhaseHook(Phase::Input, [] { Input::BeginFrame(); });
    }
};

InputState& S() { return Subsystem<InputState>(); }

// The device the book runs on (SystemInfo), per engine.
struct DeviceState {
    std::string platform = "LinuxPlayer";
    std::string deviceModel = "Headless";
    std::string deviceName = "tomo";
    std::string deviceUniqueIdentifier = "00000000000000000000000000000000";
    std::string operatingSystem = "Linux";
};

DeviceState& Device() { return Subsystem<DeviceState>(); }

// Other spellings of key names that scripts and code use.
std::string Canonical(std::string_view name) {
    static const std::map<std::string, std::string, std::less<>> aliases = {
        {"enter", "return"}, {"esc", "escape"}, {"del", "delete"}, {"shift", "left shift"},
        {"ctrl", "left ctrl"}, {"control", "left ctrl"}, {"alt", "left alt"}, {"uparrow", "up"},
        {"downarrow", "down"}, {"leftarrow", "left"}, {"rightarrow", "right"}, {"pageup", "page up"},
        {"pagedown", "page down"}, {"leftshift", "left shift"}, {"rightshift", "right shift"}};
    // Lower-cased first, then looked up, so "Esc", "ESC" and "escape" all become "escape". Events
    // and queries both pass through here, which is what makes their spellings meet.
    std::string l = strings::AsciiLower(name);
    auto it = aliases.find(l);
    return it == aliases.end() ? l : it->second;
}

void ApplyTouch(Snapshot& s, const InputFeed::Event& e) {
    auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == e.index; });
    // A Began for a finger still in the list replaces the old record, so a finger id appears once
    // at most. A move for an unknown finger starts a touch.
    if (e.phase == TouchPhase::Began || it == s.touches.end()) {
        if (it != s.touches.end()) s.touches.erase(it);
        s.touches.push_back({e.index, TouchPhase::Began, e.position, {0, 0}, 0, 1});
        return;
    }
    // Adds up over the frame: moves from x = 0 to 3 and then to 5 leave a delta of 5, not 2.
    it->deltaPosition = it->deltaPosition + (e.position - it->position);
    it->position = e.position;
    // An end or cancel overrides the phase, while a move does not hide a Began from the same
    // frame. Otherwise a finger that lands and slides within one batch would never be seen to
    // begin.
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled)
        it->phase = e.phase;
    else if (it->phase != TouchPhase::Began)
        it->phase = TouchPhase::Moved;
}

void Apply(Snapshot& s, const InputFeed::Event& e) {
    using K = InputFeed::Event;
    switch (e.kind) {
        case K::KeyDown:
            // insert reports whether the key was new, so the repeats a system sends for a held key
            // do not count as fresh presses.
            if (s.held.insert(e.text).second) s.down.insert(e.text);
            break;
        case K::KeyUp:
            // A release counts just for a key that was held; a stray one is ignored.
            if (s.held.erase(e.text)) s.up.insert(e.text);
            break;
        case K::Text: s.typed += e.text; break;
        case K::Move:
            // Measured from the previous position before that is overwritten, and summed over the
            // moves of the frame.
            s.mouseDelta = s.mouseDelta + (e.position - s.mouse);
            s.mouse = e.position;
            s.mouseSeen = true;
            break;
        case K::Button:
            // The arrays have three entries, so events for further buttons are dropped.
            if (e.index < 0 || e.index > 2) break;
            // Compared with the held state before it is updated below. A press and release in one
            // batch set both mouseDown and mouseUp and leave the button not held, so a quick click
            // is not lost.
            if (e.down && !s.mouseHeld[e.index]) s.mouseDown[e.index] = true;
            if (!e.down && s.mouseHeld[e.index]) s.mouseUp[e.index] = true;
            s.mouseHeld[e.index] = e.down;
            break;
        case K::Wheel: s.wheel = s.wheel + e.position; break;
        case K::Touch: ApplyTouch(s, e); break;
    }
}

// KeyName indexes this table by the numeric value of a KeyCode, so its order must follow that
// enum.
const char* const kKeyNames[] = {
    "none", "backspace", "tab", "return", "escape", "space", "delete", "up", "down", "left", "right",
    "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt", "home", "end",
    "page up", "page down", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t",
    "u", "v", "w", "x", "y", "z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "mouse 0", "mouse 1", "mouse 2"};

// Gives -1 for anything that is not a mouse button. The KeyCode queries use it to choose between
// the button arrays and the key sets, since buttons are never put into held.
int MouseButtonOf(KeyCode k) {
    if (k == KeyCode::Mouse0) return 0;
    if (k == KeyCode::Mouse1) return 1;
    if (k == KeyCode::Mouse2) return 2;
    return -1;
}

}  // namespace

// Opens a new batch if the last one was closed by NextFrame, otherwise adds to the open one.
void InputFeed::Push(Event e) {
    if (closed_ || batches_.empty()) batches_.emplace_back();
    closed_ = false;
    batches_.back().push_back(std::move(e));
}

void InputFeed::KeyDown(std::string_view name) { Push({Event::KeyDown, Canonical(name), {}}); }
void InputFeed::KeyUp(std::string_view name) { Push({Event::KeyUp, Canonical(name), {}}); }
void InputFeed::Text(std::string_view utf8) { Push({Event::Text, std::string(utf8), {}}); }
void InputFeed::PointerMove(Vector2 p) { Push({Event::Move, {}, p}); }
void InputFeed::PointerButton(int button, bool down) { Push({Event::Button, {}, {}, button, down}); }
void InputFeed::Wheel(Vector2 delta) { Push({Event::Wheel, {}, delta}); }
void InputFeed::TouchEvent(int id, TouchPhase phase, Vector2 p) { Push({Event::Touch, {}, p, id, false, phase}); }

void InputFeed::NextFrame() {
    // Push A, NextFrame, NextFrame, Push B gives the batches A, empty, B, so B is applied two
    // frames after A.
    if (closed_) batches_.emplace_back();  // an empty frame between two closes
    closed_ = true;
}

InputFeed& Input::Feed() {
    return S().feed;
}

// The order matters: last frame's leftovers go first, then the new batch is applied on top.
// Clearing afterwards would wipe out the presses just recorded.
void Input::BeginFrame() {
    Snapshot& s = S().now;
    s.down.clear();
    s.up.clear();
    s.typed.clear();
    s.wheel = s.mouseDelta = {0, 0};
    for (int i = 0; i < 3; ++i) s.mouseDown[i] = s.mouseUp[i] = false;
    // Ended and cancelled touches are dropped here and not when they end, so that they stay
    // visible for one whole frame.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) {
        // Rest is assumed until an event of this frame says otherwise; ApplyTouch then makes it
        // Moved, Ended or Canceled.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
        t.deltaTime = Time::unscaledDeltaTime();
    }
    auto& feed = S().feed;
    // Without a batch the frame has no new input, but held keys and buttons stay held.
    if (feed.batches_.empty()) return;
    auto batch = std::move(feed.batches_.front());
    feed.batches_.pop_front();
    // With the queue used up, a NextFrame that has no events before it now queues an empty frame.
    if (feed.batches_.empty()) feed.closed_ = true;
    for (auto& e : batch) Apply(s, e);
}

// Drops queued events and held state alike, but leaves multiTouchEnabled as it was.
void Input::Reset() {
    auto& s = S();
    s.feed = {};
    s.now = {};
}

bool Input::GetKey(std::string_view name) { return S().now.held.count(Canonical(name)) > 0; }
bool Input::GetKeyDown(std::string_view name) { return S().now.down.count(Canonical(name)) > 0; }
bool Input::GetKeyUp(std::string_view name) { return S().now.up.count(Canonical(name)) > 0; }
bool Input::GetKey(KeyCode k) { int b = MouseButtonOf(k); return b >= 0 ? GetMouseButton(b) : GetKey(KeyName(k)); }
bool Input::GetKeyDown(KeyCode k) { int b = MouseButtonOf(k); return b >= 0 ? GetMouseButtonDown(b) : GetKeyDown(KeyName(k)); }
bool Input::GetKeyUp(KeyCode k) { int b = MouseButtonOf(k); return b >= 0 ? GetMouseButtonUp(b) : GetKeyUp(KeyName(k)); }
bool Input::anyKey() {
    auto& s = S().now;
    return !s.held.empty() || s.mouseHeld[0] || s.mouseHeld[1] || s.mouseHeld[2];
}
bool Input::anyKeyDown() {
    auto& s = S().now;
    return !s.down.empty() || s.mouseDown[0] || s.mouseDown[1] || s.mouseDown[2];
}
const std::string& Input::inputString() { return S().now.typed; }

Vector3 Input::mousePosition() { return S().now.mouse; }
// The range test comes first and guards the array access; other button numbers read as not
// pressed.
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().now.mouseHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().now.mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().now.mouseUp[b]; }
Vector2 Input::mouseScrollDelta() { return S().now.wheel; }
// Decided by the platform name, not by whether a mouse event has arrived.
bool Input::mousePresent() { return !SystemInfo::isMobilePlatform(); }

int Input::touchCount() { return static_cast<int>(S().now.touches.size()); }
Touch Input::GetTouch(int i) {
    auto& t = S().now.touches;
    // An index out of range, negative ones included, gives a default Touch.
    return i >= 0 && i < static_cast<int>(t.size()) ? t[static_cast<size_t>(i)] : Touch{};
}
const std::vector<Touch>& Input::touches() { return S().now.touches; }
bool Input::touchSupported() { return SystemInfo::isMobilePlatform(); }

float Input::GetAxisRaw(std::string_view axis) {
    // Opposite keys cancel out: "left" with "d" gives 0, while "right" with "d" still gives 1.
    auto pair = [](const char* neg1, const char* neg2, const char* pos1, const char* pos2) {
        float v = 0;
        if (GetKey(pos1) || GetKey(pos2)) v += 1;
        if (GetKey(neg1) || GetKey(neg2)) v -= 1;
        return v;
    };
    if (axis == "Horizontal") return pair("left", "a", "right", "d");
    if (axis == "Vertical") return pair("down", "s", "up", "w");
    // Mouse and wheel axes are a tenth of the frame's delta, so a move of 25 reads as 2.5; unlike
    // the key axes they are not limited to -1 to 1.
    if (axis == "Mouse X") return S().now.mouseDelta.x / 10;
    if (axis == "Mouse Y") return S().now.mouseDelta.y / 10;
    if (axis == "Mouse ScrollWheel") return S().now.wheel.y / 10;
    return 0;
}

std::string Input::KeyName(KeyCode key) {
    // A negative value turns into a huge one in this cast, so the single upper bound covers both
    // ends.
    size_t i = static_cast<size_t>(key);
    return i < std::size(kKeyNames) ? kKeyNames[i] : "none";
}

bool& Input::multiTouchEnabled() { return S().multiTouchEnabled; }

// These return references into the engine's state, so callers can assign through them as well as
// read.
std::string& SystemInfo::platform() { return Device().platform; }
std::string& SystemInfo::deviceModel() { return Device().deviceModel; }
std::string& SystemInfo::deviceName() { return Device().deviceName; }
std::string& SystemInfo::deviceUniqueIdentifier() { return Device().deviceUniqueIdentifier; }
std::string& SystemInfo::operatingSystem() { return Device().operatingSystem; }

void SystemInfo::ApplyBookSettings() {
    const Book* book = CurrentBook();
    // With no current book the present values stay. The operating system is not among the fields a
    // book can set.
    if (!book) return;
    auto& d = Device();
    d.platform = book->Setting("device.platform", d.platform);
    d.deviceModel = book->Setting("device.model", d.deviceModel);
    d.deviceName = book->Setting("device.name", d.deviceName);
    d.deviceUniqueIdentifier = book->Setting("device.id", d.deviceUniqueIdentifier);
}

bool SystemInfo::isMobilePlatform() {
    const auto& p = Device().platform;
    // Compares player names, so an iOS device must be stored as "IPhonePlayer", the form
    // Device::PlayerName gives, and not as "iOS".
    return p == "Android" || p == "IPhonePlayer";
}

}  // namespace eng
