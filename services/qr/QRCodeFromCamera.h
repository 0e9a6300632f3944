#pragma once
// QR codes read from pictures through the engine's decoder. Reading from the camera is not done
// yet: those operations do nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/routines/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/layout/RectTransform.h"

namespace eng {
class Texture2D;
}

namespace tomo {

class QRCodeFromCamera : public eng::Behaviour {
    TOMO_COMPONENT(QRCodeFromCamera)

    // The reader, made on first use on "QRReader" (it ends with its scene).
    static QRCodeFromCamera* instance();

    // The text of the QR code in the texture; throws std::runtime_error when none reads.
    static std::string DecodeQRFromTexture(const eng::Texture2D& tex);
    // The same from width * height pixels stored from the bottom row up.
    static std::string DecodeQRFromPixels(const std::vector<eng::Color32>& pixels, int width, int height);
    // The decoder's input: the blue component of each pixel, top row first. Throws
    // std::invalid_argument when the pixels are not width * height.
    static std::vector<uint8_t> Luminance(const std::vector<eng::Color32>& pixels, int width, int height);

    void Initialize() {}
    void CancelReader() {}
    void AbortReader() {}
    void ReadQRCode() {}
    void ShowQRCodeReader() {}
    eng::Routine TryToGetQRCode();
};

// Keeps a camera preview upright on phones.
class QRCodeFixCameraRotation : public eng::Behaviour {
    TOMO_COMPONENT(QRCodeFixCameraRotation)
    eng::Ref<eng::RectTransform> rt;
    void Start() override;
    void Update() override;
};

}  // namespace tomo
