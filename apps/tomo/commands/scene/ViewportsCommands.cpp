// The script command that reports every camera of the scene, in drawing order: its normalised
// viewport and its pixels, whether it is enabled, its depth, how often it was drawn and how many
// of those draws were by hand, its background colour, and the lens state of a camera with a lens.
#include <algorithm>
#include <ostream>

#include "apps/tomo/Script.h"
#include "camera/viewports/CameraMask.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/math/NumberText.h"
#include "engine/scene3d/cameras/Camera.h"

namespace tomo::app {
namespace {

std::string Rect4(eng::Rect r, int decimals) {
    return "(" + eng::FixedList({r.x, r.y, r.width, r.height}, decimals) + ")";
}

std::string Rgb(eng::Color c) { return "(" + eng::FixedList({c.r, c.g, c.b}, 2) + ")"; }

void Print(eng::Camera& cam, ScriptContext& ctx) {
    ctx.out << "viewport \"" << cam.gameObject()->name << "\" rect=" << Rect4(cam.rect, 3)
            << " pixels=" << Rect4(cam.pixelRect(), 0)
            << " enabled=" << (cam.isActiveAndEnabled() ? "yes" : "no") << " depth=" << cam.depth
            << " renders=" << cam.renderCount() << " manual=" << cam.manualRenderCount()
            << " background=" << Rgb(cam.backgroundColor);
    if (auto* lens = cam.GetComponent<CameraMask>())
        ctx.out << " lens=" << (lens->maskEnabled() ? "on" : "off") << " target=" << lens->targetPos().ToString();
    ctx.out << "\n";
}

bool Viewports(const Args& a, ScriptContext& ctx) {
    if (!a.empty()) return false;
    std::vector<eng::Camera*> cameras = eng::SceneObject::FindObjectsOfType<eng::Camera>(true);
    std::stable_sort(cameras.begin(), cameras.end(), [](eng::Camera* x, eng::Camera* y) { return x->depth < y->depth; });
    ctx.out << "viewports: " << cameras.size() << " camera(s)\n";
    for (eng::Camera* cam : cameras) Print(*cam, ctx);
    return true;
}

const CommandRegistrar commands[] = {
    {"viewports", "viewports", Viewports},
};

}  // namespace
}  // namespace tomo::app
