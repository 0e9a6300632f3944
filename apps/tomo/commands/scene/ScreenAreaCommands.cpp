// The script commands that tell whether things a pupil sees stand clear of each other on the
// screen: "apart A B [C ...]" compares the screen area of A with each of the others, "within A B"
// tells whether A lies inside B. An area is the box round a text's drawn glyphs, an interface
// object's rectangle, a camera's viewport, or the box round what the main camera draws of a scene
// object (its shown renderers and world-canvas graphics, children included).
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "apps/tomo/Script.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/math/NumberText.h"
#include "engine/math/Rect.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"

namespace tomo::app {
namespace {

// A screen box in pixels, origin bottom-left; empty until a point is added.
struct Area {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    bool empty() const { return x0 > x1; }
    void Add(float x, float y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
};

void AddRectangle(const eng::RectTransform& rect, const eng::Canvas& canvas, Area& area) {
    for (eng::Vector3 corner : rect.GetWorldCorners()) {
        eng::Vector2 p = eng::RectTransformUtility::WorldToScreenPoint(&canvas, corner);
        area.Add(p.x, p.y);
    }
}

void AddBox(const eng::Bounds& box, const eng::Camera& camera, Area& area) {
    eng::Vector3 lo = box.min(), hi = box.max();
    for (int i = 0; i < 8; ++i) {
        eng::Vector3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        eng::Vector3 p = camera.WorldToScreenPoint(corner);
        if (p.z > 0) area.Add(p.x, p.y);
    }
}

// What the main camera draws of the object and its shown children.
Area DrawnArea(eng::SceneObject& o) {
    Area area;
    eng::Camera* camera = eng::Camera::main();
    if (!camera) return area;
    for (eng::Renderer* r : o.GetComponentsInChildren<eng::Renderer>()) {
        if (r->isActiveAndEnabled() && (camera->cullingMask & (1 << r->gameObject()->layer)))
            AddBox(r->bounds(), *camera, area);
    }
    for (eng::Graphic* g : o.GetComponentsInChildren<eng::Graphic>()) {
        auto* rect = dynamic_cast<eng::RectTransform*>(g->transform());
        auto* canvas = g->GetComponentInParent<eng::Canvas>();
        if (g->isActiveAndEnabled() && rect && canvas) AddRectangle(*rect, *canvas->rootCanvas(), area);
    }
    return area;
}

// The glyphs a text draws, which may reach past its rectangle.
void AddGlyphs(eng::Text& text, const eng::Canvas& canvas, Area& area) {
    for (const eng::GlyphQuad& q : text.glyphs()) {
        for (eng::Vector2 corner : {eng::Vector2{q.rect.xMin(), q.rect.yMin()}, eng::Vector2{q.rect.xMax(), q.rect.yMax()}}) {
            eng::Vector3 world = text.transform()->TransformPoint({corner.x, corner.y, 0});
            eng::Vector2 p = eng::RectTransformUtility::WorldToScreenPoint(&canvas, world);
            area.Add(p.x, p.y);
        }
    }
}

std::optional<Area> ScreenArea(eng::SceneObject& o) {
    Area area;
    auto* canvas = o.GetComponentInParent<eng::Canvas>();
    const eng::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    auto* text = o.GetComponent<eng::Text>();
    if (root && text && !text->glyphs().empty()) {
        AddGlyphs(*text, *root, area);
        return area;
    }
    if (auto* camera = o.GetComponent<eng::Camera>()) {
        eng::Rect r = camera->pixelRect();
        area.Add(r.xMin(), r.yMin());
        area.Add(r.xMax(), r.yMax());
        return area;
    }
    auto* rect = dynamic_cast<eng::RectTransform*>(o.transform());
    if (rect && root && root->renderMode != eng::RenderMode::WorldSpace) {
        AddRectangle(*rect, *root, area);
        return area;
    }
    area = DrawnArea(o);
    if (area.empty()) return std::nullopt;
    return area;
}

std::string Describe(const Area& a) {
    return "(" + eng::FixedList({a.x0, a.y0}, 0) + ")-(" + eng::FixedList({a.x1, a.y1}, 0) + ")";
}

// "apart A B: clear, N px" with the gap between the two, or "apart A B: overlap W x H px".
void Compare(const std::string& nameA, const Area& a, const std::string& nameB, const Area& b,
             ScriptContext& ctx) {
    float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
    float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    ctx.out << "apart " << nameA << " " << nameB << ": ";
    if (w > 0 && h > 0) {
        ctx.out << "overlap " << eng::FixedText(w, 0) << " x " << eng::FixedText(h, 0) << " px";
    } else {
        ctx.out << "clear, " << eng::FixedText(std::max(-w, -h), 0) << " px";
    }
    ctx.out << " " << Describe(a) << " " << Describe(b) << "\n";
}

// "within A B: inside, N px" with the narrowest margin, or "within A B: outside, N px" with how
// far A reaches past B.
void Contain(const std::string& nameA, const Area& a, const std::string& nameB, const Area& b, ScriptContext& ctx) {
    float margin = std::min({a.x0 - b.x0, a.y0 - b.y0, b.x1 - a.x1, b.y1 - a.y1});
    ctx.out << "within " << nameA << " " << nameB << ": " << (margin >= 0 ? "inside, " : "outside, ")
            << eng::FixedText(std::abs(margin), 0) << " px " << Describe(a) << " " << Describe(b) << "\n";
}

// By path from a root, or from an object found by name anywhere (an interface object under its
// canvas): "Name" or "Name/Child/...".
eng::SceneObject* Find(const std::string& path) {
    if (eng::SceneObject* o = ResolvePath(path)) return o;
    size_t slash = path.find('/');
    eng::SceneObject* first = eng::SceneObject::FindIncludingInactive(path.substr(0, slash));
    if (!first || slash == std::string::npos) return first;
    return first->FindChild(path.substr(slash + 1));
}

// The screen areas of the named objects; false (with a message) when one shows nothing.
bool Areas(const Args& a, std::vector<Area>& areas, ScriptContext& ctx) {
    eng::Canvas::ForceUpdateCanvases();
    for (const std::string& path : a) {
        eng::SceneObject* o = Find(path);
        if (!o) return ctx.Fail("no object '" + path + "'"), false;
        if (!o->activeInHierarchy()) return ctx.Fail("'" + path + "' is not shown"), false;
        std::optional<Area> area = ScreenArea(*o);
        if (!area) return ctx.Fail("'" + path + "' shows nothing on the screen"), false;
        areas.push_back(*area);
    }
    return true;
}

bool Apart(const Args& a, ScriptContext& ctx) {
    std::vector<Area> areas;
    if (a.size() < 2 || !Areas(a, areas, ctx)) return false;
    for (size_t i = 1; i < a.size(); ++i) Compare(a[0], areas[0], a[i], areas[i], ctx);
    return true;
}

bool Within(const Args& a, ScriptContext& ctx) {
    std::vector<Area> areas;
    if (a.size() != 2 || !Areas(a, areas, ctx)) return false;
    Contain(a[0], areas[0], a[1], areas[1], ctx);
    return true;
}

const CommandRegistrar commands[] = {
    {"apart", "apart A B [C ...] (paths or names: whether A's screen area stands clear of each other one's)", Apart},
    {"within", "within A B (paths or names: whether A's screen area lies inside B's)", Within},
};

}  // namespace
}  // namespace tomo::app
