/*
 * Turns a preset row into switch calls, animator clips and luminaire colours. The public methods
 * and Restore all go through Apply, which also notes the row's name; Serialize writes only that
 * name, and Restore looks it up and applies the whole row again. Switch, blind and skylight are
 * each optional.
 */
#include "kits/science/lab/LabLuminaires.h"

#include "annotation/PersistenceManager.h"
#include "annotation/XmlManipulator.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "shell/text/eXtendsString.h"

namespace tomo {

TOMO_REGISTER(LabLuminairesSS, void, fields(preset))
TOMO_REGISTER(LabLuminaires, eng::Behaviour,
              fields(switcher, luminaires, onMaterial, offMaterial, window, teto, startsOn, materialSlot),
              methods(SwitchOn, SwitchOff, HalfLit, BareLit, LowLit))

struct LabLuminaires::Preset {
    const char* name;
    float level;  // < 0: TurnOff; 1: TurnOn; otherwise SetAllTo
    bool open;
    const char* colour;
};

void LabLuminaires::Start() {
    if (startsOn) SwitchOn();
    else SwitchOff();
    // After the starting preset: a waiting state then wins over it.
    PersistenceManager::Register(this, PersistenceManager::PathIdentifier("LabLuminaires", *gameObject()));
}

void LabLuminaires::Apply(const Preset& p) {
    // Noted before the parts are driven, so the preset counts as chosen even if the switch or an
    // animator is not set.
    preset_ = p.name;
    if (LightSwitch* s = switcher.get()) {
        if (p.level < 0) s->TurnOff();
        else if (p.level == 1) s->TurnOn();
        else s->SetAllTo(p.level);
    }
    if (eng::Animator* a = window.get()) a->Play(p.open ? "lab_Persiana_Open" : "lab_Persiana_Close");
    if (eng::Animator* a = teto.get()) a->Play(p.open ? "lab_TetoSolar_Open" : "lab_TetoSolar_Close");
    // The material follows the open flag, not the light level: BareLit lights the room at 0.7 but
    // gives the bodies the shader of offMaterial.
    Recolour(p.open, p.colour);
}

void LabLuminaires::Recolour(bool on, const std::string& colour) {
    const eng::Material* from = (on ? onMaterial : offMaterial).get();
    const eng::Color c = eXtendsString::ToColor(colour);
    // Entries match luminaires by index; growing the list keeps the materials already made.
    bodies_.resize(luminaires.size());
    for (size_t i = 0; i < luminaires.size(); ++i) {
        eng::SceneObject* o = luminaires[i].get();
        eng::Renderer* r = o ? o->GetComponent<eng::Renderer>() : nullptr;
        if (!r) continue;
        auto& body = bodies_[i];
        // Only the shader name is taken from the on or off material, so recolouring a body leaves
        // those two unchanged.
        if (!body) body = std::make_shared<eng::Material>(from ? from->shaderName() : "Standard");
        else if (from) body->SetShader(from->shaderName());
        body->SetColor(c);
        // A renderer with a single material gets a second slot here; without it the next write
        // would be out of range.
        if (r->sharedMaterials.size() < 2) r->sharedMaterials.resize(2, r->sharedMaterial());
        r->sharedMaterials[1] = body;
    }
}

// The presets: light level, blind and skylight open, luminaire colour.
static const LabLuminaires::Preset kPresets[] = {
    {"SwitchOn", 1, true, "FFFFFF"},   {"SwitchOff", -1, false, "222222"}, {"HalfLit", 0.4f, false, "222222"},
    {"BareLit", 0.7f, false, "222222"}, {"LowLit", 0.25f, false, "444444"},
};

std::string LabLuminaires::Serialize() { return XmlManipulator::SerializeObject(LabLuminairesSS{preset_}); }

bool LabLuminaires::Restore(const std::string& serial) {
    auto state = XmlManipulator::DeserializeObject<LabLuminairesSS>(serial);
    if (!state) return false;
    // The names in the table are also the saved format: after a row is renamed, states saved under
    // the former name are refused.
    for (const Preset& p : kPresets)
        if (state->preset == p.name) {
            Apply(p);
            return true;
        }
    return false;
}

// These methods pick rows by position, so the order of kPresets must match them.
void LabLuminaires::SwitchOn() { Apply(kPresets[0]); }
void LabLuminaires::SwitchOff() { Apply(kPresets[1]); }
void LabLuminaires::HalfLit() { Apply(kPresets[2]); }
void LabLuminaires::BareLit() { Apply(kPresets[3]); }
void LabLuminaires::LowLit() { Apply(kPresets[4]); }

}  // namespace tomo
