#pragma once
// Files of one folder replaced as one change: either every file holds its new contents, or, when
// a step fails, every file is put back as it was.
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "engine/io/Folder.h"

namespace eng {

// One file of a change: name gets bytes, or, without bytes, the regular file name is removed (a
// folder or a link there stays).
struct Replacement {
    std::string name;
    std::optional<std::span<const uint8_t>> bytes;
};

struct ReplaceResult {
    // A name the failure left changed, with the temporary that still holds its old file (empty
    // when it had none).
    struct Unrestored {
        std::string name;
        std::string oldKeptAs;
    };
    bool replaced = false;
    std::string failedName;  // the file whose step failed, and why
    std::error_code error;
    std::vector<Unrestored> unrestored;  // empty when everything is as it was
};

// Writes every new content to a temporary first and changes nothing until all are written. Then,
// in the order given, each file is renamed into place; the old files of all but the last are
// first moved aside to temporaries of their own, so that a later failure can put them back. The
// last rename completes the change, after which the old files are removed. No temporary is left,
// save one holding an old file that could not be put back (named in unrestored).
ReplaceResult ReplaceTogether(const Folder& folder, std::span<const Replacement> files);

}  // namespace eng
