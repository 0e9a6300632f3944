/*
 * Builds the sequence picker from style templates and turns its clicks into SDLoader calls. Start
 * makes the opening button before the panel, because CreateSDPopup switches that button off when
 * there is nothing to choose. Inside the panel, template objects found by name are cloned into the
 * list, a header for a scene and then its tracks. A click on a track runs LoadSD, which closes the
 * panel and passes the scene and track id on. Once built, the panel is shown and hidden through
 * ShowPopUp, which keeps SDLoader's click block in step with it.
 */
#include "lessons/sequences/SDPopupCreator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "lessons/TrackManager.h"
#include "lessons/sequences/SDLoader.h"
#include "shell/GlobalSettings.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/StyleManager.h"
#include "shell/language/LanguageManager.h"

namespace tomo {

TOMO_REGISTER(SDPopupCreator, eng::Behaviour, fields(myPopUpPanel, buttonSDLoader))

namespace {

std::string Translation(const std::string& file, const std::string& id) {
    return LanguageManager::GetMessage(file, id, "Translation");
}

// A copy of a template object of the panel, named, active, last in the list.
eng::SceneObject* CloneInto(eng::SceneObject& templ, eng::SceneObject& list, const std::string& name,
                            const std::string& text) {
    eng::SceneObject* clone = eng::Instantiate(&templ, nullptr, false);
    if (!clone) return nullptr;
    clone->name = name;
    clone->SetParent(&list, false);
    // Going last makes the order of calls the order of the list, so a header cloned before its
    // tracks stands above them.
    clone->SetAsLastSibling();
    clone->SetActive(true);
    if (auto* label = clone->GetComponentInChildren<eng::Text>(true)) label->SetText(text);
    return clone;
}

// Clicks on the object's button run fn while owner lives.
void OnClick(eng::SceneObject& o, const eng::Object* owner, std::function<void()> fn) {
    // An object without a button is only logged: it stays in the interface but does nothing when
    // clicked.
    if (auto* button = o.GetComponent<eng::Button>())
        button->onClick.AddListener(owner, std::move(fn));
    else
        eng::Log::Warning("No button on " + o.name);
}

// Returns null both for a missing template, which is logged, and for a failed instantiation, so
// callers test the result before using it.
eng::SceneObject* FromStyle(const char* name) {
    auto templ = StyleManager::GetTemplate(name);
    if (!templ) {
        eng::Log::Error(std::string("Missing template: ") + name);
        return nullptr;
    }
    eng::SceneObject* o = eng::Instantiate(*templ);
    if (o) o->SetParent(CanvasManager::GetOverlayCanvasGO(), false);
    return o;
}

}  // namespace

std::vector<SDSceneGroup> SDPopupCreator::GroupByStartingScene(const TrackTable& tracks) {
    std::vector<SDSceneGroup> groups;
    for (const auto& [id, track] : tracks) {
        const std::string scene = track->GetStartingScene();
        // A linear search keeps the groups in first-seen order. Tracks 1, 2 and 3 starting in
        // scenes A, B and A give A with 1 and 3, then B with 2.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const SDSceneGroup& g) { return g.scene == scene; });
        // The iterator is taken from insert because growing the vector invalidates earlier ones.
        if (it == groups.end()) it = groups.insert(groups.end(), SDSceneGroup{scene, {}});
        it->tracks.push_back(track);
    }
    return groups;
}

void SDPopupCreator::Start() {
    eng::SceneObject* button = FromStyle("LoadSDsButton");
    if (button) {
        button->name = "LoadSDButton";
        buttonSDLoader = button;
        OnClick(*button, this, [this] { ShowPopUp(true); });
    }
    CreateSDPopup();
}

void SDPopupCreator::CreateSDPopup() {
    eng::SceneObject* panel = FromStyle("SDPicker");
    if (!panel) return;
    panel->name = "SDPickerPopUp";
    myPopUpPanel = panel;
    eng::SceneObject *header = nullptr, *button = nullptr, *list = nullptr;
    // SDButton and Sds keep the first match, while a later SceneDivisor replaces an earlier one.
    panel->Walk([&](eng::SceneObject* o) {
        if (o->name == "SceneDivisor") header = o;
        else if (o->name == "SDButton" && !button) button = o;
        else if (o->name == "Sds" && !list) list = o;
        return true;
    });
    OnClick(*panel, this, [this] { ShowPopUp(false); });
    const auto groups = GroupByStartingScene(TrackManager::instance().GetAllTracks());
    // A choice needs one scene with at least two tracks. Three scenes with one track each give
    // none, so the opening button is hidden; groups of two and one do, and then both scenes are
    // gone through.
    const bool choice = std::any_of(groups.begin(), groups.end(), [](const SDSceneGroup& g) { return g.tracks.size() > 1; });
    if (!choice) {
        // The reference is empty when Start could not make the button.
        if (eng::SceneObject* b = buttonSDLoader.get()) b->SetActive(false);
    } else if (!header || !button || !list) {
        eng::Log::Error("The SDPicker template lacks SceneDivisor, SDButton or Sds: no sequences listed");
    } else {
        for (const SDSceneGroup& g : groups) {
            // A track without steps starts nowhere and cannot be opened.
            if (g.scene == hiddenScene || g.scene.empty()) continue;
            AddScene(*header, *list, g);
            for (const TrackPtr& t : g.tracks) AddTrack(*button, *list, g.scene, *t);
        }
    }
    panel->SetActive(false);
}

void SDPopupCreator::AddScene(eng::SceneObject& header, eng::SceneObject& list, const SDSceneGroup& group) {
    CloneInto(header, list, group.scene, Translation("SceneNames", group.scene));
}

void SDPopupCreator::AddTrack(eng::SceneObject& button, eng::SceneObject& list, const std::string& scene,
                              const Track& track) {
    const std::string& id = track.Id();
    // Ids that start with "default_" share one general label; any other id is looked up in the
    // name table of the running app.
    const std::string label = id.starts_with("default_") ? Translation("SDTerms", "SDCompleta")
                                                         : Translation("SDNames_" + GlobalSettings::rawAppName(), id);
    // The handler copies scene and id, since the groups they come from are gone once CreateSDPopup
    // returns.
    if (eng::SceneObject* clone = CloneInto(button, list, id, label))
        OnClick(*clone, this, [this, scene, id] { LoadSD(scene, id); });
}

void SDPopupCreator::ShowPopUp(bool show) {
    eng::SceneObject* panel = myPopUpPanel.get();
    if (show) {
        SDLoader::BlockClicks(true);
        if (!panel) return;
        // Over every panel the lesson added to the interface since the picker was built.
        panel->SetAsLastSibling();
        panel->SetActive(true);
    } else if (panel) {
        panel->SetActive(false);
        SDLoader::BlockClicks(false);
    }
}

void SDPopupCreator::LoadSD(const std::string& scenefile, const std::string& sd) {
    // Closing first lifts the click block before SDLoader is asked to open the sequence.
    ShowPopUp(false);
    SDLoader::OpenSD(scenefile, sd);
}

}  // namespace tomo
