/*
 * Turns interface graphics into triangle meshes and handles the tint that fades over them. A
 * graphic fills a UIMesh from its rectangle through PopulateMesh; images first settle their
 * sprite's size, border and uv in spriteData, then build a plain, nine-part or partly filled shape
 * from it. Vertices carry the graphic's own color, while cross-fades move a separate tint that
 * drawColor combines with the group alpha, so a fade never alters color or the mesh. The remaining
 * code sizes rectangles to their picture and computes the clip rectangle of a mask.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/io/Resources.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/layout/Canvas.h"

namespace eng {

// The cross-fade tint_ is left out of the registered fields: it is run-time state, separate from
// color.
TOMO_REGISTER(Graphic, Behaviour, fields(color, raycastTarget))
TOMO_REGISTER(Image, Graphic,
              fields(sprite, spriteSize, spriteBorder, type, preserveAspect, fillCenter, fillMethod, fillAmount,
                     fillClockwise, fillOrigin, pixelsPerUnitMultiplier))
TOMO_DESCRIBE(RawImage, Graphic) {
    b.Field("texture", &RawImage::texture);
    b.Field("textureSize", &RawImage::textureSize);
    b.Property("uvRect", &RawImage::uvRectVector, &RawImage::SetUvRectVector);
}
TOMO_REGISTER(Mask, Behaviour, fields(showMaskGraphic))
TOMO_REGISTER(RectMask2D, Behaviour, fields(padding))

// --- mesh ---------------------------------------------------------------------------------------

void UIMesh::AddQuad(const Rect& r, Color c, const Rect& uv) {
    // Indices are offset by the vertices already present, so quads can be appended to one mesh: a
    // second quad has base 4 and indices 4, 5, 6, 6, 7, 4. The corners run bottom-left, top-left,
    // top-right, bottom-right, and the uv corners must follow the same order.
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({{r.xMin(), r.yMin(), 0}, c, {uv.xMin(), uv.yMin()}});
    vertices.push_back({{r.xMin(), r.yMax(), 0}, c, {uv.xMin(), uv.yMax()}});
    vertices.push_back({{r.xMax(), r.yMax(), 0}, c, {uv.xMax(), uv.yMax()}});
    vertices.push_back({{r.xMax(), r.yMin(), 0}, c, {uv.xMax(), uv.yMin()}});
    for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + i);
}

// Every triangle shares the first point, so the points must run in order around it. Four points
// give (0, 1, 2) and (0, 2, 3). uvs is indexed by point and needs at least as many entries; fewer
// than three points add nothing.
void UIMesh::AddTriangleFan(const std::vector<Vector2>& points, const std::vector<Vector2>& uvs, Color c) {
    if (points.size() < 3) return;
    auto base = static_cast<uint32_t>(vertices.size());
    for (size_t i = 0; i < points.size(); ++i) vertices.push_back({{points[i].x, points[i].y, 0}, c, uvs[i]});
    for (uint32_t i = 1; i + 1 < points.size(); ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
}

// --- graphic ------------------------------------------------------------------------------------

Canvas* Graphic::canvas() const {
    // The search starts at the graphic's own object and takes the nearest enabled canvas; a
    // disabled one is passed over in favour of one further up.
    for (SceneObject* o = gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

// color is not included, because the vertices already hold it. Only the fade tint and the alpha of
// the surrounding groups are combined here.
Color Graphic::drawColor() const {
    Color c = tint_;
    c.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

void Graphic::OnEnable() {
    ui::MarkLayoutDirty();
    ui::BumpVersion();
}
void Graphic::OnDisable() {
    ui::MarkLayoutDirty();
    ui::BumpVersion();
}

// Builds a new mesh on each call; nothing is cached here.
UIMesh Graphic::mesh() {
    UIMesh m;
    PopulateMesh(m);
    return m;
}

void Graphic::PopulateMesh(UIMesh& m) { m.AddQuad(rectTransform()->rect(), color); }

bool Graphic::IsRaycastLocationValid(Vector2) const { return true; }

// Fades share one routine name, so a new one replaces the one in progress and continues from the
// tint reached so far. This holds across channels too: an alpha fade stops a running RGB fade and
// leaves RGB where it was.
void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    StopRoutine(Name("CrossFade"));
    if (!useRGB && !useAlpha) return;
    // With no time to spend, or on an inactive graphic, the target is applied at once instead of
    // starting a routine. Unselected channels keep their value.
    if (duration <= 0 || !isActiveAndEnabled()) {
        if (useRGB) tint_ = {target.r, target.g, target.b, tint_.a};
        if (useAlpha) tint_.a = target.a;
        return;
    }
    StartRoutine(Fade(target, duration, ignoreTimeScale, useAlpha, useRGB), Name("CrossFade"));
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The black RGB is a placeholder that is ignored, since useRGB is false.
    CrossFadeColor({0, 0, 0, alpha}, duration, ignoreTimeScale, true, false);
}

Routine Graphic::Fade(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    Color from = tint_;
    // Unselected channels get their starting value as the target, so the interpolation leaves them
    // unchanged.
    Color to{useRGB ? target.r : from.r, useRGB ? target.g : from.g, useRGB ? target.b : from.b,
             useAlpha ? target.a : from.a};
    float elapsed = 0;
    while (elapsed < duration) {
        co_await NextFrame();
        elapsed += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        // The cap makes the last step land on the target instead of past it: with a duration of
        // 0.25 and frames of 0.1, the fractions are 0.4, 0.8 and 1.
        tint_ = Color::Lerp(from, to, std::min(1.0f, elapsed / duration));
    }
}

// --- image --------------------------------------------------------------------------------------

namespace {
SpriteData SpriteFromResources(const std::string& path) {
    SpriteData d;
    auto sprite = Resources::Load<Sprite>(path);
    // A failed load returns before valid is set, so the caller sees no usable sprite.
    if (!sprite) return d;
    d.size = sprite->rect.size();
    d.border = sprite->border;
    d.uv = sprite->uvRect();
    d.pixelsPerUnit = sprite->pixelsPerUnit;
    d.texture = sprite;
    d.valid = true;
    return d;
}

// Sprites come from the resources' sprite kind unless another resolver is set (per engine).
struct SpriteResolverState {
    Image::SpriteResolver fn = &SpriteFromResources;
};
// Returned by reference so that SetSpriteResolver can assign through it.
Image::SpriteResolver& Resolver() { return Subsystem<SpriteResolverState>().fn; }

// Maps fractions of the sprite to its part of the texture: with uv.x 0.5 and uv.width 0.25, a
// fraction of 0.5 becomes 0.625.
Rect UvAt(const Rect& uv, float x0, float y0, float x1, float y1) {
    return Rect::MinMaxRect(uv.x + uv.width * x0, uv.y + uv.height * y0, uv.x + uv.width * x1,
                            uv.y + uv.height * y1);
}
}  // namespace

void Image::SetSpriteResolver(SpriteResolver fn) { Resolver() = std::move(fn); }

// A run-time sprite with a texture wins over the named one, which is looked up only if a resolver
// is set. The explicit size and border are applied last and so override either source.
SpriteData Image::spriteData() const {
    SpriteData s;
    if (runtimeSprite && runtimeSprite->texture) {
        s.size = {runtimeSprite->rect.width, runtimeSprite->rect.height};
        s.border = runtimeSprite->border;
        s.uv = runtimeSprite->uvRect();
        s.pixelsPerUnit = runtimeSprite->pixelsPerUnit;
        s.texture = runtimeSprite->texture;
        s.valid = true;
    } else if (!sprite.empty() && Resolver()) {
        s = Resolver()(sprite);
    }
    // An explicit size alone makes the data valid, so an image without a loaded sprite can still
    // be measured and sliced.
    if (spriteSize.x > 0 && spriteSize.y > 0) {
        s.size = spriteSize;
        s.valid = true;
    }
    // An all-zero spriteBorder counts as not set and keeps the sprite's own border.
    if (spriteBorder != Vector4{0, 0, 0, 0}) s.border = spriteBorder;
    return s;
}

void Image::SetNativeSize() {
    SpriteData s = spriteData();
    if (!s.valid) return;
    RectTransform* rt = rectTransform();
    // The anchors are brought together first so that the size delta stands for the whole size. A
    // 64 pixel sprite with a multiplier of 2 becomes 32 wide; the lower limit on the multiplier
    // prevents division by zero.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(s.size / std::max(pixelsPerUnitMultiplier, 0.0001f));
}

// Uses the same formula as SetNativeSize, so the two must change together. Without valid sprite
// data the preferred size is 0.
float Image::preferredWidth() const {
    SpriteData s = spriteData();
    return s.valid ? s.size.x / std::max(pixelsPerUnitMultiplier, 0.0001f) : 0;
}
float Image::preferredHeight() const {
    SpriteData s = spriteData();
    return s.valid ? s.size.y / std::max(pixelsPerUnitMultiplier, 0.0001f) : 0;
}

void Image::PopulateMesh(UIMesh& m) {
    SpriteData s = spriteData();
    Rect r = rectTransform()->rect();
    switch (type) {
        case Type::Sliced:
        case Type::Tiled:  // tiling repeats the centre; drawn as sliced here
            if (s.valid && s.border != Vector4{0, 0, 0, 0}) return Sliced(m, s, r);
            return Simple(m, s, r);
        case Type::Filled:
            return Filled(m, s, r);
        case Type::Simple:
            return Simple(m, s, r);
    }
}

void Image::Simple(UIMesh& m, const SpriteData& s, Rect r) {
    if (preserveAspect && s.valid && s.size.x > 0 && s.size.y > 0 && r.width > 0 && r.height > 0) {
        // Shrinks the side that is too long and shares the spare room by the pivot. A 200 by 100
        // sprite in a 100 by 100 rectangle has ratio 2 against 1, so the height becomes 50, and a
        // pivot y of 0.5 moves it up by 25.
        float spriteRatio = s.size.x / s.size.y, rectRatio = r.width / r.height;
        Vector2 pivot = rectTransform()->pivot();
        if (spriteRatio > rectRatio) {
            float h = r.width / spriteRatio;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            float w = r.height * spriteRatio;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    m.AddQuad(r, color, s.uv);
}

void Image::Sliced(UIMesh& m, const SpriteData& s, Rect r) {
    // Borders are stored as left, bottom, right, top. The multiplier scales only their drawn size;
    // the uv cuts below use the unscaled border, so the same part of the sprite is shown at any
    // scale.
    float k = 1.0f / std::max(pixelsPerUnitMultiplier, 0.0001f);
    float left = s.border.x * k, bottom = s.border.y * k, right = s.border.z * k, top = s.border.w * k;
    // Borders shrink together when the rectangle is smaller than they are.
    if (left + right > r.width && left + right > 0) {
        // With borders of 10 and 10 in a width of 10, the factor is 0.5: each side takes 5 and the
        // middle column has no width.
        float f = r.width / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float f = r.height / (bottom + top);
        bottom *= f;
        top *= f;
    }
    float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // A 64 pixel sprite with borders of 16 is cut at 0, 0.25, 0.75 and 1.
    float us[4] = {0, s.border.x / s.size.x, 1 - s.border.z / s.size.x, 1};
    float vs[4] = {0, s.border.y / s.size.y, 1 - s.border.w / s.size.y, 1};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            Rect cell = Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]);
            // Empty columns and rows, from a zero border or shrunken borders, add no quads.
            if (cell.width <= 0 || cell.height <= 0) continue;
            m.AddQuad(cell, color, UvAt(s.uv, us[x], vs[y], us[x + 1], vs[y + 1]));
        }
}

namespace {

// The point where a ray from c at `deg` leaves the rectangle.
Vector2 Boundary(const Rect& r, Vector2 c, float deg) {
    float a = deg * Mathf::Deg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    float t = 1e30f;
    // The nearest side in the ray's direction wins. The small threshold matters: the cosine of 90
    // degrees comes out slightly off zero, and for a centre on the left or right edge that could
    // give a distance of 0 and collapse the point onto the centre.
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.xMin() - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.yMin() - c.y) / d.y);
    return c + d * std::max(0.0f, t);
}

struct RadialSetup {
    Vector2 center;   // fractions of the rectangle
    float startCW;    // angle where a clockwise fill starts
};

// The centre is a corner for 90 degrees, the middle of an edge for 180 and the middle of the
// rectangle otherwise. For Radial180 with origin 0, a clockwise fill starts at 180 (left), passes
// 90 (up) and ends at 0 (right). Origins outside 0 to 3 are clamped.
RadialSetup Radial(Image::FillMethod method, int origin) {
    static const RadialSetup r90[4] = {{{0, 0}, 90}, {{0, 1}, 0}, {{1, 1}, -90}, {{1, 0}, 180}};
    static const RadialSetup r180[4] = {{{0.5f, 0}, 180}, {{0, 0.5f}, 90}, {{0.5f, 1}, 0}, {{1, 0.5f}, -90}};
    static const RadialSetup r360[4] = {{{0.5f, 0.5f}, -90}, {{0.5f, 0.5f}, 180}, {{0.5f, 0.5f}, 90},
                                        {{0.5f, 0.5f}, 0}};
    int o = std::clamp(origin, 0, 3);
    if (method == Image::FillMethod::Radial90) return r90[o];
    if (method == Image::FillMethod::Radial180) return r180[o];
    return r360[o];
}

}  // namespace

void Image::Filled(UIMesh& m, const SpriteData& s, Rect r) {
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        // Origin 1 fills from the far end: a fill of 0.25 covers 0.75 to 1, any other origin 0 to
        // 0.25. The uv is cut by the same fractions, so the picture is revealed rather than
        // squeezed.
        float f0 = fillOrigin == 1 ? 1 - fill : 0, f1 = fillOrigin == 1 ? 1 : fill;
        Rect q = r, uv = s.uv;
        if (axis == 0) {
            q = Rect::MinMaxRect(r.x + r.width * f0, r.yMin(), r.x + r.width * f1, r.yMax());
            uv = UvAt(s.uv, f0, 0, f1, 1);
        } else {
            q = Rect::MinMaxRect(r.xMin(), r.y + r.height * f0, r.xMax(), r.y + r.height * f1);
            uv = UvAt(s.uv, 0, f0, 1, f1);
        }
        m.AddQuad(q, color, uv);
        return;
    }
    RadialSetup setup = Radial(fillMethod, fillOrigin);
    float range = fillMethod == FillMethod::Radial90 ? 90.0f : (fillMethod == FillMethod::Radial180 ? 180.0f : 360.0f);
    float sweep = range * fill;
    float dir = fillClockwise ? -1.0f : 1.0f;
    // A counterclockwise fill starts where the clockwise one would end: for Radial90 with origin 0
    // that is 90 - 90 = 0 degrees, rising to 90.
    float start = fillClockwise ? setup.startCW : setup.startCW - range;
    Vector2 c{r.x + r.width * setup.center.x, r.y + r.height * setup.center.y};
    std::vector<float> angles{start};
    Vector2 corners[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
    for (Vector2 k : corners) {
        // A corner lying on the centre has no direction, as happens with Radial90.
        if ((k - c).sqrMagnitude() < 1e-8f) continue;
        float phi = std::atan2(k.y - c.y, k.x - c.x) * Mathf::Rad2Deg;
        // Distance travelled from the start in the fill direction; adding 720 keeps the value
        // positive for fmod. Clockwise from 90, a corner at 45 gives 765, which wraps to 45.
        // Corners strictly inside the sweep need their own point, or the outline would cut
        // straight across them.
        float along = std::fmod((phi - start) * dir + 720.0f, 360.0f);
        if (along > 0 && along < sweep) angles.push_back(start + dir * along);
    }
    // The fan needs its points in sweep order. The start stays first, and the end is added after
    // sorting; on a full circle it repeats the start direction and closes the shape.
    std::sort(angles.begin() + 1, angles.end(), [&](float a, float b) { return (a - start) * dir < (b - start) * dir; });
    angles.push_back(start + dir * sweep);
    std::vector<Vector2> points{c}, uvs;
    for (float a : angles) points.push_back(Boundary(r, c, a));
    for (Vector2 p : points) {
        Vector2 n = Rect::PointToNormalized(r, p);
        uvs.push_back({s.uv.x + s.uv.width * n.x, s.uv.y + s.uv.height * n.y});
    }
    m.AddTriangleFan(points, uvs, color);
}

// --- raw image and masks ------------------------------------------------------------------------

void RawImage::SetNativeSize() {
    // Does nothing until a texture size is set. Only the part shown by uvRect counts: a 256 wide
    // texture with a uv width of 0.5 gives 128.
    if (textureSize.x <= 0 || textureSize.y <= 0) return;
    RectTransform* rt = rectTransform();
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({textureSize.x * uvRect.width, textureSize.y * uvRect.height});
}

void RawImage::PopulateMesh(UIMesh& m) { m.AddQuad(rectTransform()->rect(), color, uvRect); }

Rect RectMask2D::clipRect() const {
    // The result is the upright box around the world corners, so a rotated mask clips to its
    // bounding box. Padding is applied after that, as left, bottom, right, top; positive values
    // shrink the box and negative ones enlarge it.
    auto c = rectTransform()->GetWorldCorners();
    float xmin = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), xmax = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float ymin = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), ymax = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return Rect::MinMaxRect(xmin + padding.x, ymin + padding.y, xmax - padding.z, ymax - padding.w);
}

}  // namespace eng
