#pragma once
// The book in a window: an SDL window with an OpenGL 3.3 core context, the engine's input fed
// from its events (see Events.h), sound through AudioOutput, and the scene drawn each frame by
// eng::render::Renderer into the window's drawable, then shown.
//
//   eng::window::Window window;
//   std::string why;
//   if (window.Open({"My book"}, &why))
//       while (!engine.quitRequested) window.Frame(engine);
//
// Frame() waits for the frame's time at the target rate, pumps events, runs Engine::Frame with
// the measured (clamped) time, queues sound and draws. The engine it runs gets the renderer's
// on-demand camera drawing (camera captures, cameras with a target texture) and the desktop's
// clipboard for its text fields (see eng::Clipboard). Closing the window calls
// Application::Quit(). Only one window is open at a time. When opened it offers its display's
// modes as eng::Screen's resolutions (unless a list was given), and each frame it applies the
// size and full-screen mode of a new Screen::SetResolution request. A resize that settles in the
// other orientation (portrait or landscape) raises eng::ScreenTurned() (see OrientationWatch.h).
#include <memory>
#include <string>

#include "engine/window/AudioOutput.h"
#include "engine/window/Events.h"
#include "engine/window/FrameClock.h"
#include "engine/window/OrientationWatch.h"

struct SDL_Window;

namespace eng {
class Engine;
}
namespace eng::render {
class CameraHooks;
class Renderer;
}

namespace eng::window {

struct WindowOptions {
    std::string title = "tomo";
    int width = 0;   // points; 0 takes eng::Screen's size
    int height = 0;
};

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Whether a display server is named in the environment (DISPLAY or WAYLAND_DISPLAY).
    static bool DisplayAvailable();

    // Opens the window and its context; false with a reason when SDL's video or the context
    // cannot start. A renderer or sound device that cannot start is logged and left out.
    bool Open(const WindowOptions& options, std::string* error);
    bool isOpen() const { return window_ != nullptr; }
    void Close();

    // One paced frame (see above).
    void Frame(Engine& engine);
    // Events only: feeds what came since the last call.
    void PumpEvents();
    // Draws the current state and shows it.
    void Present();

    int pixelWidth() const { return events_.pixelWidth(); }
    int pixelHeight() const { return events_.pixelHeight(); }
    // Seconds per frame at the current target rate.
    static float frameTime();
    bool drawing() const { return renderer_ != nullptr; }

private:
    void UpdateSize();
    void InstallCameraDrawing(Engine& engine);
    void InstallClipboard(Engine& engine);
    void OfferDisplayModes();
    void ApplyResolutionRequest();
    void WatchOrientation(bool resized);
    SDL_Window* window_ = nullptr;
    int appliedRequests_ = 0;
    void* context_ = nullptr;
    EventMapper events_;
    FrameClock clock_;
    OrientationWatch orientation_;
    AudioOutput audio_;
    std::unique_ptr<render::Renderer> renderer_;
    std::shared_ptr<render::CameraHooks> cameras_;  // the renderer's camera drawing, on the engine run
};

}  // namespace eng::window
