/*
 * Keeps the annotation anchors of a scene in allAnchors and switches them between looking,
 * editing, drawing, erasing and writing. An edit starts from GetAnchor, which reuses the edited
 * anchor or a matching one on the host before it makes a new one; StartEdit makes that anchor
 * current and EndEdit lets it go. Mode changes pass on to statusListeners, and the shared editing
 * flag tells the rest of the program that an edit is running. Saving gathers one record for each
 * anchor that has something to save; restoring rebuilds them, at once or when the host object
 * registers its identifier. Initialize must have run before anchors are made, because it supplies
 * the camera and the material.
 */
#include "annotation/AnnotationManagerMk2.h"

#include <algorithm>
#include <cstdio>

#include "annotation/PersistenceManager.h"
#include "annotation/QorClassFileSaver.h"
#include "annotation/XmlManipulator.h"
#include "annotation/anchors/AnnotationAnchor.h"
#include "annotation/anchors/AnnotationSceneHost.h"
#include "annotation/anchors/HexColour.h"
#include "annotation/notes/UIAnnText.h"
#include "camera/core/MCALockCamera.h"
#include "camera/core/MCam.h"
#include "engine/core/Log.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/NumberText.h"
#include "lessons/Track.h"
#include "lessons/TrackManager.h"
#include "services/AnalyticsManager.h"
#include "shell/AnnotationState.h"

namespace tomo {

TOMO_REGISTER(AnnotationManagerMk2, eng::Behaviour,
              fields(targetCamera, maxDist, defaultDistance, defaultColor, defaultWidth, toActivateOnEdit, currentZoom),
              methods(SetZoom, AddText, AddAnnotation, StartErase, StopDraw, Show, EndEdit, Hide,
                      ClearAll, SetWidth))

namespace {

// Held as an engine subsystem, apart from the manager, so the value can be read or set when the
// scene has no manager.
struct Flags {
    float orthoCamMod = 1;
};

constexpr const char* kShader = "Custom/UnlitDiffuse";

// The shader is registered only when it cannot be found, so repeated calls do not register it
// again. Each call returns a new material, which its holder can change without touching another
// one.
std::shared_ptr<eng::Material> StrokeMaterial() {
    if (!eng::Shader::Find(kShader))
        eng::Shader::Register({kShader, eng::queues::Geometry,
                               {{"_Color", eng::ShaderPropertyType::Color, {1, 1, 1, 1}},
                                {"_MainTex", eng::ShaderPropertyType::Texture, {}}}});
    return std::make_shared<eng::Material>(kShader);
}

// Gives the empty id when there is no track manager, no current track or no current step. An
// anchor made then carries that empty id, so ShowAnnStep hides it as soon as a named step is
// shown.
std::string CurrentStepId() {
    if (!TrackManager::TryInstance()) return "";
    TrackPtr track = TrackManager::GetCurrentTrack();
    if (!track) return "";
    TrackStepPtr step = track->Current();
    return step ? step->Id() : "";
}

// Keeps a restored anchor within the limits, with a warning for what is left out.
void Cap(AnnotationAnchorSS& a) {
    auto& strokes = a.lineDrawer.points;
    if (strokes.size() > AnnotationLimits::maxStrokes) {
        eng::Log::Warning("Annotation restore: strokes beyond " + std::to_string(AnnotationLimits::maxStrokes) +
                          " left out");
        // The first strokes are kept and the tail is cut, so what remains has its saved order.
        strokes.resize(AnnotationLimits::maxStrokes);
    }
    // Runs after the strokes are cut, so a stroke already dropped gives no warning about its
    // points.
    for (auto& s : strokes)
        if (s.points.size() > AnnotationLimits::maxPoints) {
            eng::Log::Warning("Annotation restore: stroke points beyond " +
                              std::to_string(AnnotationLimits::maxPoints) + " left out");
            s.points.resize(AnnotationLimits::maxPoints);
        }
    if (a.texts.size() > AnnotationLimits::maxNotes) {
        eng::Log::Warning("Annotation restore: notes beyond " + std::to_string(AnnotationLimits::maxNotes) +
                          " left out");
        a.texts.resize(AnnotationLimits::maxNotes);
    }
}

// The annotation actions that the camera, the lessons and the panels start.
const bool kActionsRegistered = [] {
    // Runs while the program's static objects are initialized; the bool exists only to give this
    // call a place to run. Callers reach these actions through annotation_state and need not
    // include the manager.
    annotation_state::Register({
        .endEdit =
            [] {
                if (AnnotationManagerMk2* annotations = AnnotationManagerMk2::instance())
                    annotations->EndEdit(true);
                else
                    AnnotationManagerMk2::editing() = false;  // no manager: nothing else to end
            },
        .showStep = &AnnotationManagerMk2::ShowStep,
        .saveToFile = &QorClassFileSaver::RequestToSaveToFile,
        .loadFromFile = &QorClassFileSaver::RequestToLoadFile,
        .shownNoteAreas = &UIAnnText::ShownAreas,
    });
    return true;
}();

}  // namespace

bool& AnnotationManagerMk2::editing() { return annotation_state::editing(); }
float& AnnotationManagerMk2::orthoCamMod() { return eng::Subsystem<Flags>().orthoCamMod; }

AnnotationManagerMk2* AnnotationManagerMk2::Existing() {
    // Initialize remembers the manager, so the search below serves a manager that has not been
    // initialized yet.
    if (auto* m = eng::RememberedInstanceOf<AnnotationManagerMk2>()) return m;
    return eng::SceneObject::FindObjectOfType<AnnotationManagerMk2>(true);
}

AnnotationManagerMk2* AnnotationManagerMk2::instance() {
    AnnotationManagerMk2* m = Existing();
    if (!m) m = eng::SceneObject::CreateManager("AnnotationManagerMk2")->AddComponent<AnnotationManagerMk2>();
    // A manager found by search may not have had its Awake yet, so it is initialized here. The
    // initialized flag makes this call free of effect from the second time on.
    m->Initialize();
    return m;
}

float AnnotationManagerMk2::CurrentZoom() {
    // Uses Existing and not instance, so asking for the zoom never creates a manager.
    AnnotationManagerMk2* m = Existing();
    return m ? m->currentZoom : 1.0f;
}

void AnnotationManagerMk2::ShowStep(const std::string& stepId) { instance()->ShowAnnStep(stepId); }

void AnnotationManagerMk2::Awake() {
    // A new scene's manager starts out of editing, whatever the last scene left.
    editing() = false;
    // Does nothing when instance() has already initialized this manager.
    Initialize();
}

void AnnotationManagerMk2::OnDestroy() {
    // Only the remembered manager may clear the flag. When a newer manager has taken over, the end
    // of the older one must not break off an edit running in the newer.
    if (eng::RememberedInstanceOf<AnnotationManagerMk2>() == this) editing() = false;
}

// Sets the manager up once, from Awake or from instance(), whichever comes first. The flag is set
// before the work, so a call that comes back here during the setup returns at once.
void AnnotationManagerMk2::Initialize() {
    if (initialized) return;
    initialized = true;
    if (!targetCamera.get()) targetCamera = MCam::GetInstance();
    auto* lock = gameObject()->AddComponent<MCALockCamera>();
    lock->targetCam = targetCamera;
    // The lock stays off until StartEdit turns it on through SetCameraLock.
    lock->SetEnabled(false);
    cameraLock = lock;
    // Without a material the pen colour is set to opaque blue together with the new material; a
    // material assigned beforehand leaves both as they are.
    if (!defaultMaterial) {
        defaultMaterial = StrokeMaterial();
        defaultColor = {0, 0, 1, 1};
    }
    eng::RememberInstance(this);
    // Must stay last: registering can apply a waiting saved state at once, through Restore, and
    // the anchors built there use the camera and the material set above.
    PersistenceManager::Register(this, persistenceId);
}

// --- anchors of the view ----------------------------------------------------------------------

void AnnotationManagerMk2::LimparLista() {
    // Drops entries whose anchor no longer exists or is marked removed. Show, Hide and ShowAnnStep
    // use the entries without a null test, so they call this first.
    std::erase_if(allAnchors, [](const eng::Ref<AnnotationAnchor>& a) { return !a.get() || a->removed; });
}

// Returns a separate list, so a caller such as ClearAll can destroy anchors while looping without
// disturbing allAnchors. The pointers are plain ones and should not be kept beyond the call at
// hand.
std::vector<AnnotationAnchor*> AnnotationManagerMk2::Anchors() {
    LimparLista();
    std::vector<AnnotationAnchor*> out;
    for (auto& a : allAnchors) out.push_back(a.get());
    return out;
}

AnnotationAnchor* AnnotationManagerMk2::GetAnchor() {
    // The edited anchor wins without a test of closeness, so work goes on in it wherever the
    // camera stands.
    if (AnnotationAnchor* a = currentAnchor.get(); a && !a->removed) return a;
    if (AnnotationAnchor* a = FindAnchor()) return a;
    return GetNewAnchor();
}

eng::SceneObject* AnnotationManagerMk2::AnchorHost() const {
    MCam* cam = targetCamera.get();
    if (eng::SceneObject* target = cam ? cam->targetObject.get() : nullptr) return target;
    return AnnotationSceneHost::Find();
}

// Compares the camera's place with the anchor's lookThrough point, both seen from the host's
// position. They match when the directions differ by at most 5 degrees and the distance ratio lies
// strictly between 1/maxDist and maxDist. With maxDist 2 and an anchor at distance 6, a camera at
// 9 gives 1.5 and matches, while one at 12 gives 2 and does not.
bool AnnotationManagerMk2::IsClose(AnnotationAnchor* anchor) const {
    MCam* cam = targetCamera.get();
    eng::SceneObject* target = AnchorHost();
    if (!anchor || !cam || !target) return false;
    // Under an orthographic camera neither angle nor distance counts: every anchor passed in
    // matches, so FindAnchor takes the first showing one with content.
    if (eng::Camera* c = cam->targetCamera.get(); c && c->orthographic) return true;
    eng::Vector3 origin = target->transform()->position();
    eng::Vector3 c = cam->camTransform()->position() - origin, v = anchor->lookThrough - origin;
    float lc = c.magnitude(), lv = v.magnitude();
    // A point on the origin has no direction to compare, and a zero lv would make the ratio below
    // a division by zero.
    if (lc == 0 || lv == 0) return false;
    if (eng::Vector3::Angle(c, v) > 5.0f) return false;
    float ratio = lc / lv;
    return ratio > 1.0f / maxDist && ratio < maxDist;
}

// Returns the first match in component order and has a side effect: empty anchors met on the way
// are destroyed. The search stops at the match, so empty ones after it stay.
AnnotationAnchor* AnnotationManagerMk2::FindAnchor() {
    eng::SceneObject* target = AnchorHost();
    if (!target) return nullptr;
    for (AnnotationAnchor* a : target->GetComponents<AnnotationAnchor>()) {
        if (a->removed) continue;
        if (a->Empty()) {
            a->DestroyAnnotation();
            continue;
        }
        if (a->Showing() && IsClose(a)) return a;
    }
    return nullptr;
}

AnnotationAnchor* AnnotationManagerMk2::GetNewAnchor() {
    MCam* cam = targetCamera.get();
    eng::SceneObject* target = AnchorHost();
    if (!target) {
        eng::Log::Warning("Annotation: no selected object to annotate");
        return nullptr;
    }
    eng::Camera* c = cam ? cam->targetCamera.get() : nullptr;
    // The camera's projection at this moment decides the anchor's class; a later switch of
    // projection does not convert it.
    AnnotationAnchor* a = c && c->orthographic ? target->AddComponent<AnnotationAnchorFixed>()
                                               : target->AddComponent<AnnotationAnchor>();
    a->Initialize();  // at once, also on an inactive host
    AddAnchor(a);
    // The pen width is in units of the anchor's scale: width 0.2 with scale 2 gives a drawer width
    // of 0.4. It comes after Initialize because drawer and scale are read here.
    if (a->drawer) a->drawer->width = defaultWidth * a->scale;
    a->targetColor = defaultColor;
    a->targetMaterial = defaultMaterial;
    a->defaultDistance = defaultDistance;
    // Ties the anchor to the step being shown now; ShowAnnStep compares this id to decide whether
    // to show or hide it.
    a->stepId = CurrentStepId();
    return a;
}

void AnnotationManagerMk2::AddAnnotation() { GetAnchor(); }

void AnnotationManagerMk2::AddAnchor(AnnotationAnchor* anchor) {
    if (!anchor) return;
    // Keeps each anchor in the list once. Entries whose anchor is gone read as null and cannot
    // equal the anchor given, which is not null here.
    for (auto& a : allAnchors)
        if (a.get() == anchor) return;
    allAnchors.emplace_back(anchor);
}

// --- modes ------------------------------------------------------------------------------------

void AnnotationManagerMk2::SetEditObjects(bool on) {
    for (auto& ref : toActivateOnEdit)
        if (eng::SceneObject* o = ref.get()) o->SetActive(on);
}

void AnnotationManagerMk2::SetCameraLock(bool on) {
    if (MCALockCamera* lock = cameraLock.get()) lock->SetEnabled(on);
}

void AnnotationManagerMk2::StartEdit() {
    AnnotationAnchor* a = GetAnchor();
    if (a) StartEdit(a);
}

void AnnotationManagerMk2::StartEdit(AnnotationAnchor* anchor) {
    if (!anchor) return;
    // Ends any running edit first, which resets currentAnchor and the editing flag, so everything
    // below has to follow it. The false matters when the anchor given is already the current one
    // and still empty: true would destroy it just before it is selected.
    Hide(false);
    anchor->Select(targetCamera.get(), true);
    anchor->EnableEdit();
    currentAnchor = anchor;
    SetEditObjects(true);
    SetCameraLock(true);
    statusListeners.Edit();
    editing() = true;
    if (MCam* main = MCam::GetInstance()) main->canSelect = false;
}

// Leaves the edit and returns to looking. With destroy true, a current anchor without content is
// removed; false keeps it. Without a target camera only the editing flag changes.
void AnnotationManagerMk2::EndEdit(bool destroy) {
    editing() = false;
    MCam* cam = targetCamera.get();
    if (!cam) return;
    cam->canSelect = true;
    if (AnnotationAnchor* a = currentAnchor.get(); a && !a->removed) {
        a->StopDraw();
        a->DisableEdit();
        if (destroy && a->Empty()) {
            std::erase_if(allAnchors, [&](const eng::Ref<AnnotationAnchor>& r) { return r.get() == a; });
            a->DestroyAnnotation();
        }
        a->Select(cam, false);
    }
    currentAnchor = nullptr;
    Show();
    SetEditObjects(false);
    SetCameraLock(false);
    statusListeners.Show();
}

// The listeners hear of the mode even when there is no host and so no anchor to draw in, and the
// use is reported then too. AddText differs: it reports only when an anchor was found or made.
void AnnotationManagerMk2::StartDraw(bool sendAnalytics) {
    statusListeners.Draw();
    if (AnnotationAnchor* a = GetAnchor()) a->StartDraw();
    if (sendAnalytics) AnalyticsManager::OnUseTool(ToolType::FreeAnnotation);
}

void AnnotationManagerMk2::StartErase() {
    statusListeners.Erase();
    if (AnnotationAnchor* a = GetAnchor()) a->StartErase();
}

void AnnotationManagerMk2::StopDraw() {
    statusListeners.Edit();
    // Reads currentAnchor and not GetAnchor, so stopping never makes a new anchor.
    if (AnnotationAnchor* a = currentAnchor.get()) a->StopDraw();
}

void AnnotationManagerMk2::AddText() {
    AnnotationAnchor* a = GetAnchor();
    if (!a) return;
    a->AddText();
    AnalyticsManager::OnUseTool(ToolType::TextAnnotation);
}

void AnnotationManagerMk2::Show() {
    _showing = true;
    LimparLista();
    for (auto& a : allAnchors)
        if (a->Showing()) a->EnableSelect();
    statusListeners.Show();
}

void AnnotationManagerMk2::Hide(bool destroy) {
    _showing = false;
    EndEdit(destroy);
    LimparLista();
    // Must come after EndEdit, whose call to Show makes the showing anchors selectable again.
    for (auto& a : allAnchors) a->DisableSelect();
    // Sent last, because EndEdit has already told the listeners Show; the last message has to be
    // the one for this mode.
    statusListeners.Hide();
}

void AnnotationManagerMk2::ShowAnnStep(const std::string& stepId) {
    // Ends the edit before any anchor is hidden, so the edited one is released first and dropped
    // when empty. EndEdit also makes the showing anchors selectable; the loop takes that back for
    // those of other steps.
    EndEdit(true);
    LimparLista();
    for (auto& ref : allAnchors) {
        AnnotationAnchor* a = ref.get();
        if (a->stepId == stepId) {
            a->Show();
        } else {
            a->Hide();
            a->DisableSelect();
        }
    }
    if (_showing) Show();
}

// --- pen --------------------------------------------------------------------------------------

void AnnotationManagerMk2::SetColour(const std::string& code) { SetColour(HexColourOrBlue(code, false)); }

void AnnotationManagerMk2::SetColour(float r, float g, float b) { SetColour(eng::Color{r, g, b, 1}); }

void AnnotationManagerMk2::SetColour(eng::Color colour) {
    // Kept for anchors made later; among existing anchors only the current one changes colour.
    defaultColor = colour;
    if (AnnotationAnchor* a = currentAnchor.get()) a->SetColour(colour);
}

void AnnotationManagerMk2::SetWidth(float width) {
    // Works like the colour: later anchors start from this width, and only the current one changes
    // now.
    defaultWidth = width;
    if (AnnotationAnchor* a = currentAnchor.get()) a->SetWidth(width);
}

void AnnotationManagerMk2::SetZoom(float value) {
    currentZoom = value;
    for (AnnotationAnchor* a : Anchors()) a->SetZoom(value);
}

// --- destruction ------------------------------------------------------------------------------

void AnnotationManagerMk2::DestroyAnnotation() { DestroyAnnotation(currentAnchor.get()); }

void AnnotationManagerMk2::DestroyAnnotation(AnnotationAnchor* anchor) {
    if (!anchor) return;
    if (anchor == currentAnchor.get()) {
        // Hide(true) ends the edit and already destroys the anchor when it is empty; the removed
        // test below keeps that from happening a second time. Show then brings back the other
        // anchors.
        Hide(true);
        Show();
    }
    if (!anchor->removed) anchor->DestroyAnnotation();
}

void AnnotationManagerMk2::ClearAll() {
    for (AnnotationAnchor* a : Anchors()) a->DestroyAnnotation();
    allAnchors.clear();
}

// --- listeners --------------------------------------------------------------------------------

void AnnotationManagerMk2::AddListener(UIAnnStatusListener* listener) { statusListeners.Add(listener); }

void AnnotationManagerMk2::AddEditHolder(eng::SceneObject* object) {
    if (object) toActivateOnEdit.emplace_back(object);
}

std::vector<MetaAnnotation> AnnotationManagerMk2::GetMeta() {
    std::vector<MetaAnnotation> out;
    for (MetaAnnotation& m : statusListeners.GetMeta())
        if (!m.id.empty()) out.push_back(std::move(m));
    return out;
}

void AnnotationManagerMk2::SetMeta(const std::vector<MetaAnnotation>& metas) {
    for (const MetaAnnotation& m : metas) statusListeners.SetMeta(m);
}

// --- saved state ------------------------------------------------------------------------------

std::string AnnotationManagerMk2::Serialize() {
    AnnotationManagerMk2SS state;
    for (AnnotationAnchor* a : Anchors())
        if (auto saved = a->SaveState()) state.panels.push_back(std::move(*saved));
    state.showing = _showing;
    return XmlManipulator::SerializeObject(state);
}

bool AnnotationManagerMk2::Restore(const std::string& serial) {
    std::string error;
    auto state = XmlManipulator::DeserializeObject<AnnotationManagerMk2SS>(serial, &error);
    if (!state) {
        eng::Log::Warning("Annotation restore refused: " + error);
        return false;
    }
    ClearAll();
    // Callbacks queued earlier with PersistenceManager are not withdrawn; when one fires for an
    // identifier no longer in this map, LateRestore finds nothing and returns.
    toRestoreLater.clear();
    if (state->panels.size() > AnnotationLimits::maxAnchors) {
        eng::Log::Warning("Annotation restore: anchors beyond " + std::to_string(AnnotationLimits::maxAnchors) +
                          " left out");
        // Cuts the list before anything is created, so no host object or callback arises for a
        // dropped anchor.
        state->panels.resize(AnnotationLimits::maxAnchors);
    }
    int virtualCount = 0;
    // The callbacks below can outlive this manager; the reference then reads as null and they do
    // nothing.
    eng::Ref<AnnotationManagerMk2> self(this);
    for (AnnotationAnchorSS& saved : state->panels) {
        Cap(saved);
        if (saved.anchorIdU && !saved.anchorIdU->empty()) {
            // Copied because the next line moves the record it comes from.
            const std::string id = *saved.anchorIdU;
            // Stored before the wait is announced: if the host is already registered,
            // WaitForReference calls back at once and LateRestore must find the record here.
            toRestoreLater[id].push_back(std::move(saved));
            PersistenceManager::WaitForReference(id, [self](const std::string& idU, eng::SceneObject* object) {
                if (AnnotationManagerMk2* m = self.get()) m->LateRestore(idU, object);
            });
            continue;
        }
        char name[32];
        // The counter advances only for anchors without a host identifier: the first is
        // VirtualAnchor000, the twelfth VirtualAnchor011.
        std::snprintf(name, sizeof name, "VirtualAnchor%03d", virtualCount++);
        eng::SceneObject* host = eng::SceneObject::Create(name);
        if (!host) continue;
        host->transform()->SetPosition(saved.anchorPos);
        DoRestore(host, saved);
    }
    if (state->showing)
        Show();
    else
        Hide(true);
    return true;
}

// Restores every anchor waiting for one identifier in a single pass. Two anchors on an absent host
// queue two callbacks: the first restores both, and the second finds no entry. A null object
// leaves the records waiting.
void AnnotationManagerMk2::LateRestore(const std::string& idU, eng::SceneObject* object) {
    auto it = toRestoreLater.find(idU);
    if (it == toRestoreLater.end() || !object) return;
    std::vector<AnnotationAnchorSS> waiting = std::move(it->second);
    // The entry goes before the work starts, so a call coming back for the same identifier cannot
    // restore the records twice.
    toRestoreLater.erase(it);
    for (const AnnotationAnchorSS& saved : waiting) DoRestore(object, saved);
}

// Prepares the anchor as GetNewAnchor does, but without a host search or a step id of its own. The
// class follows the camera's projection now, not the one at saving time.
void AnnotationManagerMk2::DoRestore(eng::SceneObject* object, const AnnotationAnchorSS& saved) {
    MCam* cam = targetCamera.get();
    eng::Camera* c = cam ? cam->targetCamera.get() : nullptr;
    AnnotationAnchor* a = c && c->orthographic ? object->AddComponent<AnnotationAnchorFixed>()
                                               : object->AddComponent<AnnotationAnchor>();
    a->Initialize();
    a->targetMaterial = defaultMaterial;
    if (a->drawer) a->drawer->width = defaultWidth * a->scale;
    a->targetColor = defaultColor;
    a->UpdateMaterial();
    a->defaultDistance = saved.defaultDistance;
    // Comes after the defaults above, so that saved values are laid over them and not the other
    // way round.
    a->Restore(saved);
    AddAnchor(a);
}

std::string AnnotationManagerMk2::DebugState() const {
    // Counts the raw list, which can still hold anchors that are gone until LimparLista next runs.
    return std::string(editing() ? "editing" : "looking") + " anchors " + std::to_string(allAnchors.size()) +
           " zoom " + eng::FixedText(currentZoom, 6);
}

}  // namespace tomo
