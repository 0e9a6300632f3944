#include "annotation/PObjectReference.h"

#include <random>

#include "annotation/PersistenceManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/Scene.h"
#include "engine/core/types/TypeBuilder.h"
#include "shell/files/BookWarnings.h"

namespace tomo {

TOMO_REGISTER(PObjectReference, eng::Behaviour, fields(IdU))

namespace {

// The identifiers claimed in this engine's run.
struct Claimed {
    std::unordered_map<std::string, eng::Ref<eng::SceneObject>> claims;
};

// The objects that files gave each identifier, with the place, while they live.
struct Written {
    struct Holder {
        eng::Ref<eng::SceneObject> object;
        eng::ReadPlace place;
    };
    std::unordered_map<std::string, Holder> holders;
};

std::string PathOf(const eng::SceneObject& o) {
    std::string path = o.name;
    for (const eng::SceneObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

}  // namespace

std::unordered_map<std::string, eng::Ref<eng::SceneObject>>& PObjectReference::Claims() { return eng::Subsystem<Claimed>().claims; }

const std::unordered_map<std::string, eng::Ref<eng::SceneObject>>& PObjectReference::referenceObjects() {
    return Claims();
}

std::string PObjectReference::RandomString(int size) {
    // A source of randomness only, seeded from the device: nothing of a run depends on its state.
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, charSet.size() - 1);
    std::string out;
    for (int i = 0; i < size; ++i) out += charSet[pick(generator)];
    return out;
}

PObjectReference* PObjectReference::GetIdU(eng::SceneObject* target) {
    if (!target) return nullptr;
    if (auto* existing = target->GetComponent<PObjectReference>()) return existing;
    auto* added = target->AddComponent<PObjectReference>();
    // An inactive object is not enabled yet; its identifier is needed now all the same.
    added->EnsureIdentifier(true);
    return added;
}

void PObjectReference::EnsureIdentifier(bool added) {
    if (!IdU.empty()) return;
    const std::string& name = gameObject()->name;
    const eng::Scene* scene = gameObject()->scene();
    const std::string file = scene && !scene->file().empty() ? " in " + scene->file() : "";
    const std::string fix = added ? "give " + name + " a \"PObjectReference\" component with an \"IdU\"" + file
                                  : "give the \"PObjectReference\" of " + name + file + " an \"IdU\"";
    eng::Log::Error("IdU not initialized (" + name + ")!!! Activate object in play! Persistence will not work properly! (" +
                    fix + ", a text of its own no other object has)");
    IdU = NewIdU();
}

void PObjectReference::OnEnable() {
    EnsureIdentifier();
    // At run time the identifier goes to the object enabled last, whoever held it before.
    Claims()[IdU] = eng::Ref<eng::SceneObject>(gameObject());
}

void PObjectReference::OnRead(const eng::ReadContext& ctx) { read_ = eng::ReadPlace::Of(ctx); }

// Two objects written with one identifier: saved states find only one of them.
void PObjectReference::OnLoaded() {
    if (!read_ || IdU.empty()) return;
    auto& holder = eng::Subsystem<Written>().holders[IdU];
    eng::SceneObject* other = holder.object.get();
    if (!other || other == gameObject()) {
        holder = {eng::Ref<eng::SceneObject>(gameObject()), read_};
        return;
    }
    bookwarnings::Once(read_.At("/IdU") + ": the IdU \"" + IdU + "\" of " + PathOf(*gameObject()) +
                       " is also that of " + PathOf(*other) + " (" + holder.place.At("/IdU") +
                       "): saved states find only one of them; give each object its own IdU");
}

void PObjectReference::Start() { PersistenceManager::RegisterReference(gameObject(), IdU); }

}  // namespace tomo
