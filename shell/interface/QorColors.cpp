/*
 * Turns 24-bit RGB values into the engine's float colours and builds the interface palette from
 * them, fully opaque.
 */
#include "shell/interface/QorColors.h"

namespace tomo {
namespace {

// Red sits in the highest of the three bytes and blue in the lowest: 0x098d78 splits into 9, 141
// and 120, which over 255 give about 0.04, 0.55 and 0.47.
constexpr eng::Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

}  // namespace

const eng::Color QorColors::Green = Hex(0x098d78);
const eng::Color QorColors::LightGreen = Hex(0x59B896);
const eng::Color QorColors::Red = Hex(0xD03568);
const eng::Color QorColors::Purple = Hex(0x9261bd);
const eng::Color QorColors::DarkOrange = Hex(0xe96043);
const eng::Color QorColors::Orange = Hex(0xeb9324);
const eng::Color QorColors::Blue = Hex(0x376b99);
const eng::Color QorColors::ActiveBlue = Hex(0x0094d2);
const eng::Color QorColors::LightBlue = Hex(0x6f95b6);
const eng::Color QorColors::LightGrayedBlue = Hex(0xC1CAEC);
const eng::Color QorColors::LightGray = Hex(0xEEEEEE);
const eng::Color QorColors::White = Hex(0xFFFFFF);
const eng::Color QorColors::Black = Hex(0x000000);

}  // namespace tomo
