#pragma once
// Files of the older saved-state record: "<name>.xml" files written and read whole.
#include <optional>
#include <string>
#include <string_view>

#include "annotation/older/SaveState.h"

namespace tomo {

class SaveStateManipulator {
public:
    // The record in "<path>.xml": the last "/"-separated part of `path` is the file name
    // without ".xml", the rest its folder. None when there is no such file, or (with `error`
    // set) when it does not read.
    static std::optional<SaveState> LoadSaveState(std::string_view path, std::string* error = nullptr);
    // Writes "<fileName>.xml" into the folder `path` (made when missing). False when the name
    // would leave the folder or the write fails (both logged).
    static bool PersistSaveState(const std::string& path, std::string_view fileName, const SaveState& saveState);
    // Nothing: older files are never removed.
    static void TrashSaveState(std::string_view fileName);
};

}  // namespace tomo
