/*
 * Switches a model between its cut parts and its whole parts through two menu buttons. The two
 * lists come from the fields, from the children's names, or both; showing one list first hides the
 * other, and the toggle goes by `showingCutted`.
 */
#include "objects/MOShowCutted.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "objects/MOPartNames.h"

namespace tomo {

TOMO_REGISTER(MOShowCutted, MOMenuBehaviour,
              fields(cutted, isCutted, whole, addCuttedAutomatically, addMeshAsWhole, showingCutted),
              methods(ShowCutted, ShowWhole, ToggleShowingCutted, FindEm))

void MOShowCutted::Start() {
    myTransform = transform();
    if (addCuttedAutomatically) CollectParts();
    if (cutted.empty() && whole.empty()) WarnNoParts();
    Init();
    CreateButton("Show_Cutted", [this] { ShowCutted(); }, "ObjectCutted");
    CreateButton("Show_Whole", [this] { ShowWhole(); }, "IconObject");
    SetupMenu("Cutted", nullptr, true);
}

// Appends to the lists without clearing them and returns how many children were added.
size_t MOShowCutted::CollectParts() {
    size_t found = 0;
    for (eng::SceneObject* child : gameObject()->children()) {
        const std::string name = parts::LowerName(*child);
        // The cut word is tested first, so a child named "Whole_Cutted" goes to the cut list only.
        if (parts::Has(name, parts::kCut)) {
            cutted.emplace_back(child);
        } else if (parts::Has(name, parts::kWhole) || (addMeshAsWhole && parts::Has(name, parts::kMesh))) {
            whole.emplace_back(child);
        } else {
            continue;
        }
        ++found;
    }
    return found;
}

void MOShowCutted::WarnNoParts() const { eng::Log::Warning("No cutted/whole fond for " + gameObject()->name); }

void MOShowCutted::FindEm() {
    if (CollectParts() == 0) {
        WarnNoParts();
        return;
    }
    // The lists are now filled, so Start must not collect again; it would add the same children a
    // second time.
    addCuttedAutomatically = false;
    addMeshAsWhole = false;
}

void MOShowCutted::ShowCutted() {
    showingCutted = true;
    parts::SetAllActive(whole, false);
    parts::SetAllActive(cutted, true);
    isCutted = true;
}

void MOShowCutted::ShowWhole() {
    showingCutted = false;
    parts::SetAllActive(cutted, false);
    parts::SetAllActive(whole, true);
    isCutted = false;
}

void MOShowCutted::ToggleShowingCutted() {
    if (showingCutted)
        ShowWhole();
    else
        ShowCutted();
}

}  // namespace tomo
