/*
 * Tests Regex from compiling a pattern to finding, replacing and splitting with it. Compile gives
 * a result that tests false for a bad pattern, with the reason in an error text. In a match, group
 * 0 is the whole match and the numbered groups start at 1.
 */
#include <gtest/gtest.h>

#include "engine/text/Regex.h"

namespace eng {
namespace {

// Compiles a pattern the test expects to be valid. A failure is recorded with the pattern and its
// error, and a default Regex is returned so that the test goes on without dereferencing an empty
// result.
Regex Re(std::string_view pattern) {
    std::string error;
    auto r = Regex::Compile(pattern, &error);
    EXPECT_TRUE(r) << pattern << ": " << error;
    return r ? *r : Regex();
}

TEST(Regex, FindsAllWithNonGreedyGroups) {
    auto all = Re(R"(\[b\](.*?)\[/b\])").FindAll("x [b]one[/b] y [b]two[/b]");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].group(1), "one");
    EXPECT_EQ(all[1].group(1), "two");
    // Positions count from the start of the text: 2 before the first tag, 10 for the first match
    // and 3 between the matches make 15.
    EXPECT_EQ(all[1].position, 15u);
    EXPECT_EQ(all[1].group(0), "[b]two[/b]");
}

TEST(Regex, ContentPatternsReplaceWithGroupReferences) {
    struct Case {
        const char* pattern;
        const char* text;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {R"(\[i\](.*?)\[/i\])", "a [i]b[/i] c [i]d[/i]", "<i>$1</i>", "a <i>b</i> c <i>d</i>"},
        {R"(<color=(#[0-9A-Fa-f]{6})>(.*?)</color>)", "<color=#FF0000>red</color>!", "[$1]$2", "[#FF0000]red!"},
        {R"(\{(\w+)\})", "Olá {nome}, {x}", "<$1>", "Olá <nome>, <x>"},
        {R"((\d+)\.(\d+))", "3.14 e 2.71", "$2,$1", "14,3 e 71,2"},
        {"(a)", "banana", "${1}$$", "ba$na$na$"},
        {"x*", "abc", "-", "-a-b-c-"},
        {"ç", "açaí ç", "c", "acaí c"},
        {"(a)|(b)", "ab", "[$2]", "[][b]"},
    };
    for (const auto& c : cases) EXPECT_EQ(Re(c.pattern).Replace(c.text, c.replacement), c.expected) << c.pattern;
}

TEST(Regex, GroupsThatDidNotTakePartAreAbsent) {
    auto m = Re("(a)|(b)").Find("b");
    ASSERT_TRUE(m);
    // The unused group is absent and not an empty string, so a caller can tell it from a group
    // that matched no characters.
    EXPECT_FALSE(m->groups[1]);
    EXPECT_EQ(m->groups[2], "b");
}

TEST(Regex, OptionsAndSplit) {
    Regex::Options o;
    o.ignoreCase = true;
    o.dotAll = true;
    auto r = Regex::Compile("<B>(.*?)</b>", o);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Find("<b>one\ntwo</B>")->group(1), "one\ntwo");
    EXPECT_EQ(Re(R"(\s*;\s*)").Split("a ; b;c"), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Regex, BadPatternsAndRunawayMatchesFailCleanly) {
    std::string error;
    EXPECT_FALSE(Regex::Compile("(unclosed", &error));
    EXPECT_NE(error.find("missing closing parenthesis"), std::string::npos) << error;
    // Nested repeats can divide the 40 letters in exponentially many ways before the match fails
    // at the "!". The search gives up and returns false, and only lastError tells this from an
    // ordinary miss.
    Regex runaway = Re("(a+)+$");
    EXPECT_FALSE(runaway.IsMatch(std::string(40, 'a') + "!"));
    EXPECT_FALSE(runaway.lastError().empty());
    // A later search that simply finds nothing has no error.
    EXPECT_FALSE(runaway.IsMatch("b"));
    EXPECT_EQ(runaway.lastError(), "");
    // Bytes that are not valid UTF-8 do not keep the letter between them from being found.
    EXPECT_TRUE(Re("a").FindAll("\xFF" "a\xFE").size() == 1);
}

}  // namespace
}  // namespace eng
