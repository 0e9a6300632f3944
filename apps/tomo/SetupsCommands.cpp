// The script commands of the step set-ups: the holders of the step whose set-ups ran last, with
// what each set-up keeps between entering and leaving, and the lighting the set-ups change (the
// scene's ambient light and the main camera's background, projection and culling mask).
#include <cstdio>
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "apps/tomo/Script.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Light.h"
#include "lessons/StepSetupManager.h"
#include "lessons/StepSetupObj.h"
#include "lessons/setups/view/SSSetCameraTarget.h"

namespace tomo::app {
namespace {

std::string ColorText(const eng::Color& c) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f, %.2f)", c.r, c.g, c.b, c.a);
    return text;
}

// Every layer, or the mask in hexadecimal.
std::string CullingText(int mask) {
    if (mask == -1) return "everything";
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(mask));
    return text;
}

std::string NameOf(const eng::SceneObject* o) { return o ? o->name : std::string("none"); }

// What a set-up kind keeps between its operations, where its own debug state says nothing.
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
    };
    return table;
}

// "    SetupClass[ (disabled)][: kept state]"
void PrintSetup(const StepSetupObj& setup, ScriptContext& ctx) {
    ctx.out << "    " << setup.GetType().name() << (setup.enabled() ? "" : " (disabled)");
    std::string kept = setup.DebugState();
    if (kept.empty()) {
        auto it = KeptStates().find(setup.GetType().name());
        if (it != KeptStates().end()) kept = it->second(setup);
    }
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
