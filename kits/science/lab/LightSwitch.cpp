/*
 * Applies one brightness factor to a list of light markers and, when setAmbientLight is set, a
 * grey to the ambient light. Awake completes the list with the markers it finds in the scene, and
 * the switch methods then walk it. The ambient colour changes at once, while each marker handles
 * its own fade.
 */
#include "kits/science/lab/LightSwitch.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/looks/Light.h"
#include "shell/text/eXtendsString.h"

namespace tomo {

TOMO_REGISTER(LightSwitch, eng::Behaviour, fields(lights, setAmbientLight), methods(TurnOn, TurnOff, SetAllTo))

void LightSwitch::Awake() {
    for (LightMarker* m : eng::SceneObject::FindObjectsOfType<LightMarker>()) {
        bool listed = false;
        // Markers listed beforehand are not added twice, so a switch starts one fade for each.
        for (const auto& l : lights) listed |= l.get() == m;
        if (!listed) lights.emplace_back(m);
    }
}

void LightSwitch::SetMarkers(float value) {
    for (const auto& l : lights)
        if (LightMarker* m = l.get()) m->SetIntensity(value);
}

void LightSwitch::TurnOn() { SetAllTo(1); }

void LightSwitch::TurnOff() {
    if (setAmbientLight) eng::RenderSettings::ambientLight() = eXtendsString::ToColor("020202");
    SetMarkers(0);
}

void LightSwitch::SetAllTo(float value) {
    // The grey scales with the value: 0.5 gives 0.23 * 0.5 = 0.115 in each channel.
    const float g = luminousValue * value;
    if (setAmbientLight) eng::RenderSettings::ambientLight() = eng::Color{g, g, g, 1};
    SetMarkers(value);
}

}  // namespace tomo
