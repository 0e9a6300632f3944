/*
 * Maps the older record's load and save calls onto XmlManipulator, which does the file work.
 */
#include "annotation/older/SaveStateManipulator.h"

#include "annotation/XmlManipulator.h"

namespace tomo {

std::optional<SaveState> SaveStateManipulator::LoadSaveState(std::string_view path, std::string* error) {
    // Splits at the last "/": "a/b/note" gives folder "a/b" and file "note", while a bare "note"
    // gives an empty folder.
    size_t slash = path.rfind('/');
    std::string_view folder = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return XmlManipulator::LoadXML<SaveState>(file, std::string(folder), error);
}

bool SaveStateManipulator::PersistSaveState(const std::string& path, std::string_view fileName,
                                            const SaveState& saveState) {
    // The name goes before the folder here, the reverse of this method's own parameters.
    return XmlManipulator::CreateXML(saveState, fileName, path);
}

void SaveStateManipulator::TrashSaveState(std::string_view) {}

}  // namespace tomo
