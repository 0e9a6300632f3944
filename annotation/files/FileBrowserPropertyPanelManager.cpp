/*
 * Drives a side panel that holds one content at a time (folder details, file details, class-file
 * details or the save form) and one dialog shared by the delete and overwrite questions.
 * SetPropertyPanel reads the tapped entry into the shown fields and picks the content; Show then
 * activates the matching child, and FillPanels writes the fields and wires the buttons. The slide,
 * the fade and the change of content are separate named routines, so one can be stopped without
 * the others. Clicks are passed on to the FileBrowser with the entry, the typed texts or the
 * confirmed action. Initialize comes first, since it supplies the browser, panel, group and dialog
 * that the other methods work on.
 */
#include "annotation/files/FileBrowserPropertyPanelManager.h"

#include "annotation/PersistenceManager.h"
#include "annotation/QorClassFileSaver.h"
#include "annotation/files/FileBrowser.h"
#include "annotation/files/FileBrowserElementRepresentation.h"
#include "camera/rig/MCSGDefault.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/cameras/CameraCapture.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "panels/widgets/motion/Tweener.h"
#include "shell/GlobalSettings.h"
#include "shell/language/LanguageManager.h"

namespace tomo {

TOMO_REGISTER(FileBrowserPropertyPanelManager, eng::Behaviour,
              fields(propertyScrollTotalTime, propertyPanelInPercOfScreen, showingProperty, propertyFadeTotalTime,
                     propertyChangeWait, showingQorSaveInput, lastShown),
              methods(DismissPropertyPanel, HideDeleteConfirmationDialog, SaveClicked, CancelSaveClicked))

namespace {
// The position is the Content value: Folder is 1 and takes "FolderProperty", SaveForm is 4 and
// takes "QorSaveFileInput". A new Content value needs its name at the same position, or Show
// activates the wrong child. Null stands for None, which has no child.
constexpr const char* kPanels[] = {nullptr, "FolderProperty", "DefaultFileProperty", "QorSaveFileProperty",
                                   "QorSaveFileInput"};
constexpr const char* kSlide = "PropertySlide";
constexpr const char* kFade = "PropertyFade";
constexpr const char* kShow = "PropertyShow";

std::string Message(const std::string& id) { return LanguageManager::GetMessage("FileBrowser", id, "Translation"); }

// The comparison is case-sensitive: "a.xml" passes, while "a.XML" is shown as an ordinary file.
// The length test comes first because size() - 4 would wrap around for a shorter path.
bool EndsWithXml(const std::string& path) { return path.size() >= 4 && path.compare(path.size() - 4, 4, ".xml") == 0; }

void OnClick(eng::SceneObject* part, const eng::Object* owner, std::function<void()> action) {
    if (!part) return;
    if (auto* b = part->GetComponent<eng::Button>()) {
        // The buttons are wired again each time their panel is filled. Without this removal, a
        // panel filled twice would run its action twice for one click.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(owner, std::move(action));
    }
}

eng::InputField* Field(eng::SceneObject* panel, const char* name) {
    eng::SceneObject* o = panel ? panel->FindDescendant(name, true) : nullptr;
    return o ? o->GetComponent<eng::InputField>() : nullptr;
}
}  // namespace

// A null panel gives null back, so lookups can be nested, as with the label inside the confirm
// button, without a check at each level.
eng::SceneObject* FileBrowserPropertyPanelManager::Child(eng::SceneObject* panel, const char* name) const {
    return panel ? panel->FindDescendant(name, true) : nullptr;
}

void FileBrowserPropertyPanelManager::SetText(eng::SceneObject* panel, const char* child, const std::string& text) const {
    if (eng::SceneObject* o = Child(panel, child))
        if (auto* t = o->GetComponent<eng::Text>()) t->SetText(text);
}

// Leaves the panel closed: its children inactive, width and alpha 0. The buttons are not wired
// here; that happens when a content or a dialog is shown.
void FileBrowserPropertyPanelManager::Initialize(FileBrowser* browser, eng::SceneObject* panel,
                                                 eng::CanvasGroup* panelGroup, eng::SceneObject* deleteConfirmationPanel) {
    browser_ = browser;
    panel_ = panel;
    group_ = panelGroup;
    confirmPanel_ = deleteConfirmationPanel;
    for (const char* name : kPanels)
        if (name)
            if (eng::SceneObject* p = Child(panel, name)) p->SetActive(false);
    if (deleteConfirmationPanel) deleteConfirmationPanel->SetActive(false);
    SetPanelWidth(0);
    SetPanelAlpha(0);
}

float FileBrowserPropertyPanelManager::panelWidth() const { return width_; }
float FileBrowserPropertyPanelManager::panelAlpha() const { return alpha_; }

float FileBrowserPropertyPanelManager::OpenWidth() const {
    const eng::SceneObject* p = panel_.get();
    eng::Canvas* canvas = p ? p->GetComponentInParent<eng::Canvas>(true) : nullptr;
    if (canvas) canvas = canvas->rootCanvas();
    // Dividing by the root canvas's scale turns screen pixels into canvas units. With a share of
    // 0.33, a 1920 pixel screen and a scale of 2, the width is 633.6 / 2 = 316.8. A missing canvas
    // or a scale of 0 or less counts as 1, which also avoids dividing by zero.
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.f;
    return propertyPanelInPercOfScreen * static_cast<float>(eng::Screen::width()) / scale;
}

void FileBrowserPropertyPanelManager::SetPanelWidth(float width) {
    width_ = width;
    if (eng::SceneObject* p = panel_.get())
        if (auto* rect = p->GetComponent<eng::RectTransform>())
            rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, width);
}

void FileBrowserPropertyPanelManager::SetPanelAlpha(float alpha) {
    alpha_ = alpha;
    if (eng::CanvasGroup* g = group_.get()) g->alpha = alpha;
}

bool FileBrowserPropertyPanelManager::Animates() const { return gameObject()->activeInHierarchy(); }

void FileBrowserPropertyPanelManager::Show(Content content) {
    content_ = content;
    // Starts at 1 to pass over the null name of None, so Show(Content::None) matches no index and
    // turns every content child off.
    for (size_t i = 1; i < std::size(kPanels); ++i)
        if (eng::SceneObject* p = Child(panel_.get(), kPanels[i])) p->SetActive(static_cast<size_t>(content) == i);
    // Filling reads content_ and the shown or typed fields, so these have to be set before Show is
    // called.
    FillPanels();
}

// ---- Slide and fade: a slide and a fade run side by side; a new one of a kind stops the running one.

void FileBrowserPropertyPanelManager::SlideIn() {
    // A panel that is already open keeps its alpha and just slides to the present open width,
    // which may differ after a change of screen size. The fade from 0 is for a closed panel.
    if (!showingProperty) {
        SetPanelAlpha(0);
        StartFade(1);
    }
    showingProperty = true;
    StartSlide(OpenWidth());
}

void FileBrowserPropertyPanelManager::SlideOut() {
    showingProperty = false;
    StartFade(0);
    StartSlide(0);
}

void FileBrowserPropertyPanelManager::StartSlide(float end) {
    // Starts from the present width rather than from 0 or the full width, so a slide that reverses
    // halfway goes on from where it is without a jump.
    propertyScrollInit = width_;
    propertyScrollEnd = end;
    Start(kSlide, propertyScroll, propertyScrollTotalTime, &Tweener::SenoidalTween, width_, end,
          [this](float width) { SetPanelWidth(width); });
}

void FileBrowserPropertyPanelManager::StartFade(float end) {
    propertyFadeInit = alpha_;
    propertyFadeEnd = end;
    // Bright panels fade fast at first, dim ones slowly.
    Start(kFade, propertyFade, propertyFadeTotalTime,
          alpha_ > 0.5f ? &Tweener::InverseQuadraticTween : &Tweener::QuadraticTween, alpha_, end,
          [this](float alpha) { SetPanelAlpha(alpha); });
}

// Both animations pass through here. `left` is taken by reference and written by the coroutine on
// later frames, so it must be a field that outlives the call, such as propertyScroll or
// propertyFade. ShowRoutine watches propertyFade to learn when a fade has ended.
void FileBrowserPropertyPanelManager::Start(const char* routine, float& left, float total, Ease ease, float init,
                                            float end, std::function<void(float)> set) {
    // The old routine has to stop before `left` is reset; otherwise two tweens would count down
    // the same field and set the same value.
    StopRoutine(routine);
    left = total;
    if (Animates()) {
        StartRoutine(Tween(left, total, ease, init, end, std::move(set)), routine);
    } else {
        // With no routine to count down, the end value is applied at once and the counter is
        // marked idle.
        left = -1;
        set(end);
    }
}

eng::Routine FileBrowserPropertyPanelManager::Tween(float& left, float total, Ease ease, float init, float end,
                                                    std::function<void(float)> set) {
    while (true) {
        co_await eng::NextFrame();
        left -= eng::Time::deltaTime();
        // The test on total comes before the division below, so a total time of 0 ends the tween
        // on its first step. With total 0.25 and 0.05 seconds passed, left is 0.2 and the ease
        // receives 1 - 0.2 / 0.25 = 0.2.
        if (left <= 0 || total <= 0) break;
        set(init + ease(1 - left / total) * (end - init));
    }
    // The exact end value is set here because the last eased step falls short of it by whatever
    // the frame time left over.
    left = -1;
    set(end);
}

// Shown details fade out first (for at most propertyChangeWait seconds); a closed panel slides in.
eng::Routine FileBrowserPropertyPanelManager::ShowRoutine(Content content) {
    if (showingProperty) {
        StartFade(0);
        float waited = 0;
        // The fade's tween sets propertyFade to -1 when done, which ends the wait. With the
        // default times that is after about 0.25 seconds, well before the 0.5 second limit. The
        // limit matters when the fade is set longer than the wait.
        while (propertyFade >= 0 && waited < propertyChangeWait) {
            co_await eng::NextFrame();
            waited += eng::Time::deltaTime();
        }
    } else {
        SlideIn();
    }
    // The content changes after the wait, so the old texts stay in place while they fade. The fade
    // that follows starts from the alpha reached by then.
    Show(content);
    StartFade(1);
}

// The picture as a sprite over its whole size, pivot at the lower left; none leaves the holder empty.
void FileBrowserPropertyPanelManager::ShowPreview(eng::SceneObject* panel, const std::shared_ptr<eng::Texture2D>& picture) {
    eng::SceneObject* holder = Child(panel, "PreviewImageHolder");
    auto* image = holder ? holder->GetComponent<eng::Image>() : nullptr;
    if (!image) return;
    image->runtimeSprite =
        picture ? eng::Sprite::Create(picture, eng::Rect{0, 0, float(picture->width()), float(picture->height())}, {0, 0})
                : nullptr;
    image->SetEnabled(picture != nullptr);
}

void FileBrowserPropertyPanelManager::FillPanels() {
    eng::SceneObject* panel = Child(panel_.get(), kPanels[static_cast<size_t>(content_)] ? kPanels[static_cast<size_t>(content_)] : "");
    // The open button of a file is shown in the browser's Loading mode and hidden in the others. A
    // missing browser counts as not loading.
    const bool loading = browser_.get() && browser_->myMode == FileBrowser::FileBrowserMode::Loading;
    switch (content_) {
    case Content::SaveForm:
        if (auto* f = Field(panel, "NameInput")) f->SetTextWithoutNotify(typedName);
        if (auto* f = Field(panel, "ClassInput")) f->SetTextWithoutNotify(typedClass);
        if (auto* f = Field(panel, "DescriptionInput")) f->SetTextWithoutNotify(typedObservations);
        ShowPreview(panel, prev);
        OnClick(Child(panel, "SaveFileBtn"), this, [this] { SaveClicked(); });
        OnClick(Child(panel, "CancelSaveFileBtn"), this, [this] { CancelSaveClicked(); });
        break;
    case Content::Folder:
        SetText(panel, "NameText", shownName);
        OnClick(Child(panel, "OpenFolderBtn"), this, [this] { OpenClicked(); });
        OnClick(Child(panel, "DeleteFolderBtn"), this, [this] { DeleteClicked(); });
        break;
    case Content::QorFile:
        SetText(panel, "ClassText", shownClass);
        SetText(panel, "DescriptionText", shownObservations);
        ShowPreview(panel, shownPreview);
        // A class file has the name, open and delete parts of an ordinary file as well, so it goes
        // on into that case.
        [[fallthrough]];
    case Content::DefaultFile:
        SetText(panel, "NameText", shownName);
        if (eng::SceneObject* open = Child(panel, "OpenFileBtn")) open->SetActive(loading);
        OnClick(Child(panel, "OpenFileBtn"), this, [this] { OpenClicked(); });
        OnClick(Child(panel, "DeleteFileBtn"), this, [this] { DeleteClicked(); });
        break;
    case Content::None:
        break;
    }
}

// Returns null without a main camera. The viewport and the camera setup are changed just for the
// capture and put back afterwards in reverse order, so a new early return between these steps
// would leave the camera altered.
std::shared_ptr<eng::Texture2D> FileBrowserPropertyPanelManager::SetViewToTexture(int width, int height) {
    eng::Camera* camera = eng::Camera::main();
    if (!camera) return nullptr;
    const eng::Rect viewport = camera->rect;
    camera->rect = eng::Rect{0, 0, 1, 1};
    MCSGDefault* setup = camera->gameObject()->GetComponent<MCSGDefault>();
    if (setup) setup->RevertCameraToOriginalForScreenGrab();
    auto picture = eng::CameraCapture::RenderToTexture(*camera, width, height);
    if (setup) setup->SetCameraBackAfterScreenGrab();
    camera->rect = viewport;
    return picture;
}

void FileBrowserPropertyPanelManager::ShowQorSaveInput() {
    showingQorSaveInput = true;
    lastShown.clear();
    const auto [w, h] = QorClassFileSaver::PreviewSize(eng::Screen::width(), eng::Screen::height());
    // Taken once each time the form opens; the same picture is shown as the preview and handed to
    // the browser on saving. A height of 0 gives no picture.
    prev = h > 0 ? SetViewToTexture(w, h) : nullptr;
    typedName = GlobalSettings::appDisplayName();
    typedClass.clear();
    typedObservations.clear();
    // A change of content still waiting for its fade would otherwise replace the form with an
    // entry's details a moment later.
    StopRoutine(kShow);
    SlideIn();
    Show(Content::SaveForm);
}

// An input field that the template lacks leaves its typed value as it was, so a value given
// through SetSaveForm still reaches the save.
void FileBrowserPropertyPanelManager::ReadSaveForm() {
    eng::SceneObject* form = Child(panel_.get(), "QorSaveFileInput");
    if (auto* f = Field(form, "NameInput")) typedName = f->text();
    if (auto* f = Field(form, "ClassInput")) typedClass = f->text();
    if (auto* f = Field(form, "DescriptionInput")) typedObservations = f->text();
}

// While other content is shown the values are just stored, and they appear when the form is next
// filled. ShowQorSaveInput resets all three, so call this after it.
void FileBrowserPropertyPanelManager::SetSaveForm(const std::string& name, const std::string& className,
                                                  const std::string& observations) {
    typedName = name;
    typedClass = className;
    typedObservations = observations;
    if (content_ == Content::SaveForm) FillPanels();
}

void FileBrowserPropertyPanelManager::SaveClicked() {
    ReadSaveForm();
    if (FileBrowser* b = browser_.get()) b->QorClassSaveRequested(typedName, typedClass, typedObservations, prev);
}

void FileBrowserPropertyPanelManager::CancelSaveClicked() { FileBrowser::CloseBrowserDialog(); }

// The old tile is reset before the new one is coloured, so choosing the same tile again leaves it
// active. A tile without the colour component is remembered but not recoloured.
void FileBrowserPropertyPanelManager::Select(eng::SceneObject* tile) {
    if (eng::SceneObject* old = lastSelected_.get())
        if (auto* r = old->GetComponent<FileBrowserElementRepresentation>()) r->SetInactive();
    lastSelected_ = tile;
    if (tile)
        if (auto* r = tile->GetComponent<FileBrowserElementRepresentation>()) r->SetActive();
}

void FileBrowserPropertyPanelManager::SetPropertyPanel(const FileLoadInformation& file, eng::SceneObject* tile) {
    if (file.path == lastShown) {  // a second tap closes the details
        DismissPropertyPanel();
        return;
    }
    lastShown = file.path;
    Select(tile);
    entry_ = file;
    shownName = file.name;
    shownClass.clear();
    shownObservations.clear();
    shownPreview.reset();
    // The fallback for whatever cannot be shown as more: an .xml file that cannot be read or does
    // not parse as class data is logged and still gets the ordinary file details.
    Content content = Content::DefaultFile;
    if (file.isFolder) {
        content = Content::Folder;
    } else if (EndsWithXml(file.path)) {
        std::string error;
        const auto text = QorClassFileSaver::ReadFileContent(file.path, &error);
        if (!text) {
            eng::Log::Info("Class file not read (" + error + "): " + file.path);
        } else if (auto data = PersistenceManager::GetData(*text, &error)) {
            shownClass = data->className.value_or("");
            shownObservations = data->fileObservations.value_or("");
            shownPreview = FileBrowserUtilitary::GetPreviewImage(file);
            content = Content::QorFile;
        } else {
            eng::Log::Info("Tried to load xml as class and failed. " + error);
        }
    }
    StopRoutine(kShow);  // the last tap wins
    if (Animates()) {
        StartRoutine(ShowRoutine(content), kShow);
    } else {
        SlideIn();
        Show(content);
    }
}

// Clearing lastShown lets the next tap on the same entry open it again instead of counting as a
// second tap. entry_ is kept, so shownEntry() still returns the last entry.
void FileBrowserPropertyPanelManager::ForgetShownEntry() {
    lastShown.clear();
    Select(nullptr);
    shownName.clear();
    shownClass.clear();
    shownObservations.clear();
    shownPreview.reset();
}

void FileBrowserPropertyPanelManager::DismissPropertyPanel() {
    ForgetShownEntry();
    StopRoutine(kShow);
    if (!showingQorSaveInput) {
        // Show is not called here, because it would switch the details off at once; they stay
        // active while the panel fades and slides shut.
        content_ = Content::None;
        SlideOut();
        return;
    }
    // The save form is the resting content: it shows again and the panel stays open.
    Show(Content::SaveForm);
    SlideIn();
    // SlideIn starts no fade on an open panel. If the details were on their way out, the fade's
    // target is 0, and without this new fade the save form would end up invisible. The target is
    // tested too, since alpha can still be 1 when a fade-out has just begun.
    if (propertyFadeEnd < 1 || alpha_ < 1) StartFade(1);
}

void FileBrowserPropertyPanelManager::DismissPropertyPanelInstant() {
    // The routines stop before the values are set, or a running tween would overwrite width and
    // alpha on its next frame.
    for (const char* routine : {kShow, kSlide, kFade}) StopRoutine(routine);
    ForgetShownEntry();
    // Unlike DismissPropertyPanel, this also drops the save form, so later dismissals close the
    // panel instead of returning to it.
    showingQorSaveInput = false;
    showingProperty = false;
    propertyScroll = propertyFade = -1;
    SetPanelWidth(0);
    SetPanelAlpha(0);
    HideDeleteConfirmationDialog();
    Show(Content::None);
}

void FileBrowserPropertyPanelManager::OpenClicked() {
    FileBrowser* b = browser_.get();
    if (!b) return;
    if (entry_.isFolder)
        b->RequestedOpen(entry_.path);
    else
        b->RequestedOpenFile(entry_);
}

void FileBrowserPropertyPanelManager::DeleteClicked() {
    if (FileBrowser* b = browser_.get()) b->RequestedDeletion(entry_);
}

void FileBrowserPropertyPanelManager::ShowDeleteConfirmationDialog(const FileLoadInformation& file) {
    confirmation_ = Confirmation::Delete;
    // The entry is copied, so selecting another one while the dialog is open does not change what
    // gets deleted. It is stored before the panel check, which lets ConfirmPending work without a
    // dialog object.
    pendingFile_ = file;
    confirmName_ = file.name;
    eng::SceneObject* p = confirmPanel_.get();
    if (!p) return;
    p->SetActive(true);
    SetText(p, "FileNameForDeletion", confirmName_);
    SetText(p, "QuestionText", Message("CONFIRM_DELETE_QUESTION"));
    SetText(Child(p, "ConfirmDeleteBtn"), "Text", Message("CONFIRM_DELETE"));
    OnClick(Child(p, "ConfirmDeleteBtn"), this, [this] { ConfirmPending(); });
    OnClick(Child(p, "CancelBtn"), this, [this] { HideDeleteConfirmationDialog(); });
}

void FileBrowserPropertyPanelManager::ShowOverrideConfirmationDialogForQorSave(
    const std::string& name, const std::string& className, const std::string& observation,
    const std::shared_ptr<eng::Texture2D>& prevPicture) {
    // Uses the same dialog and confirm button as the deletion; confirmation_ decides what the
    // button does. The texts and a share of the picture are kept because the click comes after
    // this call has returned.
    confirmation_ = Confirmation::Override;
    confirmName_ = name;
    pendingClass_ = className;
    pendingObservation_ = observation;
    pendingPrev_ = prevPicture;
    eng::SceneObject* p = confirmPanel_.get();
    if (!p) return;
    p->SetActive(true);
    SetText(p, "FileNameForDeletion", confirmName_);
    SetText(p, "QuestionText", Message("CONFIRM_OVERRIDE_QUESTION"));
    SetText(Child(p, "ConfirmDeleteBtn"), "Text", Message("CONFIRM_OVERRIDE"));
    OnClick(Child(p, "ConfirmDeleteBtn"), this, [this] { ConfirmPending(); });
    OnClick(Child(p, "CancelBtn"), this, [this] { HideDeleteConfirmationDialog(); });
}

void FileBrowserPropertyPanelManager::HideDeleteConfirmationDialog() {
    confirmation_ = Confirmation::None;
    if (eng::SceneObject* p = confirmPanel_.get()) p->SetActive(false);
}

void FileBrowserPropertyPanelManager::ConfirmPending() {
    // Read before hiding, which resets confirmation_ to None. Hiding comes before the browser is
    // called, so a new question raised by that call is not closed again. A repeated confirm finds
    // None and does nothing.
    const Confirmation c = confirmation_;
    FileBrowser* b = browser_.get();
    HideDeleteConfirmationDialog();
    if (!b) return;
    if (c == Confirmation::Delete) b->ConfirmDeletion(pendingFile_);
    if (c == Confirmation::Override) b->ConfirmFileOverride(confirmName_, pendingClass_, pendingObservation_, pendingPrev_);
}

}  // namespace tomo
