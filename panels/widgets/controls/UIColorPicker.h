#pragma once
// The colour-picker panel: a grid of colour buttons, each reporting the colour of its own image,
// and done and cancel buttons. Callers set the three listeners and hide the panel themselves.
// With a fixed column count the grid keeps square cells and grows to its rows.
#include <functional>

#include "engine/core/objects/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/layout/Layout.h"

namespace eng {
class RectTransform;
class SceneObject;
}  // namespace eng

namespace tomo {

class UIColorPicker : public eng::Behaviour {
    TOMO_COMPONENT(UIColorPicker)

    using VoidColorListener = std::function<void(eng::Color)>;
    using VoidEventListener = std::function<void()>;

    eng::Ref<eng::RectTransform> gridTransform;
    eng::Ref<eng::GridLayoutGroup> grid;
    int colorsCount = 0;
    eng::Ref<eng::SceneObject> listener;  // kept for templates; not used
    VoidColorListener pickListener;
    VoidEventListener doneListener;
    VoidEventListener cancelListener;

    void SetListenerForPick(VoidColorListener l) { pickListener = std::move(l); }
    void SetListenerForDoneEvent(VoidEventListener l) { doneListener = std::move(l); }
    void SetListenerForCancelEvent(VoidEventListener l) { cancelListener = std::move(l); }

    // What the panel's buttons report; an unset listener is logged as an error.
    void ColorButtonPicked(eng::Color c);
    void DoneBtnClicked();
    void CloseBtnClicked();
    void PickColor(eng::Color c) { ColorButtonPicked(c); }
    void Done() { DoneBtnClicked(); }
    void Cancel() { CloseBtnClicked(); }

    // The grid of colour buttons, the descendant "ColorPickerButtons" (none before Start).
    eng::RectTransform* colorButtons() const { return gridTransform.get(); }
    // Rows of the grid at a column count (0 columns: none).
    static int Rows(int colours, int columns) { return columns > 0 ? (colours + columns - 1) / columns : 0; }

protected:
    void Start() override;
    void Update() override;

private:
    void Bind(eng::SceneObject& o);
};

}  // namespace tomo
