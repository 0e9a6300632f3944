/*
 * Helps report problems in a book's files: it finds the file name and line to put in a warning,
 * and logs each distinct text once per engine run.
 */
#include "shell/files/BookWarnings.h"

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace tomo::bookwarnings {
namespace {

// The warnings given in this engine's run.
struct Given {
    std::set<std::string, std::less<>> texts;
};

}  // namespace

// The set's insert reports whether the text was new, so lookup and recording are one step.
void Once(const std::string& text) {
    if (eng::Subsystem<Given>().texts.insert(text).second) eng::Log::Warning(text);
}

std::string TextFile(std::string_view path, std::string_view extension) {
    if (auto file = eng::Resources::ResolveFile(path, "text")) return *file;
    return std::string(path) + std::string(extension);
}

int LineAt(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

}  // namespace tomo::bookwarnings
