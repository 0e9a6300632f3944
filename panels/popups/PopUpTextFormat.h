#pragma once
// The formats of pop-up content: a pop-up text cut into pieces at bookmarks, and a trigger's
// message split into its title, side image and body. Pure functions over outside content.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tomo {

// One piece of a pop-up text: its cleaned text, whether it is centred, and the bookmark that
// names it (empty for the last piece).
struct PopUpPiece {
    std::string text;
    bool centre = false;
    std::string bookmark;
    bool named = false;  // followed by a bookmark name (every piece but the last)
};

// "piece###mark###piece###mark###...last": every piece followed by a name is named by it;
// pieces empty once line breaks and spaces are removed are skipped with their name.
std::vector<PopUpPiece> CutPopUpText(std::string_view text);
// A piece's tags become line breaks and runs of blank lines one empty line; `centre` tells
// whether it held "<center>".
std::string CleanPopUpPiece(std::string_view piece, bool* centre = nullptr);

// A trigger's message as a pop-up opens it.
struct TriggerText {
    std::string title;      // upper case, empty without "[Title]"
    std::string sideImage;  // a plain resource path, empty without one (or when refused)
    std::string body;       // tags in angle brackets, leading white space removed
};

// Messages above this size are not shown.
constexpr size_t kMaxTriggerTextBytes = 64 * 1024;

// Braces become angle brackets; the title and side image are taken out of the text. A side
// image path that is not a plain resource path is logged and left out.
TriggerText SplitTriggerText(std::string_view message);
// A relative path without "..", back slashes or a leading slash.
bool IsPlainResourcePath(std::string_view path);

}  // namespace tomo
