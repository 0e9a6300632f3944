/*
 * Decodes PNG and JPEG bytes to RGBA8 bitmaps and encodes them back through stb. DecodeImage()
 * runs its checks from cheap to costly: signature, chunk lengths, the size in the header, and only
 * then the pixels, so that a small input cannot ask for a huge buffer. Each failure gives an empty
 * optional and a reason, if the caller wants one.
 */
#include "engine/codec/Bitmap.h"

#include <algorithm>
#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

namespace eng {
namespace {

// stb calls this several times for one image, each time with the next piece of the file, so it has
// to append.
void Collect(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool IsPngOrJpeg(std::span<const uint8_t> b) {
    static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() >= sizeof kPng && std::memcmp(b.data(), kPng, sizeof kPng) == 0) return true;
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// Every PNG chunk lies inside the data: stb sizes its buffers from the declared lengths, so a
// few bytes declaring a 2 GiB chunk would take 2 GiB.
bool PngChunksFit(std::span<const uint8_t> b) {
    // Walks the chunks after the 8-byte signature, which the caller has already matched. A chunk
    // takes 12 bytes beside its data: length, type and checksum. In a 45-byte file, the header
    // chunk of 13 bytes at 8 leads to 8 + 13 + 12 = 33, where an empty IEND needs exactly the 12
    // bytes left.
    size_t pos = 8;
    while (b.size() - pos >= 8) {
        uint32_t length = uint32_t(b[pos]) << 24 | uint32_t(b[pos + 1]) << 16 | uint32_t(b[pos + 2]) << 8 | b[pos + 3];
        // The first test must come first: it ensures that subtracting length in the second cannot
        // wrap below zero.
        if (length > b.size() - pos - 8 || b.size() - pos - 8 - length < 4) return false;
        if (std::memcmp(&b[pos + 4], "IEND", 4) == 0) return true;
        pos += size_t(length) + 12;
    }
    return true;
}

}  // namespace

Bitmap::Bitmap(int w, int h, uint32_t fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
    rgba.resize(size_t(width) * size_t(height) * 4);
    // The fill reads as 0xRRGGBBAA, so 0x000000FF is opaque black.
    const uint8_t c[4] = {uint8_t(fill >> 24), uint8_t(fill >> 16), uint8_t(fill >> 8), uint8_t(fill)};
    for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], c, 4);
}

void Bitmap::FlipVertically() {
    size_t row = size_t(width) * 4;
    // Stops at half the height, or each row would be swapped back. With 5 rows, 0 and 4 then 1 and
    // 3 change places and row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + long(size_t(y) * row), rgba.begin() + long(size_t(y + 1) * row),
                         rgba.begin() + long(size_t(height - 1 - y) * row));
}

std::optional<Bitmap> DecodeImage(std::span<const uint8_t> bytes, std::string* error, size_t maxPixels) {
    // stb takes the length as an int, hence the upper bound.
    if (bytes.empty() || bytes.size() > size_t(INT32_MAX)) {
        Fail(error, "no image data");
        return std::nullopt;
    }
    if (!IsPngOrJpeg(bytes)) {
        Fail(error, "not a PNG or JPEG image");
        return std::nullopt;
    }
    if (bytes[0] == 0x89 && !PngChunksFit(bytes)) {
        Fail(error, "a PNG chunk runs past the end of the data");
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    int len = static_cast<int>(bytes.size());
    if (!stbi_info_from_memory(bytes.data(), len, &w, &h, &channels)) {
        Fail(error, std::string("not an image: ") + stbi_failure_reason());
        return std::nullopt;
    }
    // The product is taken in 64 bits: 65535 x 65535 does not fit in 32 signed bits.
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide || uint64_t(w) * uint64_t(h) > maxPixels) {
        Fail(error, "image of " + std::to_string(w) + "x" + std::to_string(h) + " is too large (the limit is " +
                        std::to_string(maxPixels) + " pixels, " + std::to_string(kMaxImageSide) + " a side)");
        return std::nullopt;
    }
    // The 4 makes stb expand to RGBA whatever the file holds; `channels` still reports the file's
    // own count.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), len, &w, &h, &channels, 4);
    if (!pixels) {
        Fail(error, std::string("cannot decode the image: ") + stbi_failure_reason());
        return std::nullopt;
    }
    Bitmap out;
    out.width = w;
    out.height = h;
    out.sourceChannels = channels;
    out.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    return out;
}

std::vector<uint8_t> EncodePng(const Bitmap& image) { return EncodeImage(image, ImageFormat::Png); }
std::vector<uint8_t> EncodeJpeg(const Bitmap& image, int quality) { return EncodeImage(image, ImageFormat::Jpeg, quality); }

std::vector<uint8_t> EncodeImage(const Bitmap& image, ImageFormat format, int quality) {
    std::vector<uint8_t> out;
    if (!image.valid()) return out;
    int ok = 0;
    if (format == ImageFormat::Png) {
        ok = stbi_write_png_to_func(Collect, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    } else {
        ok = stbi_write_jpg_to_func(Collect, &out, image.width, image.height, 4, image.rgba.data(),
                                    std::clamp(quality, 1, 100));
    }
    // A failed write may have left part of a file in `out`; callers get an empty vector instead.
    if (!ok) out.clear();
    return out;
}

}  // namespace eng
