/*
 * Sizes and scales canvases to the screen, combines canvas group settings up the parent chain, and
 * converts between screen points and points on interface rectangles. A canvas joins the interface
 * system when enabled and leaves it when disabled; fitting a root screen-space canvas makes its
 * world units equal screen pixels. The conversions rely on that: they shoot a straight ray for
 * screen-space canvases and ask a replaceable function, kept in shared state with the enable
 * counter, for world-space ones.
 */
#include "engine/ui/layout/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/NumberText.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/ui/UiSystem.h"

namespace eng {

TOMO_REGISTER(Canvas, Behaviour,
              fields(renderMode, sortingOrder, overrideSorting, planeDistance, worldCamera, pixelPerfect))
TOMO_REGISTER(CanvasScaler, Behaviour,
              fields(uiScaleMode, scaleFactor, referenceResolution, screenMatchMode, matchWidthOrHeight,
                     referencePixelsPerUnit, fallbackScreenDPI, defaultSpriteDPI))
TOMO_REGISTER(CanvasGroup, Behaviour, fields(alpha, interactable, blocksRaycasts, ignoreParentGroups))

namespace {
std::optional<Ray> CameraRay(const Canvas& c, Vector2 screen) {
    Camera* cam = c.worldCamera.get();
    if (!cam) cam = Camera::main();
    // Without a camera there is no ray, and pointer tests on the canvas then report a miss.
    if (!cam) return std::nullopt;
    return cam->ScreenPointToRay(Vector3{screen.x, screen.y, 0});
}
// The engine's canvas numbering (enable order) and screen-to-ray conversion.
struct CanvasState {
    int serial = 0;
    Canvas::ScreenPointToRay rayFn = &CameraRay;
};
CanvasState& S() { return Subsystem<CanvasState>(); }
// Increments before returning, so the first canvas gets 1 and 0 means never enabled.
int NextSerial() { return ++S().serial; }
Canvas::ScreenPointToRay& RayFn() { return S().rayFn; }
}  // namespace

void Canvas::OnEnable() {
    // A new number on each enable: a canvas switched off and on again goes to the end of the
    // enable order.
    serial_ = NextSerial();
    ui::Install();
    ui::AddCanvas(this);
}
void Canvas::OnDisable() { ui::RemoveCanvas(this); }

void Canvas::SetScaleFactor(float s) {
    // The factor is later used as a divisor, so zero and negative values fall back to 1.
    scaleFactor_ = s > 0 ? s : 1;
    ui::MarkLayoutDirty();
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent, as this canvas would otherwise find itself.
    SceneObject* p = gameObject()->parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

// Climbs to the very top instead of stopping at the nearest canvas, so the outermost active one
// wins; disabled ones are passed over. Gives this canvas when there is none above, never null.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (SceneObject* p = gameObject()->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
    return root;
}

int Canvas::effectiveSortingOrder() {
    // With a root at order 5 and a nested canvas at 2, the nested one sorts at 5, or at 2 when it
    // overrides.
    return (isRootCanvas() || overrideSorting) ? sortingOrder : rootCanvas()->sortingOrder;
}

float Canvas::ScreenScaleFactor() const {
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ComputeScale(ui::ScreenSize(), ui::ScreenDpi());
    return scaleFactor_;
}

Canvas* Canvas::RootCanvasOf(const SceneObject* o) {
    Canvas* canvas = o ? o->GetComponentInParent<Canvas>() : nullptr;
    return canvas ? canvas->rootCanvas() : nullptr;
}

Vector2 Canvas::ScreenSizeInUnits(const SceneObject* o) { return ScreenSizeInUnitsOf(RootCanvasOf(o)); }

Vector2 Canvas::ScreenSizeInUnitsOf(Canvas* root) {
    Vector2 screen = ui::ScreenSize();
    // A world-space canvas has no fixed relation to the screen, so the size stays in pixels.
    if (!root || root->renderMode == RenderMode::WorldSpace) return screen;
    float scale = root->ScreenScaleFactor();
    // A 1920x1080 screen at scale 2 is 960x540 units.
    return scale > 0 ? screen / scale : screen;
}

namespace {
// Compares exactly, without tolerance, so even a tiny change of scale or position is still
// written.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
}  // namespace

// Each value is set only when it differs, so that a canvas already fitted reports no change.
void Canvas::FitToScreen() {
    // Nested canvases are placed by their parents and world-space ones keep their own transform.
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    scaleFactor_ = ScreenScaleFactor();
    Vector2 screen = ui::ScreenSize();
    RectTransform* rt = rectTransform();
    // Raised only around the writes below; a return added before the reset would leave it set.
    RectTransform::drivingLayout() = true;
    // With both anchors on the same point, the size delta is the whole size and does not depend on
    // a parent.
    rt->SetAnchorMin(Vector2::zero);
    rt->SetAnchorMax(Vector2::zero);
    rt->SetPivot({0.5f, 0.5f});
    // Size in units times the local scale covers the screen: 1920 pixels at scale 1.5 are 1280
    // units.
    rt->SetSizeDelta(screen / scaleFactor_);
    if (!Same(rt->localRotation(), Quaternion::identity)) rt->SetLocalRotation(Quaternion::identity);
    if (const Vector3 scale{scaleFactor_, scaleFactor_, 1}; !Same(rt->localScale(), scale)) rt->SetLocalScale(scale);
    // The pivot is the centre, so placing it at half the screen puts the lower left corner at the
    // world origin.
    if (const Vector3 at{screen.x * 0.5f, screen.y * 0.5f, 0}; !Same(rt->localPosition(), at)) rt->SetLocalPosition(at);
    RectTransform::drivingLayout() = false;
}

void Canvas::ForceUpdateCanvases() {
    ui::MarkLayoutDirty();
    ui::LayoutAll();
}

// Replaces the conversion for all world-space canvases; with an empty function they get no ray.
void Canvas::SetScreenPointToRay(ScreenPointToRay fn) { RayFn() = std::move(fn); }
const Canvas::ScreenPointToRay& Canvas::screenPointToRay() { return RayFn(); }

std::string Canvas::DebugState() const {
    // Indexed by RenderMode, so the order must follow the enum.
    static const char* modes[] = {"overlay", "camera", "world"};
    return std::string(modes[static_cast<int>(renderMode)]) + " order " + std::to_string(sortingOrder) + " scale " +
           FixedText(scaleFactor_, 3);
}

float CanvasScaler::ComputeScale(Vector2 screen, float dpi) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor;
        case ScaleMode::ConstantPhysicalSize:
            // A density of zero or less counts as unknown and uses the fallback. 192 dpi over a
            // default of 96 gives scale 2.
            return (dpi > 0 ? dpi : fallbackScreenDPI) / defaultSpriteDPI;
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    // Guards the divisions below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float rx = screen.x / referenceResolution.x, ry = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the whole reference area visible: 1600x900 against 800x600
            // gives ratios 2 and 1.5, so 1.5 here and 2 for Shrink.
            return std::min(rx, ry);
        case ScreenMatchMode::Shrink:
            return std::max(rx, ry);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blends in log space so that doubling and halving cancel out: ratios 2 and 0.5 at match 0.5
    // give 1, where a plain average would give 1.25.
    float logW = std::log2(rx), logH = std::log2(ry);
    return std::pow(2.0f, logW + (logH - logW) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
}

namespace {
// Calls fn for the enabled groups from the object upwards. A disabled group is skipped entirely,
// so its ignoreParentGroups does not end the walk either.
template <class Fn>
void EachGroup(const SceneObject* o, Fn&& fn) {
    for (const SceneObject* p = o; p; p = p->parent()) {
        bool stop = false;
        for (auto* g : p->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            fn(*g);
            // Only noted here, so the remaining groups on the same object still count before the
            // walk ends.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject* o) {
    // Starts at 1, the result without groups; two nested groups at 0.5 give 0.25.
    float a = 1;
    EachGroup(o, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}
bool CanvasGroup::AllowsInteraction(const SceneObject* o) {
    // One group that is not interactable is enough to block; without groups interaction is
    // allowed.
    bool ok = true;
    EachGroup(o, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}
bool CanvasGroup::AllowsRaycasts(const SceneObject* o) {
    bool ok = true;
    EachGroup(o, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace eng

namespace eng {

std::optional<Ray> RectTransformUtility::ScreenRay(const Canvas* canvas, Vector2 screen) {
    // The root's mode decides, since a nested canvas lies in its root's space. No canvas at all is
    // treated as screen space.
    if (canvas && const_cast<Canvas*>(canvas)->rootCanvas()->renderMode == RenderMode::WorldSpace) {
        const auto& fn = Canvas::screenPointToRay();
        if (!fn) return std::nullopt;
        return fn(*canvas, screen);
    }
    // World x and y are pixels here, so the ray starts at the screen point in front of the plane
    // and runs along z.
    return Ray(Vector3{screen.x, screen.y, -1000.0f}, Vector3::forward);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screen,
                                                             Vector2& local) {
    if (!rt) return false;
    const Canvas* canvas = rt->gameObject()->GetComponentInParent<Canvas>();
    auto ray = ScreenRay(canvas, screen);
    if (!ray) return false;
    const_cast<RectTransform*>(rt)->SyncChain();
    Matrix4x4 m = rt->localToWorldMatrix();
    Vector3 origin = m.MultiplyPoint3x4(Vector3::zero);
    Vector3 normal = m.MultiplyVector(Vector3::forward).normalized();
    float denom = Vector3::Dot(normal, ray->direction);
    // A ray parallel to the rectangle's plane never meets it. On this and the other failures,
    // local is left unwritten.
    if (std::fabs(denom) < 1e-8f) return false;
    // Distance along the ray to the plane: for an unrotated canvas at z = 0 the ray from z = -1000
    // gives 1000.
    float t = Vector3::Dot(origin - ray->origin, normal) / denom;
    Vector3 hit = ray->GetPoint(t);
    Vector3 l = rt->InverseTransformPoint(hit);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screen) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rt, screen, local)) return false;
    Rect r = rt->rect();
    // All four edges count as inside, so a point on the border shared by two rectangles is in
    // both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Canvas* canvas, Vector3 world) {
    const Canvas* root = canvas ? const_cast<Canvas*>(canvas)->rootCanvas() : nullptr;
    if (root && root->renderMode == RenderMode::WorldSpace) {
        Camera* cam = root->worldCamera.get();
        if (!cam) cam = Camera::main();
        if (cam) {
            Vector3 p = cam->WorldToScreenPoint(world);
            return {p.x, p.y};
        }
    }
    // Screen-space world units are already pixels; a world canvas with no camera to ask ends here
    // too.
    return {world.x, world.y};
}

}  // namespace eng
