#pragma once
// Finding the object entries of a scene file in its text, so that each entry can be read and
// built on its own rather than as part of one document tree of the whole file.
#include <optional>

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace eng::scenetext {

// The text of each element of the file's "objects" array, in order. Found in one pass that also
// checks that the whole text is JSON the document parser accepts, with values it reads as finite,
// nested no deeper than the book reader allows. None when the text is not plainly such an object
// holding one "objects" array (malformed, another shape, a byte-order mark, a number too large, a
// top-level key written with escapes...): such a file is read as a whole document instead, which
// reports exactly what is wrong with it.
std::optional<std::vector<std::string_view>> FindEntries(std::string_view text);

// One entry found by FindEntries as a JSON value: the value the document parser gives for that
// part of the file (numbers of the same kind, later duplicate keys winning). A discarded value
// when the text is not a single checked value.
nlohmann::json ReadEntry(std::string_view entry);

}  // namespace eng::scenetext
