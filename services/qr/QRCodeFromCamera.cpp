/*
 * Reads QR codes from pictures and sets the rotation of a rectangle on phones. A texture's pixels
 * pass through DecodeQRFromPixels to Luminance, which makes the one-byte-per-pixel picture that
 * the engine's decoder takes. The rotation component works apart from this, adjusting its
 * transform on each update.
 */
#include "services/qr/QRCodeFromCamera.h"

#include <stdexcept>

#include "engine/codec/QrReader.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/device/Device.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/scene3d/looks/Texture.h"

namespace tomo {

TOMO_REGISTER(QRCodeFromCamera, eng::Behaviour)
TOMO_REGISTER(QRCodeFixCameraRotation, eng::Behaviour, fields(rt))

QRCodeFromCamera* QRCodeFromCamera::instance() {
    return eng::FindOrCreate<QRCodeFromCamera>({.objectName = "QRReader", .create = true});
}

std::vector<uint8_t> QRCodeFromCamera::Luminance(const std::vector<eng::Color32>& pixels, int width, int height) {
    // Checked before any indexing, since the loops below trust width and height. The casts widen
    // before multiplying, so the product is not computed in int.
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height))
        throw std::invalid_argument("the pixels are not width x height");
    std::vector<uint8_t> out(pixels.size());
    for (int r = 0; r < height; ++r) {
        // Turns the picture over: with a height of 3, output row 0 starts at source offset 2 *
        // width and output row 2 at offset 0.
        const size_t from = size_t(height - 1 - r) * size_t(width);
        for (int c = 0; c < width; ++c) out[size_t(r) * size_t(width) + size_t(c)] = pixels[from + size_t(c)].b;
    }
    return out;
}

std::string QRCodeFromCamera::DecodeQRFromPixels(const std::vector<eng::Color32>& pixels, int width, int height) {
    std::string why;
    auto text = eng::QrReader::DecodeLuminance(Luminance(pixels, width, height), width, height, &why);
    if (!text) throw std::runtime_error("no QR code read: " + why);
    return *text;
}

std::string QRCodeFromCamera::DecodeQRFromTexture(const eng::Texture2D& tex) {
    return DecodeQRFromPixels(tex.GetPixels32(), tex.width(), tex.height());
}

eng::Routine QRCodeFromCamera::TryToGetQRCode() { co_return; }

void QRCodeFixCameraRotation::Start() {
    // An assigned rt is kept; otherwise the object's own transform serves, and rt stays null if
    // that is no RectTransform, which makes Update do nothing.
    if (!rt) rt = dynamic_cast<eng::RectTransform*>(transform());
}

void QRCodeFixCameraRotation::Update() {
    const std::string platform = eng::Device::platform();
    eng::RectTransform* t = rt.get();
    if (!t || (platform != "Android" && platform != "iOS")) return;
    eng::Vector3 angles = t->eulerAngles();
    // Only z is replaced, so the x and y angles just read survive. Every orientation other than
    // LandscapeLeft gets the half turn.
    angles.z = eng::Screen::orientation() == eng::ScreenOrientation::LandscapeLeft ? 0.0f : 180.0f;
    t->SetEulerAngles(angles);
}

}  // namespace tomo
