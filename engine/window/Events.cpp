#include "engine/window/Events.h"

#include <cmath>
#include <unordered_map>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/controls/InputField.h"

namespace eng::window {
namespace {

// Keys whose engine name is not the character they type.
const std::unordered_map<SDL_Keycode, const char*>& NamedKeys() {
    static const std::unordered_map<SDL_Keycode, const char*> keys = {
        {SDLK_BACKSPACE, "backspace"}, {SDLK_TAB, "tab"}, {SDLK_RETURN, "return"}, {SDLK_KP_ENTER, "return"},
        {SDLK_ESCAPE, "escape"}, {SDLK_SPACE, "space"}, {SDLK_DELETE, "delete"}, {SDLK_UP, "up"},
        {SDLK_DOWN, "down"}, {SDLK_LEFT, "left"}, {SDLK_RIGHT, "right"}, {SDLK_LSHIFT, "left shift"},
        {SDLK_RSHIFT, "right shift"}, {SDLK_LCTRL, "left ctrl"}, {SDLK_RCTRL, "right ctrl"},
        {SDLK_LALT, "left alt"}, {SDLK_RALT, "right alt"}, {SDLK_HOME, "home"}, {SDLK_END, "end"},
        {SDLK_PAGEUP, "page up"}, {SDLK_PAGEDOWN, "page down"}, {SDLK_F1, "f1"}, {SDLK_F2, "f2"},
        {SDLK_F3, "f3"}, {SDLK_F4, "f4"}, {SDLK_F5, "f5"}, {SDLK_F6, "f6"}, {SDLK_F7, "f7"},
        {SDLK_F8, "f8"}, {SDLK_F9, "f9"}, {SDLK_F10, "f10"}, {SDLK_F11, "f11"}, {SDLK_F12, "f12"},
    };
    return keys;
}

// SDL's buttons 1, 2, 3 (left, middle, right) as the engine's 0 (left), 2 (middle), 1 (right).
int EngineButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
    }
    return -1;
}

EventSystem* Ui() { return EventSystem::current(); }

}  // namespace

std::string KeyName(SDL_Keycode key) {
    auto it = NamedKeys().find(key);
    if (it != NamedKeys().end()) return it->second;
    // Letters come lower case; digits and punctuation are their own character.
    if (key > ' ' && key < 127) return std::string(1, static_cast<char>(key));
    return {};
}

void EventMapper::SetSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
    pixelWidth_ = std::max(1, pixelWidth);
    pixelHeight_ = std::max(1, pixelHeight);
}

Vector2 EventMapper::ToScreen(int x, int y) const {
    float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
    float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
    // Pixel rows count from the top in SDL: the top row is the screen's row height - 1.
    return {std::floor(static_cast<float>(x) * sx),
            static_cast<float>(pixelHeight_ - 1) - std::floor(static_cast<float>(y) * sy)};
}

namespace {

// The keys that edit the text of a focused input field; a shortcut needs the desktop's shortcut
// modifier held (Ctrl, Command on macOS). Shift with the others extends the selection.
struct EditKey {
    SDL_Keycode key;
    bool shortcut;
    ui::TextKey edit;
};
constexpr EditKey kEditKeys[] = {
    {SDLK_BACKSPACE, false, ui::TextKey::Backspace}, {SDLK_DELETE, false, ui::TextKey::Delete},
    {SDLK_RETURN, false, ui::TextKey::Return},       {SDLK_KP_ENTER, false, ui::TextKey::Return},
    {SDLK_ESCAPE, false, ui::TextKey::Escape},       {SDLK_LEFT, false, ui::TextKey::Left},
    {SDLK_RIGHT, false, ui::TextKey::Right},         {SDLK_HOME, false, ui::TextKey::Home},
    {SDLK_END, false, ui::TextKey::End},             {SDLK_a, true, ui::TextKey::SelectAll},
    {SDLK_c, true, ui::TextKey::Copy},               {SDLK_x, true, ui::TextKey::Cut},
    {SDLK_v, true, ui::TextKey::Paste},
};
#ifdef __APPLE__
constexpr Uint16 kShortcutModifier = KMOD_GUI;
#else
constexpr Uint16 kShortcutModifier = KMOD_CTRL;
#endif

bool EditText(const SDL_Keysym& key) {
    bool shortcut = (key.mod & kShortcutModifier) != 0;
    bool extend = (key.mod & KMOD_SHIFT) != 0;
    for (const EditKey& e : kEditKeys)
        if (e.key == key.sym && (shortcut || !e.shortcut)) return ui::TextInput::Key(e.edit, extend);
    return false;
}

}  // namespace

void EventMapper::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL: Mouse(e); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: Touch(e); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: Key(e); break;
        case SDL_TEXTINPUT:
            Input::Feed().Text(e.text.text);
            ui::TextInput::Type(e.text.text);  // the focused input field takes what is typed
            fed_ = true;
            break;
        case SDL_WINDOWEVENT: WindowEvent(e.window); break;
        case SDL_QUIT:
            if (Engine::Current()) Application::Quit();
            break;
        default: break;
    }
}

void EventMapper::Mouse(const SDL_Event& e) {
    // Touch screens also report their fingers as a mouse; the fingers are fed as touches.
    Uint32 which = e.type == SDL_MOUSEWHEEL ? e.wheel.which : e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which;
    if (which == SDL_TOUCH_MOUSEID) return;
    auto& feed = Input::Feed();
    fed_ = true;
    if (e.type == SDL_MOUSEWHEEL) {
        float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Vector2 delta{e.wheel.preciseX * flip, e.wheel.preciseY * flip};
        feed.Wheel(delta);
        if (auto* es = Ui()) es->Scroll(delta);
        return;
    }
    if (e.type == SDL_MOUSEMOTION) {
        Vector2 p = ToScreen(e.motion.x, e.motion.y);
        if (MousePressed()) CloseBatch();  // the press is seen where the button went down
        feed.PointerMove(p);
        if (auto* es = Ui()) es->PointerMove(p);
        return;
    }
    int button = EngineButton(e.button.button);
    if (button < 0) return;
    Vector2 p = ToScreen(e.button.x, e.button.y);
    bool down = e.type == SDL_MOUSEBUTTONDOWN;
    BeforeChange("mouse " + std::to_string(button), down);
    feed.PointerMove(p);
    feed.PointerButton(button, down);
    auto* es = Ui();
    if (!es) return;
    auto uiButton = static_cast<PointerButton>(button);
    if (down) es->PointerMove(p), es->PointerDown(p, uiButton);
    else es->PointerUp(p, uiButton);
}

int EventMapper::FingerId(SDL_FingerID finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = 0;
    for (bool taken = true; taken; ) {
        taken = false;
        for (auto& [sdl, small] : fingers_)
            if (small == id) taken = true;
        if (taken) ++id;
    }
    fingers_[finger] = id;
    return id;
}

void EventMapper::Touch(const SDL_Event& e) {
    const SDL_TouchFingerEvent& f = e.tfinger;
    Vector2 p{f.x * static_cast<float>(pixelWidth_), (1.0f - f.y) * static_cast<float>(pixelHeight_)};
    int id = FingerId(f.fingerId, e.type == SDL_FINGERDOWN);
    if (id < 0) return;  // a finger that went down before the window saw it
    auto* es = Ui();
    auto& feed = Input::Feed();
    fed_ = true;
    if (e.type == SDL_FINGERDOWN) {
        BeforeChange("touch " + std::to_string(id), true);
        feed.TouchEvent(id, TouchPhase::Began, p);
        if (es) es->TouchDown(id, p);
    } else if (e.type == SDL_FINGERMOTION) {
        if (pressed_.count("touch " + std::to_string(id))) CloseBatch();  // the touch began where it went down
        feed.TouchEvent(id, TouchPhase::Moved, p);
        if (es) es->TouchMove(id, p);
    } else {
        BeforeChange("touch " + std::to_string(id), false);
        feed.TouchEvent(id, TouchPhase::Ended, p);
        if (es) es->TouchUp(id, p);
        fingers_.erase(f.fingerId);
    }
}

void EventMapper::Key(const SDL_Event& e) {
    bool down = e.type == SDL_KEYDOWN;
    // A focused input field edits with the keys (repeats included); the interface then doesn't
    // also hear return and escape as submit and cancel.
    bool editing = down && InputField::focused() && EditText(e.key.keysym);
    if (e.key.repeat) return;  // held keys stay held; repeats are not new presses
    std::string name = KeyName(e.key.keysym.sym);
    if (name.empty()) return;
    BeforeChange(name, down);
    if (down) Input::Feed().KeyDown(name);
    else Input::Feed().KeyUp(name);
    fed_ = true;
    // The interface hears return and escape as submit and cancel on the selected object.
    auto* es = Ui();
    if (!es || !down || editing) return;
    if (name == "return") es->Submit();
    if (name == "escape") es->Cancel();
}

void EventMapper::WindowEvent(const SDL_WindowEvent& e) {
    Engine* engine = Engine::Current();
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // The drawable keeps its ratio to the window; the window corrects it after the pump.
            int w = static_cast<int>(std::lround(e.data1 * static_cast<double>(pixelWidth_) / windowWidth_));
            int h = static_cast<int>(std::lround(e.data2 * static_cast<double>(pixelHeight_) / windowHeight_));
            SetSize(e.data1, e.data2, w, h);
            Screen::SetSize(pixelWidth_, pixelHeight_);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (engine) engine->SendApplicationFocus(e.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED: {
            // Restored also follows an un-maximise: only a change of minimised state pauses.
            bool minimized = e.event == SDL_WINDOWEVENT_MINIMIZED;
            if (minimized == minimized_) break;
            minimized_ = minimized;
            if (engine) engine->SendApplicationPause(minimized);
            break;
        }
        default: break;
    }
}

void EventMapper::EndFrame() {
    if (fed_) CloseBatch();
}

void EventMapper::CloseBatch() {
    Input::Feed().NextFrame();
    fed_ = false;
    pressed_.clear();
}

void EventMapper::BeforeChange(const std::string& what, bool press) {
    if (press) pressed_.insert(what);
    else if (pressed_.count(what)) CloseBatch();  // the release goes to the next frame
    fed_ = true;  // the change is fed next
}

bool EventMapper::MousePressed() const {
    for (const std::string& what : pressed_)
        if (what.rfind("mouse ", 0) == 0) return true;
    return false;
}

}  // namespace eng::window
