#pragma once
// The screen the book is shown on. Headless runs start at 1280x720, 96 dots per inch; the
// player's `screen W H [DPI]` command and the window backend change it. Pixel coordinates have
// their origin at the bottom-left corner, y up.
#include <vector>

#include "engine/core/types/Type.h"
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
    // The resolutions the display offers, smallest first, the largest last: the list given to
    // SetResolutions, else (headless) a fixed list that includes the current size.
    static std::vector<Resolution> resolutions();
    // Sets the offered list, as a window from its display, tests or the player's `display`
    // command do; sizes under 1x1 are dropped, an empty list goes back to the fixed one.
    static void SetResolutions(std::vector<Resolution> list);
    static bool resolutionsGiven();
    // Requests a size and full-screen mode: each side is clamped to the largest offered
    // resolution (and to at least 1), and an open window applies the request.
    static void SetResolution(int width, int height, bool fullScreen);
    // Counts SetResolution requests, so a window can notice the ones it has not applied.
    static int resolutionRequests();
    static Rect safeArea();
    // Changes the size (and density, when dpi > 0) as a window resize or the player would.
    static void SetSize(int width, int height, float dpi = 0);
    // Back to the headless defaults.
    static void Reset();
    // Counts size changes, so layout can notice them cheaply.
    static int version();
};

}  // namespace eng
