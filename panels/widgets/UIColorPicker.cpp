/*
 * Turns clicks on a colour picker's buttons into calls to three listeners supplied from outside:
 * pick, done and cancel. Start walks the objects below this one and Bind wires each button by its
 * name, so the names decide what a button does. A listener that is not set when its button is
 * pressed causes a logged error and nothing more.
 */
#include "panels/widgets/UIColorPicker.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace tomo {

TOMO_REGISTER(UIColorPicker, eng::Behaviour, methods(Done, Cancel))

void UIColorPicker::PickColor(eng::Color c) {
    if (pickListener)
        pickListener(c);
    else
        eng::Log::Error("No pick listener was set!");
}

void UIColorPicker::Done() {
    if (doneListener)
        doneListener();
    else
        eng::Log::Error("No done listener was set!");
}

void UIColorPicker::Cancel() {
    if (cancelListener)
        cancelListener();
    else
        eng::Log::Error("No cancel listener was set!");
}

void UIColorPicker::Start() {
    eng::SceneObject* self = gameObject();
    self->Walk([&](eng::SceneObject* o) {
        if (o != self) Bind(*o);
        return true;
    });
}

// A colour button reads its image when pressed, so a recoloured image reports its new colour.
void UIColorPicker::Bind(eng::SceneObject& o) {
    if (o.name == "ColorPickerButtons") colorButtons_ = eng::RectTransform::Of(&o);
    auto* button = o.GetComponent<eng::Button>();
    if (!button) return;
    // The text may stand anywhere in the name, so "RedColorBtn2" counts as a colour button.
    if (o.name.find("ColorBtn") != std::string::npos) {
        eng::Ref<eng::Image> image = o.GetComponent<eng::Image>();
        button->onClick.AddListener(this, [this, image] {
            // Without an image the button is still wired, but pressing it picks nothing.
            if (eng::Image* i = image.get()) PickColor(i->color);
        });
    }
    if (o.name.find("OKBtn") != std::string::npos) button->onClick.AddListener(this, [this] { Done(); });
    if (o.name.find("CancelBtn") != std::string::npos) button->onClick.AddListener(this, [this] { Cancel(); });
}

}  // namespace tomo
