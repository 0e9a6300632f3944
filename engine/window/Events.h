#pragma once
// Turns SDL events into the engine's input: the input snapshot (eng::Input::Feed(), seen by code
// from the next frame), the interface's event system (handled at once, as the player's script
// commands do), eng::Screen on resizes, application focus and pause, and Application::Quit.
//
// Coordinates: SDL reports the mouse in window points from the top-left corner; the engine wants
// screen pixels from the bottom-left corner, y up. A window whose drawable is larger than its
// point size (high density displays) scales points by the ratio. Touches come as fractions of
// the window and are scaled to pixels. Finger ids are SDL's 64-bit ids; the engine gets the
// smallest free small id (0, 1, ...) for each finger while it is down.
//
// A release (button, key, finger) of something pressed in the same batch of input starts the
// next batch, so that a click quicker than a frame is still down in one frame and up in the
// next, as code polling the held state expects. Likewise a movement of a pointer or finger pressed
// in the same batch starts the next one, so that the press is seen where it happened (a quick
// drag still grabs what was under the press). Everything else joins the current batch.
#include <SDL.h>

#include <map>
#include <set>
#include <string>

#include "engine/math/Vector2.h"

namespace eng::window {

// The engine's key name of an SDL key ("a", "return", "left shift", "f1", ...), empty when the
// engine has no name for it.
std::string KeyName(SDL_Keycode key);

class EventMapper {
public:
    // The window's size in points and its drawable size in pixels.
    void SetSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

    // Feeds one event. Events of kinds the engine does not use are ignored.
    void Handle(const SDL_Event& event);
    // Closes this frame's batch of input when events were fed, so that they are applied by the
    // next frame's input phase (and nothing piles up when no event came).
    void EndFrame();

    // A window point (top-left origin) in screen pixels (bottom-left origin).
    Vector2 ToScreen(int x, int y) const;

private:
    void Mouse(const SDL_Event& e);
    void Touch(const SDL_Event& e);
    void Key(const SDL_Event& e);
    void WindowEvent(const SDL_WindowEvent& e);
    int FingerId(SDL_FingerID finger, bool create);
    void CloseBatch();
    // Before a press or release of a button, key or finger (named "mouse 0", "a", "touch 1").
    void BeforeChange(const std::string& what, bool press);
    // A mouse button was pressed in the open batch.
    bool MousePressed() const;

    int windowWidth_ = 1280, windowHeight_ = 720;
    int pixelWidth_ = 1280, pixelHeight_ = 720;
    std::map<SDL_FingerID, int> fingers_;
    bool fed_ = false;
    bool minimized_ = false;
    std::set<std::string> pressed_;  // pressed in the open batch
};

}  // namespace eng::window
