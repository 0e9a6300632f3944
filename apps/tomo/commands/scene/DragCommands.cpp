// Script commands that drag scene objects where the main camera shows them: `drag-object` rests
// the pointer on the object for a frame, presses, moves the pointer by a screen offset over some frames and releases it (or holds
// it, to look at the object while it is dragged); `release` lets the held button go where the
// pointer is.
#include <string>

#include "apps/tomo/Script.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/NumberText.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo::app {
namespace {

bool Pointer(const char* action, eng::Vector2 p, ScriptContext& ctx) {
    const Command* pointer = FindCommand("pointer");
    if (!pointer) return ctx.Fail("no pointer command"), false;
    return pointer->handler({action, eng::FixedText(p.x, 6), eng::FixedText(p.y, 6)}, ctx);
}

bool ScreenOf(const std::string& path, eng::Vector2& point, ScriptContext& ctx) {
    eng::SceneObject* o = ResolvePath(path);
    if (!o) return ctx.Fail("no object at '" + path + "'"), false;
    eng::Camera* camera = eng::Camera::main();
    if (!camera) return ctx.Fail("the scene has no main camera"), false;
    eng::Vector3 p = camera->WorldToScreenPoint(o->transform()->position());
    if (p.z <= 0) return ctx.Fail("'" + path + "' is behind the camera"), false;
    point = {p.x, p.y};
    return true;
}

// "drag-object PATH DX DY FRAMES [hold]".
bool DragObject(const Args& a, ScriptContext& ctx) {
    if (a.size() != 4 && a.size() != 5) return false;
    bool hold = a.size() == 5;
    if (hold && a[4] != "hold") return ctx.Fail("expected 'hold' after FRAMES"), false;
    eng::Vector2 from, by;
    int frames = 0;
    if (!ParseFloat(a[1], by.x, ctx) || !ParseFloat(a[2], by.y, ctx) || !ParseInt(a[3], frames, ctx)) return false;
    if (frames < 1) return ctx.Fail("FRAMES must be at least 1"), false;
    if (!CheckFrameCount(frames, ctx) || !ScreenOf(a[0], from, ctx)) return false;
    ctx.out << "drag-object " << a[0] << " by " << by.ToString() << (hold ? " (held)" : "") << "\n";
    // The gesture layer tests a press where the pointer rested the frame before.
    if (!Pointer("move", from, ctx)) return false;
    ctx.runFrames(1);
    if (!Pointer("down", from, ctx)) return false;
    ctx.runFrames(1);
    for (int i = 1; i <= frames; ++i) {
        if (!Pointer("move", from + by * (static_cast<float>(i) / frames), ctx)) return false;
        ctx.runFrames(1);
    }
    return hold || Pointer("up", from + by, ctx);
}

bool Release(const Args& a, ScriptContext& ctx) {
    if (!a.empty()) return false;
    eng::Vector3 m = eng::Input::mousePosition();
    return Pointer("up", {m.x, m.y}, ctx);
}

const CommandRegistrar commands[] = {
    {"drag-object", "drag-object PATH DX DY FRAMES [hold] (drags from where the main camera shows the object)",
     DragObject},
    {"release", "release (lets the primary button go where the pointer is)", Release},
};

}  // namespace
}  // namespace tomo::app
