/*
 * Tests the string helpers that split, trim and replace text and that turn colours into hex digits
 * and back.
 */
#include <gtest/gtest.h>

#include "engine/text/Strings.h"

namespace eng::strings {
namespace {

using List = std::vector<std::string>;

TEST(Strings, SplitsOnMultiCharacterSeparators) {
    // The four bars are two separators with an empty piece between them, which the third argument
    // drops. Empty text still gives one piece, and an empty separator leaves the text whole.
    EXPECT_EQ(Split("a||b||||c", "||"), (List{"a", "b", "", "c"}));
    EXPECT_EQ(Split("a||b||||c", "||", true), (List{"a", "b", "c"}));
    EXPECT_EQ(Split("", ","), (List{""}));
    EXPECT_EQ(Split("abc", ""), (List{"abc"}));
    EXPECT_EQ(Split("x<br>y\nz", List{"\n", "<br>"}), (List{"x", "y", "z"}));
    // The separator found earliest in the text wins, whatever the list order, so no carriage
    // return is left on "a".
    EXPECT_EQ(Split("a\r\nb\nc", List{"\n", "\r\n"}), (List{"a", "b", "c"}));
}

TEST(Strings, Trims) {
    EXPECT_EQ(Trim("  \t a b \r\n"), "a b");
    // Without a character list, Trim also removes the no-break space, here the bytes C2 A0.
    EXPECT_EQ(Trim("\xC2\xA0x\xC2\xA0"), "x");
    EXPECT_EQ(TrimStart("  x "), "x ");
    EXPECT_EQ(TrimEnd("  x "), "  x");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("--x-", "-"), "x");
    EXPECT_EQ(ReplaceAll("a.b.c", ".", "::"), "a::b::c");
}

TEST(Strings, HexColoursBothWays) {
    EXPECT_EQ(ParseHexColor("#FF8000"), Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(ParseHexColor("ff800080"), Color(1, 128 / 255.0f, 0, 128 / 255.0f));
    EXPECT_EQ(ParseHexColor("#f00"), Color(1, 0, 0, 1));
    for (const char* bad : {"", "#", "#12345", "#GG0000", "12345678a"}) EXPECT_FALSE(ParseHexColor(bad)) << bad;
    // 0.5 * 255 is 127.5, which rounds to 128, or 80 in hex. Channels outside 0 to 1 are clamped,
    // so 2 gives FF and -1 gives 00.
    EXPECT_EQ(ToHexColor(Color(1, 0.5f, 0, 1)), "FF8000");
    EXPECT_EQ(ToHexColor(Color(0, 0, 1, 0.5f), true), "0000FF80");
    EXPECT_EQ(ToHexColor(Color(2, -1, 0, 1)), "FF0000");
}

}  // namespace
}  // namespace eng::strings
