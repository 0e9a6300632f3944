/*
 * Holds each stance twice over: as parallel lists that are filled in from outside, and as key and
 * value pairs that Config derives from them. ApplyState reads the pairs alone, so an edit to the
 * lists has no effect until Config runs again. AmbientLightStances keeps configured copies by name
 * and applies them on request.
 */
#pragma once
// Named light states of a scene: each stance gives lights their intensities, objects their
// materials and materials their main textures; one is applied by name.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/scene3d/looks/Light.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/looks/Texture.h"

namespace tomo {

struct LightStance {
    TOMO_RECORD(LightStance)

    std::string state = "Lights ON";
    bool changeLights = false;
    std::vector<eng::Ref<eng::Light>> targetLights;
    // Matched to targetLights by index; if the lengths differ, the first value serves for every
    // light.
    std::vector<float> targetIntensity;
    bool changeMaterials = false;
    std::vector<eng::Ref<eng::SceneObject>> targetObjects;
    // Matched to targetObjects by index; entries beyond the shorter list are ignored.
    std::vector<std::shared_ptr<eng::Material>> targetMaterials;
    bool changeTexturesInMaterial = false;
    std::vector<std::shared_ptr<eng::Material>> targetGeneralMaterials;
    // Matched to targetGeneralMaterials by index, also up to the shorter list.
    std::vector<std::shared_ptr<eng::Texture>> targetTextures;

    // Built by Config from the lists above.
    std::vector<std::pair<eng::Ref<eng::Light>, float>> lightReferences;
    std::vector<std::pair<eng::Ref<eng::SceneObject>, std::shared_ptr<eng::Material>>> objectReferences;
    std::vector<std::pair<std::shared_ptr<eng::Material>, std::shared_ptr<eng::Texture>>> materialReferences;
    // Set once the group has at least one pair; ApplyState skips a group whose flag is false.
    bool configuredLights = false, configuredObjects = false, configuredMaterials = false;

    void Config();
    void ApplyState() const;

private:
    void ConfigLights();
    void ConfigObjects();
    void ConfigMaterials();
};

class AmbientLightStances : public eng::Behaviour {
    TOMO_COMPONENT(AmbientLightStances)

    std::string currentStance;
    std::vector<LightStance> stances;
    bool applyCurrent = false;  // not read

    void ActivateStance(const std::string& state);
    // Changes the name and leaves the scene alone; ActivateCurrentStance or ApplyState then shows
    // it.
    void SetCurrent(const std::string& newState) { currentStance = newState; }
    void ActivateCurrentStance();
    void ApplyState() { ActivateCurrentStance(); }

    const std::map<std::string, LightStance>& stanceList() const { return stanceList_; }

protected:
    void Start() override;

private:
    // Filled by Start, so a stance activated before that is not found.
    std::map<std::string, LightStance> stanceList_;
};

}  // namespace tomo
