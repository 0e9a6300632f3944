#pragma once
// The scene's registry of scene objects by string identifier, filled by RegisterReference
// components. It lives on a scene object named "ReferenceManager", made on first access, and
// ends with its scene.
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/objects/Component.h"

namespace tomo {

class ReferenceManager : public eng::Behaviour {
    TOMO_COMPONENT(ReferenceManager)

    // Entries in registration order.
    using ReferenceMap = std::vector<std::pair<std::string, eng::Ref<eng::SceneObject>>>;

    static constexpr const char* refName = "ReferenceManager";

    // The current scene's registry, found or made.
    static ReferenceManager& Instance();
    // Whether the current scene has a registry (never makes one).
    static bool Instanciated();

    // A repeated identifier keeps the first object and logs an error.
    static void Register(const std::string& ID, eng::SceneObject* reference);
    // The registered object, or null with an error in the log.
    static eng::SceneObject* GetReference(const std::string& ID);
    static bool Has(const std::string& ID);
    static eng::Transform* GetTransform(const std::string& ID);
    template <class T> static T* GetComponent(const std::string& ID);
    // The direct children in order; none when ID is not registered.
    static std::optional<std::vector<eng::SceneObject*>> GetChildrens(const std::string& ID);
    // The object's own active flag; false when not registered.
    static bool IsActive(const std::string& ID);
    // The registry itself; null while nothing is registered.
    static const ReferenceMap* GetAll();
    static ReferenceMap GetAllActive(bool active);
    static ReferenceMap GetWithTag(const std::string& tag);
    static ReferenceMap GetWithLayer(int layer);

    std::string DebugState() const override;

private:
    const eng::SceneObject* Lookup(const std::string& ID) const;
    template <class Pred> static ReferenceMap Filter(Pred pred);

    std::optional<ReferenceMap> references;
    std::unordered_map<std::string, size_t> index_;
};

template <class T>
T* ReferenceManager::GetComponent(const std::string& ID) {
    const eng::SceneObject* object = Has(ID) ? Instance().Lookup(ID) : nullptr;
    return object ? object->GetComponent<T>() : nullptr;
}

template <class Pred>
ReferenceManager::ReferenceMap ReferenceManager::Filter(Pred pred) {
    ReferenceMap out;
    if (const ReferenceMap* all = GetAll())
        for (const auto& entry : *all)
            if (const eng::SceneObject* object = entry.second.get(); object && pred(*object)) out.push_back(entry);
    return out;
}

}  // namespace tomo
