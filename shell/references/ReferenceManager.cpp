/*
 * Keeps a registry of scene objects under string IDs, on an object of a fixed name that is made on
 * first use. Register appends to an ordered list and notes the position in index_, which Lookup
 * uses to find the entry. GetReference adds the error for unknown IDs, and the calls for
 * transforms, children and active state build on it. The group queries pass a condition to Filter
 * instead.
 */
#include "shell/references/ReferenceManager.h"

#include "engine/core/Log.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(ReferenceManager, eng::Behaviour)

namespace {

// The registry object of the active scene, inactive ones included.
eng::SceneObject* FindHost() {
    return eng::SceneObject::FindIncludingInactive(ReferenceManager::refName);
}

}  // namespace

ReferenceManager& ReferenceManager::Instance() {
    // An object of that name without a registry gets one rather than leaving callers without.
    return *eng::FindOrCreate<ReferenceManager>({.objectName = refName, .create = true});
}

// Asks without creating the registry, unlike Has and the other static calls, which go through
// Instance(). The remembered instance is tried first, then the object by name.
bool ReferenceManager::Instanciated() {
    if (eng::RememberedInstanceOf<ReferenceManager>()) return true;
    eng::SceneObject* host = FindHost();
    return host && host->GetComponent<ReferenceManager>();
}

void ReferenceManager::Register(const std::string& ID, eng::SceneObject* reference) {
    ReferenceManager& self = Instance();
    // The list is made with the first registration; until then GetAll returns null rather than an
    // empty list.
    if (!self.references) self.references.emplace();
    if (self.index_.count(ID)) {
        // The first object keeps the ID; the new one is dropped.
        eng::Log::Error("Registering ID " + ID + " more than once in references manager");
        return;
    }
    // The size before appending is the new entry's position: with two entries it is 2, the third
    // place. The positions hold only while entries are appended and none is removed or moved.
    self.index_.emplace(ID, self.references->size());
    self.references->emplace_back(ID, reference);
}

const eng::SceneObject* ReferenceManager::Lookup(const std::string& ID) const {
    auto it = index_.find(ID);
    // An ID in index_ implies that references exists, since Register creates the list first.
    return it == index_.end() ? nullptr : (*references)[it->second].second.get();
}

eng::SceneObject* ReferenceManager::GetReference(const std::string& ID) {
    if (!Has(ID)) {
        eng::Log::Error("Asking for ID " + ID + ", not registered, returning null.");
        return nullptr;
    }
    return const_cast<eng::SceneObject*>(Instance().Lookup(ID));
}

bool ReferenceManager::Has(const std::string& ID) { return Instance().index_.count(ID) > 0; }

eng::Transform* ReferenceManager::GetTransform(const std::string& ID) {
    eng::SceneObject* object = GetReference(ID);
    return object ? object->transform() : nullptr;
}

// No value means that the object wasn't found; an object without children gives an empty list.
std::optional<std::vector<eng::SceneObject*>> ReferenceManager::GetChildrens(const std::string& ID) {
    eng::SceneObject* object = GetReference(ID);
    if (!object) return std::nullopt;
    return object->children();
}

// An unknown ID logs an error through GetReference and counts as inactive.
bool ReferenceManager::IsActive(const std::string& ID) {
    eng::SceneObject* object = GetReference(ID);
    return object && object->activeSelf();
}

// Points at the registry's own list, so later registrations change what the caller sees.
const ReferenceManager::ReferenceMap* ReferenceManager::GetAll() {
    const auto& references = Instance().references;
    return references ? &*references : nullptr;
}

// Compares each object's own flag, so passing false returns the objects switched off themselves.
ReferenceManager::ReferenceMap ReferenceManager::GetAllActive(bool active) {
    return Filter([active](const eng::SceneObject& o) { return o.activeSelf() == active; });
}

ReferenceManager::ReferenceMap ReferenceManager::GetWithTag(const std::string& tag) {
    return Filter([&tag](const eng::SceneObject& o) { return o.tag == tag; });
}

ReferenceManager::ReferenceMap ReferenceManager::GetWithLayer(int layer) {
    return Filter([layer](const eng::SceneObject& o) { return o.layer == layer; });
}

std::string ReferenceManager::DebugState() const {
    return std::to_string(references ? references->size() : 0) + " references";
}

}  // namespace tomo
