#pragma once
// The selection colours of a browser tile: each listed image takes the colour at its position
// in the active or inactive list.
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace tomo {

class FileBrowserElementRepresentation : public eng::Behaviour {
    TOMO_COMPONENT(FileBrowserElementRepresentation)

public:
    std::vector<eng::Ref<eng::Image>> changableSpritesWhenActive;
    std::vector<eng::Color> activeColors;
    std::vector<eng::Color> inactiveColors;

    void SetActive() { Apply(activeColors); }
    void SetInactive() { Apply(inactiveColors); }

private:
    // Logs and changes nothing when the colour list does not match the images.
    void Apply(const std::vector<eng::Color>& colours);
};

}  // namespace tomo
