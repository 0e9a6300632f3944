#pragma once
// Plain RGBA8 pixel buffers and their PNG/JPEG forms (stb). Rows run top to bottom; whoever
// uploads to a texture flips as its convention needs.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes
    int sourceChannels = 4;     // of the decoded file: 3 without alpha

    Bitmap() = default;
    Bitmap(int w, int h, uint32_t fillRgba = 0x000000FF);
    bool valid() const { return width > 0 && height > 0 && rgba.size() == size_t(width) * size_t(height) * 4; }
    uint8_t* pixel(int x, int y) { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    const uint8_t* pixel(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    void FlipVertically();
};

enum class ImageFormat { Png, Jpeg };

// The decoder's pixel cap unless a book sets "maxImagePixels": width * height, checked from the
// header before any pixel is decoded. Each side is bounded too, so sizes never overflow.
inline constexpr size_t kDefaultMaxImagePixels = size_t(8192) * 8192;
inline constexpr int kMaxImageSide = 65535;

// PNG or JPEG, told by their signature (stb's readers for other formats are not exposed to
// outside files). Nullopt with a reason for anything else, PNG chunks running past the data,
// truncated data, or images above `maxPixels` or `kMaxImageSide`.
std::optional<Bitmap> DecodeImage(std::span<const uint8_t> bytes, std::string* error = nullptr,
                                 size_t maxPixels = kDefaultMaxImagePixels);
// Empty on an invalid image. Quality 1..100 applies to JPEG (which drops alpha).
std::vector<uint8_t> EncodeImage(const Bitmap& image, ImageFormat format, int quality = 90);
std::vector<uint8_t> EncodePng(const Bitmap& image);
std::vector<uint8_t> EncodeJpeg(const Bitmap& image, int quality = 90);

}  // namespace eng
