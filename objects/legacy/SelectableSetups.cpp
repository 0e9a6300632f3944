/*
 * Registers the fields of the plain setup records by name; the header only forward-declares the
 * types they refer to, so the full definitions are included here.
 */
#include "objects/legacy/SelectableSetups.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "objects/animation/AnimatorControl.h"
#include "objects/legacy/SelectableObject.h"

namespace tomo {

// The base is void because these structs derive from nothing. fields() names every member, so a
// new member belongs in both places.
TOMO_REGISTER(AlphableObject, void, fields(alphaMaterial, solidMaterial, objectsToSwitchMaterials))
TOMO_REGISTER(TransparencySetup, void, fields(alphableObjects))
TOMO_REGISTER(DetailSetup, void, fields(objectsToHide, objectsToActivate))
TOMO_REGISTER(HighlightColorSetup, void, fields(selectable, color))
TOMO_REGISTER(PropertySwitcherSetup, void, fields(selectable, turnOn))
TOMO_REGISTER(AnimationControllerSetup, void, fields(animator, setPlaying, percentage))

}  // namespace tomo
