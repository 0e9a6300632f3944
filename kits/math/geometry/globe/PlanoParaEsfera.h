#pragma once
// Folds a flat map, and every object placed on it, into a globe and back, carrying the camera
// between a pan-only view of the map and an orbit around the globe. Makes its own switch
// button ("GlobeToPlaneBtn") in the top bar.
#include <optional>
#include <vector>

#include "engine/core/objects/Object.h"
#include "engine/math/Vector2.h"
#include "kits/math/geometry/globe/SphereMorph.h"

namespace tomo {

class MCTGDefault;
class MCTRotateAround;
class MCAMoveCentre;
class MCTSelectMoveTo;
class MCTToggleConfig;

class PlanoParaEsfera : public SphereMorph {
    TOMO_COMPONENT(PlanoParaEsfera)

    eng::Ref<MCTGDefault> mctg;
    eng::Ref<eng::SceneObject> deactivateOnSphere;

    // Flat map (prop 0, "Plane") when the fold is above 0.9, else the globe (prop 1, "Sphere").
    void ToggleMode();
    void ResetCamera();
    void SetCameraRound();
    void SetCameraPlane(float dist);
    // Removes baked shapes from the bent objects.
    void ResetBuffer();
    // Drops empty entries and every bender on this object.
    void Purge();

    eng::SceneObject* button() const { return intButton.get(); }
    eng::Transform* cameraPosition() const { return cameraPos.get(); }
    bool onGlobe() const { return prop > 0.9f; }
    std::string DebugState() const override;

    // The flat-map point (in the centre's local frame) for a camera at `offset` from the centre.
    static eng::Vector2 PlanePointFor(const eng::Transform& centre, eng::Vector3 offset, eng::Vector2 mapSize);

protected:
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    bool RemovesRepeatedEntries() const override { return true; }
    bool RecalculatesNormals() const override { return true; }

private:
    void SetUpOnFirstFrame();
    bool FindCameraRig();
    void MakeButton();
    void SetCamConfig(const std::string& camConfigTitle);
    void SetToPlane();
    void SetToSphere();
    void SetCameraPosPlane();
    void Later(void (PlanoParaEsfera::*step)());

    eng::Ref<eng::SceneObject> intButton;
    eng::Vector2 mapSize{1, 1};
    eng::Ref<eng::Transform> cameraPos;
    bool first = true;
    float lastZoom = 1;
    eng::Ref<MCTRotateAround> rotator;
    eng::Ref<MCAMoveCentre> mover;
    eng::Ref<MCTSelectMoveTo> moveTo;
    eng::Vector3 planePos;
    std::optional<std::vector<eng::Ref<MCTToggleConfig>>> toggleConfigs;
    bool rigReady_ = false;
    bool setUp_ = false;
};

// The top-bar button that switches its morph, keeping the camera's selection.
class SpherifierButton : public eng::Behaviour {
    TOMO_COMPONENT(SpherifierButton)

    eng::Ref<PlanoParaEsfera> esferificador;

    void ToggleMode();
};

}  // namespace tomo
