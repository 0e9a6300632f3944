/*
 * Opens the player's window and runs single frames in it. OpenWindow may return null, so its
 * caller has to test the result before passing the window to WindowFrame, which takes a reference
 * and makes no check.
 */
#include "apps/tomo/WindowLoop.h"

#include <ostream>

#include "engine/scene3d/cameras/Screen.h"

namespace tomo::app {

std::unique_ptr<eng::window::Window> OpenWindow(const std::string& title, std::ostream& out) {
    if (!eng::window::Window::DisplayAvailable()) return nullptr;
    auto window = std::make_unique<eng::window::Window>();
    std::string why;
    if (!window->Open({title}, &why)) {
        out << "no window (" << why << "): running headless\n";
        return nullptr;
    }
    out << "window " << eng::Screen::width() << "x" << eng::Screen::height() << "\n";
    return window;
}

void WindowFrame(eng::window::Window& window, eng::Engine& engine, std::ostream& out) {
    window.Frame(engine);
    out.flush();
}

}  // namespace tomo::app
