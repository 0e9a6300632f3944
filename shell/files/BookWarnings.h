#pragma once
// Warnings about a book's own files: what an author wrote that the player reads, but not as the
// author probably meant. Each names the file and the place and is logged once in the engine's
// run, however often the scene or the menu that meets it is loaded.
#include <string>
#include <string_view>

namespace tomo::bookwarnings {

// Logs the warning unless the same text was logged before in this run.
void Once(const std::string& text);

// The file a text resource path names, as found under the book's resources (with its
// extension: "Translation/SceneNames.xml"), or the path with `extension` when none is found.
std::string TextFile(std::string_view path, std::string_view extension = ".xml");

// The 1-based line of a byte offset of a text.
int LineAt(std::string_view text, size_t offset);

}  // namespace tomo::bookwarnings
