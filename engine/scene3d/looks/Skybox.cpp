/*
 * Registers Skybox as a Behaviour with material as its field.
 */
#include "engine/scene3d/looks/Skybox.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/AssetField.h"

namespace eng {

TOMO_REGISTER(Skybox, Behaviour, fields(material))

}  // namespace eng
