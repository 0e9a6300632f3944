/*
 * Checks image encoding and decoding, and the capture of the screen into a bitmap. Generated
 * gradients go through PNG and JPEG and back, to be compared pixel by pixel. Hand-made headers and
 * broken files must be refused with a reason, in several cases before the decoder proper is
 * reached. The capture test swaps the backend that supplies the frame and then puts the blank one
 * back.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/codec/Bitmap.h"
#include "engine/codec/ScreenCapture.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

// A smooth gradient with varying alpha: JPEG keeps it close, PNG exactly.
Bitmap Gradient(int w, int h) {
    // Width and height must be at least 2, because the ramps divide by w - 1 and h - 1. Red then
    // runs from 0 in the first column to 255 in the last, and green does the same down the rows.
    Bitmap img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.pixel(x, y);
            p[0] = uint8_t(x * 255 / (w - 1));
            p[1] = uint8_t(y * 255 / (h - 1));
            p[2] = 128;
            p[3] = uint8_t((x + y) % 256);
        }
    return img;
}

TEST(Bitmap, PngRoundTripIsExact) {
    Bitmap img = Gradient(37, 19);
    auto png = EncodePng(img);
    ASSERT_FALSE(png.empty());
    // A PNG file starts with the byte 0x89 followed by the letters PNG.
    EXPECT_EQ(png[1], 'P');
    std::string error;
    auto back = DecodeImage(png, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 37);
    EXPECT_EQ(back->height, 19);
    EXPECT_EQ(back->rgba, img.rgba);
}

TEST(Bitmap, JpegRoundTripIsCloseAndOpaque) {
    Bitmap img = Gradient(64, 48);
    auto jpg = EncodeJpeg(img, 95);
    ASSERT_FALSE(jpg.empty());
    // FF D8 is the marker that opens every JPEG file.
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    auto back = DecodeImage(jpg);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->rgba.size(), img.rgba.size());
    int worst = 0;
    // Steps one RGBA pixel at a time. Colour is compared by its largest error, but alpha must come
    // back as 255, because JPEG does not store it.
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(img.rgba[i + c]) - int(back->rgba[i + c])));
        EXPECT_EQ(back->rgba[i + 3], 255);
    }
    EXPECT_LT(worst, 24);
}

TEST(Bitmap, BadDataIsRefusedWithAReason) {
    auto png = EncodePng(Gradient(16, 16));
    // Half a file still has the PNG signature, so it fails for a different reason than the
    // garbage, which has none.
    std::vector<uint8_t> truncated(png.begin(), png.begin() + long(png.size() / 2));
    std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    for (const auto& bytes : {truncated, garbage, std::vector<uint8_t>{}}) {
        std::string error;
        EXPECT_FALSE(DecodeImage(bytes, &error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    // The third argument caps the number of pixels: 16 * 16 = 256 is over 100.
    EXPECT_FALSE(DecodeImage(png, &error, 100));
    EXPECT_NE(error.find("too large"), std::string::npos);
    EXPECT_TRUE(EncodePng(Bitmap()).empty());
}

// Sizes come from the header, so a few bytes claiming a huge image are refused before any
// pixel memory is taken.
TEST(Bitmap, HeadersAboveThePixelCapAreRefusedBeforeDecoding) {
    struct Case {
        uint32_t width, height;
        bool tooLarge;
    };
    // The cap of 67108864 is 8192 * 8192, so that size passes and one more column does not. A 1 x
    // 70000 image has few pixels but is refused too, so a long side alone is enough.
    const Case table[] = {{16000, 16000, true}, {8193, 8192, true}, {1, 70000, true},
                          {8192, 8192, false}, {64, 64, false}};
    for (const auto& c : table) {
        std::string error;
        // Decoding fails for every row, since a bare header has no pixel data. Only the message
        // tells a size refusal from that.
        EXPECT_FALSE(DecodeImage(test::PngHeader(c.width, c.height), &error));
        bool refused = error.find("too large (the limit is 67108864 pixels") != std::string::npos;
        EXPECT_EQ(refused, c.tooLarge) << c.width << "x" << c.height << ": " << error;
    }
    std::string error;
    // The product of these sides is close to 2^62, far beyond 32 bits. Any reason will do here, as
    // long as one is given.
    EXPECT_FALSE(DecodeImage(test::PngHeader(0x7FFFFFFF, 0x7FFFFFFF), &error));
    EXPECT_FALSE(error.empty());
}

// Formats other than PNG and JPEG are refused by signature; stb's PNM reader crashed on this one.
TEST(Bitmap, OnlyPngAndJpegReachTheDecoder) {
    const std::string pnm = "P6\f11122\f1116\f1112I2\f" + std::string(8, '\xff') + "1112222422244";
    const std::string bmp = "BM" + std::string(60, '\0');
    for (const std::string& bytes : {pnm, bmp}) {
        std::string error;
        EXPECT_FALSE(DecodeImage(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), &error));
        // The exact text shows that the signature check turned the data away, not a failure inside
        // the decoder.
        EXPECT_EQ(error, "not a PNG or JPEG image");
    }
}

// A chunk declaring more bytes than the file holds is refused before stb sizes a buffer for it.
TEST(Bitmap, PngChunksLongerThanTheDataAreRefused) {
    auto png = test::PngHeader(4, 4);
    // A chunk begins with its length, high byte first: 0x7FFFFFAE claims 2147483566 bytes, while
    // only 8 follow the IDAT tag.
    for (uint8_t b : {0x7F, 0xFF, 0xFF, 0xAE}) png.push_back(b);
    for (char b : std::string("IDAT12345678")) png.push_back(uint8_t(b));
    std::string error;
    EXPECT_FALSE(DecodeImage(png, &error));
    EXPECT_EQ(error, "a PNG chunk runs past the end of the data");
    // An ordinary file must still pass the same chunk check.
    EXPECT_TRUE(DecodeImage(EncodePng(Gradient(5, 3))));
}

TEST(Bitmap, FlipsRows) {
    // With an odd number of rows the middle one has no partner, and the outer two trade places.
    Bitmap img(1, 3);
    img.pixel(0, 0)[0] = 10;
    img.pixel(0, 2)[0] = 30;
    img.FlipVertically();
    EXPECT_EQ(img.pixel(0, 0)[0], 30);
    EXPECT_EQ(img.pixel(0, 2)[0], 10);
}

// The backend is the engine's.
using ScreenCaptureTest = test::EngineTest;

TEST_F(ScreenCaptureTest, NullBackendGivesABlankFrameOfTheScreenSize) {
    Bitmap frame = ScreenCapture::Capture(320, 200);
    EXPECT_EQ(frame.width, 320);
    EXPECT_EQ(frame.height, 200);
    EXPECT_EQ(frame.pixel(5, 5)[0], 0);
    EXPECT_EQ(frame.pixel(5, 5)[3], 255);
    // The colour reads the same from either end, so the expected red of 255 does not depend on the
    // order in which the channels are packed.
    ScreenCapture::SetBackend([](int w, int h) { return Bitmap(w, h, 0xFF0000FF); });
    EXPECT_EQ(ScreenCapture::Capture(2, 2).pixel(1, 1)[0], 255);
    // An empty backend brings back the blank frame.
    ScreenCapture::SetBackend({});
    EXPECT_EQ(ScreenCapture::Capture(2, 2).pixel(1, 1)[0], 0);
}

}  // namespace
}  // namespace eng
