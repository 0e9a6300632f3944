/*
 * Runs the life of an annotation made from one viewpoint: set-up, drawing and writing, hiding,
 * saving, restoring and removal. Initialize derives everything else from two points, the camera's
 * place and the point looked at; notes and selector sit at position, normally midway between them,
 * and scale grows with that distance. Restore runs Initialize too and then puts the saved values
 * over its results. The pen, the notes and the selector can each be missing, so the methods test
 * for them before use.
 */
#include "annotation/anchors/AnnotationAnchor.h"

#include <cmath>
#include <cstdio>

#include "annotation/AnnotationManagerMk2.h"
#include "annotation/PObjectReference.h"
#include "annotation/notes/UIAnnText.h"
#include "camera/core/MCam.h"
#include "camera/rig/MCAMoveCentre.h"
#include "camera/selection/reactions/MCTGDefault.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/StyleManager.h"

namespace tomo {

using eng::Vector3;

TOMO_REGISTER(AnnotationAnchor, eng::Behaviour,
              fields(targetColor, textCount, mcam, scale, defaultDistance, selectorBackground, stepId, position,
                     lookThrough, anchorPosition, selector, showing, startWidth),
              methods(EditThis, Show, Hide))
TOMO_REGISTER(AnnotationAnchorFixed, AnnotationAnchor)
TOMO_REGISTER(SetOrthoSizeMod, eng::Behaviour, fields(modSize))

namespace {

// Pads to at least three digits, so 7 gives "007" and 1000 stays "1000"; the buffer has room for
// any 32-bit int.
std::string Numbered(const std::string& prefix, int n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", n);
    return prefix + digits;
}

// The gesture layer drops a handler marked as bound to no owner and never calls it again.
void Retire(ScreenInput::Handler& h) {
    if (!h) return;
    // The marks must be set before the reset, since afterwards this pointer no longer reaches the
    // handler. Clearing the function also lets go of the anchor pointer it captured.
    h->bound = true;
    h->owner = nullptr;
    h->targetFunction = nullptr;
    h.reset();
}

}  // namespace

// AddText reads this shared factor when it makes a note, so notes that already exist keep their
// scale.
void SetOrthoSizeMod::Awake() { AnnotationManagerMk2::orthoCamMod() = modSize; }

MCam* AnnotationAnchor::Camera() const { return mcam.get(); }

// Without a camera the answer is false, so the anchor is then treated as under a perspective view.
bool AnnotationAnchor::Orthographic() const {
    MCam* cam = Camera();
    eng::Camera* c = cam ? cam->targetCamera.get() : nullptr;
    return c && c->orthographic;
}

void AnnotationAnchor::Awake() { Initialize(); }

void AnnotationAnchor::Start() {
    // A restored anchor already has its selector (shown or not as the restore left it).
    if (!selector.get()) CreateSelector(false);
}

void AnnotationAnchor::LateUpdate() { BoundSelectorOnScreen(); }

// The size is worked out each frame from selectorMadeScale, not from the current scale, so the
// selector does not shrink further frame by frame and grows back when the camera retreats. At
// depth 5 with a 60 degree field of view the view is about 5.77 high, the most allowed is 0.46,
// and a selector made 1 high gets the factor 0.46.
void AnnotationAnchor::BoundSelectorOnScreen() {
    eng::Transform* s = selector.get();
    MCam* cam = Camera();
    eng::Camera* view = cam ? cam->targetCamera.get() : nullptr;
    if (!s || !view || view->orthographic || !s->gameObject()->activeInHierarchy()) return;
    eng::Transform* eye = view->transform();
    const float depth = eng::Vector3::Dot(s->position() - eye->position(), eye->forward());
    // Behind the eye the view height would come out negative; written this way the test also turns
    // away a NaN depth.
    if (!(depth > 0)) return;
    const float viewHeight = 2 * depth * std::tan(view->fieldOfView * 0.5f * eng::Mathf::Deg2Rad);
    if (selectorMadeScale == Vector3::zero) selectorMadeScale = s->localScale();  // made elsewhere (a copy)
    const eng::Transform* parent = s->parent();
    // The view height is in world units, so the local scale is multiplied by the parent's world
    // scale before the two are compared.
    const float madeSize = selectorMadeScale.y * (parent ? std::abs(parent->lossyScale().y) : 1.0f);
    const float most = kSelectorMostViewShare * viewHeight;
    const float factor = madeSize > most ? most / madeSize : 1.0f;
    s->SetLocalScale(selectorMadeScale * factor);
}

// The click handler holds a pointer to this anchor, so it must be retired before the component
// goes.
void AnnotationAnchor::OnDestroy() {
    Retire(selectHandler);
    drawer.reset();
}

void AnnotationAnchor::Initialize() {
    // Awake and Restore both come here, in whichever order. Without the guard the later call would
    // replace the pen and overwrite restored points with the current camera's.
    if (initialized) return;
    if (!mcam.get()) mcam = MCam::GetInstance();
    if (targetMaterial) targetColor = targetMaterial->color();
    // The pen has to exist before CalcPosition, which hands it the drawing distance.
    drawer = std::make_unique<MouseLineDraw>(this);
    MCam* cam = Camera();
    lookThrough = cam ? cam->camTransform()->position() : Vector3::zero;
    MCTGDefault* setup = gameObject()->GetComponent<MCTGDefault>();
    eng::Transform* centre = setup ? setup->center.get() : nullptr;
    anchorPosition = centre ? centre->position() : transform()->position();
    CalcPosition();
    float d = (position - lookThrough).magnitude();
    // With the camera 20 from the point looked at, position is 10 away, and a defaultDistance of 6
    // gives a scale of about 1.67. A zero, negative or NaN default falls back to 1 instead of
    // dividing.
    scale = Orthographic() || !(defaultDistance > 0) ? 1.0f : d / defaultDistance;
    drawer->width = startWidth * scale;
    if (AnnotationManagerMk2* m = AnnotationManagerMk2::Existing()) meta = m->GetMeta();
    initialized = true;
}

void AnnotationAnchor::CalcPosition() {
    // From a viewpoint at (0,0,0) and an anchor point at (0,0,10) this gives (0,0,5) and a pen
    // distance of 5.
    position = (lookThrough + anchorPosition) / 2.0f;
    if (drawer) drawer->distance = (position - lookThrough).magnitude();
}

// Before the pen exists the raw width waits in startWidth, and Initialize applies the scale;
// afterwards it is scaled here, so width 2 at scale 1.5 draws as 3.
void AnnotationAnchor::SetWidth(float width) {
    if (drawer)
        drawer->width = scale * width;
    else
        startWidth = width;
}

void AnnotationAnchor::SetColour(eng::Color colour) {
    targetColor = colour;
    UpdateMaterial();
}

void AnnotationAnchor::UpdateMaterial() {
    if (!targetMaterial) return;
    // The material is shared, so it is copied before colouring; other holders keep their colour.
    targetMaterial = std::make_shared<eng::Material>(*targetMaterial);
    targetMaterial->SetColor(targetColor);
    if (drawer) drawer->targetMaterial = targetMaterial;
}

std::vector<UIAnnText*> AnnotationAnchor::LiveTexts() const {
    std::vector<UIAnnText*> out;
    for (auto& ref : texts)
        if (UIAnnText* t = ref.get()) out.push_back(t);
    return out;
}

void AnnotationAnchor::Show() {
    for (UIAnnText* t : LiveTexts()) {
        t->gameObject()->SetActive(true);
        t->DisableEdit();
    }
    // The selector stands in for hidden content, so it goes when the content appears. Hide does
    // not bring it back; that takes EnableSelect.
    DisableSelect();
    if (drawer) drawer->Show();
    showing = true;
}

void AnnotationAnchor::Hide() {
    for (UIAnnText* t : LiveTexts()) {
        t->DisableEdit();
        t->gameObject()->SetActive(false);
    }
    if (drawer) drawer->Hide();
    showing = false;
}

bool AnnotationAnchor::Empty() {
    // Asking also prunes the list: besides dead references it drops notes whose destruction is
    // requested but not yet carried out, which LiveTexts would still return.
    std::erase_if(texts, [](const eng::Ref<UIAnnText>& t) { return !t.get() || t->gameObject()->destroyRequested(); });
    return texts.empty() && (!drawer || drawer->Empty());
}

UIAnnText* AnnotationAnchor::AddText() {
    auto t = StyleManager::GetTemplate(textPrefabPath);
    if (!t) {
        eng::Log::Warning(std::string("No style template ") + textPrefabPath);
        return nullptr;
    }
    eng::SceneObject* note = eng::Instantiate(*t, CanvasManager::GetWorldCanvasGO(), false);
    if (!note) return nullptr;
    // The counter only goes up here, so removing a note does not free its number for the next one.
    note->name = Numbered(gameObject()->name + "TextAnn", textCount++);
    eng::Transform* nt = note->transform();
    nt->SetPosition(position);
    float s = scale * (Orthographic() ? AnnotationManagerMk2::orthoCamMod() : 1.0f);
    nt->SetLocalScale({s, s, s});
    // The target is the viewpoint mirrored through position, so the note's forward axis points
    // away from the viewer: from (0,0,0) through (0,0,5) it is (0,0,10). anchorPosition would not
    // do for the fixed kind, which zeroes it.
    nt->LookAt(position * 2.0f - lookThrough);
    UIAnnText* text = note->GetComponent<UIAnnText>();
    if (!text) return nullptr;
    texts.emplace_back(text);
    text->anchor = this;
    text->SetZoom(AnnotationManagerMk2::CurrentZoom(), false);
    text->ChangePosition();
    return text;
}

void AnnotationAnchor::StartDraw() {
    if (!drawer) return;
    if (targetMaterial) {
        auto m = std::make_shared<eng::Material>(*targetMaterial);
        m->SetColor(targetColor);
        drawer->targetMaterial = m;
    }
    // Unregistering first lets the pen change from erasing to drawing without being registered
    // twice.
    drawer->Unregister();
    drawer->Register(0, -1);
}

void AnnotationAnchor::StartErase() {
    if (!drawer) return;
    drawer->Unregister();
    drawer->Register(-1, 0);
}

void AnnotationAnchor::StopDraw() {
    if (drawer) drawer->Unregister();
}

void AnnotationAnchor::EnableEdit() {
    for (UIAnnText* t : LiveTexts()) t->EnableEdit();
}

void AnnotationAnchor::DisableEdit() {
    for (UIAnnText* t : LiveTexts()) t->DisableEdit();
}

void AnnotationAnchor::EnableSelect() {
    if (eng::Transform* s = selector.get()) s->gameObject()->SetActive(true);
}

void AnnotationAnchor::DisableSelect() {
    if (eng::Transform* s = selector.get()) s->gameObject()->SetActive(false);
}

void AnnotationAnchor::EditThis() {
    AnnotationManagerMk2* m = AnnotationManagerMk2::instance();
    if (!m) return;
    m->SetMeta(meta);
    m->StartEdit(this);
    m->StartDraw(true);
}

void AnnotationAnchor::SetZoom(float value) {
    if (drawer) drawer->SetZoom(value);
    for (UIAnnText* t : LiveTexts()) t->SetZoom(value, true);
}

void AnnotationAnchor::Select(MCam* cam, bool enter) {
    if (!cam) return;
    // The old selection and lock are cleared before the host is selected, and only then is the
    // camera sent to the stored viewpoint.
    cam->UnSelect(true);
    cam->ForceUnlock();
    cam->Select(gameObject(), enter ? -1 : 4);
    cam->MoveTo(lookThrough, enter);
    cam->LookAt(anchorPosition, enter);
    // A host with its own pan centre has it moved to the same point the camera now looks at.
    if (MCAMoveCentre* centre = gameObject()->GetComponent<MCAMoveCentre>()) centre->SnapTo(anchorPosition);
}

void AnnotationAnchor::CreateSelector(bool show) {
    // An existing selector is kept and only gets a new click handler. Passing show as true does
    // not activate one that was hidden; it only leaves it as it is.
    if (!selector.get()) {
        if (Orthographic()) return;
        auto t = StyleManager::GetTemplate(selectorPrefabName);
        if (!t) {
            eng::Log::Warning(std::string("No style template ") + selectorPrefabName);
            return;
        }
        eng::SceneObject* o = eng::Instantiate(*t, CanvasManager::GetWorldCanvasGO(), true);
        if (!o) return;
        o->name = gameObject()->name + "Annotation";
        eng::Transform* st = o->transform();
        st->SetPosition(position);
        st->SetLocalScale(st->localScale() * scale);
        st->LookAt(position * 2.0f - lookThrough);
        selector = st;
        // Recorded after scaling by the anchor's scale, as this is the full size
        // BoundSelectorOnScreen reduces from.
        selectorMadeScale = st->localScale();
    }
    // Retiring the old handler first keeps one click from calling EditThis twice.
    Retire(selectHandler);
    // Without a collider the click would be any click on the screen: then there is none.
    if (auto* collider = selector->gameObject()->GetComponentInChildren<eng::Collider>(true))
        selectHandler = ScreenInput::ShortClick(this, [this] { EditThis(); }, collider, 0);
    if (!show) DisableSelect();
}

void AnnotationAnchor::DestroyElements() {
    for (UIAnnText* t : LiveTexts()) eng::Destroy(t->gameObject());
    texts.clear();
    if (drawer) drawer->EraseAll();
}

void AnnotationAnchor::DestroyAnnotation() {
    DestroyElements();
    if (eng::Transform* s = selector.get()) eng::Destroy(s->gameObject());
    selector = nullptr;
    Retire(selectHandler);
    if (drawer) drawer->Unregister();
    removed = true;
    eng::Destroy(this);
}

// An exception costs only this anchor: it is logged and nothing is returned, so a caller must
// expect an empty result.
std::optional<AnnotationAnchorSS> AnnotationAnchor::SaveState() {
    try {
        AnnotationAnchorSS s;
        s.targetColor = targetColor;
        s.defaultDistance = defaultDistance;
        s.selectorBackground = selectorBackground;
        s.position = position;
        s.lookThrough = lookThrough;
        s.scale = scale;
        s.anchorPos = anchorPosition;
        if (drawer) s.lineDrawer = drawer->SaveState();
        s.stepId = stepId;
        s.layer = gameObject()->layer;
        for (UIAnnText* t : LiveTexts()) s.texts.push_back(t->SaveState());
        if (auto* ref = gameObject()->GetComponent<PObjectReference>(); ref && !ref->IdU.empty()) s.anchorIdU = ref->IdU;
        return s;
    } catch (const std::exception& e) {
        eng::Log::Info(std::string("Annotation not saved: ") + e.what());
        return std::nullopt;
    }
}

void AnnotationAnchor::Restore(const AnnotationAnchorSS& saved) {
    // Must come first, because its values, taken from the current camera, are replaced by the
    // saved ones below.
    Initialize();
    anchorPosition = saved.anchorPos;
    position = saved.position;
    lookThrough = saved.lookThrough;
    targetColor = saved.targetColor;
    scale = saved.scale;
    selectorBackground = saved.selectorBackground;
    // Placed after the assignments because a new selector takes its place, direction and size from
    // position, lookThrough and scale.
    CreateSelector(true);
    if (drawer) drawer->Unregister();
    drawer = std::make_unique<MouseLineDraw>(this);
    // Set directly instead of through CalcPosition, which would replace the saved position with a
    // midpoint, a wrong one where anchorPosition was saved as zero.
    drawer->distance = (position - lookThrough).magnitude();
    drawer->targetMaterial = targetMaterial;
    drawer->Restore(saved.lineDrawer);
    stepId = saved.stepId;
    for (const auto& note : saved.texts)
        if (UIAnnText* t = AddText()) t->Restore(note);
    DisableEdit();
}

std::string AnnotationAnchor::DebugState() const {
    return "step \"" + stepId + "\" strokes " + std::to_string(drawer ? drawer->lines.lines.size() : 0) + " notes " +
           std::to_string(LiveTexts().size()) + (showing ? " showing" : " hidden");
}

// --- the fixed kind ---------------------------------------------------------------------------

void AnnotationAnchorFixed::Initialize() {
    // The base call returns early when already initialized but could not stop the lines after it,
    // so this override needs its own guard.
    if (initialized) return;
    AnnotationAnchor::Initialize();
    if (auto* centre = gameObject()->GetComponent<MCAMoveCentre>()) {
        MCTGDefault* setup = gameObject()->GetComponent<MCTGDefault>();
        // Without a set-up camera position the viewpoint stays the one the base took from the
        // current camera.
        if (eng::Transform* camPos = setup ? setup->cameraPosition.get() : nullptr) lookThrough = camPos->position();
        anchorPosition = centre->OriginalCentre();
        CalcPosition();
    }
    // Zeroed only after position has been computed, so position keeps the true midpoint.
    anchorPosition = Vector3::zero;
}

// The component stays and removed is not set, so the same anchor can be drawn on again.
void AnnotationAnchorFixed::DestroyAnnotation() { DestroyElements(); }

void AnnotationAnchorFixed::Select(MCam*, bool) {}

}  // namespace tomo
