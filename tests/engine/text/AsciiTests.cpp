#include <cctype>

#include <gtest/gtest.h>

#include "engine/text/Ascii.h"

namespace eng::strings {
namespace {

struct CaseCase {
    std::string text, lower, upper;
};

TEST(Ascii, ChangesTheCaseOfAsciiLettersOnly) {
    const CaseCase cases[] = {
        {"", "", ""},
        {"Hello, World 42!", "hello, world 42!", "HELLO, WORLD 42!"},
        {"@[`{", "@[`{", "@[`{"},  // the neighbours of 'A'-'Z' and 'a'-'z'
        {"Ação ÉTÉ", "ação ÉtÉ", "AçãO ÉTÉ"},  // UTF-8 bytes are left as they are
        {std::string("A\0b\xC9\xE9", 5), std::string("a\0b\xC9\xE9", 5), std::string("A\0B\xC9\xE9", 5)},
    };
    for (const CaseCase& c : cases) {
        EXPECT_EQ(AsciiLower(c.text), c.lower) << c.text;
        EXPECT_EQ(AsciiUpper(c.text), c.upper) << c.text;
    }
    static_assert(AsciiLower('Z') == 'z' && AsciiUpper('a') == 'A' && AsciiLower('\xC9') == '\xC9');
}

TEST(Ascii, ComparesIgnoringAsciiCase) {
    EXPECT_TRUE(EqualsIgnoringAsciiCase("Content-Type", "content-TYPE"));
    EXPECT_TRUE(EqualsIgnoringAsciiCase("", ""));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("Content-Type", "Content-Typ"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("[", "{"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("\xC9", "\xE9"));  // Latin-1 É and é are bytes, not letters
}

struct TrimCase {
    std::string text;
    std::string_view characters;
    std::string start, end, both;
};

TEST(Ascii, TrimsTheGivenCharactersOrAsciiWhiteSpace) {
    const TrimCase cases[] = {
        {"", kAsciiSpace, "", "", ""},
        {" \t\n\v\f\r", kAsciiSpace, "", "", ""},
        {" \ta b\r\n", kAsciiSpace, "a b\r\n", " \ta b", "a b"},
        {"\xC2\xA0x\xC2\xA0", kAsciiSpace, "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},
        {std::string("\0x\0", 3), kAsciiSpace, std::string("\0x\0", 3), std::string("\0x\0", 3),
         std::string("\0x\0", 3)},
        {"\v 1 \f", " \t\n\r", "\v 1 \f", "\v 1 \f", "\v 1 \f"},  // XML white space has no VT or FF
        {"..a.b..", ".", "a.b..", "..a.b", "a.b"},
    };
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AsciiTrimStart(c.text, c.characters), c.start);
        EXPECT_EQ(AsciiTrimEnd(c.text, c.characters), c.end);
        EXPECT_EQ(AsciiTrim(c.text, c.characters), c.both);
    }
}

// The helpers replaced std::tolower, std::toupper and std::isspace, which the program only ever
// uses in the "C" locale: every byte must be treated as they treat it there.
TEST(Ascii, MatchesTheCLocaleForEveryByte) {
    for (int b = 0; b < 256; ++b) {
        char c = static_cast<char>(b);
        EXPECT_EQ(AsciiLower(c), static_cast<char>(std::tolower(b))) << b;
        EXPECT_EQ(AsciiUpper(c), static_cast<char>(std::toupper(b))) << b;
        EXPECT_EQ(IsAsciiSpace(c), std::isspace(b) != 0) << b;
    }
}

}  // namespace
}  // namespace eng::strings
