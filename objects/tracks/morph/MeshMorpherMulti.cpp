/*
 * Passes its restart frames on, then leaves all morphing to MeshMorpher.
 */
#include "objects/tracks/morph/MeshMorpherMulti.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MeshMorpherMulti, MeshMorpher, fields(restartTimes))

bool MeshMorpherMulti::Prepare() {
    // An empty list is not passed on.
    if (!restartTimes.empty()) SetRestartTimes(restartTimes);
    return MeshMorpher::Prepare();
}

}  // namespace tomo
