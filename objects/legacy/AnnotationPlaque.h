#pragma once
// A plaque that shows while its older selectable object is active: every frame it shows itself
// (its whole hierarchy, its renderer and collider) when the anchor's object is active in the
// hierarchy, and hides everything below it (and its own renderer and collider) when not.
#include "engine/core/objects/Component.h"

namespace tomo {

class SelectableObject;

class AnnotationPlaque : public eng::Behaviour {
    TOMO_COMPONENT(AnnotationPlaque)

    bool showing = true;
    eng::Ref<SelectableObject> anchor;

protected:
    void Update() override;

private:
    void Show();
    void Hide();
    void SetOwnParts(bool enabled);
};

}  // namespace tomo
