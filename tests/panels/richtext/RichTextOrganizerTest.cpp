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

}  // namespace
}  // namespace tomo::test
