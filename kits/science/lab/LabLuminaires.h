#pragma once
// The five lighting presets of a lab room: each sets the light level through the switch, opens
// or closes the window blind and the skylight, and recolours the luminaire bodies. The preset
// chosen is part of the scene's saved state (a class file, a scene loaded again), named by the
// object's path; leaving the scene does not record it.
#include <memory>
#include <string>
#include <vector>

#include "annotation/QorSerial.h"
#include "engine/anim/Animator.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/scene3d/looks/Material.h"
#include "kits/science/lab/LightSwitch.h"

namespace tomo {

struct LabLuminairesSS {
    TOMO_RECORD(LabLuminairesSS)
    std::string preset;
};

class LabLuminaires : public eng::Behaviour, public QorSerial {
    TOMO_COMPONENT(LabLuminaires)

    eng::Ref<LightSwitch> switcher;
    std::vector<eng::Ref<eng::SceneObject>> luminaires;  // bodies in their second material slot
    std::shared_ptr<eng::Material> onMaterial;
    std::shared_ptr<eng::Material> offMaterial;
    eng::Ref<eng::Animator> window;  // the blind
    eng::Ref<eng::Animator> teto;    // the skylight
    bool startsOn = true;
    int materialSlot = 1;  // not read: the bodies are always in the second slot

    void SwitchOn();
    void SwitchOff();
    void HalfLit();
    void BareLit();
    void LowLit();

    const std::string& preset() const { return preset_; }
    std::string DebugState() const override { return "preset=" + preset_; }

    std::string Serialize() override;
    // Applies the saved preset again; refuses a name that is no preset.
    bool Restore(const std::string& serial) override;
    bool KeepOnSceneChange() override { return false; }

    struct Preset;  // one row of the preset table

protected:
    void Start() override;

private:
    void Apply(const Preset& p);
    void Recolour(bool on, const std::string& colour);

    std::string preset_;
    // One material per luminaire, made at the first preset and reused by every later one.
    std::vector<std::shared_ptr<eng::Material>> bodies_;
};

}  // namespace tomo
