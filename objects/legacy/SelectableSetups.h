#pragma once
// The plain data records of the older selectable objects: what a selectable swaps to turn
// transparent, what its detail view hides and shows, and the per-step settings that older
// lesson records keep for selectables and animations.
#include <memory>
#include <vector>

#include "engine/core/objects/Object.h"
#include "engine/core/types/Type.h"
#include "engine/math/Color.h"

namespace eng {
class Material;
class Renderer;
class SceneObject;
}  // namespace eng

namespace tomo {

class AnimatorControl;
class SelectableObject;

// Renderers whose materials take shader, colour and main texture from one of two materials.
struct AlphableObject {
    TOMO_RECORD(AlphableObject)
    std::shared_ptr<eng::Material> alphaMaterial;
    std::shared_ptr<eng::Material> solidMaterial;
    std::vector<eng::Ref<eng::Renderer>> objectsToSwitchMaterials;
};

struct TransparencySetup {
    TOMO_RECORD(TransparencySetup)
    std::vector<AlphableObject> alphableObjects;
};

// The detail view hides `objectsToHide` and shows `objectsToActivate`.
struct DetailSetup {
    TOMO_RECORD(DetailSetup)
    std::vector<eng::Ref<eng::Renderer>> objectsToHide;
    std::vector<eng::Ref<eng::SceneObject>> objectsToActivate;
};

struct HighlightColorSetup {
    TOMO_RECORD(HighlightColorSetup)
    eng::Ref<SelectableObject> selectable;
    eng::Color color = eng::Color::clear;
};

struct PropertySwitcherSetup {
    TOMO_RECORD(PropertySwitcherSetup)
    eng::Ref<SelectableObject> selectable;
    bool turnOn = false;
};

struct AnimationControllerSetup {
    TOMO_RECORD(AnimationControllerSetup)
    eng::Ref<AnimatorControl> animator;
    bool setPlaying = false;
    float percentage = 0;
};

}  // namespace tomo
