/*
 * Holds texture pixels in memory and turns them into and out of image files, with sprites as
 * rectangles over them. Sizes go through FitsTexture and Reinitialize before a Texture2D buffer is
 * allocated, so pixels_ holds width * height entries. Single-pixel access goes through Locate,
 * which applies the wrap mode. Pixel writes leave version_ alone until Apply(), while resizing and
 * loading raise it themselves. The solid textures and the active render target live in one state
 * per engine.
 */
#include "engine/scene3d/looks/Texture.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <stb_image_write.h>

#include "engine/codec/Bitmap.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Book.h"
#include "engine/math/Mathf.h"

namespace eng {
namespace {

// Maps any index to 0..n-1, and needs n above zero because of the modulo.
int Wrap(int i, int n, TextureWrapMode mode) {
    switch (mode) {
        // In C++ the remainder of a negative number is negative or zero, so n is added before the
        // second modulo: with n = 4, i = -1 gives -1, then 3.
        case TextureWrapMode::Repeat: return ((i % n) + n) % n;
        case TextureWrapMode::Mirror: {
            int period = 2 * n, m = ((i % period) + period) % period;
            // The second half of the period runs backwards and edge texels repeat: with n = 4, i =
            // 5 gives 7 - 5 = 2, and i = -1 becomes m = 7 and gives 0.
            return m < n ? m : period - 1 - m;
        }
        // Reflects once about zero and then clamps: with n = 4, i = -3 gives 2 and i = 9 gives 3.
        case TextureWrapMode::MirrorOnce: return std::clamp(i < 0 ? -i - 1 : i, 0, n - 1);
        case TextureWrapMode::Clamp: break;
    }
    return std::clamp(i, 0, n - 1);
}

// The encoder may hand over its output in several pieces, so each call appends to the vector
// passed as context.
void WriteToVector(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Rows top first, RGBA8, as the encoders want them.
std::vector<uint8_t> TopFirstRows(const std::vector<Color32>& pixels, int width, int height) {
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
    // Row y lands at height - 1 - y. Callers rule out empty textures first, since indexing an
    // empty vector is not allowed.
    for (int y = 0; y < height; ++y)
        std::memcpy(&rows[static_cast<size_t>(height - 1 - y) * width * 4],
                    &pixels[static_cast<size_t>(y) * width], static_cast<size_t>(width) * 4);
    return rows;
}

}  // namespace


Texture2D::Texture2D(int width, int height, TextureFormat format) : format_(format) {
    Reinitialize(width, height);
}

Texture2D::Texture2D(int width, int height, std::vector<Color32> pixels, TextureFormat format) : format_(format) {
    // The size is checked first, so the product compared with the pixel count cannot come from
    // negative numbers.
    if (!FitsTexture(width, height) || pixels.size() != static_cast<size_t>(width) * height) {
        Log::Error("Texture2D: " + std::to_string(pixels.size()) + " pixels given for " + std::to_string(width) +
                   " x " + std::to_string(height));
        // With a wrong count but a usable size this gives a clear texture of that size; with an
        // unusable size it fails and the texture stays 0 x 0.
        Reinitialize(width, height);
        return;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    ++version_;
}

bool Texture2D::FitsTexture(int width, int height) {
    // The product is taken in 64 bits so that it cannot overflow int. The limit is 2^28 pixels:
    // 16384 x 16384 just fits, and takes 1 GiB at four bytes a pixel. Zero sizes are accepted.
    return width >= 0 && height >= 0 && static_cast<long long>(width) * height <= (1ll << 28);
}

bool Texture2D::Reinitialize(int width, int height) {
    // A refused size leaves the old size, pixels and version untouched.
    if (!FitsTexture(width, height)) return false;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * height, Color32{0, 0, 0, 0});
    ++version_;
    return true;
}

// Moves x and y inside the texture and returns true, or returns false when there is no texel to
// use. Reads fail only on an empty texture; writes also fail outside a Clamp texture, so that they
// do not pile up on its edge.
bool Texture2D::Locate(int& x, int& y, bool forWrite) const {
    if (width_ <= 0 || height_ <= 0) return false;
    bool inside = x >= 0 && y >= 0 && x < width_ && y < height_;
    if (inside) return true;
    if (forWrite && wrapMode == TextureWrapMode::Clamp) return false;
    x = Wrap(x, width_, wrapMode);
    y = Wrap(y, height_, wrapMode);
    return true;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (!Locate(x, y, false)) return Color::clear;
    // Row 0 is the bottom row, so y counts upwards through the buffer.
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (Locate(x, y, true)) pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (width_ <= 0 || height_ <= 0) return Color::clear;
    // Texel centres lie at half positions, hence the shift by 0.5. At width 4, u = 0.5 gives fx =
    // 1.5, so x0 = 1 and tx = 0.5: an even blend of texels 1 and 2.
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    int x0 = Mathf::FloorToInt(fx), y0 = Mathf::FloorToInt(fy);
    float tx = fx - x0, ty = fy - y0;
    // Neighbours beyond the edge go through GetPixel and so follow the wrap mode: at u = 0 a
    // Repeat texture blends its last and first columns equally.
    Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

std::vector<Color> Texture2D::GetPixels() const {
    return std::vector<Color>(pixels_.begin(), pixels_.end());
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    // Checking the length keeps pixels_ in step with the size, which the index arithmetic
    // elsewhere relies on.
    if (colors.size() != pixels_.size()) {
        Log::Error("Texture2D.SetPixels: expected " + std::to_string(pixels_.size()) + " colours, got " +
                   std::to_string(colors.size()));
        return;
    }
    std::transform(colors.begin(), colors.end(), pixels_.begin(), [](Color c) { return Color32(c); });
}

void Texture2D::SetPixels32(std::vector<Color32> colors) {
    if (colors.size() != pixels_.size()) {
        Log::Error("Texture2D.SetPixels32: expected " + std::to_string(pixels_.size()) + " colours, got " +
                   std::to_string(colors.size()));
        return;
    }
    // Takes over the caller's buffer instead of converting each colour as SetPixels does. Apply()
    // is still needed afterwards.
    pixels_ = std::move(colors);
}

size_t ImagePixelLimit() {
    const Book* book = CurrentBook();
    // A limit of zero in the book counts as not set and gives the default.
    return book && book->maxImagePixels ? size_t(book->maxImagePixels) : kDefaultMaxImagePixels;
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) {
    std::string error;
    // Decoding comes before any change, so bytes that do not decode leave the current image as it
    // was.
    auto image = DecodeImage(bytes, &error, ImagePixelLimit());
    if (!image) {
        Log::Error(std::string("Texture2D: cannot decode image") + (name.empty() ? "" : " \"" + name + "\"") + ": " +
                   error);
        return false;
    }
    // The decoder's limit comes from the book and may differ from the texture's own, so the size
    // is checked again here.
    if (!Reinitialize(image->width, image->height)) {
        Log::Error("Texture2D: image \"" + name + "\" is too large for a texture");
        return false;
    }
    // Files store the top row first; the flip must come before the copy so that row 0 ends up at
    // the bottom.
    image->FlipVertically();
    std::memcpy(pixels_.data(), image->rgba.data(), image->rgba.size());
    // The format follows the file's channels, so an image without alpha is also encoded without it
    // by EncodeToPNG.
    format_ = image->sourceChannels == 4 ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<uint8_t> out;
    // An empty texture gives an empty result, not an image file.
    if (width_ <= 0 || height_ <= 0) return out;
    auto rows = TopFirstRows(pixels_, width_, height_);
    if (format_ == TextureFormat::RGB24) {  // 24-bit colour, no alpha channel in the file
        std::vector<uint8_t> rgb(static_cast<size_t>(width_) * height_ * 3);
        for (size_t i = 0, n = static_cast<size_t>(width_) * height_; i < n; ++i)
            std::memcpy(&rgb[i * 3], &rows[i * 4], 3);
        // The last argument is the row stride in bytes, three per pixel here because the alpha
        // bytes have been dropped.
        stbi_write_png_to_func(WriteToVector, &out, width_, height_, 3, rgb.data(), width_ * 3);
        return out;
    }
    stbi_write_png_to_func(WriteToVector, &out, width_, height_, 4, rows.data(), width_ * 4);
    return out;
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
    std::vector<uint8_t> out;
    if (width_ <= 0 || height_ <= 0) return out;
    auto rows = TopFirstRows(pixels_, width_, height_);
    // JPEG has no alpha, and the encoder skips the fourth channel. Quality is held to 1..100.
    stbi_write_jpg_to_func(WriteToVector, &out, width_, height_, 4, rows.data(), std::clamp(quality, 1, 100));
    return out;
}

std::shared_ptr<Texture2D> Texture2D::Decode(const std::vector<uint8_t>& bytes, const std::string& name) {
    auto t = std::make_shared<Texture2D>();
    t->name = name;
    // The error is logged by LoadImage, which is why the name is set before it runs.
    if (!t->LoadImage(bytes)) return nullptr;
    return t;
}

namespace {
std::shared_ptr<Texture2D> Solid(Color c, const char* name) {
    auto t = std::make_shared<Texture2D>(4, 4);
    t->name = name;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) t->SetPixel(x, y, c);
    return t;
}
}  // namespace

namespace {
// The engine's solid textures and active render target.
struct TextureState {
    std::shared_ptr<Texture2D> white = Solid(Color::white, "white");
    std::shared_ptr<Texture2D> black = Solid(Color::black, "black");
    std::shared_ptr<RenderTexture> active;
};
TextureState& S() { return Subsystem<TextureState>(); }
}  // namespace

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() { return S().white; }
const std::shared_ptr<Texture2D>& Texture2D::blackTexture() { return S().black; }
// Returns a reference to the shared pointer itself, so assigning to it changes the target that
// ReadPixels uses.
std::shared_ptr<RenderTexture>& RenderTexture::active() { return S().active; }

RenderTexture::RenderTexture(int width, int height, int depth) : depth_(depth) {
    // Negative sizes become zero. The pixels exist from here on, but IsCreated() stays false until
    // Create() is called.
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<size_t>(width_) * height_, Color32{0, 0, 0, 0});
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    auto s = std::make_shared<Sprite>();
    // The name has to be read before the pointer is moved away on the next line.
    if (texture) s->name = texture->name;
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    // Zero or negative values fall back to 100, so worldSize() does not divide by zero for sprites
    // made here.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->border = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture) {
    if (!texture) return nullptr;
    Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // Passes a copy of the pointer, because the path is still read from the texture below.
    auto s = Create(texture, r);
    s->path = texture->path;
    return s;
}

Rect Sprite::uvRect() const {
    // Without a usable texture the full 0..1 range is returned, which avoids dividing by zero.
    if (!texture || texture->width() == 0 || texture->height() == 0) return {0, 0, 1, 1};
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // For example, x = 32 and width = 64 in a texture 128 wide give 0.25 and 0.5.
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace eng
