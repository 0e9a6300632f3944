// The script commands of the geometry kit: `lines [PATH]` (every line renderer under the object,
// or in the scene: points, end points, length, widths, texture offset), `mesh PATH` (the
// object's mesh: vertices, triangles, bounds), `globe` (each map-to-globe morph: proportion,
// mode, bent pieces and the objects it carries) and `move PATH X Y Z` (puts an object at a world
// point, so that trails and lines following it can be watched).
#include <ostream>
#include <string>
#include <vector>

#include "apps/tomo/Script.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Mesh.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "engine/text/Culture.h"
#include "kits/math/geometry/globe/PlanoParaEsfera.h"

namespace tomo::app {
namespace {

std::string Fixed(float v) { return eng::FormatNumber(v, "F2"); }

std::string PointText(eng::Vector3 p) { return "(" + Fixed(p.x) + ", " + Fixed(p.y) + ", " + Fixed(p.z) + ")"; }

float Length(const std::vector<eng::Vector3>& p) {
    float sum = 0;
    for (size_t i = 1; i < p.size(); ++i) sum += eng::Vector3::Distance(p[i - 1], p[i]);
    return sum;
}

void PrintLine(const eng::LineRenderer& lr, ScriptContext& ctx) {
    const std::vector<eng::Vector3> p = lr.WorldPositions();
    ctx.out << "line " << lr.gameObject()->Path() << (lr.isActiveAndEnabled() ? "" : " (hidden)") << " points=" << p.size();
    if (!p.empty()) ctx.out << " from=" << PointText(p.front()) << " to=" << PointText(p.back());
    ctx.out << " length=" << Fixed(Length(p)) << " width=" << Fixed(lr.startWidth) << ".." << Fixed(lr.endWidth);
    if (auto m = lr.sharedMaterial()) ctx.out << " offset=" << Fixed(m->mainTextureOffset().x);
    ctx.out << "\n";
}

// "lines [PATH]": the line renderers under PATH (inactive ones too), or every one in the scene.
bool Lines(const Args& a, ScriptContext& ctx) {
    if (a.size() > 1) return false;
    std::vector<eng::LineRenderer*> lines;
    if (a.empty()) {
        lines = eng::SceneObject::FindObjectsOfType<eng::LineRenderer>(true);
    } else {
        eng::SceneObject* o = ResolvePath(a[0]);
        if (!o) return ctx.Fail("no object at '" + a[0] + "'"), false;
        lines = o->GetComponentsInChildren<eng::LineRenderer>(true);
    }
    ctx.out << "lines: " << lines.size() << "\n";
    for (const eng::LineRenderer* lr : lines) PrintLine(*lr, ctx);
    return true;
}

// "mesh PATH": the mesh the object's filter shows.
bool MeshInfo(const Args& a, ScriptContext& ctx) {
    if (a.size() != 1) return false;
    eng::SceneObject* o = ResolvePath(a[0]);
    if (!o) return ctx.Fail("no object at '" + a[0] + "'"), false;
    const auto* filter = o->GetComponent<eng::MeshFilter>();
    if (!filter || !filter->sharedMesh) return ctx.Fail("'" + a[0] + "' has no mesh"), false;
    const eng::Mesh& m = *filter->sharedMesh;
    ctx.out << "mesh " << a[0] << " vertices=" << m.vertexCount() << " triangles=" << m.triangleCount()
            << " bounds centre=" << PointText(m.bounds().center) << " size=" << PointText(m.bounds().size()) << "\n";
    return true;
}

// "globe bake" (authoring): bakes every live-bent piece at the morph's proportions and prints each
// piece's baked shapes as a scene-file component, to be pasted into the piece's entry.
bool Bake(PlanoParaEsfera& m, ScriptContext& ctx) {
    std::vector<eng::Transform*> live;
    for (const auto& t : m.targetMeshs)
        if (t && !t->gameObject()->GetComponent<MeshInterpoler>()) live.push_back(t.get());
    m.BufferPositions();
    for (eng::Transform* t : live) {
        const auto* baked = t->gameObject()->GetComponent<MeshInterpoler>();
        if (!baked) continue;
        ctx.out << "baked " << t->gameObject()->name << " {\"type\": \"MeshInterpoler\", \"targetMesh\": {\"ref\": \"PATH\", "
                << "\"component\": \"MeshFilter\"}, \"interPoints\": [";
        for (size_t i = 0; i < baked->interPoints.size(); ++i) {
            const auto& shape = baked->interPoints[i];
            ctx.out << (i ? ", " : "") << "{\"prop\": " << eng::FormatNumber(shape.prop, "F2") << ", \"points\": [";
            for (size_t v = 0; v < shape.points.size(); ++v) {
                const eng::Vector3 p = shape.points[v];
                ctx.out << (v ? ", " : "") << "[" << eng::FormatNumber(p.x, "F4") << ", " << eng::FormatNumber(p.y, "F4") << ", "
                        << eng::FormatNumber(p.z, "F4") << "]";
            }
            ctx.out << "]}";
        }
        ctx.out << "]}\n";
    }
    return true;
}

// "globe [bake]": every morph with what it carries.
bool Globe(const Args& a, ScriptContext& ctx) {
    if (a.size() > 1 || (a.size() == 1 && a[0] != "bake")) return false;
    const std::vector<PlanoParaEsfera*> morphs = eng::SceneObject::FindObjectsOfType<PlanoParaEsfera>(true);
    if (morphs.empty()) return ctx.Fail("no map-to-globe morph in the scene"), false;
    if (a.size() == 1) return Bake(*morphs.front(), ctx);
    for (const PlanoParaEsfera* m : morphs) {
        ctx.out << "globe " << m->gameObject()->Path() << " prop=" << Fixed(m->prop) << " mode="
                << (m->onGlobe() ? "sphere" : "plane") << " applied=" << Fixed(m->lastAppliedProp())
                << " benders=" << m->benderCount() << " baked=" << m->interpolerCount()
                << " button=" << (m->button() ? "yes" : "no") << "\n";
        for (const auto& t : m->targetObjects)
            if (t) ctx.out << "  follows " << t->gameObject()->name << " at " << PointText(t->position()) << "\n";
        for (const auto& t : m->targetMeshs)
            if (t) ctx.out << "  bends " << t->gameObject()->name << " at " << PointText(t->position()) << "\n";
    }
    return true;
}

// "move PATH X Y Z": the object to that world point.
bool Move(const Args& a, ScriptContext& ctx) {
    if (a.size() != 4) return false;
    eng::SceneObject* o = ResolvePath(a[0]);
    if (!o) return ctx.Fail("no object at '" + a[0] + "'"), false;
    eng::Vector3 p;
    if (!ParseFloat(a[1], p.x, ctx) || !ParseFloat(a[2], p.y, ctx) || !ParseFloat(a[3], p.z, ctx)) return false;
    o->transform()->SetPosition(p);
    ctx.out << "moved " << a[0] << " to " << PointText(p) << "\n";
    return true;
}

const CommandRegistrar commands[] = {
    {"lines", "lines [PATH] (each line under the object, or in the scene: points, ends, length, widths, offset)", Lines},
    {"mesh", "mesh PATH (the object's mesh: vertices, triangles, bounds)", MeshInfo},
    {"globe",
     "globe [bake] (each map-to-globe morph: proportion, mode, bent pieces, the objects it carries; bake: the "
     "authoring aid that bakes the live-bent pieces and prints their shapes as scene JSON)",
     Globe},
    {"move", "move PATH X Y Z (puts the object at that world point)", Move},
};

}  // namespace
}  // namespace tomo::app
