#pragma once
// Textures: CPU-side pixels that the drawing backend uploads. Row 0 is the bottom row of the
// image (PNG and JPEG files store the top row first; loading and encoding flip them).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/types/Type.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/scene3d/Asset.h"

namespace eng {

enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };
TOMO_ENUM(TextureWrapMode, Repeat, Clamp, Mirror, MirrorOnce)
enum class FilterMode { Point, Bilinear, Trilinear };
TOMO_ENUM(FilterMode, Point, Bilinear, Trilinear)
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

class Texture : public Asset {
public:
    static constexpr const char* kAssetKind = "Texture";
    int width() const { return width_; }
    int height() const { return height_; }
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;
    // Grows whenever the pixels change (Apply, resize, load), for backends that cache uploads.
    uint64_t version() const { return version_; }

protected:
    int width_ = 0;
    int height_ = 0;
    uint64_t version_ = 0;
};

// The most pixels a decoded image may have: the running book's "maxImagePixels", else the default.
size_t ImagePixelLimit();

class Texture2D : public Texture {
public:
    static constexpr const char* kAssetKind = "Texture2D";
    Texture2D() = default;
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    // Holds `pixels` (width * height of them, row 0 at the bottom) without clearing a buffer first;
    // any other count is logged and leaves the texture clear.
    Texture2D(int width, int height, std::vector<Color32> pixels, TextureFormat format = TextureFormat::RGBA32);

    TextureFormat format() const { return format_; }

    // Coordinates outside the texture follow the wrap mode (Clamp clamps, Repeat wraps,
    // Mirror reflects); an empty texture reads as clear.
    Color GetPixel(int x, int y) const;
    // Writes outside the texture follow the wrap mode too, except Clamp, which ignores them.
    void SetPixel(int x, int y, Color c);
    // u, v in 0..1 from the bottom-left corner, bilinear between texel centres.
    Color GetPixelBilinear(float u, float v) const;
    std::vector<Color> GetPixels() const;
    void SetPixels(const std::vector<Color>& colors);  // ignored unless width*height long
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    void SetPixels32(std::vector<Color32> colors);
    // Copies the pixels of `source` (pixels, origin bottom-left) of the active render texture
    // (RenderTexture::active()), or of the last drawn screen when none is active, to (x, y) of this
    // texture; what lies outside either is skipped. Headless, a target reads as its (clear) pixels
    // and the screen as opaque black. Call Apply() to upload.
    void ReadPixels(Rect source, int x, int y);
    // Marks the pixels as changed for the backend.
    void Apply() { ++version_; }
    // New size; the pixels become clear.
    bool Reinitialize(int width, int height);

    // Replaces size and pixels from PNG or JPEG bytes; false (logged) when they do not decode.
    bool LoadImage(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> EncodeToPNG() const;  // RGB24 textures are written without alpha
    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;

    static std::shared_ptr<Texture2D> Decode(const std::vector<uint8_t>& bytes, const std::string& name);
    static const std::shared_ptr<Texture2D>& whiteTexture();
    static const std::shared_ptr<Texture2D>& blackTexture();

private:
    bool Locate(int& x, int& y, bool forWrite) const;
    static bool FitsTexture(int width, int height);
    TextureFormat format_ = TextureFormat::RGBA32;
    std::vector<Color32> pixels_;
};

// A texture a camera draws into. Headless, its pixels are whatever the backend wrote (clear).
class RenderTexture : public Texture {
public:
    static constexpr const char* kAssetKind = "RenderTexture";
    RenderTexture(int width, int height, int depth = 24);
    int depth() const { return depth_; }
    bool Create() { return created_ = width_ > 0 && height_ > 0; }
    bool IsCreated() const { return created_; }
    void Release() { created_ = false; }
    std::vector<Color32>& pixels() { return pixels_; }
    // The texture set as the target of reads (ReadPixels) and backend blits; null = the screen.
    // Per engine.
    static std::shared_ptr<RenderTexture>& active();

private:
    int depth_ = 24;
    bool created_ = false;
    std::vector<Color32> pixels_;
};

// A rectangle of a texture with a pivot, as interface images and 2D objects use.
class Sprite : public Asset {
public:
    static constexpr const char* kAssetKind = "Sprite";
    std::shared_ptr<Texture2D> texture;
    Rect rect;                         // pixels in the texture
    Vector2 pivot{0.5f, 0.5f};         // normalised within rect
    float pixelsPerUnit = 100;
    Vector4 border;                    // left, bottom, right, top in pixels (sliced images)

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                          Vector4 border = {});
    // The whole texture as a sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture);
    // Size in world units.
    Vector2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    // Texture coordinates of the rectangle (x, y, width, height in 0..1).
    Rect uvRect() const;
};

}  // namespace eng
