// Conversions between the editing tags ("[b]") and the display tags ("<b>").
#include <gtest/gtest.h>

#include "panels/richtext/RichTextOrganizer.h"

namespace tomo::test {
namespace {

RichTextOrganizer BoldItalic() {
    return RichTextOrganizer({{"[b]", "[/b]", "<b>", "</b>"}, {"[i]", "[/i]", "<i>", "</i>"}});
}

TEST(RichTextOrganizer, Conversions) {
    struct Case {
        const char* text;
        bool in;
        const char* expected;
    };
    const Case cases[] = {
        {"a[b]c", true, "a<b>c</b>"},                               // unclosed tags close at the end
        {"a[/b]c", true, "ac"},                                     // a stray closing tag vanishes
        {"a<b>c</b>", false, "a[b]c[/b]"},                          // back to the editing form
        {"[b]x[i]y[/b]z[/i]", true, "<b>x<i>y</i></b><i>z</i>"},   // overlapping tags are split
        {"[i][b]x[/i]y", true, "<i><b>x</b></i><b>y</b>"},
        {"plain", true, "plain"},
        {"", true, ""},
        {"a<b>c", true, "a<b>c</b>"},       // display tags already there count as the same tags
        {"<b[/b]>x", true, "<b>x</b>"},     // text joined by a dropped tag is read again
        {"[b][b]x[/b]y", true, "<b><b>x</b>y</b>"},
    };
    const RichTextOrganizer org = BoldItalic();
    for (const Case& c : cases) EXPECT_EQ(org.Process(c.text, c.in), c.expected) << c.text;
}

TEST(RichTextOrganizer, RoundTripsKeepNestedText) {
    const RichTextOrganizer org = BoldItalic();
    for (const char* text : {"a[b]c[/b]", "[b]x[i]y[/i][/b]z", "no tags", "[i]1[/i][b]2[/b]"})
        EXPECT_EQ(org.Process(org.ProcessIn(text), false), text) << text;
}

TEST(RichTextOrganizer, TagsByIndex) {
    const RichTextOrganizer org = BoldItalic();
    EXPECT_EQ(org.GetTag(1, true), "<b>");
    EXPECT_EQ(org.GetTag(-2, false), "[/i]");
    EXPECT_EQ(org.GetTag(0, true), "");
    EXPECT_EQ(org.GetTag(3, true), "");
    EXPECT_EQ(org.GetTag(-3, false), "");
}

TEST(RichTextOrganizer, EmptyFormsAndNoTagsCopyTheText) {
    EXPECT_EQ(RichTextOrganizer().ProcessIn("a[b]c"), "a[b]c");
    const RichTextOrganizer blank({{"", "", "<b>", "</b>"}});
    EXPECT_EQ(blank.ProcessIn("x"), "x");
}

// Whether the display tags of the text open and close in order.
bool Nested(const std::string& text) {
    std::vector<char> open;
    for (size_t pos = 0; pos < text.size(); ++pos) {
        for (char tag : {'b', 'i'}) {
            if (text.compare(pos, 3, std::string("<") + tag + ">") == 0) open.push_back(tag);
            if (text.compare(pos, 4, std::string("</") + tag + ">") == 0) {
                if (open.empty() || open.back() != tag) return false;
                open.pop_back();
            }
        }
    }
    return open.empty();
}

TEST(RichTextOrganizer, HostileTextStaysNestedAndBounded) {
    const RichTextOrganizer org = BoldItalic();
    std::string deep, split, strays;
    for (int i = 0; i < 5000; ++i) deep += "[b][i]";
    for (int i = 0; i < 2000; ++i) split += "[b]";
    for (int i = 0; i < 2000; ++i) split += "[i]";
    for (int i = 0; i < 2000; ++i) split += "[/b]";
    for (int i = 0; i < 3000; ++i) strays += "<[/b]b[/i]>[/b]";
    const std::string cases[] = {deep, split, strays, std::string("\0[b]\xff\xfe[/i]<b", 12), "[b", "[/", "<", "[b]]]"};
    for (const std::string& text : cases) {
        const std::string out = org.ProcessIn(text);
        EXPECT_TRUE(Nested(out)) << text.substr(0, 40);
        // Splits reopen at most the nesting limit of tags per closing tag.
        EXPECT_LE(out.size(), 64 + text.size() * 2 * (RichTextOrganizer::maxDepth + 1) * 4) << text.substr(0, 40);
    }
    std::string limited;
    for (size_t i = 0; i < RichTextOrganizer::maxDepth + 3; ++i) limited += "[b]";
    std::string expected;
    for (size_t i = 0; i < RichTextOrganizer::maxDepth; ++i) expected += "<b>";
    for (size_t i = 0; i < RichTextOrganizer::maxDepth; ++i) expected += "</b>";
    EXPECT_EQ(org.ProcessIn(limited), expected);
}

}  // namespace
}  // namespace tomo::test
