/*
 * Owns the SDL window with its OpenGL context and runs the engine in it, one Frame() at a time. A
 * frame waits for the clock, turns SDL's events into input, steps the engine, tops up the sound
 * and swaps the buffers. Sizes come from the drawable: UpdateSize() measures it into the event
 * mapper, and Screen and the orientation watch take it from there. Close() takes down the drawing
 * before the context and the context before the window, as each needs the next.
 */
#include "engine/window/Window.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Clipboard.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/scene3d/cameras/ScreenTurn.h"
#if TOMO_WINDOW_RENDERER
#include "engine/render/CameraHooks.h"
#include "engine/render/Renderer.h"
#endif

namespace eng::window {
namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A variable that is set but empty counts as not set.
bool Named(const char* variable) {
    const char* v = std::getenv(variable);
    return v && *v;
}

// SDL reads these attributes when it creates the window and the context, so they must be set
// before both.
void RequestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

#if TOMO_WINDOW_RENDERER
// Starts the drawing; a context that cannot run it leaves the window undrawn.
std::unique_ptr<render::Renderer> StartRenderer() {
    auto renderer = std::make_unique<render::Renderer>();
    std::string why;
    // A null result is allowed: Present() then swaps without drawing, and no camera hooks are
    // installed.
    if (renderer->Init(&why)) return renderer;
    Log::Error("The window cannot draw: " + why);
    return nullptr;
}
#else
std::unique_ptr<render::Renderer> StartRenderer() {
    Log::Warning("This build has no renderer: the window stays undrawn");
    return nullptr;
}
#endif

// The desktop's clipboard, for the engine's text fields.
std::optional<std::string> ReadClipboard() {
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    // Copied first, because the text SDL hands out must be released with SDL_free.
    std::string out(text);
    SDL_free(text);
    return out;
}
void WriteClipboard(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warning(std::string("The clipboard took no text: ") + SDL_GetError());
}

}  // namespace

Window::Window() = default;
Window::~Window() { Close(); }

// Looks only at the environment and tries no connection, so true does not promise that Open() will
// succeed.
bool Window::DisplayAvailable() { return Named("DISPLAY") || Named("WAYLAND_DISPLAY"); }

float Window::frameTime() {
    // Without an engine, -1 makes TargetRate() fall back to 60, which gives 1/60 s.
    int requested = Engine::Current() ? Application::targetFrameRate() : -1;
    return 1.0f / static_cast<float>(FrameClock::TargetRate(requested));
}

bool Window::Open(const WindowOptions& options, std::string* error) {
    if (window_) return true;
    auto fail = [&](const char* what) {
        // The message is built before Close(), whose own SDL calls could replace the error text.
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        Close();
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no video: ") + SDL_GetError();
        return false;
    }
    RequestCoreContext();
    int w = options.width > 0 ? options.width : Screen::width();
    int h = options.height > 0 ? options.height : Screen::height();
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return fail("no window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return fail("no OpenGL 3.3 core context");
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(1);
    float dpi = 0;
    // A dpi of 0 stands for a density that SDL could not tell.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) != 0) dpi = 0;
    // Measured before Screen is told, as the drawable can be larger than the size asked for: a
    // window 1280 points wide may have 2560 pixels.
    UpdateSize();
    Screen::SetSize(pixelWidth(), pixelHeight(), dpi);
    orientation_.Reset(pixelWidth(), pixelHeight());
    OfferDisplayModes();
    // Requests made before the window opened count as applied, so the first PumpEvents() does not
    // resize it.
    appliedRequests_ = Screen::resolutionRequests();
    renderer_ = StartRenderer();
    // The result is not checked: a window without sound is still open.
    audio_.Open();
    // Lets SDL send the text events that the event mapper passes to the input and the focused
    // field.
    SDL_StartTextInput();
    return true;
}

void Window::Close() {
    if (window_ && Engine::Current()) Clipboard::SetSystem({});  // back to the engine's own
    audio_.Close();
    if (context_ && window_) SDL_GL_MakeCurrent(window_, context_);
    cameras_.reset();
    renderer_.reset();  // its GL objects go while the context is current
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    bool wasOpen = window_ != nullptr || context_ != nullptr;
    context_ = nullptr;
    window_ = nullptr;
    if (wasOpen) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::UpdateSize() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    events_.SetSize(w, h, pw, ph);
}

void Window::OfferDisplayModes() {
    if (Screen::resolutionsGiven()) return;  // the caller's list stands
    int display = SDL_GetWindowDisplayIndex(window_);
    int count = SDL_GetNumDisplayModes(display);
    std::vector<Resolution> modes;
    // SDL reports failure as a negative count; the loop then does not run, and Screen keeps the
    // list it has.
    for (int i = 0; i < count && i < 256; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) == 0) modes.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    if (!modes.empty()) Screen::SetResolutions(std::move(modes));
}

// The request's size was already clamped by Screen; the window takes it, then reports back the
// drawable's real size.
void Window::ApplyResolutionRequest() {
    // Compares counters, so several requests between two pumps are applied once, with the latest
    // size.
    if (appliedRequests_ == Screen::resolutionRequests()) return;
    appliedRequests_ = Screen::resolutionRequests();
    bool full = Screen::fullScreen();
    int w = Screen::width(), h = Screen::height();
    // Desktop full screen keeps the desktop's own mode; the requested size is used only for a
    // plain window.
    SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!full) SDL_SetWindowSize(window_, w, h);
    UpdateSize();
    Screen::SetSize(pixelWidth(), pixelHeight());
    Screen::SetFullScreen(full);
    // A size event that arrives later with this orientation finds it already settled, so
    // ScreenTurned() is not raised for it.
    orientation_.Reset(pixelWidth(), pixelHeight());  // whoever asked lays out for the new size
}

void Window::PumpEvents() {
    if (!window_) return;
    ApplyResolutionRequest();
    SDL_Event e;
    bool resized = false;
    while (SDL_PollEvent(&e)) {
        events_.Handle(e);
        resized |= e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
    }
    events_.EndFrame();
    if (resized) {
        UpdateSize();  // the drawable's real size, now that the resize is known
        Screen::SetSize(pixelWidth(), pixelHeight());
    }
    // Called on frames without a resize too, because a turn is told only once the size has rested:
    // after a last resize at 10.0 s, the first pump from 10.4 s on reports it.
    WatchOrientation(resized);
}

void Window::WatchOrientation(bool resized) {
    double now = SteadySeconds();
    if (resized) orientation_.Resized(pixelWidth(), pixelHeight(), now);
    if (orientation_.Turned(now)) ScreenTurned().Invoke();
}

void Window::Present() {
    if (!window_) return;
#if TOMO_WINDOW_RENDERER
    if (renderer_) renderer_->DrawFrame(pixelWidth(), pixelHeight());
#endif
    SDL_GL_SwapWindow(window_);
}

void Window::InstallCameraDrawing(Engine& engine) {
#if TOMO_WINDOW_RENDERER
    // Runs every frame but installs only when the hooks do not yet serve this engine; for another
    // engine the same hooks object is installed again.
    if (!renderer_ || Engine::Current() != &engine || (cameras_ && cameras_->engine() == &engine)) return;
    if (!cameras_) cameras_ = std::make_shared<render::CameraHooks>();
    // The hooks are handed the renderer and a callback that uses this window, which is why Close()
    // drops them before the renderer.
    cameras_->Install(engine, *renderer_, [this] { SDL_GL_MakeCurrent(window_, context_); });
#else
    (void)engine;
#endif
}

void Window::InstallClipboard(Engine& engine) {
    // A system clipboard that is already set is left in place.
    if (Engine::Current() == &engine && !Clipboard::usesSystem()) Clipboard::SetSystem({ReadClipboard, WriteClipboard});
}

void Window::Frame(Engine& engine) {
    // The clock comes first, so that events are read after the wait and the step works with fresh
    // input.
    float dt = clock_.Tick(engine.targetFrameRate, engine.time().maximumDeltaTime);
    InstallCameraDrawing(engine);
    InstallClipboard(engine);
    PumpEvents();
    engine.Frame(dt);
    // After the engine's step, so that sources started or stopped in this frame are heard in the
    // block queued now.
    audio_.Update();
    Present();
}

}  // namespace eng::window
