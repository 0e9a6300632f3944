#pragma once
// The screen the book is shown on. Headless runs start at 1280x720, 96 dots per inch; the
// player's `screen W H [DPI]` command and the window backend change it. Pixel coordinates have
// their origin at the bottom-left corner, y up.
#include <vector>

#include "engine/core/Type.h"
#include "engine/math/Rect.h"

namespace eng {

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
TOMO_ENUM(ScreenOrientation, Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation)

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation o);
    static bool fullScreen();
    static void SetFullScreen(bool full);
    static Resolution currentResolution();
    // The resolutions the display offers (headless: a fixed list that includes the current size).
    static std::vector<Resolution> resolutions();
    static void SetResolution(int width, int height, bool fullScreen);
    static Rect safeArea();
    // Changes the size (and density, when dpi > 0) as a window resize or the player would.
    static void SetSize(int width, int height, float dpi = 0);
    // Back to the headless defaults.
    static void Reset();
    // Counts size changes, so layout can notice them cheaply.
    static int version();
};

}  // namespace eng
