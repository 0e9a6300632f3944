/*
 * Builds the visible parts of an event under marker transforms found by name, and turns clicks on
 * them into the selection of a step. Start looks for the places first, since the line, tile and
 * pins hang on them, then builds the tile before the pins because the selected pin takes over the
 * tile's canvas group. Once all is built, Update switches the line with the scale of the pin
 * place. HistoryPreviewObject works apart from this: it registers a step of its own and selects it
 * when clicked.
 */
#include "kits/science/history/TimelineEvent.h"

#include <functional>

#include "camera/selection/reactions/MCTSelectActivate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/ui/controls/Selectable.h"
#include "lessons/StepSetupManager.h"
#include "lessons/TrackManager.h"
#include "shell/interface/StyleManager.h"
#include "shell/language/LanguageManager.h"

namespace tomo {

TOMO_REGISTER(TimelineEvent, eng::Behaviour, fields(stepName, aparter, drawLineFromPinToTile),
              methods(EventTileClicked, CreateSelectorAndAdd))
TOMO_REGISTER(HistoryPreviewObject, eng::Behaviour, fields(myObject, stepName), methods(SingleClick))

static const eng::Quaternion kHalfTurn = eng::Quaternion::Euler(0, 180, 0);

// Shared by the tile's button and the pin's collider, so both lead to the same step.
void TimelineEvent::EventTileClicked() { TrackManager::SelectStepById(stepName, false); }

// Walks every descendant (inactive included) in hierarchy order; a later name wins.
static void Walk(eng::Transform* t, const std::function<void(eng::Transform*)>& fn) {
    for (size_t i = 0; i < t->childCount(); ++i) {
        eng::Transform* c = t->GetChild(i);
        fn(c);
        Walk(c, fn);
    }
}

void TimelineEvent::FindPlaces() {
    // Collected first and handled afterwards: the loop below creates objects and changes parents,
    // which would alter the child lists while Walk is still counting through them.
    std::vector<eng::Transform*> found;
    Walk(transform(), [&](eng::Transform* t) { found.push_back(t); });
    for (eng::Transform* t : found) {
        const std::string& n = t->gameObject()->name;
        if (n == "PinPosition") {
            pinPos_ = t;
        } else if (n == "TilePosition") {
            // Puts an extra object between the tile place and its parent, at the tile's position
            // but with the parent's rotation. This object, not the tile place, is handed to
            // `aparter`, and the tile follows as its child.
            eng::SceneObject* fix = eng::SceneObject::Create("TileFixPosition", t->parent() ? t->parent()->gameObject() : nullptr);
            // The tile place stays unset in this case, so BuildTile later finds no parent and
            // builds nothing.
            if (!fix) continue;
            fix->transform()->SetPositionAndRotation(t->position(), t->parent() ? t->parent()->rotation() : eng::Quaternion::identity);
            t->SetParent(fix->transform(), true);
            tilePos_ = t;
            tileFixPos_ = fix->transform();
            // Tile place and hook may come in either order. Whichever is found second makes the
            // link, here or in the hook's branch below.
            if (eng::Transform* hook = tilePosForLine_.get()) hook->SetParent(t, true);
            if (KeepTransformsApart* a = aparter.get()) a->Add(fix->transform());
        } else if (n == "TilePositionHook") {
            tilePosForLine_ = t;
            if (eng::Transform* tp = tilePos_.get()) t->SetParent(tp, true);
        }
    }
}

eng::SceneObject* TimelineEvent::Place(const char* templateName, eng::Transform* under, eng::Vector3 at, bool turned) {
    auto tmpl = StyleManager::GetTemplate(templateName);
    // Null when the template or the place is missing; callers must test the result.
    if (!tmpl || !under) return nullptr;
    eng::SceneObject* copy = eng::Instantiate(*tmpl, under->gameObject(), false);
    if (!copy) return nullptr;
    // Position, scale and rotation are all set, so the copy does not depend on what the template's
    // root holds.
    copy->transform()->SetLocalPosition(at);
    copy->transform()->SetLocalScale(eng::Vector3::one);
    copy->transform()->SetLocalRotation(turned ? kHalfTurn : eng::Quaternion::identity);
    return copy;
}

void TimelineEvent::BuildLine() {
    auto* lr = gameObject()->AddComponent<eng::LineRenderer>();
    // Renderer and drawer both start disabled; Update enables them together once the pin place is
    // large enough.
    lr->SetEnabled(false);
    auto* ld = gameObject()->AddComponent<LineDrawer>();
    ld->SetEnabled(false);
    // The hook is preferred as the line's end, with the tile place as fallback. With neither, the
    // references hold the pin alone. The pin place itself must exist, which Start checks before
    // calling.
    eng::Transform* tileEnd = tilePosForLine_ ? tilePosForLine_.get() : tilePos_.get();
    ld->references = {eng::Ref(pinPos_->gameObject())};
    if (tileEnd) ld->references.emplace_back(tileEnd->gameObject());
    ld->lineMaterial = StyleManager::GetResource<eng::Material>("HistoryEventLineMat");
    ld->lineSize = 0.005f;
    ld->animate = false;
    myLineRenderer_ = lr;
    myLineDrawer_ = ld;
}

void TimelineEvent::BuildTile() {
    eng::SceneObject* t = Place("HistoryEventContent", tilePos_.get(), {0, 0, -0.15f}, false);
    if (!t) return;
    t->name = gameObject()->name + "_Tile";
    myEventTile_ = t;
    // The canvas group, like the button below, is taken from the template when it has one and
    // added otherwise.
    auto* group = t->GetComponent<eng::CanvasGroup>();
    if (!group) group = t->AddComponent<eng::CanvasGroup>();
    // The same value as `valueOff` in BuildPins; change the two together.
    group->alpha = 0.4f;
    eventHelper_ = t->GetComponent<ContentTileHelper>();
    // Texts come from a file named after the active scene: in a scene "Rome", the step "E1" reads
    // the keys "E1_DATA" and "E1_TEXTO" from "DatasRome".
    const std::string file = "Datas" + eng::SceneManager::GetActiveScene().name();
    if (ContentTileHelper* h = eventHelper_.get()) {
        h->SetDate(LanguageManager::GetMessage(file, stepName + "_DATA", "Translation"));
        h->SetTitle(LanguageManager::GetMessage(file, stepName + "_TEXTO", "Translation"));
    }
    auto* button = t->GetComponent<eng::Button>();
    if (!button) button = t->AddComponent<eng::Button>();
    button->onClick.AddListener(this, [this] { EventTileClicked(); });
}

void TimelineEvent::BuildPins() {
    eng::SceneObject* normal = Place("HistoryEventPin", pinPos_.get(), {0, 0, 0.1f}, true);
    eng::SceneObject* selected = Place("HistoryEventPinSelected", pinPos_.get(), {0, 0, 0.1f}, true);
    if (selected) {
        // Switched off before its components are added, so they receive their fields while the
        // object is inactive.
        selected->SetActive(false);
        selected->name = gameObject()->name + "_Pin";
        auto* alpha = selected->AddComponent<SetCanvasGroupAlpha>();
        // Without a tile the group stays unset.
        if (eng::SceneObject* t = myEventTile_.get()) alpha->canvasGroup = t->GetComponent<eng::CanvasGroup>();
        alpha->valueOff = 0.4f;
        selected->AddComponent<FirstSiblingOnEnable>()->targetTransform = transform();
    }
    if (normal) {
        normal->name = gameObject()->name + "_Pin";
        // The first enabled collider alone gets the click handler; one for each collider could
        // select the step several times for one press.
        for (eng::Collider* c : normal->GetComponentsInChildren<eng::Collider>())
            if (c->enabled()) {
                pinClick_ = ScreenInput::ShortClick(this, [this] { EventTileClicked(); }, c, 0);
                break;
            }
    }
    pin_ = normal;
    selectedPin_ = selected;
    // Swaps the two pins on selection. Each list takes a pin only if its template could be placed.
    auto* swap = gameObject()->AddComponent<MCTSelectActivate>();
    if (selected) swap->toActivate.emplace_back(selected);
    if (normal) swap->toDeactivate.emplace_back(normal);
}

void TimelineEvent::Start() {
    FindPlaces();
    // Without a pin place nothing is built, `built_` stays false and DebugState reports "unbuilt".
    if (!pinPos_) return;
    if (drawLineFromPinToTile) BuildLine();
    BuildTile();
    BuildPins();
    built_ = true;
}

void TimelineEvent::Update() {
    if (!drawLineFromPinToTile || !built_) return;
    eng::Transform* p = pinPos_.get();
    if (!p) return;
    // The length of the scale vector is tested, not one axis: a uniform scale of 0.2 has length
    // 0.35 and shows the line, 0.1 has 0.17 and hides it.
    const bool show = p->localScale().magnitude() >= 0.3f;
    if (eng::LineRenderer* lr = myLineRenderer_.get()) lr->SetEnabled(show);
    if (LineDrawer* ld = myLineDrawer_.get()) ld->SetEnabled(show);
}

void TimelineEvent::CreateSelectorAndAdd() {
    eng::Transform *tile = nullptr, *pin = nullptr;
    // Searches for itself and stores nothing, so it does not need Start to have run and leaves the
    // event's own references alone.
    Walk(transform(), [&](eng::Transform* t) {
        if (t->gameObject()->name == "TilePosition") tile = t;
        if (t->gameObject()->name == "PinPosition") pin = t;
    });
    if (eng::SceneObject* t = Place("HistoryEventContent", tile, {0, 0, 0.15f}, false)) t->name = "TMP_TILE";
    if (eng::SceneObject* p = Place("HistoryEventPin", pin, {0, 0, 0.1f}, true)) p->name = "TMP_PIN";
}

std::string TimelineEvent::DebugState() const {
    return "step=" + stepName + (built_ ? "" : " unbuilt");
}

void HistoryPreviewObject::Start() {
    eng::SceneObject* o = myObject.get();
    if (!o) return;
    // Filled in before the step is registered, so the registration and later clicks use the same
    // name.
    if (stepName.empty()) stepName = o->name;
    if (auto* c = GetComponent<eng::Collider>()) click_ = ScreenInput::ShortClick(this, [this] { SingleClick(); }, c, 0);
    const StepSetupObjs entry(stepName, o);
    StepSetupManager::Instance().AddFreeStepSetup(&entry);
}

void HistoryPreviewObject::SingleClick() {
    const int frame = eng::Time::frameCount();
    // After a click in frame 100, calls in frames 100 and 101 are dropped and one in 102 counts.
    // The test for a negative value lets a first click in frame 0 through, as 0 - (-1) is 1.
    if (lastFrame_ >= 0 && frame - lastFrame_ <= 1) return;  // the same release, heard twice
    lastFrame_ = frame;
    eng::Log::Info("Clicked! StepName: " + stepName);
    TrackManager::SelectStepById(stepName, false);
}

}  // namespace tomo
