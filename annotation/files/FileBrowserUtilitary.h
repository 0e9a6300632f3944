#pragma once
// Folder listings of the file browser, the base folder of class files, typed names made safe,
// every path confined to the base folder, and class-file previews. Everything read, written, made
// or removed in the class folder is reached from the open base folder one step at a time without
// following links (eng::Folder), so a folder swapped for a link meanwhile never leads outside.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/io/Folder.h"

namespace eng {
class Texture2D;
}

namespace tomo {

// One entry of a listing.
struct FileLoadInformation {
    std::string ID;    // "file" followed by the entry's position in the listing, from 0
    std::string path;  // with "/" separators
    std::string name;
    std::string imagePath;
    std::string sceneName, className, observations, date;  // never set by a listing
    int annotations = 0;
    float aspectCorrection = 0;
    bool isFolder = false;
    bool isForbidden = false;
};

// The result of a listing: the entries, and whether the folder itself could be read.
struct FolderEntries {
    std::vector<FileLoadInformation> entries;
    bool exists = false;
    bool unreadable = false;
};

// A path of the class folder as the walk reaches it: the open folder that holds it and its name there.
struct ClassFolderPlace {
    eng::Folder folder;
    std::string name;
};

class FileBrowserUtilitary {
public:
    static constexpr const char* folderIcon = "ExtraHtml/images/FolderIcon.png";
    static constexpr const char* defaultFilePreview = "ExtraHtml/images/DefaultFilePrev.png";
    static constexpr std::uintmax_t maxPreviewBytes = 32u << 20;
    // A class file "<name>.xml" and its preview "<name>_prev.png".
    static constexpr std::string_view classFileSuffix = ".xml";
    static constexpr std::string_view previewSuffix = "_prev.png";

    // <persistent folder>/QorBooks/<display name without ":", as a safe file name>, made when
    // missing. Empty when it cannot be made.
    static std::string BaseFolder();
    // The folder BaseFolder would give, without making it.
    static std::filesystem::path BaseFolderPath();

    // path (absolute, as a listing gives it) when it lies inside the base folder or is the base
    // folder, checked with links resolved; empty otherwise. With name, that name joined under it.
    static std::optional<std::filesystem::path> InsideBase(const std::string& path, std::string_view name = {});

    // The folder at path (the base folder or a folder inside it), opened from the base folder one
    // step at a time without following links. Not open, with the reason in error, for a path
    // outside the base folder (invalid_argument) and for a folder that is missing, unreadable or
    // reached through a link.
    static eng::Folder OpenFolder(const std::string& path, std::error_code& error);
    // The folder holding path (a path strictly inside the base folder), opened so, and path's name
    // in it; nullopt with the reason in error as for OpenFolder.
    static std::optional<ClassFolderPlace> Place(const std::string& path, std::error_code& error);
    // The words for an error of OpenFolder or Place: "outside the class file folder" for a path
    // outside it, else the error's own message.
    static std::string Reason(const std::error_code& error);

    // Entries of a folder inside the base folder: ".." for the parent (when allowNavigation and
    // the folder is below the base folder), the subfolders that can be read, then the files ending
    // with an extension of the filter (all files without a filter), whose names do not begin with
    // ".". Links are left out: the browser goes only where the walk goes. A folder that is
    // missing, unreadable, reached through a link or outside the base folder gives no entries.
    static FolderEntries List(const std::string& path, const std::vector<std::string>& filter, bool allowNavigation);
    static std::vector<FileLoadInformation> GetFiles(const std::string& path, const std::vector<std::string>& filter,
                                                     bool allowNavigation) {
        return List(path, filter, allowNavigation).entries;
    }

    // "<path without .xml>_prev.png" for a path ending in ".xml"; other paths get "_prev.png"
    // in place of their last extension.
    static std::string PreviewPathOf(const std::string& path);
    // The preview picture of a class file (a regular file, capped in size), or null.
    static std::shared_ptr<eng::Texture2D> GetPreviewImage(const FileLoadInformation& file);

    // A typed file or folder name: trimmed, leading dots dropped, made a safe file name short
    // enough for a suffix of suffixBytes bytes (see Files::SafeFileStem). Empty (refused) when
    // nothing is left.
    static std::optional<std::string> SafeTypedName(std::string_view typed, std::size_t suffixBytes = 0);
    // A typed class-file name made safe, so that both "<name>.xml" and "<name>_prev.png" fit.
    static std::optional<std::string> ClassFileName(std::string_view typed);
    // The typed name joined under folder, inside the base folder; empty when refused.
    static std::optional<std::filesystem::path> JoinTyped(const std::string& folder, std::string_view typed);
    // Makes the folder named by the typed name (made safe) in folder. False with the reason in
    // error when the name is refused, something has that name, or folder cannot be reached.
    static bool MakeFolder(const std::string& folder, std::string_view typed, std::string* error);

    // Deletes a folder with its content, or a file with its preview, inside the base folder (a
    // link is deleted as a link). Never the base folder itself. False with the reason in error
    // otherwise.
    static bool Delete(const FileLoadInformation& file, std::string* error);

private:
    static void CreateFileInformation(std::vector<FileLoadInformation>& list, const std::filesystem::path& file,
                                      const std::string& extension, bool isFolder, bool hasPreview);
};

}  // namespace tomo
