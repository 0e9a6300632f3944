#pragma once
// QR codes read from an image (ZXing-C++).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/codec/Bitmap.h"

namespace eng {

class QrReader {
public:
    // The text of the first QR code found, or nullopt (with the reason when one was found but
    // could not be read).
    static std::optional<std::string> Decode(const Bitmap& image, std::string* error = nullptr);
    // The same from a luminance buffer: width * height bytes, one per pixel, top row first.
    // Nullopt ("bad size") when the buffer does not hold exactly that many bytes.
    static std::optional<std::string> DecodeLuminance(std::span<const uint8_t> luminance, int width, int height,
                                                      std::string* error = nullptr);
    // Every QR code in the image.
    static std::vector<std::string> DecodeAll(const Bitmap& image);
};

}  // namespace eng
