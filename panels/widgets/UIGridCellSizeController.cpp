/*
 * Copies the size of a reference rectangle into the cell size of the grid on its own object every
 * frame, so the cells follow the reference as it is resized; Start disables the behaviour when
 * either of the two is missing.
 */
#include "panels/widgets/UIGridCellSizeController.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(UIGridCellSizeController, eng::Behaviour, fields(gridElementRef))

void UIGridCellSizeController::Start() {
    myGrid = gameObject()->GetComponent<eng::GridLayoutGroup>();
    if (!gridElementRef) {
        eng::Log::Error("No reference element set to grid cell size controller. Disabling self.");
        SetEnabled(false);
    } else if (!myGrid) {
        eng::Log::Error("No grid on grid cell size controller game object. Disabling self.");
        SetEnabled(false);
    }
}

void UIGridCellSizeController::Update() {
    eng::GridLayoutGroup* grid = myGrid.get();
    eng::RectTransform* ref = gridElementRef.get();
    if (grid && ref) grid->cellSize = ref->rect().size();
}

}  // namespace tomo
