#pragma once
// Drawable interface elements. Every graphic produces a mesh in its RectTransform's local space
// (positions, colours, uv) that a renderer reads with mesh(); the draw list (DrawList.h) gives
// them in drawing order with their canvas, world matrix, tint and clipping.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/RectTransform.h"

namespace eng {

class Sprite;
class Texture2D;

class Canvas;

struct UIVertex {
    Vector3 position;  // local space of the graphic's RectTransform
    Color color;
    Vector2 uv;
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;  // triangles
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Two triangles over a rectangle with uv from a rectangle of the texture.
    void AddQuad(const Rect& r, Color c, const Rect& uv = {0, 0, 1, 1});
    void AddTriangleFan(const std::vector<Vector2>& points, const std::vector<Vector2>& uvs, Color c);
};

class Graphic : public Behaviour {
    TOMO_COMPONENT(Graphic)
    Color color = Color::white;
    bool raycastTarget = true;

    RectTransform* rectTransform() const { return static_cast<RectTransform*>(transform()); }
    // The nearest enabled canvas above (or on) this object.
    Canvas* canvas() const;
    // The cross-fade tint (what a renderer's per-element colour would be) and the final colour
    // a vertex colour is multiplied by: tint times the canvas groups' alpha.
    Color tintColor() const { return tint_; }
    Color drawColor() const;
    void SetTintColor(Color c) { tint_ = c; }

    // Fades the tint towards a colour (rgb and/or alpha) over `duration` seconds.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // The generated mesh (rebuilt on each call).
    UIMesh mesh();
    // Whether a screen point hits this graphic for ray casts (beyond its rectangle).
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const;
    virtual void SetNativeSize() {}
    // The graphic's own texture for a renderer (a sprite or texture resource path), if any.
    virtual std::string texturePath() const { return {}; }

protected:
    virtual void PopulateMesh(UIMesh& m);
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Fade(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB);
    Color tint_ = Color::white;
};

// What an image draws from: a sprite's size in pixels and 9-slice border (left, bottom, right,
// top), its uv rectangle in the texture and the texture itself (filled in by a sprite source).
struct SpriteData {
    Vector2 size{0, 0};
    Vector4 border{0, 0, 0, 0};
    Rect uv{0, 0, 1, 1};
    float pixelsPerUnit = 100;
    std::shared_ptr<void> texture;
    bool valid = false;
};

class Image : public Graphic, public ILayoutElement {
    TOMO_COMPONENT(Image)
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins: horizontal Left/Right, vertical Bottom/Top, radial from a corner or edge
    // (0 = bottom/left, going counter-clockwise through the four sides).
    std::string sprite;                 // a sprite resource path, or empty for a plain rectangle
    // A sprite made at run time (a capture, a computed picture): shown instead of `sprite` while
    // set; its texture is uploaded again whenever it is applied.
    std::shared_ptr<Sprite> runtimeSprite;
    Vector2 spriteSize{0, 0};           // overrides for templates without sprite resources
    Vector4 spriteBorder{0, 0, 0, 0};
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    bool fillClockwise = true;
    int fillOrigin = 0;
    float pixelsPerUnitMultiplier = 1;

    // The sprite as resolved (from the resolver, then the size and border overrides).
    SpriteData spriteData() const;
    // How sprite paths become sprite data; the texture module sets it.
    using SpriteResolver = std::function<SpriteData(const std::string& path)>;
    static void SetSpriteResolver(SpriteResolver fn);
    std::string texturePath() const override { return sprite; }

    void SetNativeSize() override;
    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }

protected:
    void PopulateMesh(UIMesh& m) override;

private:
    void Simple(UIMesh& m, const SpriteData& s, Rect r);
    void Sliced(UIMesh& m, const SpriteData& s, Rect r);
    void Filled(UIMesh& m, const SpriteData& s, Rect r);
};
TOMO_ENUM(Image::Type, Simple, Sliced, Tiled, Filled)
TOMO_ENUM(Image::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)

// A texture drawn with a uv rectangle.
class RawImage : public Graphic {
    TOMO_COMPONENT(RawImage)
    std::string texture;  // a texture resource path
    std::shared_ptr<Texture2D> runtimeTexture;  // made at run time: shown instead of `texture` while set
    Rect uvRect{0, 0, 1, 1};
    Vector2 textureSize{0, 0};  // for SetNativeSize

    Vector4 uvRectVector() const { return {uvRect.x, uvRect.y, uvRect.width, uvRect.height}; }
    void SetUvRectVector(Vector4 v) { uvRect = {v.x, v.y, v.z, v.w}; }
    std::string texturePath() const override { return texture; }
    void SetNativeSize() override;

protected:
    void PopulateMesh(UIMesh& m) override;
};

// Clips children to its own graphic (a stencil mask for the renderer; the rectangle for rays).
class Mask : public Behaviour {
    TOMO_COMPONENT(Mask)
    bool showMaskGraphic = true;
    RectTransform* rectTransform() const { return static_cast<RectTransform*>(transform()); }
};

// Clips children to its rectangle.
class RectMask2D : public Behaviour {
    TOMO_COMPONENT(RectMask2D)
    Vector4 padding{0, 0, 0, 0};  // left, bottom, right, top
    RectTransform* rectTransform() const { return static_cast<RectTransform*>(transform()); }
    // The clipping rectangle in screen (canvas world) space.
    Rect clipRect() const;
};

}  // namespace eng
