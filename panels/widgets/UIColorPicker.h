#pragma once
// The colour-picker panel: a grid of colour buttons, each reporting the colour of its own image,
// and done and cancel buttons. Callers set the three listeners and hide the panel themselves.
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace eng {
class RectTransform;
class SceneObject;
}  // namespace eng

namespace tomo {

class UIColorPicker : public eng::Behaviour {
    TOMO_COMPONENT(UIColorPicker)

    using PickListener = std::function<void(eng::Color)>;
    using Listener = std::function<void()>;

    PickListener pickListener;
    Listener doneListener;
    Listener cancelListener;

    // What the panel's buttons report; an unset listener is logged as an error.
    void PickColor(eng::Color c);
    void Done();
    void Cancel();

    // The grid of colour buttons, the descendant "ColorPickerButtons" (none before Start).
    eng::RectTransform* colorButtons() const { return colorButtons_.get(); }

protected:
    void Start() override;

private:
    void Bind(eng::SceneObject& o);

    eng::Ref<eng::RectTransform> colorButtons_;
};

}  // namespace tomo
