// Any bytes through the image decoder (PNG, JPEG and the rest stb reads) at the default pixel
// cap: each input is decoded or refused with a reason, never a crash or a runaway allocation.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/codec/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto image = eng::DecodeImage(std::span<const uint8_t>(data, size), &error);
    if (image && !image->valid()) __builtin_trap();
    if (!image && error.empty()) __builtin_trap();
    return 0;
}
