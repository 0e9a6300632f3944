// Script commands of the file browser and class files: `browser` prints the browser (mode,
// folder, tiles, details) and drives its save form and confirmations; `data [DIR]` lists the
// files of the persistent folder with their sizes.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>
#include <ostream>
#include <string>

#include "annotation/files/FileBrowser.h"
#include "annotation/files/FileBrowserPropertyPanelManager.h"
#include "apps/tomo/Script.h"
#include "engine/core/objects/Instance.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace tomo::app {
namespace {

namespace fs = std::filesystem;

FileBrowser* Existing() { return eng::FindOrCreate<FileBrowser>({"FileBrowser", true, false}); }

// Folders are searched before files, so a folder wins over a file of the same name. The result
// points into the browser's own list and holds only while that list is unchanged.
const FileLoadInformation* Entry(FileBrowser& b, const std::string& name) {
    for (const auto* list : {&b.folders(), &b.files()})
        for (const auto& e : *list)
            if (e.name == name) return &e;
    return nullptr;
}

// browser | browser save NAME [CLASS [OBSERVATIONS]] | browser tap NAME | browser open NAME |
// browser delete NAME | browser confirm | browser cancel | browser close
bool Browser(const Args& a, ScriptContext& ctx) {
    FileBrowser* b = Existing();
    if (!b || !b->propertyManager()) {
        ctx.out << "browser: none\n";
        // With no browser, a plain query and "close" still succeed, so a script can close without
        // knowing whether one is open. Other verbs return false.
        return a.empty() || (a.size() == 1 && a[0] == "close");  // nothing to close
    }
    FileBrowserPropertyPanelManager& panel = *b->propertyManager();
    if (a.empty()) {
        ctx.out << b->Describe();
        return true;
    }
    const std::string& verb = a[0];
    if (verb == "save" && a.size() >= 2 && a.size() <= 4) {
        // Class and observations are optional and passed as empty text when left out. The form
        // must be filled before the save click.
        panel.SetSaveForm(a[1], a.size() > 2 ? a[2] : "", a.size() > 3 ? a[3] : "");
        panel.SaveClicked();
        return true;
    }
    if ((verb == "tap" || verb == "open" || verb == "delete") && a.size() == 2) {
        const FileLoadInformation* e = Entry(*b, a[1]);
        if (!e) {
            // An unknown name is printed as the outcome and the command still returns true, so a
            // script goes on.
            ctx.out << "browser: no entry \"" << a[1] << "\"\n";
            return true;
        }
        // Works on a copy because the calls below may change the browser's lists, which would
        // leave the pointer dangling.
        const FileLoadInformation entry = *e;
        if (verb == "tap") panel.SetPropertyPanel(entry);
        if (verb == "open") entry.isFolder ? b->RequestedOpen(entry.path) : b->RequestedOpenFile(entry);
        // This only requests the deletion; "confirm" and "cancel" are separate commands that
        // answer the dialog.
        if (verb == "delete") b->RequestedDeletion(entry);
        return true;
    }
    if (a.size() != 1) return false;
    if (verb == "confirm") panel.ConfirmPending();
    else if (verb == "cancel") panel.HideDeleteConfirmationDialog();
    else if (verb == "close") FileBrowser::CloseBrowserDialog();
    else return false;
    return true;
}

bool Data(const Args& a, ScriptContext& ctx) {
    if (a.size() > 1) return false;
    const fs::path root = eng::Paths::persistentDataPath();
    // A given folder is joined to the root through SafeJoinResolved, and an empty result is
    // reported as lying outside the persistent folder. Without an argument the root itself is
    // listed.
    std::optional<fs::path> dir = a.empty() ? std::optional<fs::path>(root) : eng::Files::SafeJoinResolved(root, a[0]);
    if (!dir) {
        ctx.out << "data: \"" << a[0] << "\" is not inside the persistent folder\n";
        return true;
    }
    ctx.out << "data " << (a.empty() ? "." : a[0]) << "\n";
    std::error_code ec;
    std::vector<std::pair<std::string, std::uintmax_t>> files;
    // The error-code overloads keep file system errors from throwing. If the folder cannot be
    // opened, only the heading is printed; if the walk fails midway, the files found so far are
    // still listed.
    for (fs::recursive_directory_iterator it(*dir, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // Names are relative to the listed folder and use forward slashes on every platform, as in
        // "a/b.txt".
        files.emplace_back(fs::relative(it->path(), *dir, ec).generic_string(), it->file_size(ec));
    }
    // Directory iteration has no defined order, so sorting by name keeps the output the same from
    // run to run.
    std::sort(files.begin(), files.end());
    for (const auto& [name, size] : files) ctx.out << "  " << name << " " << size << " bytes\n";
    return true;
}

const CommandRegistrar commands[] = {
    {"browser", "browser | browser save NAME [CLASS [OBS]] | browser tap|open|delete NAME | browser confirm|cancel|close",
     Browser},
    {"data", "data [DIR]", Data},
};

}  // namespace
}  // namespace tomo::app
