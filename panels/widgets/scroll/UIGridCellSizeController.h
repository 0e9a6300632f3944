#pragma once
// Keeps the cells of a grid layout the size of a reference rectangle, every frame. On a portrait
// screen a secondary reference, when set, gives the cell size and the grid its portrait count.
#include "engine/core/Engine.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/RectTransform.h"

namespace tomo {

class UIGridCellSizeController : public eng::Behaviour {
    TOMO_COMPONENT(UIGridCellSizeController)

    // The rectangle whose size every cell takes; set by the scene or, before this starts, by code.
    eng::Ref<eng::RectTransform> gridElementRef;
    eng::Ref<eng::RectTransform> secondaryGridElementRefForVerticalLayout;
    int constraintForGridOnVertical = 1;
    eng::Ref<eng::GridLayoutGroup> myGrid;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace tomo
