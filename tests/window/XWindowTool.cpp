// Acts on an X window for the window test, as a window manager or a screen grab would:
//   x_window_tool close ID    asks the window to close (WM_DELETE_WINDOW, the close button)
//   x_window_tool colours ID  prints how many different colours the window shows
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

int Close(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return 0;
}

int Colours(Display* display, Window window) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(display, window, &a)) return 1;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                              AllPlanes, ZPixmap);
    if (!image) return 1;
    std::set<unsigned long> colours;
    for (int y = 0; y < a.height; y += 2)
        for (int x = 0; x < a.width; x += 2) colours.insert(XGetPixel(image, x, y));
    XDestroyImage(image);
    std::printf("%zu\n", colours.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "close") && std::strcmp(argv[1], "colours"))) {
        std::fprintf(stderr, "usage: x_window_tool close|colours WINDOW_ID\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x_window_tool: no display\n");
        return 1;
    }
    Window window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    int code = std::strcmp(argv[1], "close") == 0 ? Close(display, window) : Colours(display, window);
    XCloseDisplay(display);
    return code;
}
