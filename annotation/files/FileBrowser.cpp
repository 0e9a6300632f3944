/*
 * Runs the in-app browser through which callers get a folder, a file or a class-file name by way
 * of listeners. The static Show functions store the listeners and the mode, then open a folder.
 * Its listing is a routine that hides the lists, waits, reads the folder, refills a pool of tiles
 * and shows the lists again. Clicks on tiles and buttons list another folder, open the property
 * panel or finish the choice. Finishing with a choice clears the cancel listener before closing,
 * because closing calls whichever cancel listener is still set.
 */
#include "annotation/files/FileBrowser.h"

#include <cmath>
#include <cstring>
#include <locale>
#include <sstream>

#include "annotation/files/FileBrowserPropertyPanelManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/io/Folder.h"
#include "engine/io/Paths.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/StyleManager.h"
#include "shell/language/LanguageManager.h"
#include "shell/messages/UIMessager.h"

namespace tomo {

TOMO_REGISTER(FileBrowser, eng::Behaviour, fields(shouldRequestName, fileFadeoutTime, folderParentPath, currentPathBeingShown),
              methods(OpenParentFolder, SaveHereBtnClicked, NewFolderBtnClicked, NameSelectionCanceled))

namespace {
// Routine names: a listing or name fade that is still running is stopped by its name before the
// next one starts.
constexpr const char* kListing = "Listing";
constexpr const char* kTurn = "ScreenTurn";
constexpr const char* kNameFadeout = "NameFadeout";

std::string Message(const std::string& id) { return LanguageManager::GetMessage("FileBrowser", id, "Translation"); }

// Replaces the button's listeners instead of adding to them, because tiles are reused: otherwise a
// click would also run the action of the entry the tile showed before. A missing part or one
// without a button is skipped.
void OnClick(eng::SceneObject* part, const eng::Object* owner, std::function<void()> action) {
    if (!part) return;
    if (auto* b = part->GetComponent<eng::Button>()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(owner, std::move(action));
    }
}
bool EndsWith(const std::string& text, const char* end) {
    const size_t n = std::strlen(end);
    // The length is tested first, since size() - n would wrap around for a text shorter than the
    // ending.
    return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

// The style sprite of a file tile: class files, pictures, anything else.
std::string IconFor(const std::string& path) {
    if (EndsWith(path, "xml")) return StyleManager::GetSpritePath("QorFileIcon");
    if (EndsWith(path, "jpg") || EndsWith(path, "png")) return StyleManager::GetSpritePath("ImageFileIcon");
    return StyleManager::GetSpritePath("FileIcon");
}
// A picture of a single colour: what a capture without a drawing backend gives.
bool OneColour(const eng::Texture2D& picture) {
    const auto& pixels = picture.GetPixels32();
    // An empty picture never enters the loop, so front() is not reached and the answer is true.
    for (const eng::Color32& p : pixels)
        if (p != pixels.front()) return false;
    return true;
}
// The path line: folders inside the persistent folder are shown from there, so the device's
// own folder names stay out of sight.
std::string ShownPath(const std::string& path) {
    // The closing slash keeps a sibling folder from matching. With the root "/data/app/",
    // "/data/app/x/y" shows as "x/y", while "/data/app2/x" stays whole.
    const std::string root = eng::Paths::persistentDataPath().generic_string() + "/";
    return path.rfind(root, 0) == 0 ? path.substr(root.size()) : path;
}
}  // namespace

FileBrowser* FileBrowser::instance() {
    FileBrowser* b = eng::FindOrCreate<FileBrowser>({"FileBrowser", true, true});
    // The property manager doubles as the sign that setup has run: Initialize adds it at its end,
    // with or without an interface.
    if (b && !b->propertyManager_.get()) b->Initialize();
    return b;
}

FileBrowser::FileBrowserMode FileBrowser::currentMode() { return instance()->myMode; }

FileBrowserPropertyPanelManager* FileBrowser::propertyManager() const { return propertyManager_.get(); }

// Null when there is no interface or no part of that name, so callers check the result and the
// browser keeps working without the part.
eng::SceneObject* FileBrowser::Part(const char* name) const {
    eng::SceneObject* ui = browserGO_.get();
    return ui ? ui->FindDescendant(name, true) : nullptr;
}

void FileBrowser::SetPartActive(const char* name, bool active) const {
    if (eng::SceneObject* p = Part(name)) p->SetActive(active);
}

void FileBrowser::Initialize() {
    // Without a template the property manager goes on the browser's own object, so that instance()
    // still finds one and does not run the setup again at each call.
    eng::SceneObject* holder = gameObject();
    if (auto tmpl = StyleManager::GetTemplate("FileBrowser")) {
        if (eng::SceneObject* ui = eng::Instantiate(*tmpl, CanvasManager::GetOverlayCanvasGO(), false)) {
            ui->name = "FileBrowserUI";
            // Set before the wiring below, because Part searches under this object and would
            // otherwise return null for each button.
            browserGO_ = ui;
            holder = ui;
            OnClick(Part("BackFolderBtn"), this, [this] { OpenParentFolder(); });
            OnClick(Part("TopBack"), this, [] { CloseBrowserDialog(); });
            OnClick(Part("SaveHereBtn"), this, [this] { SaveHereBtnClicked(); });
            OnClick(Part("NewFolderBtn"), this, [this] { NewFolderBtnClicked(); });
            eng::SceneObject* namePanel = Part("NameInputPanel");
            // Searched under the name panel, so a CancelBtn elsewhere in the interface is not
            // wired by mistake.
            OnClick(namePanel ? namePanel->FindDescendant("CancelBtn", true) : nullptr, this, [this] {
                NameSelectionCanceled();
                SetPartActive("NameInputPanel", false);
            });
            OnClick(Part("ConfirmCreateBtn"), this, [this] {
                eng::SceneObject* input = Part("InputNameField");
                auto* field = input ? input->GetComponent<eng::InputField>() : nullptr;
                ConfirmName(field ? field->text() : "");
            });
            SetPartActive("NameInputPanel", false);
            browserAnimator_ = ui->GetComponent<eng::Animator>();
            // The two prefabs are models that ShowTiles copies. They stay hidden themselves, which
            // is why each copy is activated when it is filled.
            SetPartActive("FilePrefab", false);
            SetPartActive("FolderPrefab", false);
            ui->SetActive(false);
        }
    } else {
        eng::Log::Warning("No style template FileBrowser: the browser has no interface");
    }
    propertyManager_ = holder->AddComponent<FileBrowserPropertyPanelManager>();
    eng::SceneObject* group = Part("PropertyPanelsHolder");
    propertyManager_->Initialize(this, Part("PropertiesPanel"), group ? group->GetComponent<eng::CanvasGroup>() : nullptr,
                                 Part("DeleteConfirmationPanel"));
}

void FileBrowser::ShowLoadBrowser(BrowserPathListener pathListener, BrowserCancelListener cancel) {
    FileBrowser* b = instance();
    b->myMode = FileBrowserMode::Loading;
    b->SetPartActive("SaveHereBtn", false);
    b->finalPathListener_ = std::move(pathListener);
    b->cancelListener_ = std::move(cancel);
    b->OpenBrowserDialog(FileBrowserUtilitary::BaseFolder());
}

// The flag requestName decides what the save button does later: ask for a name, or hand over the
// shown folder itself. An empty initPath opens the base folder.
void FileBrowser::ShowSaveBrowser(BrowserPathListener pathListener, BrowserCancelListener cancel, bool requestName,
                                  const std::string& initPath) {
    FileBrowser* b = instance();
    b->shouldRequestName = requestName;
    b->myMode = FileBrowserMode::Saving;
    b->SetPartActive("SaveHereBtn", true);
    b->finalPathListener_ = std::move(pathListener);
    b->cancelListener_ = std::move(cancel);
    b->OpenBrowserDialog(initPath.empty() ? FileBrowserUtilitary::BaseFolder() : initPath);
}

void FileBrowser::ShowSaveQorClassBrowser(BrowserClassPathListener classPathListener, BrowserCancelListener cancel) {
    FileBrowser* b = instance();
    b->myMode = FileBrowserMode::Saving;
    // The save button is hidden here because a class file is saved through the form of the
    // property panel, which needs more than a path.
    b->SetPartActive("SaveHereBtn", false);
    b->finalClassPathListener_ = std::move(classPathListener);
    b->cancelListener_ = std::move(cancel);
    b->OpenBrowserDialog(FileBrowserUtilitary::BaseFolder());
    // Comes after the dialog is opened, since the listing started there dismisses the property
    // panel as its first step.
    b->propertyManager_->ShowQorSaveInput();
}

void FileBrowser::OpenBrowserDialog(const std::string& path) {
    shown_ = true;
    if (eng::SceneObject* ui = browserGO_.get()) {
        ui->SetActive(true);
        ui->transform()->SetAsLastSibling();
    }
    // A refused path starts no listing, so the base folder is opened in its place and the dialog
    // does not appear with stale content.
    if (!SetupFilesOnScroller(path)) SetupFilesOnScroller(FileBrowserUtilitary::BaseFolder());
}

// Shared end of each way out of the browser. A caller that finishes with a choice must clear
// cancelListener_ first, or the choice would also be reported as a cancel.
void FileBrowser::CloseBrowserDialog() {
    FileBrowser* b = instance();
    for (auto& tile : b->fileInstances_)
        if (tile.get()) tile->SetActive(false);
    for (auto& tile : b->folderInstances_)
        if (tile.get()) tile->SetActive(false);
    b->propertyManager_->DismissPropertyPanelInstant();
    // Stopped so that a listing still in its wait does not fill and show tiles after the browser
    // is closed.
    b->StopRoutine(kListing);
    b->listingPending_ = false;
    b->shown_ = false;
    b->nameRequest_ = NameRequest::None;
    if (eng::SceneObject* ui = b->browserGO_.get()) ui->SetActive(false);
    // Taken out before the call, so it runs at most once, and called last, so a listener that
    // opens the browser again finds it fully closed and its new state is not overwritten.
    if (auto cancel = std::exchange(b->cancelListener_, nullptr)) cancel();
}

bool FileBrowser::SetupFilesOnScroller(const std::string& path) {
    // Checked before the running listing is stopped: a refused path leaves both that listing and
    // the shown folder as they were.
    if (!FileBrowserUtilitary::InsideBase(path)) {
        OutsideBase(path);
        return false;
    }
    StopRoutine(kListing);
    listingPending_ = true;
    StartRoutine(ListingRoutine(path), kListing);
    return true;
}

// The path is taken by value because the routine outlives its caller, and because callers pass
// currentPathBeingShown or folderParentPath, which FillListing overwrites or clears.
eng::Routine FileBrowser::ListingRoutine(std::string path) {
    if (propertyManager_.get()) propertyManager_->DismissPropertyPanel();
    SetFilesVisible(false);
    // The old tiles stay in place during this wait, so the lists can fade out before their content
    // changes.
    co_await eng::Seconds(fileFadeoutTime);
    FillListing(path);
    // Awaited while the lists are still hidden, so the jump to the top is not seen.
    co_await ListsToTopRoutine();
    SetFilesVisible(true);
}

// The lists at the top once their layout has settled: a frame after a change, and once more.
eng::Routine FileBrowser::ListsToTopRoutine() {
    co_await eng::NextFrame();
    ScrollListsToTop();
    co_await eng::NextFrame();
    ScrollListsToTop();
}

void FileBrowser::SetFilesVisible(bool visible) {
    filesVisible_ = visible;
    if (eng::Animator* a = browserAnimator_.get()) a->SetBool("FilesVisible", visible);
}

void FileBrowser::ScrollListsToTop() {
    for (const char* name : {"FolderScroll", "FilesScroll"})
        if (eng::SceneObject* o = Part(name))
            if (auto* scroll = o->GetComponent<eng::ScrollRect>()) {
                // Movement is stopped first, so a list still gliding from a swipe does not drift
                // away from the top again.
                scroll->StopMovement();
                scroll->SetVerticalNormalizedPosition(1);
            }
}

void FileBrowser::Update() {
    const int h = eng::Screen::height();
    // The division is between whole numbers on purpose of the tests below: 1080 by 1920 gives 0
    // and counts as vertical, 1920 by 1080 gives 1 and counts as horizontal. A height of 0 also
    // gives 0. As lastRatio starts at 2, a first frame in vertical format already counts as a
    // turn.
    const float q = h == 0 ? 0.f : static_cast<float>(eng::Screen::width() / h);
    const bool vertical = q <= 0 && lastRatio >= 1, horizontal = q >= 1 && lastRatio < 1;
    if (vertical) eng::Log::Info("Vertical look");
    if (horizontal) eng::Log::Info("Horizontal look");
    if (vertical || horizontal) StartRoutine(ListsToTopRoutine(), kTurn);
    lastRatio = q;
}

// Replaces the whole listing state at once, then the tiles. The lists are filled even without an
// interface, so folders(), files() and Describe() still answer.
void FileBrowser::FillListing(const std::string& path) {
    listingPending_ = false;
    currentPathBeingShown = path;
    folderParentPath.clear();
    folders_.clear();
    files_.clear();
    const FolderEntries listed = FileBrowserUtilitary::List(path, defaultExtentions, true);
    unreadable_ = listed.unreadable;
    for (const FileLoadInformation& entry : listed.entries) {
        // Only a leading ".." entry is the way up: it feeds the back button and gets no tile.
        // Without one, folderParentPath stays empty and the button is hidden.
        if (entry.isFolder && entry.name == ".." && &entry == &listed.entries.front())
            folderParentPath = entry.path;
        else
            (entry.isFolder ? folders_ : files_).push_back(entry);
    }
    ShowTiles();
    // The earlier measurement is dropped, since the tiles it was started for have just been
    // refilled.
    StopRoutine(kNameFadeout);
    StartRoutine(NameFadeoutRoutine(), kNameFadeout);
}

// A name that does not fit its holder ("MainBackground" of a file, "NameBackground" of a folder)
// ends in a fade.
eng::Routine FileBrowser::NameFadeoutRoutine() {
    // The new texts and tiles get a frame to be laid out before their widths are compared.
    co_await eng::NextFrame();
    auto mark = [](const std::vector<eng::Ref<eng::SceneObject>>& tiles, const char* holderName) {
        for (const auto& ref : tiles) {
            eng::SceneObject* tile = ref.get();
            if (!tile || !tile->activeSelf()) continue;
            eng::SceneObject* fade = tile->FindDescendant("NameFadeout", true);
            eng::SceneObject* name = tile->FindDescendant("FileNameText", true);
            eng::SceneObject* holder = tile->FindDescendant(holderName, true);
            auto* text = name ? name->GetComponent<eng::Text>() : nullptr;
            auto* rect = holder ? holder->GetComponent<eng::RectTransform>() : nullptr;
            // Set both ways, because a reused tile may still carry the fade of a longer name. A
            // text 180 wide in a holder of 150 gets the fade; one exactly 150 wide does not.
            if (fade && text && rect) fade->SetActive(text->preferredWidth() > rect->rect().width);
        }
    };
    mark(fileInstances_, "MainBackground");
    mark(folderInstances_, "NameBackground");
}

void FileBrowser::ShowTiles() {
    if (eng::SceneObject* text = Part("PathText"))
        if (auto* t = text->GetComponent<eng::Text>()) t->SetText(ShownPath(currentPathBeingShown));
    SetPartActive("BackFolderBtn", !folderParentPath.empty());
    if (!browserGO_.get()) return;
    // Fills one pool of tiles from one list, tile i showing entry i. Tiles are created only when
    // the pool is too short and are never destroyed here: after a folder of 5 files, one of 3
    // refills tiles 0 to 2 and hides 3 and 4.
    auto fill = [this](std::vector<eng::Ref<eng::SceneObject>>& tiles, const std::vector<FileLoadInformation>& entries,
                       const char* prefab, const char* parent) {
        eng::SceneObject* model = Part(prefab);
        eng::SceneObject* under = Part(parent);
        for (size_t i = 0; i < entries.size(); ++i) {
            if (i >= tiles.size()) {
                if (!model || !under) return;
                eng::SceneObject* tile = eng::Instantiate(model, under, false);
                if (!tile) return;
                tile->name = "File" + std::to_string(i);
                tiles.emplace_back(tile);
            }
            eng::SceneObject* tile = tiles[i].get();
            if (!tile) continue;
            tile->SetActive(true);
            if (eng::SceneObject* n = tile->FindDescendant("FileNameText", true))
                if (auto* t = n->GetComponent<eng::Text>()) t->SetText(entries[i].name);
            // Copied for the click actions, which run long after this loop and must not refer into
            // lists that the next listing clears.
            const FileLoadInformation entry = entries[i];
            if (entry.isFolder) {
                OnClick(tile->FindDescendant("NameBackground", true), this, [this, entry] { RequestedOpen(entry.path); });
                OnClick(tile->FindDescendant("Open", true), this, [this, entry] { RequestedOpen(entry.path); });
                OnClick(tile->FindDescendant("MoreOptions", true), this,
                        [this, entry, tile] { propertyManager_->SetPropertyPanel(entry, tile); });
            } else {
                OnClick(tile->FindDescendant("MainBackground", true), this,
                        [this, entry, tile] { propertyManager_->SetPropertyPanel(entry, tile); });
                if (eng::SceneObject* icon = tile->FindDescendant("PreviewIcon", true))
                    if (auto* image = icon->GetComponent<eng::Image>()) image->sprite = IconFor(entry.path);
                if (eng::SceneObject* open = tile->FindDescendant("Open", true)) {
                    // Set at each fill, since the same tile may have been shown in the other mode
                    // before. When saving, a file can be inspected but not chosen.
                    open->SetActive(myMode == FileBrowserMode::Loading);
                    OnClick(open, this, [this, entry] { RequestedOpenFile(entry); });
                }
            }
        }
        for (size_t i = entries.size(); i < tiles.size(); ++i)
            if (tiles[i].get()) tiles[i]->SetActive(false);
    };
    fill(folderInstances_, folders_, "FolderPrefab", "FilesParentLeft");
    fill(fileInstances_, files_, "FilePrefab", "FilesParentRight");
}

void FileBrowser::RequestedOpenFile(const FileLoadInformation& file) {
    if (!FileBrowserUtilitary::InsideBase(file.path)) {
        OutsideBase(file.path);
        return;
    }
    // The listener is copied and called after closing, so it may open the browser again and store
    // new listeners without replacing the function that is running.
    BrowserPathListener listener = finalPathListener_;
    cancelListener_ = nullptr;
    CloseBrowserDialog();
    if (listener) listener(file.path);
}

void FileBrowser::RequestedDeletion(const FileLoadInformation& file) { propertyManager_->ShowDeleteConfirmationDialog(file); }

void FileBrowser::ConfirmDeletion(const FileLoadInformation& file) {
    std::string error;
    if (!FileBrowserUtilitary::Delete(file, &error)) Alert("COULD_NOT_DELETE", error);
    // Listed again after a failure too, so the tiles show what is really in the folder.
    SetupFilesOnScroller(currentPathBeingShown);
}

bool FileBrowser::FileExists(const std::string& path, const std::string& fileName) {
    std::error_code error;
    const eng::Folder folder = FileBrowserUtilitary::OpenFolder(path, error);
    // The suffix is added here, so callers pass the bare name. Whatever kind of entry holds the
    // name counts as existing, not just a file.
    return folder.KindOf(fileName + std::string(FileBrowserUtilitary::classFileSuffix)) != eng::Folder::Kind::Missing;
}

// The typed name is made a class-file name here, once: the overwrite check, the confirmation and
// the class-file listener all get the same clean name.
void FileBrowser::QorClassSaveRequested(const std::string& typed, const std::string& className,
                                        const std::string& observation, const std::shared_ptr<eng::Texture2D>& prev) {
    const auto name = FileBrowserUtilitary::ClassFileName(typed);
    if (!name) {
        Alert("DEFAULT_FILE_NAME", "a class file needs a name");
        return;
    }
    if (!FileBrowserUtilitary::InsideBase(currentPathBeingShown)) {
        OutsideBase(currentPathBeingShown);
        return;
    }
    // A taken name stops here with a question, and nothing is written until ConfirmFileOverride is
    // called; a free name goes there directly.
    if (FileExists(currentPathBeingShown, *name)) {
        propertyManager_->ShowOverrideConfirmationDialogForQorSave(*name, className, observation, prev);
        return;
    }
    ConfirmFileOverride(*name, className, observation, prev);
}

void FileBrowser::ConfirmFileOverride(const std::string& name, const std::string& className,
                                      const std::string& observation, const std::shared_ptr<eng::Texture2D>& prev) {
    // Unlike the path listeners, this one runs before the browser closes, because its answer
    // decides whether it closes at all. With no listener set the browser simply closes.
    if (finalClassPathListener_ && !finalClassPathListener_(currentPathBeingShown, name, className, observation, prev))
        return;  // not written: the browser stays open on the save form
    cancelListener_ = nullptr;
    CloseBrowserDialog();
}

void FileBrowser::OpenParentFolder() {
    if (!folderParentPath.empty()) SetupFilesOnScroller(folderParentPath);
}

void FileBrowser::SaveHereBtnClicked() {
    if (!FileBrowserUtilitary::InsideBase(currentPathBeingShown)) {
        OutsideBase(currentPathBeingShown);
        return;
    }
    if (!shouldRequestName) {
        BrowserPathListener listener = finalPathListener_;
        // The slash at the end marks a folder without a file name: "a/b" is handed over as "a/b/".
        const std::string chosen = currentPathBeingShown + "/";
        cancelListener_ = nullptr;
        CloseBrowserDialog();
        if (listener) listener(chosen);
        return;
    }
    // Remembers what the name is for, because files and folders share one name panel; ConfirmName
    // reads it when the name is confirmed.
    nameRequest_ = NameRequest::File;
    OpenNamePanel("DEFAULT_FILE_NAME");
}

void FileBrowser::NewFolderBtnClicked() {
    nameRequest_ = NameRequest::Folder;
    OpenNamePanel("DEFAULT_FOLDER_NAME");
}

void FileBrowser::OpenNamePanel(const std::string& placeholderId) {
    SetPartActive("NameInputPanel", true);
    eng::SceneObject* input = Part("InputNameField");
    if (auto* field = input ? input->GetComponent<eng::InputField>() : nullptr) {
        // Empties the field of the previous name without telling its change listeners.
        field->SetTextWithoutNotify("");
        if (auto* placeholder = dynamic_cast<eng::Text*>(field->placeholder.get()))
            placeholder->SetText(Message(placeholderId));
    }
}

void FileBrowser::ConfirmName(const std::string& typed) {
    // Reset while it is read, so a second confirm finds None and does nothing.
    const NameRequest request = std::exchange(nameRequest_, NameRequest::None);
    SetPartActive("NameInputPanel", false);
    if (request == NameRequest::File) FileNameChoosenToSave(typed);
    if (request == NameRequest::Folder) FileNameChoosenToCreateFolder(typed);
}

void FileBrowser::FileNameChoosenToSave(const std::string& typed) {
    // A name that cannot be joined to the folder gives no path: the user is alerted and the
    // browser stays open, with the cancel listener still in place.
    auto joined = FileBrowserUtilitary::JoinTyped(currentPathBeingShown, typed);
    if (!joined) {
        Alert("DEFAULT_FILE_NAME", "the name \"" + typed + "\" cannot be a file name");
        return;
    }
    BrowserPathListener listener = finalPathListener_;
    cancelListener_ = nullptr;
    CloseBrowserDialog();
    if (listener) listener(joined->generic_string());
}

void FileBrowser::FileNameChoosenToCreateFolder(const std::string& typed) {
    std::string error;
    // On failure the detailed reason goes to the log and the user sees a translated message; the
    // folder is listed again in both cases.
    if (!FileBrowserUtilitary::MakeFolder(currentPathBeingShown, typed, &error)) Alert("COULD_NOT_CREATE_FOLDER", error);
    SetupFilesOnScroller(currentPathBeingShown);
}

void FileBrowser::OutsideBase(const std::string& path) {
    eng::Log::Error("File browser: \"" + path + "\" is outside the class file folder");
}

void FileBrowser::Alert(const std::string& messageId, const std::string& error) {
    eng::Log::Error("File browser: " + error);
    UIMessager::ShowAlert(Message(messageId), false);
}

std::string FileBrowser::Describe() const {
    std::ostringstream out;
    // The classic locale keeps the numbers free of digit grouping, so the text is the same on each
    // device.
    out.imbue(std::locale::classic());
    out << "browser " << (shown_ ? "shown" : "hidden") << " mode " << (myMode == FileBrowserMode::Saving ? "Saving" : "Loading")
        << " folder \"" << currentPathBeingShown << "\"" << (folderParentPath.empty() ? " no parent" : " parent")
        << (unreadable_ ? " unreadable" : "") << (filesVisible_ ? " files visible" : " files hidden") << "\n";
    for (const auto& f : folders_) out << "  folder \"" << f.name << "\"\n";
    for (const auto& f : files_) out << "  file \"" << f.name << "\"\n";
    if (const FileBrowserPropertyPanelManager* p = propertyManager_.get()) {
        // Indexed by the numeric value of the panel's content, so the order and number of these
        // words must follow that enum.
        static constexpr const char* kContent[] = {"none", "folder", "file", "class file", "save form"};
        out << "  details " << kContent[static_cast<int>(p->content())];
        if (p->content() == FileBrowserPropertyPanelManager::Content::SaveForm && p->prev)
            out << " preview " << p->prev->width() << "x" << p->prev->height() << (OneColour(*p->prev) ? " blank" : " drawn");
        if (!p->shownName.empty()) out << " \"" << p->shownName << "\"";
        if (!p->shownClass.empty()) out << " class \"" << p->shownClass << "\"";
        if (p->confirmation() != FileBrowserPropertyPanelManager::Confirmation::None)
            out << " confirming " << (p->confirmation() == FileBrowserPropertyPanelManager::Confirmation::Delete ? "delete" : "overwrite");
        // The panel's width as a share of its open width, and its panels' alpha.
        const float open = p->OpenWidth();
        // An open width of 0 or less gives 0% instead of a division by zero; a panel 150 wide that
        // opens to 300 gives 50%.
        out << " panel " << std::lround(100 * (open > 0 ? p->panelWidth() / open : 0)) << "% alpha "
            << std::lround(100 * p->panelAlpha()) << "%\n";
    }
    return out.str();
}

}  // namespace tomo
