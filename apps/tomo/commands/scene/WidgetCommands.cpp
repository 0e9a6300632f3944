// The script command that shows or hides the sample book's widget canvases (the object "Widgets"
// of the lesson scene, inactive until shown, so the other walks and pictures do not see them).
#include <ostream>

#include "apps/tomo/Script.h"
#include "engine/core/objects/SceneObject.h"

namespace tomo::app {
namespace {

bool Widgets(const Args& a, ScriptContext& ctx) {
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return false;
    eng::SceneObject* o = ResolvePath("Widgets");
    if (!o) {
        ctx.Fail("no object at 'Widgets'");
        return false;
    }
    o->SetActive(a[0] == "on");
    ctx.out << "widgets " << a[0] << "\n";
    return true;
}

const CommandRegistrar commands[] = {
    {"widgets", "widgets on|off", Widgets},
};

}  // namespace
}  // namespace tomo::app
