#pragma once
// QR codes read from an image (ZXing-C++).
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/Bitmap.h"

namespace eng {

class QrReader {
public:
    // The text of the first QR code found, or nullopt (with the reason when one was found but
    // could not be read).
    static std::optional<std::string> Decode(const Bitmap& image, std::string* error = nullptr);
    // Every QR code in the image.
    static std::vector<std::string> DecodeAll(const Bitmap& image);
};

}  // namespace eng
