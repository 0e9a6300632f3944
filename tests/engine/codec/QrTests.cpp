// QR codes made by Debian's qrencode at test time.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/codec/QrReader.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

// Needs only a temporary folder, not the engine fixture. The folder is a member, so each test gets
// its own.
class QrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shell's command -v returns non-zero when the program cannot be found. Skipping in
        // SetUp keeps the test body from running.
        if (std::system("command -v qrencode > /dev/null 2>&1") != 0) GTEST_SKIP() << "qrencode not installed";
    }
    // Writes the text to a file and encodes it from there, so no shell quoting is involved.
    Bitmap Make(const std::string& text, const std::string& options = "-s 4 -m 2") {
        // The file names are fixed, so each call overwrites the previous text and image.
        auto in = dir / "in.txt";
        auto out = dir / "qr.png";
        std::ofstream(in, std::ios::binary) << text;
        // The options go in unquoted so that the shell splits them into separate flags. By default
        // a module is 4 pixels wide and the margin is 2 modules.
        std::string cmd = "qrencode " + options + " -r '" + in.string() + "' -o '" + out.string() + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream f(out, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
        auto img = DecodeImage(bytes);
        EXPECT_TRUE(img);
        // An empty bitmap lets the test go on to a plain failure instead of dereferencing an empty
        // result.
        return img ? *img : Bitmap();
    }
    test::TempDir dir;
};

TEST_F(QrTest, DecodesTextOfEveryKind) {
    // Covers a URL, capitals with digits, UTF-8 characters of several bytes, and a text long
    // enough to need a much larger symbol.
    const std::string texts[] = {"https://example.org/update?v=2.3.1", "HELLO 123", "Olá, ação! 🙂",
                                 std::string(300, 'x')};
    for (const auto& text : texts) {
        std::string error;
        EXPECT_EQ(QrReader::Decode(Make(text), &error), text) << error;
    }
}

TEST_F(QrTest, DecodesARotatedCode) {
    Bitmap img = Make("rotated");
    // A quarter turn clockwise swaps the two sides; the pixel at the top left, (0, 0), lands at
    // the top right, (height - 1, 0).
    Bitmap turned(img.height, img.width);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) std::copy_n(img.pixel(x, y), 4, turned.pixel(img.height - 1 - y, x));
    EXPECT_EQ(QrReader::Decode(turned), "rotated");
}

TEST_F(QrTest, FindsNothingInABlankImageOrAnEmptyOne) {
    std::string error;
    EXPECT_FALSE(QrReader::Decode(Bitmap(64, 64, 0xFFFFFFFF), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(QrReader::Decode(Bitmap(), &error));
    // DecodeAll reports finding nothing as an empty list.
    EXPECT_TRUE(QrReader::DecodeAll(Bitmap(8, 8)).empty());
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST_F(QrTest, DecodesALuminanceBufferTopRowFirstAndRefusesBadSizes) {
    Bitmap img = Make("https://example.org/lum");
    // The code is black and white, so the green channel alone can serve as luminance. Rows are
    // packed without padding, giving width * height bytes.
    std::vector<uint8_t> lum;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) lum.push_back(img.pixel(x, y)[1]);
    auto text = QrReader::DecodeLuminance(lum, img.width, img.height);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "https://example.org/lum");
    std::string why;
    // One extra column asks for img.height more bytes than the buffer holds.
    EXPECT_FALSE(QrReader::DecodeLuminance(lum, img.width + 1, img.height, &why));
    EXPECT_EQ(why, "bad size");
    // Here the 16 bytes do match 4 x 4, but even the smallest QR symbol is 21 modules wide.
    EXPECT_FALSE(QrReader::DecodeLuminance(std::vector<uint8_t>(16, 255), 4, 4, &why));
}

}  // namespace
}  // namespace eng
