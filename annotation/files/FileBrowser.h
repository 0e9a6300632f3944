#pragma once
// The in-app file browser: lists the folders and XML files of a folder, goes up and down
// folders, makes and deletes folders and files with a confirmation, and hands the chosen path
// to the caller's listener. One per scene, on the object "FileBrowser", made on first use.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "annotation/files/FileBrowserUtilitary.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"

namespace eng {
class Animator;
class SceneObject;
class Texture2D;
struct Template;
}  // namespace eng

namespace tomo {

class FileBrowserPropertyPanelManager;

class FileBrowser : public eng::Behaviour {
    TOMO_COMPONENT(FileBrowser)

public:
    enum class FileBrowserMode { Saving = 0, Loading = 1 };
    using BrowserPathListener = std::function<void(const std::string& path)>;
    // True when the class file was written; the browser stays open otherwise.
    using BrowserClassPathListener =
        std::function<bool(const std::string& path, const std::string& name, const std::string& className,
                           const std::string& observations, const std::shared_ptr<eng::Texture2D>& prev)>;
    using BrowserCancelListener = std::function<void()>;
    enum class NameRequest { None, File, Folder };

    static inline const std::vector<std::string> defaultExtentions{"xml"};

    FileBrowserMode myMode = FileBrowserMode::Loading;
    bool shouldRequestName = true;
    float fileFadeoutTime = 0.25f;
    std::string folderParentPath;
    std::string currentPathBeingShown;
    float lastRatio = 2;

    static FileBrowser* instance();
    static FileBrowserMode currentMode();

    static void ShowLoadBrowser(BrowserPathListener pathListener, BrowserCancelListener cancel);
    static void ShowSaveBrowser(BrowserPathListener pathListener, BrowserCancelListener cancel, bool requestName,
                                const std::string& initPath);
    static void ShowSaveQorClassBrowser(BrowserClassPathListener classPathListener, BrowserCancelListener cancel);
    static void CloseBrowserDialog();

    void RequestedOpen(const std::string& path) { SetupFilesOnScroller(path); }
    void RequestedOpenFile(const FileLoadInformation& file);
    void RequestedDeletion(const FileLoadInformation& file);
    void ConfirmDeletion(const FileLoadInformation& file);
    void QorClassSaveRequested(const std::string& name, const std::string& className, const std::string& observation,
                               const std::shared_ptr<eng::Texture2D>& prev);
    void ConfirmFileOverride(const std::string& name, const std::string& className, const std::string& observation,
                             const std::shared_ptr<eng::Texture2D>& prev);
    static bool FileExists(const std::string& path, const std::string& fileName);

    // Buttons of the browser and of its name panel.
    void OpenParentFolder();
    void SaveHereBtnClicked();
    void NewFolderBtnClicked();
    void NameSelectionCanceled() { nameRequest_ = NameRequest::None; }
    void ConfirmName(const std::string& typed);  // the name panel's confirm button

    bool shown() const { return shown_; }
    bool listing() const { return listingPending_; }
    // Whether the lists show: the animator's flag "FilesVisible" (kept also without an animator).
    bool filesVisible() const { return filesVisible_; }
    NameRequest nameRequest() const { return nameRequest_; }
    const std::vector<FileLoadInformation>& folders() const { return folders_; }
    const std::vector<FileLoadInformation>& files() const { return files_; }
    bool unreadable() const { return unreadable_; }
    FileBrowserPropertyPanelManager* propertyManager() const;
    eng::SceneObject* browserGO() const { return browserGO_.get(); }
    std::string Describe() const;  // mode, folder, tiles and details, for the player

    void Update() override;

private:
    void Initialize();
    void OpenBrowserDialog(const std::string& path);
    // Starts a listing: hide the lists, wait, fill, show the lists; it stops a running one. A
    // folder outside the class file folder is refused (false, logged) and nothing changes.
    bool SetupFilesOnScroller(const std::string& path);
    eng::Routine ListingRoutine(std::string path);
    // After a screen turn: the lists to the top, twice a frame apart.
    eng::Routine ListsToTopRoutine();
    // One frame after the tiles are filled: a name wider than its holder ends in a fade.
    eng::Routine NameFadeoutRoutine();
    void FillListing(const std::string& path);
    void ShowTiles();
    void ScrollListsToTop();
    void SetFilesVisible(bool visible);
    void OpenNamePanel(const std::string& placeholderId);
    void FileNameChoosenToSave(const std::string& typed);
    void FileNameChoosenToCreateFolder(const std::string& typed);
    void Alert(const std::string& messageId, const std::string& error);
    static void OutsideBase(const std::string& path);  // logs a refused path
    eng::SceneObject* Part(const char* name) const;
    void SetPartActive(const char* name, bool active) const;

    BrowserPathListener finalPathListener_;
    BrowserClassPathListener finalClassPathListener_;
    BrowserCancelListener cancelListener_;
    bool shown_ = false;
    bool listingPending_ = false;
    bool filesVisible_ = false;
    bool unreadable_ = false;
    NameRequest nameRequest_ = NameRequest::None;
    std::vector<FileLoadInformation> folders_, files_;
    eng::Ref<eng::SceneObject> browserGO_;
    eng::Ref<eng::Animator> browserAnimator_;
    std::vector<eng::Ref<eng::SceneObject>> fileInstances_, folderInstances_;
    eng::Ref<FileBrowserPropertyPanelManager> propertyManager_;
};

}  // namespace tomo
