#pragma once
// The player's window mode: `tomo run BOOK` shows the book in a window when a display is named
// (DISPLAY or WAYLAND_DISPLAY) and SDL's video starts; otherwise, or with --headless, it runs
// headless. In the window, frames follow the target frame rate with measured time.
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/window/Window.h"

namespace tomo::app {

// The open window, or null when there is no display (silently) or the window cannot open (a
// line says why, and the run goes on headless).
std::unique_ptr<eng::window::Window> OpenWindow(const std::string& title, std::ostream& out);
// One frame in the window. The output is flushed after it, so that what the book prints can be
// followed while the window runs.
void WindowFrame(eng::window::Window& window, eng::Engine& engine, std::ostream& out);

}  // namespace tomo::app
