// The script command of the on-screen navigation controls: whether the joystick is shown, its
// mode and allowed modes, its base in screen pixels, the deflection it applied last, and whether
// the laser pointer is on; `navigation controller|laser on|off` makes the user's choice to show or
// hide a control, as the settings menu does (stored in the preferences).
#include <ostream>

#include "apps/tomo/Script.h"
#include "camera/navigation/LaserPointerDock.h"
#include "camera/navigation/NavigationControlKnob.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/math/NumberText.h"
#include "shell/interface/InterfaceInitializer.h"

namespace tomo::app {
namespace {

std::string Fixed(float v) {
    return eng::FixedText(v > -0.005f && v < 0.005f ? 0.0f : v, 2);
}

std::string Point(eng::Vector3 p) { return "(" + Fixed(p.x) + ", " + Fixed(p.y) + ")"; }

const char* Shown(eng::SceneObject* o) { return o && o->activeInHierarchy() ? "shown" : "hidden"; }

void PrintKnob(eng::SceneObject* menu, std::ostream& out) {
    auto* knob = menu ? menu->GetComponentInChildren<NavigationControlKnob>(true) : nullptr;
    out << "navigation knob ";
    if (!knob) {
        out << "none\n";
        return;
    }
    bool on = menu->activeInHierarchy() && knob->shown();
    out << (on ? "shown" : "hidden") << " mode=" << (knob->rotating ? "rotate" : "pan") << " allow="
        << (knob->allowRotate ? (knob->allowDrag ? "rotate+pan" : "rotate") : (knob->allowDrag ? "pan" : "none"))
        << " buttons=" << Shown(knob->buttonsParent.get());
    if (eng::RectTransform* base = knob->holder.get())
        out << " base=" << Point(base->position()) << " radius=" << Fixed(knob->TravelRadius());
    out << " deflection=(" << Fixed(knob->deflection.x) << ", " << Fixed(knob->deflection.y) << ")"
        << (knob->pressed ? " pressed" : "") << "\n";
}

void PrintLaser(eng::SceneObject* menu, std::ostream& out) {
    auto* dock = menu ? menu->GetComponent<LaserPointerDock>() : nullptr;
    out << "navigation laser ";
    if (!dock) {
        out << "none\n";
        return;
    }
    out << "dock=" << Shown(menu) << " " << (dock->isActive ? "on" : "off");
    if (eng::RectTransform* image = dock->laser.get())
        out << " image=" << Shown(image->gameObject()) << " at " << Point(image->position());
    out << "\n";
}

bool Choose(InterfaceInitializer& ui, const Args& a, ScriptContext& ctx) {
    if (a.size() != 2 || (a[1] != "on" && a[1] != "off")) return false;
    bool wish = a[1] == "on";
    if (a[0] == "controller")
        ui.UserWantsController(wish);
    else if (a[0] == "laser")
        ui.UserWantsLaser(wish);
    else
        return false;
    ctx.out << "navigation " << a[0] << " wished " << a[1] << "\n";
    return true;
}

bool Navigation(const Args& a, ScriptContext& ctx) {
    InterfaceInitializer* ui = InterfaceInitializer::instance();
    if (!ui) return ctx.Fail("no interface initialiser in this scene"), false;
    if (!a.empty()) return Choose(*ui, a, ctx);
    PrintKnob(ui->controllerMenu.get(), ctx.out);
    PrintLaser(ui->laserMenu.get(), ctx.out);
    return true;
}

const CommandRegistrar commands[] = {
    {"navigation", "navigation [controller|laser on|off]", Navigation},
};

}  // namespace
}  // namespace tomo::app
