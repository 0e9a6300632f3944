/*
 * Wires a panel's buttons to three listeners and keeps its colour grid made of square cells. Start
 * walks the descendants once and recognises each by its name, counting the colour entries on the
 * way. Presses then go through the click methods to whichever listener is set at that moment, so
 * listeners may be set or replaced after Start. Update uses the count and the grid's columns to
 * size the cells and the grid's height.
 */
#include "panels/widgets/controls/UIColorPicker.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/RectTransform.h"

namespace tomo {

TOMO_REGISTER(UIColorPicker, eng::Behaviour, fields(listener, colorsCount),
              methods(DoneBtnClicked, CloseBtnClicked, Done, Cancel))

void UIColorPicker::ColorButtonPicked(eng::Color c) {
    if (pickListener)
        pickListener(c);
    else
        eng::Log::Error("No pick listener was set!");
}

void UIColorPicker::DoneBtnClicked() {
    if (doneListener)
        doneListener();
    else
        eng::Log::Error("No done listener was set!");
}

void UIColorPicker::CloseBtnClicked() {
    if (cancelListener)
        cancelListener();
    else
        eng::Log::Error("No cancel listener was set!");
}

void UIColorPicker::Start() {
    eng::SceneObject* self = gameObject();
    self->Walk([&](eng::SceneObject* o) {
        // The panel itself is skipped, since a match on its own name would bind a button found
        // somewhere below it.
        if (o != self) Bind(*o);
        return true;
    });
}

// A colour button reads its image when pressed, so a recoloured image reports its new colour.
void UIColorPicker::Bind(eng::SceneObject& o) {
    auto has = [&](const char* word) { return o.name.find(word) != std::string::npos; };
    // The grid needs the exact name, while the buttons match on a part of theirs, so numbered or
    // prefixed names work too.
    if (o.name == "ColorPickerButtons") {
        gridTransform = eng::RectTransform::Of(&o);
        grid = o.GetComponent<eng::GridLayoutGroup>();
        return;
    }
    auto* button = o.GetComponentInChildren<eng::Button>(true);
    if (has("ColorBtn")) {
        // Counted even without a button, as the entry still takes up a cell in the grid.
        ++colorsCount;
        if (!button) return;
        eng::Ref<eng::Image> image = button->GetComponent<eng::Image>();
        // Holds a reference and not a plain pointer, so a press after the image has gone reports
        // nothing.
        button->onClick.AddListener(this, [this, image] {
            if (eng::Image* i = image.get()) ColorButtonPicked(i->color);
        });
    } else if (has("OKBtn") && button) {
        button->onClick.AddListener(this, [this] { DoneBtnClicked(); });
    } else if (has("CancelBtn") && button) {
        button->onClick.AddListener(this, [this] { CloseBtnClicked(); });
    }
}

void UIColorPicker::Update() {
    eng::GridLayoutGroup* g = grid.get();
    eng::RectTransform* rt = gridTransform.get();
    // The cell size is derived from a column count, so other constraints leave the grid as it is.
    if (!g || !rt || g->constraint != eng::GridLayoutGroup::Constraint::FixedColumnCount) return;
    int columns = g->constraintCount;
    if (columns <= 0) return;  // no cell size without columns
    // The width is shared evenly: 300 over 3 columns gives cells of 100 by 100, and 2 rows then
    // make the grid 200 high. Spacing and padding are not part of the sum.
    float side = rt->rect().width / static_cast<float>(columns);
    g->cellSize = {side, side};
    rt->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, side * static_cast<float>(Rows(colorsCount, columns)));
}

}  // namespace tomo
