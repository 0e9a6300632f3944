/*
 * Checks the string helpers with plain values, without an engine or fixture. The tests cover
 * colour parsing with its fallback and warning, ordered replacement, the accepted form of email
 * addresses, the difference between null and empty, and the repair of invalid UTF-8. Most are
 * tables of edge cases, so a new rule can be pinned by adding a row.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "shell/text/eXtendsString.h"

namespace tomo {
namespace {

using eng::Color;

struct ColorCase {
    const char* text;
    Color expected;
    bool warns;
};

TEST(eXtendsStringTest, ToColorReadsSixOrEightDigitsAndFallsBackToBlack) {
    // Leading # signs are dropped, even two of them. A bad digit in the alpha pair turns the whole
    // colour black, not just its alpha, and a plus sign is refused although many number parsers
    // accept it.
    const ColorCase cases[] = {
        {"#FF000080", {1, 0, 0, 128 / 255.0f}, false},
        {"ff0000", {1, 0, 0, 1}, false},
        {"376b99", {0x37 / 255.0f, 0x6b / 255.0f, 0x99 / 255.0f, 1}, false},
        {"##c1caec", {0xc1 / 255.0f, 0xca / 255.0f, 0xec / 255.0f, 1}, false},
        {"00ff007", {0, 1, 0, 1}, false},      // a seventh character is ignored
        {"0000ff80ab", {0, 0, 1, 1}, false},   // beyond eight: no alpha pair
        {"#fff", {0, 0, 0, 1}, true},
        {"", {0, 0, 0, 1}, true},
        {"gg0000", {0, 0, 0, 1}, true},
        {"ff0000zz", {0, 0, 0, 1}, true},
        {"+f0000", {0, 0, 0, 1}, true},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case starts the warning count at zero, so one warning means this
        // input caused it.
        eng::LogCapture log;
        Color got = eXtendsString::ToColor(c.text);
        EXPECT_NEAR(got.r, c.expected.r, 1e-6f);
        EXPECT_NEAR(got.g, c.expected.g, 1e-6f);
        EXPECT_NEAR(got.b, c.expected.b, 1e-6f);
        EXPECT_NEAR(got.a, c.expected.a, 1e-6f);
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), c.warns ? 1 : 0);
    }
}

TEST(eXtendsStringTest, ReplaceAppliesPairsInOrderOnThePreviousResult) {
    // The first pair turns a into b and the second turns that b into c. In the next line the pair
    // for b runs first and finds nothing, so the result stops at b.
    EXPECT_EQ(eXtendsString::Replace("a", {{"a", "b"}, {"b", "c"}}), "c");
    EXPECT_EQ(eXtendsString::Replace("a", {{"b", "c"}, {"a", "b"}}), "b");
    EXPECT_EQ(eXtendsString::Replace("aaa", {{"a", "aa"}}), "aaaaaa");  // no re-scan of inserted text
    EXPECT_EQ(eXtendsString::Replace("x^2^", {{"^2^", "²"}}), "x²");
    EXPECT_EQ(eXtendsString::Replace("same", {}), "same");
    // An empty search text would match at every position, so such a pair is skipped.
    EXPECT_EQ(eXtendsString::Replace("keep", {{"", "x"}}), "keep");
}

TEST(eXtendsStringTest, EmailAddresses) {
    // Accented letters are allowed before the @. The last label must have 2 to 4 characters, and a
    // trailing line break is refused, which a pattern ending in $ can let through.
    const std::pair<const char*, bool> cases[] = {
        {"ana.silva@escola.pt", true},
        {"a-b_c@mail.example.com", true},
        {"joão@escola.com.br", true},
        {"x@y.info", true},
        {"x@y.museum", false},   // last label longer than 4
        {"x@y.c", false},        // shorter than 2
        {"x@localhost", false},  // needs a dot
        {"@y.com", false},
        {"x@.com", false},
        {"x@y..com", false},
        {"x@y.com.", false},
        {"x@@y.com", false},
        {"x y@z.com", false},
        {"x@y.com\n", false},
        {"", false},
    };
    for (const auto& [email, valid] : cases) EXPECT_EQ(eXtendsString::IsValidEmailAddress(email), valid) << email;
}

TEST(eXtendsStringTest, NullEmptyAndUtf8) {
    // Only a missing value is null, while both a missing and a zero-length one are empty. A single
    // space is neither.
    EXPECT_TRUE(eXtendsString::IsNull(std::nullopt));
    EXPECT_FALSE(eXtendsString::IsNull(std::string()));
    EXPECT_TRUE(eXtendsString::IsEmpty(std::string()));
    EXPECT_TRUE(eXtendsString::IsEmpty(std::nullopt));
    EXPECT_FALSE(eXtendsString::IsEmpty(std::string(" ")));
    // Valid characters of two, three and four bytes pass unchanged. In the invalid inputs below,
    // each offending byte becomes its own replacement character, so three surrogate bytes give
    // three.
    EXPECT_EQ(eXtendsString::ToUTF8("ação €𝄞"), "ação €𝄞");
    EXPECT_EQ(eXtendsString::ToUTF8("a\xC3"), "a\xEF\xBF\xBD");
    EXPECT_EQ(eXtendsString::ToUTF8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");      // overlong
    EXPECT_EQ(eXtendsString::ToUTF8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // surrogate
}

}  // namespace
}  // namespace tomo
