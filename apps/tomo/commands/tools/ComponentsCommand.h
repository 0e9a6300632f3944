#pragma once
// `tomo components`: the reference of every component type a book's scene and template files can
// name, read from the type registry of the linked libraries: each type's base, its fields, each
// field's type, its value when a file leaves it out and the most a count may hold. The output is
// docs/components.md (`./dev docs` writes it; a test checks it against the registry).
#include <iosfwd>
#include <string>
#include <vector>

namespace tomo::app {

// The reference as Markdown. Needs no book; it makes one instance of each type under an engine of
// its own to read the defaults.
std::string ComponentReference();

// Prints the reference; exit code 0, or 2 with the usage for any argument.
int RunComponents(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tomo::app
