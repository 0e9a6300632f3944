#pragma once
// The scene's exam trigger file: <trigger id="bank"><step>step id</step>...</trigger> elements
// anywhere in an XML document. Outside content: read with the size-capped XML reader; a
// document that does not parse gives no triggers; a trigger without an id is skipped; a step
// offered by a second trigger keeps the first.
#include <map>
#include <string>
#include <string_view>

namespace tomo {

// Bank name by step id.
using ExamTriggers = std::map<std::string, std::string>;

ExamTriggers ReadExamTriggers(std::string_view xml, const std::string& origin);

}  // namespace tomo
