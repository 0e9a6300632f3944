// The script commands of the step set-ups: the holders of the step whose set-ups ran last, with
// what each set-up keeps between entering and leaving, and the lighting the set-ups change (the
// scene's ambient light and the main camera's background, projection and culling mask).
#include <cstdio>
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "apps/tomo/Script.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/math/NumberText.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/looks/Light.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "lessons/StepSetupManager.h"
#include "lessons/StepSetupObj.h"
#include "lessons/setups/state/looks/SSChangeTexture.h"
#include "lessons/setups/view/SSSetCameraTarget.h"
#include "panels/content/menu/ContentMenu.h"
#include "panels/menus/ContextMenuManager.h"
#include "panels/popups/PopUpTriggerManager.h"
#include "panels/tips/InteractivityManager.h"
#include "shell/interface/InterfaceInitializer.h"

namespace tomo::app {
namespace {

std::string ColorText(const eng::Color& c) {
    return "(" + eng::FixedList({c.r, c.g, c.b, c.a}, 2) + ")";
}

// Every layer, or the mask in hexadecimal.
std::string CullingText(int mask) {
    if (mask == -1) return "everything";
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(mask));
    return text;
}

std::string NameOf(const eng::SceneObject* o) { return o ? o->name : std::string("none"); }

// The main texture the slot of a texture set-up shows now.
std::string SlotTexture(const SSChangeTexture& t) {
    eng::SceneObject* o = t.targetMesh.get();
    auto* r = o ? o->GetComponent<eng::Renderer>() : nullptr;
    if (!r || t.materialNumber < 0 || static_cast<size_t>(t.materialNumber) >= r->sharedMaterials.size()) return "none";
    const auto& m = r->sharedMaterials[static_cast<size_t>(t.materialNumber)];
    std::shared_ptr<eng::Texture> tex = m ? m->mainTexture() : nullptr;
    return tex ? tex->name : "none";
}

// What a set-up kind keeps between its operations, or shows of what it changed, besides its own
// debug state.
using KeptState = std::function<std::string(const StepSetupObj&)>;

const std::map<std::string, KeptState>& KeptStates() {
    static const std::map<std::string, KeptState> table = {
        {"SSSetCameraTarget",
         [](const StepSetupObj& s) -> std::string {
             auto& t = static_cast<const SSSetCameraTarget&>(s);
             eng::Transform* snap = t.snapTo.get();
             return "target=" + NameOf(t.target.get()) + " centre=" + NameOf(t.centre.get()) +
                    " snapTo=" + NameOf(snap ? snap->gameObject() : nullptr) + (t.instantMove ? " instant" : "");
         }},
        {"SSChangeTexture",
         [](const StepSetupObj& s) -> std::string {
             return "texture=" + SlotTexture(static_cast<const SSChangeTexture&>(s));
         }},
    };
    return table;
}

// "    SetupClass[ (disabled)][: kept state]"
void PrintSetup(const StepSetupObj& setup, ScriptContext& ctx) {
    ctx.out << "    " << setup.GetType().name() << (setup.enabled() ? "" : " (disabled)");
    std::string kept = setup.DebugState();
    auto it = KeptStates().find(setup.GetType().name());
    if (it != KeptStates().end()) kept += (kept.empty() ? "" : " ") + it->second(setup);
    if (!kept.empty()) ctx.out << ": " << kept;
    ctx.out << "\n";
}

void PrintHolder(const eng::SceneObject* holder, ScriptContext& ctx) {
    if (!holder) {
        ctx.out << "  holder missing\n";
        return;
    }
    ctx.out << "  holder " << holder->name << (holder->activeSelf() ? "" : " (inactive)") << "\n";
    for (StepSetupObj* s : holder->GetComponents<StepSetupObj>()) PrintSetup(*s, ctx);
}

const char* ShownText(bool shown) { return shown ? "shown" : "hidden"; }

// The first child of the zoom slider object, which set-ups hide and show.
const char* ZoomBarState() {
    InterfaceInitializer* init = InterfaceInitializer::HasInstance() ? InterfaceInitializer::instance() : nullptr;
    eng::SceneObject* slider = init ? init->GetZoomBar() : nullptr;
    if (!slider || slider->childCount() == 0) return "none";
    return ShownText(slider->GetChild(0)->activeSelf());
}

// What the interface set-ups change: the side text, the zoom bar, the tips, the pop-up triggers'
// step and the bottom menu shown with its marked button.
void PrintInterface(ScriptContext& ctx) {
    ctx.out << "  interface text=" << ShownText(ContentMenu::HasInstance() && ContentMenu::IsShowing())
            << " zoombar=" << ZoomBarState();
    auto* tipsObject = eng::SceneObject::FindIncludingInactive(InteractivityManager::objectName);
    auto* tips = tipsObject ? tipsObject->GetComponent<InteractivityManager>() : nullptr;
    ctx.out << " tips=" << (tips ? (tips->showingToggle ? "on" : "off") : "none");
    if (PopUpTriggerManager* p = PopUpTriggerManager::instance())
        ctx.out << " popups=" << (p->currentStep.empty() ? "-" : p->currentStep)
                << " opened=" << (p->openedTrigger.empty() ? "-" : p->openedTrigger);
    ContextMenuManager* menus = ContextMenuManager::Existing();
    const std::string shown = menus ? menus->shownMenu : std::string();
    ctx.out << " menu=" << (shown.empty() ? "-" : "\"" + shown + "\" marked=" + menus->MarkedButton(shown)) << "\n";
}

// The holders of a step (the one whose set-ups ran last when none is named).
bool Setups(const Args& a, ScriptContext& ctx) {
    if (a.size() > 1) return false;
    // Looked up, not made: a report must not add a manager to a scene without one.
    eng::SceneObject* object = eng::SceneObject::Find(StepSetupManager::objectName);
    StepSetupManager* found = object ? object->GetComponent<StepSetupManager>() : nullptr;
    if (!found) return ctx.Fail("no step set-up manager in this scene"), false;
    StepSetupManager& manager = StepSetupManager::Instance();
    const std::string step = a.empty() ? manager.lastSelected : a[0];
    auto holders = manager.HoldersOf(step);
    ctx.out << "setups " << (step.empty() ? "-" : step) << " holders=" << holders.size()
            << " deferred=" << manager.toInterrupt.size() << "\n";
    for (const auto& h : holders) PrintHolder(h.get(), ctx);
    PrintInterface(ctx);
    return true;
}

bool Lighting(const Args& a, ScriptContext& ctx) {
    if (!a.empty()) return false;
    ctx.out << "lighting ambient=" << ColorText(eng::RenderSettings::ambientLight());
    if (eng::Camera* cam = eng::Camera::main())
        ctx.out << " background=" << ColorText(cam->backgroundColor) << " orthographic=" << (cam->orthographic ? "yes" : "no")
                << " culling=" << CullingText(cam->cullingMask);
    else
        ctx.out << " camera=none";
    ctx.out << "\n";
    return true;
}

const CommandRegistrar commands[] = {
    {"setups", "setups [STEP]", Setups},
    {"lighting", "lighting", Lighting},
};

}  // namespace
}  // namespace tomo::app
