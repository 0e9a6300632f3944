/*
 * Swaps two lists of scene objects, switching one off before the other on. Awake fills the lists
 * from the direct children by name and then adds a button for each view. FindEm does the same
 * collecting ahead of time and clears the two automatic flags, so that Awake then leaves the lists
 * as they are.
 */
#include "objects/behaviours/MOShowCutted.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"
#include "objects/behaviours/MOSetActive.h"
#include "objects/materials/ModelParts.h"

namespace tomo {

TOMO_REGISTER(MOShowCutted, MOMenuBehaviour,
              fields(cutted, isCutted, whole, addCuttedAutomatically, addMeshAsWhole, showingCutted),
              methods(ShowCutted, ShowWhole, ToggleShowingCutted, FindEm))

void MOShowCutted::Awake() {
    myTransform = transform();
    if (addCuttedAutomatically) CollectParts();
    if (cutted.empty() && whole.empty()) WarnNoParts();
    Init();
    CreateButton("Show_Cutted", [this] { ShowCutted(); }, "ObjectCutted");
    CreateButton("Show_Whole", [this] { ShowWhole(); }, "IconObject");
    SetupMenu("Cutted", nullptr, true);
}

std::vector<eng::Ref<eng::SceneObject>>* MOShowCutted::ListFor(const std::string& name) {
    // A child named for both a cut and a whole part is a cut part only.
    if (IsPartName(name, PartKind::Cutted)) return &cutted;
    // A mesh part counts as whole only while addMeshAsWhole is set, so FindEm must clear that flag
    // after collecting, not before.
    if (IsPartName(name, PartKind::Whole) || (addMeshAsWhole && IsPartName(name, PartKind::Mesh))) return &whole;
    return nullptr;
}

size_t MOShowCutted::CollectParts() {
    size_t found = 0;
    for (eng::SceneObject* child : gameObject()->children()) {
        auto* list = ListFor(child->name);
        if (!list) continue;
        // Counted before the duplicate check, so the result is the number of matching children: a
        // second run over three listed parts still returns 3 and FindEm does not warn.
        ++found;
        if (std::find(list->begin(), list->end(), child) == list->end()) list->emplace_back(child);
    }
    return found;
}

void MOShowCutted::WarnNoParts() const { eng::Log::Warning("No cutted/whole fond for " + gameObject()->name); }

void MOShowCutted::FindEm() {
    if (CollectParts() == 0) {
        WarnNoParts();
        return;
    }
    addCuttedAutomatically = false;
    addMeshAsWhole = false;
}

void MOShowCutted::ShowCutted() {
    // Set before the objects change, so a callback they run that toggles the view sees the new
    // state.
    showingCutted = true;
    SetAllActive(whole, false);
    SetAllActive(cutted, true);
    isCutted = true;
}

void MOShowCutted::ShowWhole() {
    showingCutted = false;
    SetAllActive(cutted, false);
    SetAllActive(whole, true);
    isCutted = false;
}

void MOShowCutted::ToggleShowingCutted() {
    if (showingCutted)
        ShowWhole();
    else
        ShowCutted();
}

}  // namespace tomo
