/*
 * Gathers parts by name into togglingObjects on creation, next to those the scene lists, and then
 * switches the whole list on or off together.
 */
#include "objects/behaviours/MOToggleActive.h"

#include <algorithm>

#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"
#include "objects/behaviours/MOSetActive.h"
#include "objects/materials/ModelParts.h"

namespace tomo {

TOMO_REGISTER(MOToggleActive, eng::Behaviour,
              fields(togglingObjects, startsOn, ignoreGroups, getMeshes, getCuts, getHighlights),
              methods(Show, Hide))

void MOToggleActive::Awake() {
    myTransform = transform();
    // Collecting comes first so the new parts also get the starting state.
    CollectParts();
    if (startsOn)
        Show();
    else
        Hide();
}

bool MOToggleActive::Wanted(std::string_view name) const {
    return (getMeshes && IsPartName(name, PartKind::Mesh)) || (getCuts && IsPartName(name, PartKind::Cutted)) ||
           (getHighlights && IsPartName(name, PartKind::Highlight));
}

bool MOToggleActive::Listed(const eng::SceneObject* o) const {
    return std::find(togglingObjects.begin(), togglingObjects.end(), o) != togglingObjects.end();
}

void MOToggleActive::CollectParts() {
    eng::SceneObject* self = gameObject();
    self->Walk(
        [&](eng::SceneObject* o) {
            // Without ignoreGroups the object itself fails this test, a direct child passes, and a
            // grandchild fails because its parent is the child.
            const bool inReach = ignoreGroups || o->parent() == self;
            // Listed keeps an object that the scene already lists from being added twice.
            if (inReach && Wanted(o->name) && !Listed(o)) togglingObjects.emplace_back(o);
            // Without ignoreGroups only the direct children can be taken.
            return ignoreGroups || o == self;
        },
        true);
}

void MOToggleActive::Show() { SetAllActive(togglingObjects, true); }

void MOToggleActive::Hide() { SetAllActive(togglingObjects, false); }

}  // namespace tomo
