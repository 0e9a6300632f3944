/*
 * Gives the cells of a table's grid one common size, with the width shared out from the holder and
 * the height taken from the font-size reference or a taller cell text. The holder is looked up on
 * demand and then kept, even if the table moves later. Until the table has a rect-transform
 * parent, a call changes nothing and the next one looks again.
 */
#include "panels/content/menu/ContentGridSizeAdjuster.h"

#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/text/Text.h"

namespace tomo {

TOMO_REGISTER(ContentGridSizeAdjuster, eng::Behaviour, fields(lineHeight, fontSizeReference), methods(SetPreferedSize))

// The holder is the rectangle the table row is parented under.
void ContentGridSizeAdjuster::Init() {
    myGrid = gameObject()->GetComponent<eng::GridLayoutGroup>();
    auto* parent = transform()->parent();
    myParentTransform = dynamic_cast<eng::RectTransform*>(parent);
    if (parent) myParentLayout = parent->gameObject()->GetComponent<eng::VerticalLayoutGroup>();
    initialized = static_cast<bool>(myParentTransform);
}

// With a holder 400 wide, 4 columns, spacing 10, grid padding 10 and layout padding 20, this gives
// (400 - 30 - 10 - 20) / 4 = 85. No grid or no columns gives 0.
float ContentGridSizeAdjuster::CellWidth(float holderWidth) const {
    const int columns = myGrid ? myGrid->constraintCount : 0;
    if (columns < 1) return 0;
    float width = holderWidth - myGrid->spacing.x * static_cast<float>(columns - 1) -
                  static_cast<float>(myGrid->padding.horizontal());
    if (myParentLayout) width -= static_cast<float>(myParentLayout->padding.horizontal());
    return width / static_cast<float>(columns);
}

// With a reference of 20 and a line height of 1.5 the start is 30: a text 28 high leaves it, one
// 40 high raises it to 60.
float ContentGridSizeAdjuster::CellHeight() const {
    float height = (fontSizeReference ? fontSizeReference->rect().height : 0) * lineHeight;
    for (auto* text : gameObject()->GetComponentsInChildren<eng::Text>(true))
        if (text->preferredHeight() > height) height = text->preferredHeight() * lineHeight;
    return height;
}

void ContentGridSizeAdjuster::SetPreferedSize() {
    if (!initialized) Init();
    if (!myGrid || !myParentTransform) return;
    myGrid->cellSize = {CellWidth(myParentTransform->rect().width), CellHeight()};
}

}  // namespace tomo
