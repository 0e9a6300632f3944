/*
 * Start finds the grid on its own object and turns the component off when the grid or the main
 * reference is absent. Update then copies the reference's current size into the grid, so a resized
 * reference is followed without any event.
 */
#include "panels/widgets/scroll/UIGridCellSizeController.h"

#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"
#include "panels/layout/SizeCopiers.h"

namespace tomo {

TOMO_REGISTER(UIGridCellSizeController, eng::Behaviour,
              fields(gridElementRef, secondaryGridElementRefForVerticalLayout, constraintForGridOnVertical))

void UIGridCellSizeController::Start() {
    myGrid = gameObject()->GetComponent<eng::GridLayoutGroup>();
    if (!gridElementRef) {
        eng::Log::Error("No reference element set to grid cell size controller. Disabling self.");
        SetEnabled(false);
    } else if (!myGrid) {
        eng::Log::Error("No grid on grid cell size controller game object. Disabling self.");
        SetEnabled(false);
    }
    eng::GridLayoutGroup* grid = myGrid.get();
    // The count is set once, at start, while Update tests the orientation each frame for the cell
    // size.
    if (grid && secondaryGridElementRefForVerticalLayout && IsPortraitScreen())
        grid->constraintCount = constraintForGridOnVertical;
}

void UIGridCellSizeController::Update() {
    eng::GridLayoutGroup* grid = myGrid.get();
    if (!grid) return;
    if (eng::RectTransform* ref = gridElementRef.get()) grid->cellSize = ref->rect().size();
    eng::RectTransform* portrait = secondaryGridElementRefForVerticalLayout.get();
    // This comes after the main reference so that the portrait size overrides it.
    if (portrait && IsPortraitScreen()) grid->cellSize = portrait->rect().size();
}

}  // namespace tomo
