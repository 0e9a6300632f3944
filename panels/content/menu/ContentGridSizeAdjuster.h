#pragma once
// Sizes the cells of a content table: the holder's inner width shared by the columns, and a
// height that fits the tallest cell text, starting at a line of the reference font size.
#include "engine/core/Engine.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/RectTransform.h"

namespace tomo {

class ContentGridSizeAdjuster : public eng::Behaviour {
    TOMO_COMPONENT(ContentGridSizeAdjuster)

    eng::Ref<eng::GridLayoutGroup> myGrid;
    eng::Ref<eng::VerticalLayoutGroup> myParentLayout;
    eng::Ref<eng::RectTransform> myParentTransform;
    // The font size reference the table's cells were made with.
    eng::Ref<eng::RectTransform> fontSizeReference;
    float lineHeight = 1.5f;
    bool initialized = false;

    void SetPreferedSize();
    // The cell width for a holder width (0 without columns).
    float CellWidth(float holderWidth) const;

protected:
    void Update() override { SetPreferedSize(); }

private:
    void Init();
    float CellHeight() const;
};

}  // namespace tomo
