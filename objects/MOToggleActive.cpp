/*
 * Collects parts by the words in their names, adds them to any objects already listed, and
 * switches the whole list on or off together. Start collects before it applies `startsOn`, so the
 * found parts get the starting state too.
 */
#include "objects/MOToggleActive.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "objects/MOPartNames.h"

namespace tomo {

TOMO_REGISTER(MOToggleActive, eng::Behaviour,
              fields(togglingObjects, startsOn, ignoreGroups, getMeshes, getCuts, getHighlights),
              methods(Show, Hide))

void MOToggleActive::Start() {
    myTransform = transform();
    CollectParts();
    if (startsOn)
        Show();
    else
        Hide();
}

// One enabled word is enough: with only `getMeshes` set, "heart_mesh" is taken and "heart_cutted"
// is not. With all three flags off nothing is collected.
bool MOToggleActive::Wanted(std::string_view lowerName) const {
    return (getMeshes && parts::Has(lowerName, parts::kMesh)) || (getCuts && parts::Has(lowerName, parts::kCut)) ||
           (getHighlights && parts::Has(lowerName, parts::kHighlight));
}

void MOToggleActive::CollectParts() {
    eng::SceneObject* self = gameObject();
    self->Walk(
        [&](eng::SceneObject* o) {
            const bool inReach = ignoreGroups || o->parent() == self;
            if (inReach && Wanted(parts::LowerName(*o))) togglingObjects.emplace_back(o);
            // Without ignoreGroups only the direct children can be taken.
            return ignoreGroups || o == self;
        },
        true);
}

void MOToggleActive::Show() { parts::SetAllActive(togglingObjects, true); }

void MOToggleActive::Hide() { parts::SetAllActive(togglingObjects, false); }

}  // namespace tomo
