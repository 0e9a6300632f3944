// Finds QR codes in RGBA bitmaps or luminance buffers with ZXing and returns their text. The
// public methods check the size of the input first, since ZXing gets only a bare pointer with a
// width and height, then read with the same hints. The define has to stand before the ZXing
// header: it makes text() return a UTF-8 std::string, the type handed back here.
#define ZX_USE_UTF8 1
#include "engine/codec/QrReader.h"

#include <ReadBarcode.h>

namespace eng {
namespace {

ZXing::DecodeHints Hints() {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    return hints;
}

ZXing::ImageView View(const Bitmap& image) {
    // The view borrows the pixels, so the bitmap must outlive the read. RGBX skips the fourth
    // byte: alpha plays no part in the result.
    return ZXing::ImageView(image.rgba.data(), image.width, image.height, ZXing::ImageFormat::RGBX);
}

}  // namespace

std::optional<std::string> QrReader::Decode(const Bitmap& image, std::string* error) {
    if (!image.valid()) {
        if (error) *error = "empty image";
        return std::nullopt;
    }
    ZXing::Result r = ZXing::ReadBarcode(View(image), Hints());
    if (r.isValid()) return r.text();
    if (error) *error = r.error() ? ZXing::ToString(r.error()) : "no QR code found";
    return std::nullopt;
}

std::optional<std::string> QrReader::DecodeLuminance(std::span<const uint8_t> luminance, int width, int height,
                                                    std::string* error) {
    // Signs are tested first because a negative side would turn into a huge size_t in the product.
    if (width <= 0 || height <= 0 || luminance.size() != size_t(width) * size_t(height)) {
        if (error) *error = "bad size";
        return std::nullopt;
    }
    ZXing::Result r =
        ZXing::ReadBarcode(ZXing::ImageView(luminance.data(), width, height, ZXing::ImageFormat::Lum), Hints());
    if (r.isValid()) return r.text();
    if (error) *error = r.error() ? ZXing::ToString(r.error()) : "no QR code found";
    return std::nullopt;
}

std::vector<std::string> QrReader::DecodeAll(const Bitmap& image) {
    std::vector<std::string> out;
    if (!image.valid()) return out;
    for (const auto& r : ZXing::ReadBarcodes(View(image), Hints()))
        if (r.isValid()) out.push_back(r.text());
    return out;
}

}  // namespace eng
