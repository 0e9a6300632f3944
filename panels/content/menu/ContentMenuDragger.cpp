/*
 * Turns pointer events on the panel's handle into resizing and clicks. The press records the tab's
 * state and the grab offset, drag events pass the corrected position to ContentMenu, and a click
 * that ends a drag is swallowed.
 */
#include "panels/content/menu/ContentMenuDragger.h"

#include "camera/core/MCam.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/controls/Selectable.h"
#include "panels/content/menu/ContentMenu.h"
#include "shell/interface/InterfaceHooks.h"

namespace tomo {

TOMO_REGISTER(ContentMenuDragger, eng::Behaviour, fields(dragged, delta, wasOnWhenPressed))

namespace {

// Drags run along y in the portrait layout, along x otherwise.
float Along(eng::Vector2 v, bool portrait) { return portrait ? v.y : v.x; }
float Along(eng::Vector3 v, bool portrait) { return portrait ? v.y : v.x; }

}  // namespace

void ContentMenuDragger::Awake() { myToggle = GetComponent<eng::Toggle>(); }

void ContentMenuDragger::OnPointerDown(eng::PointerEventData& data) {
    // Read at the press because the toggle may have switched itself on by the time the click
    // arrives.
    if (auto* toggle = myToggle.get()) wasOnWhenPressed = toggle->isOn();
    dragged = false;
    const bool portrait = interface_hooks::IsVertical();
    // Keeps the handle from jumping to the pointer: with the handle at 500 and the press at 490,
    // delta is 10, so dragging to 600 pulls to 610.
    delta = Along(transform()->position(), portrait) - Along(data.position, portrait);
}

void ContentMenuDragger::OnDrag(eng::PointerEventData& data) {
    MCam::LockAll();
    dragged = true;
    const bool portrait = interface_hooks::IsVertical();
    eng::Vector2 pulled = data.position;
    (portrait ? pulled.y : pulled.x) += delta;
    ContentMenu::DraggerPulled(pulled);
}

void ContentMenuDragger::OnPointerClick(eng::PointerEventData&) {
    if (dragged) {
        dragged = false;
        return;
    }
    const bool showing = ContentMenu::IsShowing();
    if (!myToggle) {
        if (showing) ContentMenu::Hide();
        else ContentMenu::Show();
        return;
    }
    if (!showing) ContentMenu::Show();
    else if (wasOnWhenPressed) ContentMenu::Hide();
}

}  // namespace tomo
