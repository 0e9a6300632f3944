/*
 * Records the state of each live participant under the current scene's name and hands it back when
 * that scene, or a file holding it, is opened. The instance() calls first check for a new scene,
 * which clears the per-scene lists and runs _Restore. A chosen state goes straight to a live
 * participant or waits in persistPersisting_ until Register brings its owner. Persist only appends
 * to the store, and ChooseEntries settles later which entry counts. Object references work in a
 * similar way: callbacks wait until an object registers the identifier.
 */
#include "annotation/PersistenceManager.h"

#include <exception>

#include "annotation/XmlManipulator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/Scene.h"
#include "shell/GlobalSettings.h"
#include "shell/scenes/QorSceneManager.h"

namespace tomo {
namespace {

constexpr const char* kMarkerName = "NewSceneTrigger";

using States = std::vector<std::pair<std::string, std::string>>;

// Removes and returns the state of an identifier.
std::optional<std::string> Take(States& states, const std::string& id) {
    for (auto it = states.begin(); it != states.end(); ++it) {
        if (it->first != id) continue;
        std::string serial = std::move(it->second);
        states.erase(it);
        return serial;
    }
    return std::nullopt;
}

// Sets the state of an identifier, in place of the one it had.
void Put(States& states, const std::string& id, const std::string& serial) {
    for (auto& [key, value] : states)
        if (key == id) {
            value = serial;
            return;
        }
    states.emplace_back(id, serial);
}

// Drops what a store read from outside cannot use: entries without an identifier or a text,
// and lists without a scene name; a scene name without a list gets an empty one.
void Sanitize(PersistData& data) {
    for (size_t s = 0; s < data.serialItens.size(); ++s) {
        auto& list = data.serialItens[s];
        std::vector<IdSerial> kept;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].id && list[i].serial) {
                kept.push_back(std::move(list[i]));
                continue;
            }
            // The numbers are positions in the text as read, counted before anything is dropped.
            eng::Log::Warning("Saved state entry " + std::to_string(i) + " of scene list " + std::to_string(s) +
                              " has no " + (list[i].id ? "serial" : "id") + "; skipped");
        }
        list = std::move(kept);
    }
    // With three lists and two names, the third list is dropped, since no scene could ever find
    // it.
    if (data.serialItens.size() > data.serialIds.size()) {
        eng::Log::Warning("Saved state has " + std::to_string(data.serialItens.size() - data.serialIds.size()) +
                          " scene lists without a scene name; skipped");
        data.serialItens.resize(data.serialIds.size());
    }
    // Here the names can only outnumber the lists, so this adds empty ones. Afterwards an index
    // from IndexOfScene is valid in serialItens too, which _Restore and Persist rely on.
    data.serialItens.resize(data.serialIds.size());
}

// A state chosen from a scene's list, with its place there.
struct Chosen {
    std::string id;
    std::string serial;
    // Position in the scene's list, from which Origin::Of tells whether the state came from the
    // file.
    size_t entry = 0;
};

// One state per identifier from a scene's list, in order of first appearance: the last entry
// for each identifier, except that an entry of the file's own part beats later ones.
std::vector<Chosen> ChooseEntries(const std::vector<IdSerial>& list, size_t stored) {
    // With stored 2 and the entries A, B, A, the third comes after the stored part and A already
    // holds entry 0, so the first A stays. With stored 0 the third replaces it. Two A entries both
    // inside the stored part resolve to the later one.
    std::vector<Chosen> chosen;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].id || !list[i].serial) continue;
        const std::string& id = *list[i].id;
        size_t k = 0;
        while (k < chosen.size() && chosen[k].id != id) ++k;
        if (k == chosen.size()) {
            chosen.push_back({id, *list[i].serial, i});
        } else if (i < stored || chosen[k].entry >= stored) {
            chosen[k].serial = *list[i].serial;
            chosen[k].entry = i;
        }
    }
    return chosen;
}

}  // namespace

// For an engine object the id is looked up before the pointer is handed out, so a destroyed
// participant gives null. Any other participant counts as live until the list is cleared, so it
// has to exist that long.
QorSerial* PersistenceManager::Participant::Live() const {
    if (!isObject) return serial;
    return eng::Object::Find(object) ? serial : nullptr;
}

struct PersistenceManager::Holder {
    PersistenceManager manager;
    // Kept beside the manager and not in it, so reading or setting it does not go through
    // instance() and its scene check.
    bool saveSceneState = true;
};

// The bare store, without the check for a new scene that instance() makes.
PersistenceManager& PersistenceManager::Storage() { return eng::Subsystem<Holder>().manager; }

bool& PersistenceManager::saveSceneState() { return eng::Subsystem<Holder>().saveSceneState; }

PersistenceManager& PersistenceManager::instance() {
    PersistenceManager& m = Storage();
    m.DetectNewScene();
    return m;
}

// The marker object stands for the scene: while it lives, nothing happens here. Once it is gone,
// the next call makes a new one and treats the scene as newly loaded. Without an engine there is
// no scene to watch.
void PersistenceManager::DetectNewScene() {
    if (!eng::Engine::Current() || sceneTrigger_) return;
    // Set before LoadedScene, because restoring can lead back into instance(), which must then
    // pass straight through.
    sceneTrigger_ = eng::Ref<eng::SceneObject>(eng::SceneObject::CreateManager(kMarkerName));
    LoadedScene();
}

// Empties what belonged to the former scene; the store itself stays, since it spans scenes.
void PersistenceManager::LoadedScene() {
    referenceObjects_.clear();
    idListeners_.clear();
    persistElements_.clear();
    carried_.clear();
    _Restore();
    // Only after _Restore, which reads it. From then on the file's part has no precedence, so a
    // later visit gets the latest recorded state.
    storedPart_.reset();
}

std::string PersistenceManager::CurrentSceneId() const {
    if (!eng::Engine::Current()) return {};
    return QorSceneManager::loadedLevelName();
}

// ---------------------------------------------------------------------------------------------
// Participants.

void PersistenceManager::Register(QorSerial* serial, const std::string& id) { instance()._Register(serial, id); }

// Points at the entry itself and not at a copy, so that _Register can overwrite a destroyed
// participant in place.
PersistenceManager::Participant* PersistenceManager::FindParticipant(const std::string& id) {
    for (auto& [key, p] : persistElements_)
        if (key == id) return &p;
    return nullptr;
}

void PersistenceManager::_Register(QorSerial* serial, const std::string& id) {
    if (!serial) return;
    Participant entry;
    entry.serial = serial;
    if (auto* object = dynamic_cast<eng::Object*>(serial)) {
        // The id is kept so that Live can tell later whether the object still exists.
        entry.isObject = true;
        entry.object = object->id();
    }
    if (Participant* existing = FindParticipant(id)) {
        if (existing->Live()) return;  // the first registration in a scene wins
        *existing = entry;             // a destroyed one leaves its place free
    } else {
        persistElements_.emplace_back(id, entry);
    }
    // Both the waiting and the carried state are taken out before either is applied. The one that
    // loses is thus discarded and cannot turn up again in a later recording.
    std::optional<Waiting> waiting;
    for (auto it = persistPersisting_.begin(); it != persistPersisting_.end(); ++it) {
        if (it->id != id) continue;
        waiting = std::move(*it);
        persistPersisting_.erase(it);
        break;
    }
    std::optional<std::string> carried = Take(carried_, id);
    // A carried state is taken later than any stored one: it wins.
    if (carried) Apply(id, *carried, std::string());
    else if (waiting) Apply(id, waiting->serial, waiting->file);
}

// Looks the participant up afresh by identifier and does nothing when it is gone. A refused state
// only leads to a warning, so the remaining states are still applied.
void PersistenceManager::Apply(const std::string& id, const std::string& serial, const std::string& file) {
    Participant* p = FindParticipant(id);
    QorSerial* target = p ? p->Live() : nullptr;
    if (!target) return;
    bool ok = false;
    try {
        ok = target->Restore(serial);
    } catch (const std::exception& e) {
        eng::Log::Warning("Saved state of \"" + id + "\" failed: " + e.what());
    }
    if (ok) return;
    const std::string origin = file.empty() ? "the saved scene state" : "class file \"" + file + "\"";
    eng::Log::Warning("Saved state of \"" + id + "\" could not be restored; skipped (from " + origin + ")");
}

std::string PersistenceManager::Origin::Of(size_t list, size_t entry) const {
    // The counts are the list lengths when the file was read, and recording only appends. With a
    // count of 3, entry 2 is from the file, while entry 3 was recorded since and gives an empty
    // name.
    return list < counts.size() && entry < counts[list] ? file : std::string();
}

const std::string* PersistenceManager::WaitingState(const std::string& id) const {
    for (const Waiting& w : persistPersisting_)
        if (w.id == id) return &w.serial;
    return nullptr;
}

void PersistenceManager::SetWaiting(const std::string& id, const std::string& serial, const std::string& file) {
    // Replaces an existing entry, so each identifier waits with at most one state, which is all
    // that _Register takes out.
    for (Waiting& w : persistPersisting_)
        if (w.id == id) {
            w.serial = serial;
            w.file = file;
            return;
        }
    persistPersisting_.push_back({id, serial, file});
}

// ---------------------------------------------------------------------------------------------
// Recording.

void PersistenceManager::Persist(const std::string& className, const std::string& obs, bool changeScene) {
    // Appends the present states to the scene's list and leaves older entries alone: two visits
    // with three participants each give six entries. On a scene change only participants that ask
    // to be kept are recorded.
    if (!persist_) persist_.emplace();
    PersistData& data = *persist_;
    std::string scene = CurrentSceneId();
    int index = data.IndexOfScene(scene);
    if (index < 0) {
        data.serialIds.push_back(scene);
        data.serialItens.emplace_back();
        index = static_cast<int>(data.serialIds.size()) - 1;
    }
    std::vector<IdSerial> added;
    // The copy keeps the loop valid when the list grows; participants added meanwhile are not
    // recorded this time.
    auto participants = persistElements_;  // a participant may register others while saving
    for (const auto& [id, p] : participants) {
        QorSerial* serial = p.Live();
        if (!serial || (changeScene && !serial->KeepOnSceneChange())) continue;
        added.push_back(IdSerial{id, serial->Serialize()});
    }
    // A state whose owner has not appeared in this visit is recorded again, so it stays the latest
    // for its identifier and is not lost.
    for (const Waiting& w : persistPersisting_) added.push_back(IdSerial{w.id, w.serial});
    // Carried states are the scene's own for a file, never for a later visit.
    if (!changeScene)
        for (const auto& [id, serial] : carried_) added.push_back(IdSerial{id, serial});
    // Looked up only after every Serialize call has returned, so no reference into the store is
    // held while participants run.
    auto& list = data.serialItens[static_cast<size_t>(index)];
    list.insert(list.end(), added.begin(), added.end());
    data.globalSettings = GlobalSettings::SaveState();
    // The name decides what _Restore does next. A file gets the scene's name, so reading it opens
    // that scene. A scene change leaves it empty, so the states go to whichever scene has loaded.
    data.currentScene = changeScene ? std::string() : scene;
    data.className = className;
    data.fileObservations = obs;
}

void PersistenceManager::UnloadedScene() {
    if (saveSceneState()) Persist("", "", true);
}

std::string PersistenceManager::Serialize(const std::string& className, const std::string& obs) {
    PersistenceManager& m = instance();
    // Records the present scene first, so the text holds its current state beside those of scenes
    // visited before. Each call adds to the store.
    m.Persist(className, obs, false);
    return m._Serialize();
}

std::string PersistenceManager::_Serialize() const {
    return XmlManipulator::SerializeObject(persist_ ? *persist_ : PersistData{});
}

// ---------------------------------------------------------------------------------------------
// Restoring.

std::optional<PersistData> PersistenceManager::Parse(std::string_view serial, std::string* error) {
    auto data = XmlManipulator::DeserializeObject<PersistData>(serial, error);
    // Done here so that every caller gets matching lists, and entries that have both an id and a
    // text.
    if (data) Sanitize(*data);
    return data;
}

std::optional<PersistData> PersistenceManager::GetData(std::string_view serial, std::string* error) {
    // Only reads the text; neither the store nor a participant changes.
    return Parse(serial, error);
}

bool PersistenceManager::Restore(std::string_view serial, std::string* error, const std::string& file) {
    PersistenceManager& m = instance();
    // Parsed before anything is replaced, so a text that does not read leaves the present store as
    // it was.
    auto data = Parse(serial, error);
    if (!data) return false;
    m.origin_ = Origin{file, {}};
    // Counted before the data is moved into the store, and after Parse has dropped unusable
    // entries, so the counts fit the stored lists. Without a file name no counts are needed.
    if (!file.empty())
        for (const auto& list : data->serialItens) m.origin_.counts.push_back(list.size());
    m.persist_ = std::move(*data);
    m.storedPart_.reset();
    m._Restore();
    return true;
}

bool PersistenceManager::OpenScene(const std::string& scene) {
    // The scene manager records the scene being left (UnloadedScene), then loads.
    QorSceneManager::LoadScene(scene);
    // False for a scene name without a build index; _Restore then goes on with the scene already
    // loaded.
    return eng::SceneManager::GetBuildIndexByName(scene) >= 0;
}

// Runs in up to two rounds. When the store names a scene, the first round opens it and stops;
// leaving the old scene records it, which empties that name. The second round, from LoadedScene,
// then hands out the states.
void PersistenceManager::_Restore() {
    if (!persist_) return;
    // What waited belonged to the former scene or store and must not reach participants
    // registering from now on.
    persistPersisting_.clear();
    if (persist_->currentScene && !persist_->currentScene->empty()) {
        std::string scene = *persist_->currentScene;
        int stored = persist_->IndexOfScene(scene);
        // Noted before OpenScene, because leaving the old scene may append to the same list. If
        // the file holds four entries for the scene now open, leaving it adds more behind them;
        // the count of 4 lets ChooseEntries prefer the file's.
        storedPart_ = StoredPart{scene, stored < 0 ? 0 : persist_->serialItens[static_cast<size_t>(stored)].size()};
        // The states go to the participants of the scene opened, when it loads, not to those
        // of the scene that is leaving.
        if (OpenScene(scene)) return;
    }
    std::string scene = CurrentSceneId();
    int index = persist_->IndexOfScene(scene);
    if (index < 0) return;
    // The file's part has precedence only in the scene it was noted for; elsewhere 0 makes the
    // last entry win.
    size_t stored = storedPart_ && storedPart_->scene == scene ? storedPart_->count : 0;
    // A copy: restoring a participant may record into the store.
    auto entries = ChooseEntries(persist_->serialItens[static_cast<size_t>(index)], stored);
    for (const Chosen& c : entries) {
        std::string file = origin_.Of(static_cast<size_t>(index), c.entry);
        Participant* p = FindParticipant(c.id);
        if (p && p->Live()) Apply(c.id, c.serial, file);
        else SetWaiting(c.id, c.serial, file);
    }
}

// ---------------------------------------------------------------------------------------------
// States carried by hand (a scene loaded again).

std::vector<IdSerial> PersistenceManager::UnkeptStates() {
    // Gathers just the states that Persist leaves out on a scene change, so a caller can carry
    // them over a reload itself.
    PersistenceManager& m = instance();
    std::vector<IdSerial> states;
    auto participants = m.persistElements_;  // a participant may register others while saving
    for (const auto& [id, p] : participants)
        if (QorSerial* serial = p.Live(); serial && !serial->KeepOnSceneChange())
            states.push_back(IdSerial{id, serial->Serialize()});
    return states;
}

void PersistenceManager::ApplyStates(const std::vector<IdSerial>& states) {
    // This call may detect the new scene and empty carried_, so it has to come before the states
    // are put there.
    PersistenceManager& m = instance();
    for (const IdSerial& state : states) {
        if (!state.id || !state.serial) continue;
        Participant* p = m.FindParticipant(*state.id);
        if (p && p->Live()) m.Apply(*state.id, *state.serial, std::string());
        else Put(m.carried_, *state.id, *state.serial);
    }
}

std::string PersistenceManager::PathIdentifier(std::string_view kind, const eng::SceneObject& object) {
    return std::string(kind) + ":" + object.Path();
}

// ---------------------------------------------------------------------------------------------
// Object references.

bool PersistenceManager::RegisterReference(eng::SceneObject* object, const std::string& IdU) {
    return instance().RegRef(object, IdU);
}

bool PersistenceManager::WaitForReference(const std::string& IdU, ReferenceCallback callback) {
    return instance().WaitRef(IdU, std::move(callback));
}

eng::SceneObject* PersistenceManager::GetReference(const std::string& IdU) { return instance().GetRef(IdU); }

bool PersistenceManager::RegRef(eng::SceneObject* object, const std::string& IdU) {
    if (!object || IdU.empty()) return false;
    // The first object keeps its identifier while it lives; a destroyed one frees it.
    auto held = referenceObjects_.find(IdU);
    // Also false when the same object registers again, since its first registration still holds.
    if (held != referenceObjects_.end() && held->second.get()) return false;
    referenceObjects_[IdU] = eng::Ref<eng::SceneObject>(object);
    auto waiting = idListeners_.find(IdU);
    if (waiting == idListeners_.end()) return true;
    auto callbacks = std::move(waiting->second);  // callbacks may queue or register again
    idListeners_.erase(waiting);
    // A callback may destroy the object; the reference then reads as null and the remaining
    // callbacks are skipped.
    eng::Ref<eng::SceneObject> target(object);
    for (auto& callback : callbacks)
        if (callback && target) callback(IdU, target.get());
    return true;
}

// True means the object was already there and the callback has run before the return; false means
// it is queued, until RegRef calls it or a new scene clears the queue.
bool PersistenceManager::WaitRef(const std::string& IdU, ReferenceCallback callback) {
    if (eng::SceneObject* object = GetRef(IdU)) {
        if (callback) callback(IdU, object);
        return true;
    }
    idListeners_[IdU].push_back(std::move(callback));
    return false;
}

eng::SceneObject* PersistenceManager::GetRef(const std::string& IdU) const {
    auto it = referenceObjects_.find(IdU);
    // An identifier whose object has been destroyed gives null, just like an unknown one, so
    // WaitRef queues for a successor.
    return it == referenceObjects_.end() ? nullptr : it->second.get();
}

}  // namespace tomo
