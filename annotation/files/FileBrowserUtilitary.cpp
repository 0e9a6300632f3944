/*
 * Lists, names, creates and deletes entries below one base folder, and loads their preview
 * pictures. A path is first reduced by text alone to its steps below the base, and one that leads
 * outside is refused. The steps are then walked from the opened base folder, and reading, creating
 * or deleting acts on a single name inside the folder reached. List and MakeFolder get that folder
 * from OpenFolder, while GetPreviewImage and Delete use Place, which splits off the last name.
 * Typed names pass through SafeTypedName before they become part of a path. BaseFolder creates the
 * base folder, so it should run before the others are used.
 */
#include "annotation/files/FileBrowserUtilitary.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/scene3d/looks/Texture.h"
#include "shell/GlobalSettings.h"

namespace fs = std::filesystem;

namespace tomo {
namespace {

std::string Slashed(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// An empty filter accepts every file. Otherwise one matching ending is enough, compared
// case-sensitively.
bool MatchesFilter(const std::string& path, const std::vector<std::string>& filter) {
    if (filter.empty()) return true;
    return std::any_of(filter.begin(), filter.end(), [&](const std::string& ext) { return EndsWith(path, ext); });
}

// path's steps below the base folder ("" for the base folder itself), compared lexically; nullopt
// for a path outside it.
std::optional<std::string> BelowBase(const std::string& path, const fs::path& base) {
    if (path.empty()) return std::nullopt;
    const fs::path relative = fs::path(path).lexically_normal().lexically_relative(base.lexically_normal());
    std::string steps = relative.generic_string();
    // With the base /d/q, the path /d/q/a/../b/ gives "b/" and then "b", /d/q itself gives "." and
    // then "", and /d/x gives "../x" and is refused. Testing for "../" with its slash keeps a
    // folder whose name merely starts with two dots.
    if (relative.empty() || steps == ".." || steps.starts_with("../")) return std::nullopt;
    while (steps.ends_with('/')) steps.pop_back();
    return steps == "." ? std::string() : steps;
}

// The folder steps below the base folder, walked from the open base folder.
eng::Folder WalkFromBase(const fs::path& base, const std::string& steps, std::error_code& error) {
    const eng::Folder top = eng::Folder::Open(base, error);
    return top.IsOpen() ? top.Sub(steps, error) : eng::Folder();
}

std::string Trimmed(std::string_view text) {
    const char* blanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(blanks);
    // Blank text has to return here, since substr throws when the start is npos.
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

fs::path FileBrowserUtilitary::BaseFolderPath() {
    std::string display = GlobalSettings::appDisplayName();
    // Colons are taken out before SafeFileName sees the name, so "A: B" is passed on as "A B".
    display.erase(std::remove(display.begin(), display.end(), ':'), display.end());
    return eng::Paths::persistentDataPath() / "QorBooks" / eng::Files::SafeFileName(display);
}

std::string FileBrowserUtilitary::BaseFolder() {
    const fs::path base = BaseFolderPath();
    if (!eng::Files::CreateDirectories(base)) {
        eng::Log::Error("Could not make the class file folder " + base.generic_string());
        // The empty result signals the failure, and the path checks in BelowBase and InsideBase
        // refuse an empty path.
        return {};
    }
    return Slashed(base.generic_string());
}

void FileBrowserUtilitary::CreateFileInformation(std::vector<FileLoadInformation>& list, const fs::path& file,
                                                 const std::string& extension, bool isFolder, bool hasPreview) {
    FileLoadInformation info;
    info.path = Slashed(file.generic_string());
    std::string name = file.filename().string();
    if (!isFolder) {
        // Files whose name starts with a dot are left out of the list; folders with such names are
        // kept.
        if (!name.empty() && name.front() == '.') return;
        const std::string dotted = "." + extension;
        // With the extension "xml", "a.xml" is shown as "a". The full name stays in info.path,
        // which the other functions work with.
        if (!extension.empty() && EndsWith(name, dotted)) name.resize(name.size() - dotted.size());
    }
    info.name = name;
    info.isFolder = isFolder;
    // The ID is the position in the list, so it stays unique as long as entries are only appended.
    // Below the base folder ".." takes file0 and the first real entry becomes file1.
    info.ID = "file" + std::to_string(list.size());
    if (!isFolder && hasPreview)
        info.imagePath = "file://" + PreviewPathOf(info.path);
    else
        info.imagePath = isFolder ? folderIcon : defaultFilePreview;
    list.push_back(std::move(info));
}

// Differs from BelowBase in not refusing ".." steps itself; the joined text goes to
// SafeJoinResolved, whose answer is returned. For the base folder and the name "x" that text is
// "./x".
std::optional<fs::path> FileBrowserUtilitary::InsideBase(const std::string& path, std::string_view name) {
    if (path.empty()) return std::nullopt;
    const fs::path base = BaseFolderPath().lexically_normal();
    const fs::path relative = fs::path(path).lexically_normal().lexically_relative(base);
    if (relative.empty()) return std::nullopt;
    std::string joined = relative.generic_string();
    if (!name.empty()) joined += "/" + std::string(name);
    return eng::Files::SafeJoinResolved(base, joined);
}

eng::Folder FileBrowserUtilitary::OpenFolder(const std::string& path, std::error_code& error) {
    const fs::path base = BaseFolderPath();
    const auto steps = BelowBase(path, base);
    if (!steps) {
        // This code stands for a path outside the base folder. Reason and Delete turn it into that
        // message, so it should not be used here for other failures.
        error = std::make_error_code(std::errc::invalid_argument);
        return {};
    }
    return WalkFromBase(base, *steps, error);
}

// Splits a path into its opened parent folder and the last name: the steps "a/b.xml" give folder a
// and name b.xml. The base folder has no last name and is refused, which also keeps Delete from
// removing it.
std::optional<ClassFolderPlace> FileBrowserUtilitary::Place(const std::string& path, std::error_code& error) {
    const fs::path base = BaseFolderPath();
    const auto steps = BelowBase(path, base);
    if (!steps || steps->empty()) {
        error = std::make_error_code(std::errc::invalid_argument);
        return std::nullopt;
    }
    const fs::path place(*steps);
    eng::Folder folder = WalkFromBase(base, place.parent_path().generic_string(), error);
    if (!folder.IsOpen()) return std::nullopt;
    return ClassFolderPlace{std::move(folder), place.filename().string()};
}

std::string FileBrowserUtilitary::Reason(const std::error_code& error) {
    return error == std::errc::invalid_argument ? "outside the class file folder" : error.message();
}

FolderEntries FileBrowserUtilitary::List(const std::string& path, const std::vector<std::string>& filter,
                                         bool allowNavigation) {
    FolderEntries out;
    const auto steps = BelowBase(path, BaseFolderPath());
    if (!steps) return out;
    std::error_code error;
    const eng::Folder here = OpenFolder(path, error);
    const auto listing = here.IsOpen() ? here.List(error) : std::nullopt;
    // A folder that may not be opened still counts as existing, so the caller can tell
    // "unreadable" from "gone".
    out.exists = here.IsOpen() || error == std::errc::permission_denied;
    out.unreadable = out.exists && !listing;
    if (!listing) return out;

    const fs::path shown = steps->empty() ? BaseFolderPath() : BaseFolderPath() / *steps;
    // The base folder is the top: above it there is nothing to go back to.
    if (allowNavigation && !steps->empty()) {
        FileLoadInformation up;
        up.ID = "file0";
        up.path = Slashed(shown.parent_path().generic_string());
        up.name = "..";
        up.imagePath = folderIcon;
        up.isFolder = true;
        out.entries.push_back(std::move(up));
    }
    // Two passes put the folders ahead of the files. An entry that is neither a Directory nor a
    // File, such as a Link, appears in neither.
    for (const eng::Folder::Entry& entry : *listing) {
        if (entry.kind != eng::Folder::Kind::Directory) continue;
        if (!here.Sub(entry.name, error).IsOpen()) continue;  // forbidden
        CreateFileInformation(out.entries, shown / entry.name, "", true, false);
    }
    for (const eng::Folder::Entry& entry : *listing) {
        const fs::path file = shown / entry.name;
        if (entry.kind != eng::Folder::Kind::File || !MatchesFilter(file.generic_string(), filter)) continue;
        std::string extension = filter.empty() ? file.extension().string() : "";
        if (!extension.empty()) extension.erase(0, 1);
        // When several filter endings match, the last one in the list wins and is the one cut from
        // the shown name.
        for (const std::string& ext : filter)
            if (EndsWith(file.generic_string(), ext)) extension = ext;
        const std::string preview = fs::path(PreviewPathOf(file.generic_string())).filename().string();
        CreateFileInformation(out.entries, file, extension, false, here.KindOf(preview) == eng::Folder::Kind::File);
    }
    return out;
}

// "b/a.xml", "b/a.txt" and "b/a" each give "b/a_prev.png". List, GetPreviewImage and Delete find
// the picture through this rule, so a change here cuts existing previews off from their files.
std::string FileBrowserUtilitary::PreviewPathOf(const std::string& path) {
    if (EndsWith(path, ".xml")) return path.substr(0, path.size() - 4) + "_prev.png";
    const fs::path p(path);
    if (!p.has_extension()) return path + "_prev.png";
    return Slashed(fs::path(p).replace_extension().generic_string()) + "_prev.png";
}

std::shared_ptr<eng::Texture2D> FileBrowserUtilitary::GetPreviewImage(const FileLoadInformation& file) {
    const std::string preview = PreviewPathOf(file.path);
    std::error_code error;
    auto place = Place(preview, error);
    // A missing preview is normal and gives null without a log entry, while one that exists but
    // cannot be read, for instance over the size limit, is logged.
    if (!place || place->folder.KindOf(place->name) != eng::Folder::Kind::File) return nullptr;
    std::string why;
    auto bytes = place->folder.Read(place->name, maxPreviewBytes, &why);
    if (!bytes) {
        eng::Log::Info("Class file preview not read (" + why + "): " + preview);
        return nullptr;
    }
    auto texture = std::make_shared<eng::Texture2D>();
    if (!texture->LoadImage(*bytes)) return nullptr;
    return texture;
}

std::optional<std::string> FileBrowserUtilitary::SafeTypedName(std::string_view typed, std::size_t suffixBytes) {
    std::string name = Trimmed(typed);
    // Leading dots go because a dot file would not be listed and ".." would mean the parent
    // folder: " ..a " becomes "a". Text of blanks or dots alone ends up empty and is refused by
    // the next test.
    name.erase(0, name.find_first_not_of('.'));
    if (name.find_first_not_of('.') == std::string::npos) return std::nullopt;
    name = eng::Files::SafeFileStem(name, suffixBytes);
    // The dots are removed once more because SafeFileStem may have changed how the name begins.
    name.erase(0, std::min(name.find_first_not_of('.'), name.size()));
    if (name.empty()) return std::nullopt;
    return name;
}

std::optional<std::string> FileBrowserUtilitary::ClassFileName(std::string_view typed) {
    // Room is reserved for the longer suffix, so the class file and its preview can share one stem
    // without either name being cut differently.
    return SafeTypedName(typed, std::max(classFileSuffix.size(), previewSuffix.size()));
}

std::optional<fs::path> FileBrowserUtilitary::JoinTyped(const std::string& folder, std::string_view typed) {
    auto name = SafeTypedName(typed);
    if (!name) return std::nullopt;
    return InsideBase(folder, *name);
}

bool FileBrowserUtilitary::MakeFolder(const std::string& folder, std::string_view typed, std::string* error) {
    const auto name = SafeTypedName(typed);
    std::error_code why;
    // A refused name leaves the folder closed, so both kinds of failure meet in the message below.
    // There `why` is consulted just when the name was valid, as it is not set otherwise.
    const eng::Folder here = name ? OpenFolder(folder, why) : eng::Folder();
    if (here.IsOpen() && here.MakeFolder(*name, why)) return true;
    if (error)
        *error = "could not make the folder \"" + std::string(typed) + "\" in " + folder + ": " +
                 (name ? Reason(why) : "the name cannot be a folder name");
    return false;
}

bool FileBrowserUtilitary::Delete(const FileLoadInformation& file, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::error_code why;
    const auto place = Place(file.path, why);
    if (!place) return fail(why == std::errc::invalid_argument ? "outside the class file folder: " + file.path
                                                                : "could not delete " + file.path + ": " + Reason(why));
    using Kind = eng::Folder::Kind;
    // The kind is looked up again at the time of deletion, so an entry listed as a folder that is
    // now a file is refused instead of removed.
    const Kind kind = place->folder.KindOf(place->name);
    // A link goes as itself; a folder with its content; a file with its preview.
    if (kind != Kind::Link && kind != (file.isFolder ? Kind::Directory : Kind::File))
        return fail("could not delete " + file.path + ": " + (kind == Kind::Missing ? "it is gone" : "it has changed"));
    const bool removed = kind == Kind::Directory ? place->folder.Remove(place->name, why)
                                                 : place->folder.RemoveFile(place->name, why);
    if (!removed) return fail("could not delete " + file.path + ": " + why.message());
    // Folders and links are done at this point; just a regular file has a preview to remove.
    if (kind != Kind::File) return true;
    const std::string preview = fs::path(PreviewPathOf(file.path)).filename().string();
    // The file itself is already gone here, so a false result with the preview message means that
    // the picture alone was left behind. A missing preview counts as success.
    if (place->folder.KindOf(preview) == Kind::File && !place->folder.RemoveFile(preview, why))
        return fail("could not delete the preview " + PreviewPathOf(file.path) + ": " + why.message());
    return true;
}

}  // namespace tomo
