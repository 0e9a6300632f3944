/*
 * Pins down percent-decoding, which gives UTF-8 text or nullopt with a reason naming the byte of
 * the offending '%', and checks encoding by feeding its output back to the decoder.
 */
#include <gtest/gtest.h>

#include "engine/text/Url.h"

namespace eng::url {
namespace {

TEST(Url, DecodesEscapesOfEitherCaseIntoUtf8) {
    EXPECT_EQ(PercentDecode("a%20b"), "a b");
    EXPECT_EQ(PercentDecode("S%C3%A3o%c3%a3"), "S\xC3\xA3o\xC3\xA3");
    EXPECT_EQ(PercentDecode("1+1%3D2"), "1+1=2");  // '+' is not a blank here
    EXPECT_EQ(PercentDecode(""), "");
    // The counted constructor keeps the NUL; a plain literal would convert to an empty string.
    EXPECT_EQ(PercentDecode("%00"), std::string(1, '\0'));
}

TEST(Url, RefusesBadEscapesAndBytesThatAreNotUtf8) {
    // In "x%%41" the first '%' is followed by "%4", so byte 1 is reported although "%41" is valid.
    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        {"%", "bad escape at byte 0"},       {"ab%4", "bad escape at byte 2"},
        {"%G1", "bad escape at byte 0"},     {"x%%41", "bad escape at byte 1"},
        {"%C3", "not UTF-8 after decoding"}, {"%C3%28", "not UTF-8 after decoding"},
        {"%ED%A0%80", "not UTF-8 after decoding"},  // a surrogate
        {"%C0%AF", "not UTF-8 after decoding"},     // an overlong '/'
        {"\xFF", "not UTF-8 after decoding"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(PercentDecode(c.text, &why), std::nullopt) << c.text;
        EXPECT_EQ(why, c.why) << c.text;
    }
}

TEST(Url, EncodingReadsBackThroughTheDecoder) {
    // The final '%' would be a bad escape if the encoder let it through.
    const std::string text = "SDs_x_ext.txt@SDs &QORJOIN& #a\n\xC3\xA7%";
    EXPECT_EQ(PercentEncode("a b/c~"), "a%20b%2Fc~");
    EXPECT_EQ(PercentDecode(PercentEncode(text)), text);
}

}  // namespace
}  // namespace eng::url
