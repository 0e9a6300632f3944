#pragma once
// Checks a scene's step text file for what would otherwise show only when its step is shown or
// its link clicked: an [Image] naming a picture the book lacks, and a "selectStep:" link to a
// step of no track. Each is warned once, with the file and the line.
#include <string>
#include <string_view>

namespace tomo {

void CheckStepText(std::string_view text, const std::string& file);

}  // namespace tomo
