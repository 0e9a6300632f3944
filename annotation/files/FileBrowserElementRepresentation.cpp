/*
 * Copies one of two colour lists onto a tile's images, position by position, once both are known
 * to have the same length.
 */
#include "annotation/files/FileBrowserElementRepresentation.h"

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(FileBrowserElementRepresentation, eng::Behaviour,
              fields(changableSpritesWhenActive, activeColors, inactiveColors), methods(SetActive, SetInactive))

void FileBrowserElementRepresentation::Apply(const std::vector<eng::Color>& colours) {
    if (colours.size() != changableSpritesWhenActive.size()) {
        eng::Log::Info("Improper setup on File Browser Element " + gameObject()->name);
        return;
    }
    // An image reference that yields null is skipped but still uses up its colour, so later images
    // keep theirs.
    for (size_t i = 0; i < colours.size(); ++i)
        if (eng::Image* image = changableSpritesWhenActive[i].get()) image->color = colours[i];
}

}  // namespace tomo
