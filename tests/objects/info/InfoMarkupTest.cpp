// The information panel's line markup: kinds, ids, fields and the safe reading of hostile lines.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "objects/info/MOInfoMarkup.h"
#include "shell/GlobalSettings.h"
#include "shell/language/LanguageManager.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

using Kind = InfoLineKind;

class InfoMarkupTest : public eng::test::EngineTest {};

// Builds an expected line with just the fields shared by the widget kinds. The rest keep their
// defaults, so a row of the table spells out only what its markup changes.
InfoLine Line(Kind kind, std::string id, std::string prefab) {
    InfoLine l;
    l.kind = kind;
    l.id = std::move(id);
    l.prefab = std::move(prefab);
    return l;
}
// Takes the line by value and returns the edited copy, so it can be used inside the table's
// initializer lists. The edit is a plain function pointer, which accepts only lambdas without
// captures.
InfoLine With(InfoLine l, void (*edit)(InfoLine&)) {
    edit(l);
    return l;
}
// The id is usually left out, since a text line has one only when it opens with a "[Text:" field.
InfoLine Text(std::string shown, std::string id = {}) {
    InfoLine l = Line(Kind::Text, std::move(id), "MOInfoText");
    l.shown = std::move(shown);
    return l;
}

// `lines` is compared as a whole, so the order and the unset fields count too. `warnings` is the
// total for the complete text, not per line.
struct Case {
    const char* name;
    std::string text;
    std::vector<InfoLine> lines;
    int warnings = 0;
};

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
const std::vector<Case>& Cases() {
    // A value ends at the first closing bracket, so "[Title:a[b]c]" gives "a[b". A bracket
    // directly after the key does not close the field: "[Slider:][Init:]" has the id "][Init:".
    // Start values keep their raw text even when unreadable, so "abc" stays in `init` while the
    // slider value remains 0. Refused prefab names fall back to the kind's default. The binary row
    // passes an explicit length of 5, because the text contains a zero byte at which a plain
    // literal would end.
    static const std::vector<Case> cases = {
        {"every kind, in order, blank and empty lines skipped",
         "  plain text  \n\n[Blank]\r\n[Button:go][Title:Go]\n[Image:pic][Sprite:Icon][Title:Pic]\n"
         "[Slider:s][Init:0.25]\n[Checkbox:c][Init:TRUE][Title:C]\n   \n",
         {Text("plain text"), Line(Kind::Blank, "", "Blank"),
          With(Line(Kind::Button, "go", "MOInfoButton"), [](InfoLine& l) { l.title = "Go"; }),
          With(Line(Kind::Image, "pic", "MOInfoImage"), [](InfoLine& l) { l.sprite = "Icon", l.title = "Pic"; }),
          With(Line(Kind::Slider, "s", "MOInfoSlider"), [](InfoLine& l) { l.init = "0.25", l.sliderValue = 0.25f; }),
          With(Line(Kind::Checkbox, "c", "MOInfoCheckbox"),
               [](InfoLine& l) { l.init = "TRUE", l.checkboxOn = true, l.title = "C"; })}},
        {"fields anywhere, first occurrence, value up to the first ]",
         "[Button:b] press [Message:Go][Title:a[b]c][Title:two]",
         {With(Line(Kind::Button, "b", "MOInfoButton"), [](InfoLine& l) { l.title = "a[b", l.message = "Go"; })}},
        {"a line that starts with a field key is not a widget", "[Title:T][Button:b]", {Text("[Title:T][Button:b]")}},
        {"braces become tags and {nbsp} a blank, also at the end", "{b}Bold{/b}{nbsp}and{nbsp}",
         {Text("<b>Bold</b> and ")}},
        {"leading [Text: id removed", "[Text:t1]Hello {i}x{/i} [Text:t2]", {Text("Hello <i>x</i> [Text:t2]", "t1")}},
        {"a [Text: field later in the line is shown and no id", "Hello [Text:t1]", {Text("Hello [Text:t1]")}},
        {"braces inside fields too", "[Button:b][Title:{b}B{/b}]",
         {With(Line(Kind::Button, "b", "MOInfoButton"), [](InfoLine& l) { l.title = "<b>B</b>"; })}},
        {"plain prefab used", "[Slider:s][Init:1][Prefab:MySlider]",
         {With(Line(Kind::Slider, "s", "MySlider"), [](InfoLine& l) { l.init = "1", l.sliderValue = 1; })}},
        {"prefab and sprite must be plain names",
         "[Button:a][Prefab:../Secret]\n[Button:b][Prefab:Style-Other/X]\n[Image:c][Sprite:..]\n[Image:d][Sprite:a\\b]",
         {Line(Kind::Button, "a", "MOInfoButton"), Line(Kind::Button, "b", "MOInfoButton"),
          Line(Kind::Image, "c", "MOInfoImage"), Line(Kind::Image, "d", "MOInfoImage")},
         4},
        {"the spacer reads no prefab", "[Blank][Prefab:Other]", {Line(Kind::Blank, "", "Blank")}},
        {"a repeated id: the first line keeps it", "[Button:x][Title:1]\n[Text:x]two\n[Slider:x][Init:0]",
         {With(Line(Kind::Button, "x", "MOInfoButton"), [](InfoLine& l) { l.title = "1"; }), Text("two"),
          With(Line(Kind::Slider, "", "MOInfoSlider"), [](InfoLine& l) { l.init = "0"; })},
         2},
        {"unreadable start values start at 0 and off",
         "[Slider:a][Init:abc]\n[Slider:b]\n[Slider:c][Init:1e999]\n[Checkbox:d][Init:yes]\n[Checkbox:e][Init: False ]",
         {With(Line(Kind::Slider, "a", "MOInfoSlider"), [](InfoLine& l) { l.init = "abc"; }),
          Line(Kind::Slider, "b", "MOInfoSlider"),
          With(Line(Kind::Slider, "c", "MOInfoSlider"), [](InfoLine& l) { l.init = "1e999"; }),
          With(Line(Kind::Checkbox, "d", "MOInfoCheckbox"), [](InfoLine& l) { l.init = "yes"; }),
          With(Line(Kind::Checkbox, "e", "MOInfoCheckbox"), [](InfoLine& l) { l.init = " False "; })},
         4},
        {"no closing ]: the field reads empty", "[Button:b][Title:Go\n[Checkbox:c",
         {Line(Kind::Button, "b", "MOInfoButton"), Line(Kind::Checkbox, "", "MOInfoCheckbox")},
         4},
        {"unmatched brackets", "[[[[\n]]]]\n[Button:\n[Slider:][Init:]\n[Text:]x",
         {Text("[[[["), Text("]]]]"), Line(Kind::Button, "", "MOInfoButton"),
          Line(Kind::Slider, "][Init:", "MOInfoSlider"), Text("[Text:]x")},
         5},
        {"binary bytes pass through as text", std::string("a\0b\xff\x01", 5) + "\n[Button:\xc3\x28][Title:\x80]",
         {Text(std::string("a\0b\xff\x01", 5)),
          With(Line(Kind::Button, "\xc3\x28", "MOInfoButton"), [](InfoLine& l) { l.title = "\x80"; })}},
    };
    return cases;
}

TEST_F(InfoMarkupTest, ReadsTheLineTable) {
    // The trace puts the row's name into a failure message, and clearing the log makes the warning
    // count belong to this row alone.
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        log.Clear();
        EXPECT_EQ(MOInfoMarkup::Read(c.text, "Earth"), c.lines);
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), c.warnings);
    }
}

TEST_F(InfoMarkupTest, StartValuesAreReadInvariantlyWhateverTheLanguage) {
    // Brazilian Portuguese writes decimals with a comma, so a reader that followed the language
    // would accept "0,5" and stumble on "0.5". The assertion below confirms that the language
    // really changed before anything is read.
    GlobalSettings::languageIndex() = 1;
    ASSERT_EQ(LanguageManager::GetCultureName(), "pt-BR");
    auto lines = MOInfoMarkup::Read("[Slider:a][Init:0,5]\n[Slider:b][Init:0.5]\n[Slider:c][Init:-2.5e-1]");
    ASSERT_EQ(lines.size(), 3u);
    // "0,5" must be refused as a whole and leave 0, not be cut short or read as a half. "-2.5e-1"
    // gives -0.25, so signs and exponents are accepted and a value below 0 is not clamped here.
    EXPECT_EQ(lines[0].sliderValue, 0);
    EXPECT_EQ(lines[1].sliderValue, 0.5f);
    EXPECT_EQ(lines[2].sliderValue, -0.25f);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "'0,5' is not a number"));
    // The refused comma value accounts for the single warning, so the other two lines were read
    // without complaint.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

TEST_F(InfoMarkupTest, HostileTextsStayWithinLimits) {
    const std::string huge(1 << 20, '[');
    auto lines = MOInfoMarkup::Read("before\n" + huge + "\nafter", "Earth");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].shown, "after");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "info line 2: longer than"));

    std::string many;
    // The ids run from b0 to b4999. With a limit of 1000 the last one kept is b999, and the 4000
    // lines left over share a single warning.
    for (int i = 0; i < 5000; ++i) many += "[Button:b" + std::to_string(i) + "][Message:M]\n";
    log.Clear();
    lines = MOInfoMarkup::Read(many, "Earth", {.maxLines = 1000});
    ASSERT_EQ(lines.size(), 1000u);
    EXPECT_EQ(lines.back().id, "b999");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);

    // A long line under the limit full of unclosed fields reads in one pass and logs once per field.
    log.Clear();
    // The line has 16,010 characters and is still read, so it lies under the length limit. Its id
    // is never closed and therefore reads empty instead of taking the long run of text.
    lines = MOInfoMarkup::Read("[Checkbox:" + std::string(16000, 'x'), "Earth");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].id.empty());
    EXPECT_LE(log.Count(eng::LogLevel::Warning), 4);
}

// The filter edits the lines in place: a refused message is emptied but its widget stays, so the
// indexes still match the source lines.
TEST_F(InfoMarkupTest, OnlyAllowedMessagesAreKeptEachRefusalLoggedOnce) {
    const std::string text = "[Button:a][Message:Rotate]\n[Slider:b][Init:0][Message:Explode]\n"
                             "[Checkbox:c][Init:true][Message:Rotate]\n[Button:d]";
    auto lines = MOInfoMarkup::Read(text);
    MOInfoMarkup::KeepAllowedMessages(lines, {"Rotate"}, "Earth");
    EXPECT_EQ(lines[0].message, "Rotate");
    EXPECT_EQ(lines[1].message, "");
    EXPECT_EQ(lines[2].message, "Rotate");
    // Just "Explode" is refused. The last button has no message, and an absent message is not a
    // refusal.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "'Explode'"));

    log.Clear();
    // An empty list allows nothing. Only the two "Rotate" messages are left to refuse, since
    // "Explode" was emptied by the first call, and that makes two warnings.
    MOInfoMarkup::KeepAllowedMessages(lines, {}, "Earth");
    for (const auto& l : lines) EXPECT_EQ(l.message, "");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2);
}

// Spaces, single dots and letters outside ASCII are allowed. An empty name, either kind of slash,
// and two dots in a row anywhere, as in "x..y", are not, which keeps a name from leading into
// another folder.
TEST_F(InfoMarkupTest, PlainNames) {
    for (const char* name : {"MOInfoButton", "Icon Object", "a.b", "Ícone"}) EXPECT_TRUE(MOInfoMarkup::IsPlainName(name)) << name;
    for (const char* name : {"", "a/b", "a\\b", "..", "x..y", "/abs"}) EXPECT_FALSE(MOInfoMarkup::IsPlainName(name)) << name;
}

}  // namespace
}  // namespace tomo::test
