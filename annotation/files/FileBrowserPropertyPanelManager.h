#pragma once
// The right-hand panel of the file browser: the class-file save form with its preview, the
// details of the selected folder, class file or other file, and the delete and overwrite
// confirmations.
#include <functional>
#include <memory>
#include <string>

#include "annotation/files/FileBrowserUtilitary.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"

namespace eng {
class CanvasGroup;
class SceneObject;
class Texture2D;
}  // namespace eng

namespace tomo {

class FileBrowser;

class FileBrowserPropertyPanelManager : public eng::Behaviour {
    TOMO_COMPONENT(FileBrowserPropertyPanelManager)

public:
    enum class Content { None, Folder, DefaultFile, QorFile, SaveForm };
    enum class Confirmation { None, Delete, Override };

    // The panel slides its width open and shut and fades its panels in and out; each animation
    // counts down its time left (-1 when idle).
    float propertyScroll = -1;
    float propertyScrollTotalTime = 0.25f;
    float propertyScrollInit = 0, propertyScrollEnd = 0;  // widths in canvas units
    float propertyPanelInPercOfScreen = 0.33f;
    bool showingProperty = false;
    float propertyFade = -1;
    float propertyFadeTotalTime = 0.25f;
    float propertyFadeInit = 0, propertyFadeEnd = 0;
    // The longest wait for shown details to fade out before the next ones show.
    float propertyChangeWait = 0.5f;
    bool showingQorSaveInput = false;
    std::shared_ptr<eng::Texture2D> prev;
    std::string lastShown;

    // The save form's fields (the template's input fields when it has them).
    std::string typedName, typedClass, typedObservations;
    // What the details show.
    std::string shownName, shownClass, shownObservations;
    std::shared_ptr<eng::Texture2D> shownPreview;

    void Initialize(FileBrowser* browser, eng::SceneObject* panel, eng::CanvasGroup* panelGroup,
                    eng::SceneObject* deleteConfirmationPanel);
    void ShowQorSaveInput();
    // A second tap on the same entry closes its details.
    void SetPropertyPanel(const FileLoadInformation& file, eng::SceneObject* tile = nullptr);
    void DismissPropertyPanel();
    void DismissPropertyPanelInstant();
    void ShowDeleteConfirmationDialog(const FileLoadInformation& file);
    void ShowOverrideConfirmationDialogForQorSave(const std::string& name, const std::string& className,
                                                  const std::string& observation,
                                                  const std::shared_ptr<eng::Texture2D>& prevPicture);
    void HideDeleteConfirmationDialog();
    // The confirmation's confirm button.
    void ConfirmPending();
    // Types into the save form (its fields when the template has them).
    void SetSaveForm(const std::string& name, const std::string& className, const std::string& observations);
    // The save form's buttons.
    void SaveClicked();
    void CancelSaveClicked();
    // The detail buttons.
    void OpenClicked();
    void DeleteClicked();

    // A new picture of the main camera over the whole screen, width × height.
    static std::shared_ptr<eng::Texture2D> SetViewToTexture(int width, int height);

    Content content() const { return content_; }
    Confirmation confirmation() const { return confirmation_; }
    const std::string& confirmationName() const { return confirmName_; }
    const FileLoadInformation& shownEntry() const { return entry_; }
    // The panel's present width (canvas units) and its panels' alpha.
    float panelWidth() const;
    float panelAlpha() const;
    // The open width: the share of the screen's width, in the panel's canvas units.
    float OpenWidth() const;

private:
    void Show(Content content);
    void SlideIn();
    void SlideOut();
    void StartSlide(float end);
    void StartFade(float end);
    void SetPanelWidth(float width);
    void SetPanelAlpha(float alpha);
    bool Animates() const;  // routines run only while the browser's interface is active
    // One animation: `left` counts down from `total` while the value eases from init to end.
    using Ease = float (*)(float);
    void Start(const char* routine, float& left, float total, Ease ease, float init, float end,
               std::function<void(float)> set);
    eng::Routine Tween(float& left, float total, Ease ease, float init, float end, std::function<void(float)> set);
    eng::Routine ShowRoutine(Content content);
    void ReadSaveForm();
    void FillPanels();
    void ShowPreview(eng::SceneObject* panel, const std::shared_ptr<eng::Texture2D>& picture);
    eng::SceneObject* Child(eng::SceneObject* panel, const char* name) const;
    void SetText(eng::SceneObject* panel, const char* child, const std::string& text) const;

    void ForgetShownEntry();  // no entry's details: the tile deselected, the texts cleared
    void Select(eng::SceneObject* tile);  // deselects the previous tile; null only deselects

    eng::Ref<FileBrowser> browser_;
    eng::Ref<eng::SceneObject> lastSelected_;
    eng::Ref<eng::SceneObject> panel_, confirmPanel_;
    eng::Ref<eng::CanvasGroup> group_;
    float width_ = 0, alpha_ = 0;  // kept also without a panel, so the animations still run
    Content content_ = Content::None;
    Confirmation confirmation_ = Confirmation::None;
    FileLoadInformation entry_, pendingFile_;
    std::string confirmName_, pendingClass_, pendingObservation_;
    std::shared_ptr<eng::Texture2D> pendingPrev_;
};

}  // namespace tomo
