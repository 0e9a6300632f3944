// `pointer-object down|move|up PATH [DX DY]`: the `pointer` command at the screen point where the
// main camera shows the object's position, moved by DX DY pixels, so that a script presses a
// scene object wherever the camera and its viewport put it. The point is printed.
#include <ostream>

#include "apps/tomo/Script.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/math/NumberText.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo::app {
namespace {

std::string Pixels(float v) {
    return eng::FixedText(v, 0);
}

bool PointerObject(const Args& a, ScriptContext& ctx) {
    if (a.size() != 2 && a.size() != 4) return false;
    eng::Vector2 offset;
    if (a.size() == 4 && (!ParseFloat(a[2], offset.x, ctx) || !ParseFloat(a[3], offset.y, ctx))) return false;
    eng::SceneObject* o = ResolvePath(a[1]);
    if (!o) return ctx.Fail("no object '" + a[1] + "'"), false;
    eng::Camera* camera = eng::Camera::main();
    if (!camera) return ctx.Fail("the scene has no main camera"), false;
    eng::Vector3 p = camera->WorldToScreenPoint(o->transform()->position());
    if (p.z <= 0) return ctx.Fail("'" + a[1] + "' is behind the camera"), false;
    const Command* pointer = FindCommand("pointer");
    if (!pointer) return ctx.Fail("no pointer command"), false;
    const std::string x = Pixels(p.x + offset.x), y = Pixels(p.y + offset.y);
    ctx.out << "pointer-object " << a[0] << " " << a[1] << " at " << x << " " << y << "\n";
    return pointer->handler({a[0], x, y}, ctx);
}

const CommandRegistrar command{"pointer-object", "pointer-object down|move|up PATH [DX DY]", PointerObject};

}  // namespace
}  // namespace tomo::app
