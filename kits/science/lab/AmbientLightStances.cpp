/*
 * Prepares lists of light, object and material settings and applies one set of them by name. Start
 * runs Config on each stance, which turns the parallel lists into key and value pairs, and then
 * copies the stance into a map under its state name. Activating a name looks up that copy and
 * calls ApplyState, which writes the pairs to the scene. Start itself applies nothing, so the
 * scene keeps its look until a stance is activated.
 */
#include "kits/science/lab/AmbientLightStances.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace tomo {

TOMO_REGISTER(LightStance, void,
              fields(state, changeLights, targetLights, targetIntensity, changeMaterials, targetObjects, targetMaterials,
                     changeTexturesInMaterial, targetGeneralMaterials, targetTextures))
TOMO_REGISTER(AmbientLightStances, eng::Behaviour, fields(currentStance, stances, applyCurrent),
              methods(ActivateStance, SetCurrent, ActivateCurrentStance, ApplyState))

static const char* const kMissing = "your are missing Some component References";

void LightStance::Config() {
    // The old pairs go first, so running Config again does not keep entries that have left the
    // lists. A group whose switch is off stays empty.
    lightReferences.clear();
    objectReferences.clear();
    materialReferences.clear();
    if (changeLights) ConfigLights();
    if (changeMaterials) ConfigObjects();
    if (changeTexturesInMaterial) ConfigMaterials();
}

// Stores a value under a key, a later entry of the same key replacing the earlier one.
template <class K, class V, class Same>
static void Put(std::vector<std::pair<K, V>>& refs, const K& key, const V& value, Same same) {
    // A light listed twice, with 1 and then 3, ends as one entry with 3 at its first position.
    // Empty references compare equal and share one entry, which ApplyState skips.
    for (auto& entry : refs)
        if (same(entry.first, key)) {
            entry.second = value;
            return;
        }
    refs.emplace_back(key, value);
}

void LightStance::ConfigLights() {
    if (targetLights.empty() || targetIntensity.empty()) {
        eng::Log::Warning(kMissing);
        return;
    }
    // Unequal lengths do not pair up as in the other two groups: three lights with the values 2
    // and 5 all get 2.
    const bool same = targetLights.size() == targetIntensity.size();
    if (!same) eng::Log::Warning("The number of lights and values are diferent , using the first for all values instead");
    auto sameLight = [](const eng::Ref<eng::Light>& a, const eng::Ref<eng::Light>& b) { return a.get() == b.get(); };
    for (size_t i = 0; i < targetLights.size(); ++i)
        Put(lightReferences, targetLights[i], targetIntensity[same ? i : 0], sameLight);
    configuredLights = !lightReferences.empty();
}

// The lists pair up by index; when their lengths differ, only the pairs both lists give are read.
static size_t Paired(size_t a, size_t b, const char* what) {
    if (a != b) eng::Log::Warning(std::string("The number of ") + what + " differ, reading the first " +
                                  std::to_string(std::min(a, b)));
    // Three objects with two materials give 2, so the third object is left untouched.
    return std::min(a, b);
}

void LightStance::ConfigObjects() {
    if (targetMaterials.empty() || targetObjects.empty()) {
        eng::Log::Warning(kMissing);
        return;
    }
    auto sameObject = [](const auto& a, const auto& b) { return a.get() == b.get(); };
    const size_t n = Paired(targetObjects.size(), targetMaterials.size(), "objects and materials");
    for (size_t i = 0; i < n; ++i) Put(objectReferences, targetObjects[i], targetMaterials[i], sameObject);
    configuredObjects = !objectReferences.empty();
}

void LightStance::ConfigMaterials() {
    if (targetTextures.empty() || targetGeneralMaterials.empty()) {
        eng::Log::Warning(kMissing);
        return;
    }
    auto sameMaterial = [](const auto& a, const auto& b) { return a == b; };
    const size_t n = Paired(targetGeneralMaterials.size(), targetTextures.size(), "materials and textures");
    for (size_t i = 0; i < n; ++i)
        Put(materialReferences, targetGeneralMaterials[i], targetTextures[i], sameMaterial);
    configuredMaterials = !materialReferences.empty();
}

void LightStance::ApplyState() const {
    // A negative intensity is raised to 0. References are resolved at the moment of use, so a
    // light or object that no longer exists is passed over.
    if (configuredLights)
        for (const auto& [light, intensity] : lightReferences)
            if (eng::Light* l = light.get()) l->intensity = std::max(intensity, 0.0f);
    // An object without a renderer, or a pair without a material, is skipped and keeps its present
    // look.
    if (configuredObjects)
        for (const auto& [object, material] : objectReferences)
            if (eng::SceneObject* o = object.get())
                if (auto* r = o->GetComponent<eng::Renderer>(); r && material) r->SetMaterial(material);
    // The texture goes into the material object itself, so whatever shares that object is affected
    // too. An empty material is skipped, but an empty texture is passed on as it is.
    if (configuredMaterials)
        for (const auto& [material, texture] : materialReferences)
            if (material) material->SetMainTexture(texture);
}

void AmbientLightStances::Start() {
    for (LightStance& s : stances) {
        // Config has to come before the copy, because the map's copy is the one that gets applied.
        // Changes made to stances afterwards do not reach it, and of two stances with the same
        // state the later one wins.
        s.Config();
        stanceList_[s.state] = s;
    }
}

void AmbientLightStances::ActivateStance(const std::string& state) {
    if (auto it = stanceList_.find(state); it != stanceList_.end()) it->second.ApplyState();
    // The name is stored even if no stance has it; the scene then stays as it was, and
    // ActivateCurrentStance does nothing with that name.
    currentStance = state;
}

void AmbientLightStances::ActivateCurrentStance() {
    if (auto it = stanceList_.find(currentStance); it != stanceList_.end()) it->second.ApplyState();
}

}  // namespace tomo
