/*
 * Keeps one screen state per engine, read and changed through static calls. SetResolution limits a
 * request to the offered list and passes it to SetSize, which derives the orientation and raises
 * the version. Two counters let others notice changes by comparing numbers: one for sizes, one for
 * requests.
 */
#include "engine/scene3d/cameras/Screen.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace eng {
namespace {

struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 96;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    bool fullScreen = false;
    int version = 0;
    std::vector<Resolution> offered;  // empty: the fixed headless list
    int requests = 0;
};

// Width decides and height only breaks ties, so 1024x768 comes before 1280x720 although it is
// taller.
bool Smaller(const Resolution& a, const Resolution& b) {
    return a.width != b.width ? a.width < b.width : a.height < b.height;
}

ScreenState& S() { return Subsystem<ScreenState>(); }

}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
ScreenOrientation Screen::orientation() { return S().orientation; }
void Screen::SetOrientation(ScreenOrientation o) { S().orientation = o; }
bool Screen::fullScreen() { return S().fullScreen; }
void Screen::SetFullScreen(bool full) { S().fullScreen = full; }
Resolution Screen::currentResolution() { return {S().width, S().height, 60}; }
Rect Screen::safeArea() { return {0, 0, static_cast<float>(S().width), static_cast<float>(S().height)}; }
int Screen::version() { return S().version; }

std::vector<Resolution> Screen::resolutions() {
    if (!S().offered.empty()) return S().offered;
    std::vector<Resolution> list = {{800, 600, 60}, {1024, 768, 60}, {1280, 720, 60},
                                    {1366, 768, 60}, {1920, 1080, 60}};
    Resolution cur = currentResolution();
    auto same = [&](const Resolution& r) { return r.width == cur.width && r.height == cur.height; };
    // A current size of 1000x700 is added and sorted in after 800x600; 1280x720 is in the list
    // already.
    if (std::none_of(list.begin(), list.end(), same)) list.push_back(cur);
    std::sort(list.begin(), list.end(), Smaller);
    return list;
}

void Screen::SetResolutions(std::vector<Resolution> list) {
    std::erase_if(list, [](const Resolution& r) { return r.width < 1 || r.height < 1; });
    std::sort(list.begin(), list.end(), Smaller);
    S().offered = std::move(list);
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    // The list is never empty, as resolutions() falls back to the fixed one. At 1280x720 with
    // nothing offered, a request for 2560x1440 becomes 1920x1080.
    Resolution largest = resolutions().back();
    SetSize(std::min(width, largest.width), std::min(height, largest.height));
    S().fullScreen = fullScreen;
    ++S().requests;
}

bool Screen::resolutionsGiven() { return !S().offered.empty(); }

int Screen::resolutionRequests() { return S().requests; }

void Screen::SetSize(int width, int height, float dpi) {
    auto& s = S();
    s.width = std::max(1, width);
    s.height = std::max(1, height);
    if (dpi > 0) s.dpi = dpi;
    // A square counts as landscape. This replaces whatever SetOrientation had set.
    s.orientation = s.width >= s.height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
    ++s.version;
}

void Screen::Reset() {
    // Both counters outlive the reset: starting again at 0 could match a number a watcher
    // remembers and hide the change.
    int version = S().version, requests = S().requests;
    S() = ScreenState{};
    S().version = version + 1;
    S().requests = requests;
}

}  // namespace eng
