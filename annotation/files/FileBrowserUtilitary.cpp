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

bool MatchesFilter(const std::string& path, const std::vector<std::string>& filter) {
    if (filter.empty()) return true;
    return std::any_of(filter.begin(), filter.end(), [&](const std::string& ext) { return EndsWith(path, ext); });
}

std::string Trimmed(std::string_view text) {
    const char* blanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

fs::path FileBrowserUtilitary::BaseFolderPath() {
    std::string display = GlobalSettings::appDisplayName();
    display.erase(std::remove(display.begin(), display.end(), ':'), display.end());
    return eng::Paths::persistentDataPath() / "QorBooks" / eng::Files::SafeFileName(display);
}

std::string FileBrowserUtilitary::BaseFolder() {
    const fs::path base = BaseFolderPath();
    if (!eng::Files::CreateDirectories(base)) {
        eng::Log::Error("Could not make the class file folder " + base.generic_string());
        return {};
    }
    return Slashed(base.generic_string());
}

void FileBrowserUtilitary::CreateFileInformation(std::vector<FileLoadInformation>& list, const fs::path& file,
                                                 const std::string& extension, bool isFolder) {
    FileLoadInformation info;
    info.path = Slashed(file.generic_string());
    std::string name = file.filename().string();
    if (!isFolder) {
        if (!name.empty() && name.front() == '.') return;
        const std::string dotted = "." + extension;
        if (!extension.empty() && EndsWith(name, dotted)) name.resize(name.size() - dotted.size());
    }
    info.name = name;
    info.isFolder = isFolder;
    info.ID = "file" + std::to_string(list.size());
    const std::string preview = PreviewPathOf(info.path);
    if (!isFolder && eng::Files::IsFile(preview))
        info.imagePath = "file://" + preview;
    else
        info.imagePath = isFolder ? folderIcon : defaultFilePreview;
    list.push_back(std::move(info));
}

std::optional<fs::path> FileBrowserUtilitary::InsideBase(const std::string& path, std::string_view name) {
    if (path.empty()) return std::nullopt;
    const fs::path base = BaseFolderPath().lexically_normal();
    const fs::path relative = fs::path(path).lexically_normal().lexically_relative(base);
    if (relative.empty()) return std::nullopt;
    std::string joined = relative.generic_string();
    if (!name.empty()) joined += "/" + std::string(name);
    return eng::Files::SafeJoinResolved(base, joined);
}

FolderEntries FileBrowserUtilitary::List(const std::string& path, const std::vector<std::string>& filter,
                                         bool allowNavigation) {
    FolderEntries out;
    const auto here = InsideBase(path);
    if (!here) return out;
    const auto listing = eng::Files::ListChecked(*here);
    out.exists = listing.status == eng::Files::FolderStatus::Listed ||
                 listing.status == eng::Files::FolderStatus::Unreadable;
    out.unreadable = listing.status == eng::Files::FolderStatus::Unreadable;
    if (listing.status != eng::Files::FolderStatus::Listed) return out;

    // The base folder is the top: above it there is nothing to go back to.
    if (allowNavigation && *here != BaseFolderPath().lexically_normal()) {
        FileLoadInformation up;
        up.ID = "file0";
        up.path = Slashed(here->parent_path().generic_string());
        up.name = "..";
        up.imagePath = folderIcon;
        up.isFolder = true;
        out.entries.push_back(std::move(up));
    }
    auto inside = [](const fs::path& entry) { return InsideBase(entry.generic_string()).has_value(); };
    for (const fs::path& entry : listing.entries) {
        if (!eng::Files::IsDirectory(entry) || !inside(entry)) continue;
        if (eng::Files::ListChecked(entry).status != eng::Files::FolderStatus::Listed) continue;  // forbidden
        CreateFileInformation(out.entries, entry, "", true);
    }
    for (const fs::path& entry : listing.entries) {
        if (eng::Files::IsDirectory(entry) || !MatchesFilter(entry.generic_string(), filter) || !inside(entry)) continue;
        std::string extension = filter.empty() ? entry.extension().string() : "";
        if (!extension.empty()) extension.erase(0, 1);
        for (const std::string& ext : filter)
            if (EndsWith(entry.generic_string(), ext)) extension = ext;
        CreateFileInformation(out.entries, entry, extension, false);
    }
    return out;
}

std::string FileBrowserUtilitary::PreviewPathOf(const std::string& path) {
    if (EndsWith(path, ".xml")) return path.substr(0, path.size() - 4) + "_prev.png";
    const fs::path p(path);
    if (!p.has_extension()) return path + "_prev.png";
    return Slashed(fs::path(p).replace_extension().generic_string()) + "_prev.png";
}

std::shared_ptr<eng::Texture2D> FileBrowserUtilitary::GetPreviewImage(const FileLoadInformation& file) {
    const std::string preview = PreviewPathOf(file.path);
    if (!eng::Files::IsRegularFileNoFollow(preview)) return nullptr;
    std::string why;
    auto bytes = eng::Files::ReadRegularFileNoFollow(preview, maxPreviewBytes, &why);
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
    name.erase(0, name.find_first_not_of('.'));
    if (name.find_first_not_of('.') == std::string::npos) return std::nullopt;
    name = eng::Files::SafeFileStem(name, suffixBytes);
    name.erase(0, std::min(name.find_first_not_of('.'), name.size()));
    if (name.empty()) return std::nullopt;
    return name;
}

std::optional<std::string> FileBrowserUtilitary::ClassFileName(std::string_view typed) {
    return SafeTypedName(typed, std::max(classFileSuffix.size(), previewSuffix.size()));
}

std::optional<fs::path> FileBrowserUtilitary::JoinTyped(const std::string& folder, std::string_view typed) {
    auto name = SafeTypedName(typed);
    if (!name) return std::nullopt;
    return InsideBase(folder, *name);
}

bool FileBrowserUtilitary::MayDelete(const std::string& path) {
    const fs::path base = BaseFolderPath();
    if (path.empty() || !eng::Files::IsInside(base, path)) return false;
    std::error_code ec;
    const fs::path resolvedBase = fs::weakly_canonical(base, ec);
    const fs::path resolved = fs::weakly_canonical(path, ec);
    return !ec && resolved.lexically_normal() != resolvedBase.lexically_normal();
}

bool FileBrowserUtilitary::Delete(const FileLoadInformation& file, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // A link is removed as itself: its own location must be inside the base folder.
    const fs::path own = fs::path(file.path);
    std::error_code ec;
    const bool isLink = fs::is_symlink(fs::symlink_status(own, ec));
    const std::string checked = isLink ? Slashed(own.parent_path().generic_string()) : file.path;
    if (isLink ? !eng::Files::IsInside(BaseFolderPath(), checked) : !MayDelete(checked))
        return fail("outside the class file folder: " + file.path);
    if (isLink) return eng::Files::Delete(own) ? true : fail("could not delete " + file.path);
    if (file.isFolder)
        return eng::Files::DeleteDirectory(own, true) ? true : fail("could not delete the folder " + file.path);
    if (!eng::Files::Delete(own)) return fail("could not delete " + file.path);
    const std::string preview = PreviewPathOf(file.path);
    if (eng::Files::Exists(preview) && MayDelete(preview) && !eng::Files::Delete(preview))
        return fail("could not delete the preview " + preview);
    return true;
}

}  // namespace tomo
