#pragma once
// Which of the settings menu's window sizes a display can take, and the toggle grid's columns.
#include <array>
#include <string>
#include <vector>

namespace tomo {

struct OfferedSize {
    int width = 0;
    int height = 0;
    // The toggle's object name: "1280by800".
    std::string ToggleName() const;
};

// The sizes the menu offers, in order.
inline constexpr std::array<int, 7> kScreenWidths = {800, 1024, 1280, 1360, 1440, 1680, 1920};
inline constexpr std::array<int, 7> kScreenHeights = {600, 768, 800, 768, 900, 1050, 1080};

struct ResolutionOffer {
    std::vector<OfferedSize> offered;  // those that fit the largest size
    std::vector<OfferedSize> hidden;   // the rest
    int columns = 1;                   // for the offered ones and the full-screen toggle
};

// The sizes that fit within maxWidth x maxHeight; the columns count them with the full-screen
// toggle: up to 2 toggles in as many columns, up to 6 in 3, more in 4.
ResolutionOffer OfferResolutions(int maxWidth, int maxHeight);

}  // namespace tomo
