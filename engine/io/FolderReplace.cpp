#include "engine/io/FolderReplace.h"

namespace eng {
namespace {

// One file's part of the change, and how far it has gone.
struct Step {
    const Replacement* file = nullptr;
    bool hasOld = false;     // a file (or, for a write, a link) is there to replace
    std::string fresh;       // the temporary with the new bytes, until renamed into place
    std::string aside;       // the temporary reserved for the old file, while it exists
    bool oldAside = false;   // the old file is in aside
    bool placed = false;     // the new file is in place, or the old one removed
};

// A write replaces a file or a link at its name; a removal removes only a file.
bool HasOld(const Folder& folder, const Replacement& file) {
    const Folder::Kind kind = folder.KindOf(file.name);
    return kind == Folder::Kind::File || (file.bytes && kind == Folder::Kind::Link);
}

// Writes the new bytes and, for an old file that a later failure may have to put back, reserves a
// temporary to move it to (renaming over a name just made never replaces anyone else's file).
bool Prepare(const Folder& folder, Step& step, bool last, std::error_code& error) {
    const Replacement& file = *step.file;
    step.hasOld = HasOld(folder, file);
    if (file.bytes) {
        auto fresh = folder.WriteTemporary(file.name, *file.bytes, error);
        if (!fresh) return false;
        step.fresh = std::move(*fresh);
    }
    if (last || !step.hasOld) return true;
    auto aside = folder.WriteTemporary(file.name, {}, error);
    if (!aside) return false;
    step.aside = std::move(*aside);
    return true;
}

bool Apply(const Folder& folder, Step& step, std::error_code& error) {
    const std::string& name = step.file->name;
    if (!step.aside.empty()) {
        if (!folder.Rename(name, step.aside, error)) return false;
        step.oldAside = true;
    }
    if (step.file->bytes) {
        if (!folder.Rename(step.fresh, name, error)) return false;
        step.fresh.clear();
    } else if (step.hasOld && !step.oldAside && !folder.RemoveFile(name, error)) {
        return false;
    }
    step.placed = true;
    return true;
}

// Puts the old file back over the new one; when that fails, takes the new one away at least, so
// that the name holds nothing of the failed change, and reports the name.
void Undo(const Folder& folder, Step& step, ReplaceResult& result) {
    const std::string& name = step.file->name;
    const bool newInPlace = step.placed && step.file->bytes;
    std::error_code ignored;
    if (step.oldAside) {
        if (folder.Rename(step.aside, name, ignored)) {
            step.aside.clear();
            return;
        }
        if (newInPlace) folder.RemoveFile(name, ignored);
        result.unrestored.push_back({name, step.aside});
        step.aside.clear();  // it holds the only copy of the old file
        return;
    }
    if (newInPlace && !folder.RemoveFile(name, ignored)) result.unrestored.push_back({name, {}});
}

void RemoveTemporaries(const Folder& folder, const Step& step) {
    std::error_code ignored;
    if (!step.fresh.empty()) folder.RemoveFile(step.fresh, ignored);
    if (!step.aside.empty()) folder.RemoveFile(step.aside, ignored);
}

}  // namespace

ReplaceResult ReplaceTogether(const Folder& folder, std::span<const Replacement> files) {
    ReplaceResult result;
    std::vector<Step> steps(files.size());
    for (size_t i = 0; i < files.size(); ++i) steps[i].file = &files[i];
    const Step* failed = nullptr;
    for (size_t i = 0; !failed && i < steps.size(); ++i)
        if (!Prepare(folder, steps[i], i + 1 == steps.size(), result.error)) failed = &steps[i];
    for (size_t i = 0; !failed && i < steps.size(); ++i)
        if (!Apply(folder, steps[i], result.error)) failed = &steps[i];
    if (failed) {
        result.failedName = failed->file->name;
        for (auto step = steps.rbegin(); step != steps.rend(); ++step) Undo(folder, *step, result);
    }
    for (const Step& step : steps) RemoveTemporaries(folder, step);
    result.replaced = !failed;
    if (result.replaced)
        for (const Replacement& file : files) folder.RemoveStaleTemporaries(file.name);
    return result;
}

}  // namespace eng
