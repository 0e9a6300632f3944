// The scan of markup tag spans against the pattern it stands for, on the edge cases of lazy
// matching, line ends and invalid UTF-8.
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/text/Regex.h"
#include "panels/content/menu/MarkupSpans.h"

namespace tomo::test {
namespace {

struct Case {
    std::string text;
    std::vector<std::string> inner;  // what the spans hold, in order
};

// Both ways of finding "[td]...[/td]" spans, as (position, length, inner) lists.
struct Found {
    size_t position, length;
    std::string inner;
    bool operator==(const Found&) const = default;
};

std::vector<Found> Scanned(const std::string& text, std::string_view open, std::string_view close) {
    std::vector<Found> out;
    for (const auto& s : FindMarkupSpans(text, open, close))
        out.push_back({s.position, s.length, std::string(s.Inner(text))});
    return out;
}

std::vector<Found> Matched(const std::string& text, const eng::Regex& pattern) {
    std::vector<Found> out;
    for (const auto& m : pattern.FindAll(text)) out.push_back({m.position, m.length, m.group(1)});
    return out;
}

TEST(MarkupSpans, FindWhatTheLazyPatternMatches) {
    const Case cases[] = {
        {"", {}},
        {"[td][/td]", {}},                             // at least one character
        {"[td]a[/td]", {"a"}},
        {"[td][/td][/td]", {"[/td]"}},                 // the close tag itself is the one character
        {"[td]a[/td]b[/td]", {"a"}},                   // the shortest
        {"[td][td]a[/td]", {"[td]a"}},                 // the first opening tag that has a span
        {"[td]a[/td][td]b[/td]", {"a", "b"}},
        {"[td]a\n[/td][td]b[/td]", {"b"}},             // no line end inside
        {"[td]\n[td]b[/td]", {"b"}},
        {"[td]a\r[/td]", {"a\r"}},                     // a carriage return is no line end
        {"[td]a", {}},
        {"[td]", {}},
        {"a[/td]", {}},
        {std::string("[td]\0[/td]", 10), {std::string(1, '\0')}},
        {"[td]a\xC3\xA7\xE2\x82\xAC\xF0\x9F\x98\x80[/td]", {"a\xC3\xA7\xE2\x82\xAC\xF0\x9F\x98\x80"}},
        {"[td]\xC3\xA7[/td]", {"\xC3\xA7"}},
        {"[td]\xFF[/td][td]b[/td]", {"b"}},            // invalid bytes end no span
        {"[td]\xC3[/td]", {}},                         // a lead byte without its continuation
        {"[td]\x80[/td]", {}},                         // a lone continuation byte
        {"[td]\xC0\xAF[/td]", {}},                     // overlong
        {"[td]\xE0\x80\xAF[/td]", {}},                 // overlong, three bytes
        {"[td]\xED\xA0\x80[/td]", {}},                 // a surrogate
        {"[td]\xEF\xBF\xBF[/td]", {"\xEF\xBF\xBF"}},   // a noncharacter is a character
        {"[td]\xF4\x90\x80\x80[/td]", {}},             // past U+10FFFF
        {"[td]\xF4\x8F\xBF\xBF[/td]", {"\xF4\x8F\xBF\xBF"}},
        {"[td]\xE2\x82[/td]", {}},                     // cut short by the close tag
        {"\xFF[td]a[/td]\xFE", {"a"}},                 // invalid bytes outside the span
        {"[td][td]\n[td]x[/td]", {"x"}},
        {"[td]a[/td]\n[td]b\xFF[/td][td]c[/td]", {"a", "c"}},
        {"[td][td][td][/td]", {"[td][td]"}},
        {"[t[td]a[/td]d]", {"a"}},
    };
    const auto pattern = *eng::Regex::Compile(R"(\[td\](.+?)\[/td\])");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const auto scanned = Scanned(c.text, "[td]", "[/td]");
        EXPECT_EQ(scanned, Matched(c.text, pattern));
        std::vector<std::string> inner;
        for (const auto& s : scanned) inner.push_back(s.inner);
        EXPECT_EQ(inner, c.inner);
    }
}

TEST(MarkupSpans, SearchesFromTheGivenStart) {
    const std::string text = "[Action]a[/Action] [Action]b[/Action]";
    const auto pattern = *eng::Regex::Compile(R"(\[Action\](.+?)\[/Action\])");
    for (size_t start = 0; start <= text.size() + 1; ++start) {
        auto span = FindMarkupSpan(text, "[Action]", "[/Action]", start);
        auto match = pattern.Find(text, start);
        ASSERT_EQ(span.has_value(), match.has_value()) << start;
        if (span) {
            EXPECT_EQ(span->position, match->position) << start;
        }
    }
}

// Thousands of spans on one line and over many lines, with spans that fail at line ends and
// invalid bytes between them: every one is where the pattern finds it.
TEST(MarkupSpans, ManySpansInOneTextAreTheOnesThePatternFinds) {
    const std::string pieces[] = {"[td]a[/td]", "[td]\xC3\xA7" "b[/td]", "[td]x\n", "[td]\xFF[/td]", "[td][td]c[/td]",
                                  "text", "[td][/td]", "\n", "[td]d[/td][/td]"};
    std::string text;
    for (size_t i = 0; i < 6000; ++i) text += pieces[(i * 7 + i / 5) % std::size(pieces)];
    const auto pattern = *eng::Regex::Compile(R"(\[td\](.+?)\[/td\])");
    const auto matched = Matched(text, pattern);
    ASSERT_TRUE(pattern.lastError().empty()) << pattern.lastError();
    ASSERT_GT(matched.size(), 2000u);
    EXPECT_EQ(Scanned(text, "[td]", "[/td]"), matched);
}

// Many opening tags that each fail at a line end before the one close tag they would share.
TEST(MarkupSpans, ManyFailedOpeningTagsShareOneCloseTag) {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "[td]x\n";
    text += "[td]y[/td]";
    const auto spans = FindMarkupSpans(text, "[td]", "[/td]");
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].Inner(text), "y");
}

}  // namespace
}  // namespace tomo::test
