#pragma once
// `tomo steps BOOK SCENE fill|make|purge|order [--write]`: runs one step set-up authoring command
// on a scene file of a book, read without running it, and prints what changed. The scene file is
// written (atomically) only with --write. Exit codes: 0 done, 1 the scene could not be read or
// has no step set-up manager (or the write failed), 2 a wrong command line, an unknown book,
// scene or command.
#include <iosfwd>
#include <string>
#include <vector>

namespace tomo::app {

int RunSteps(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tomo::app
