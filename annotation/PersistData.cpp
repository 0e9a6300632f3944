/*
 * Registers the fields of the saved-state records by name and looks up the position of a scene's
 * list, which is the same in serialIds and serialItens.
 */
#include "annotation/PersistData.h"

#include <algorithm>

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(IdSerial, void, fields(id, serial))
TOMO_REGISTER(PersistData, void,
              fields(currentScene, globalSettings, serialItens, serialIds, className, fileObservations))

int PersistData::IndexOfScene(const std::string& scene) const {
    auto it = std::find(serialIds.begin(), serialIds.end(), scene);
    return it == serialIds.end() ? -1 : static_cast<int>(it - serialIds.begin());
}

}  // namespace tomo
