// Markup texts and the rows they read as.
#include <ostream>
#include <utility>

#include <gtest/gtest.h>

#include "panels/content/menu/ContentCreatorFromText.h"
#include "tests/shell/ShellFixture.h"

namespace tomo {

// Markup strings are parsed into ContentRow values, which are compared whole with rows put
// together by small builder functions. The builders fill in the template and object names the
// parser is expected to choose, so a case states only its text, action or cells. One table holds
// the plain input and output pairs; separate tests cover log messages, translation, escaping,
// field lookup and large generated tables. PrintTo lets GoogleTest show a mismatched row field by
// field; it is found by argument-dependent lookup, so it stands outside the test namespaces.
void PrintTo(const ContentRow& r, std::ostream* os) {
    *os << "{kind " << static_cast<int>(r.kind) << ", template \"" << r.templateName << "\", name \"" << r.objectName
        << "\", text \"" << r.text << "\", action \"" << r.action << "\", image \"" << r.imagePath << "\", columns "
        << r.columns << ", init \"" << r.init << "\", cells [";
    // A trailing h marks a header cell, so a plain header A prints as ("A" "" h).
    for (const auto& c : r.cells) *os << "(\"" << c.text << "\" \"" << c.action << "\"" << (c.header ? " h" : "") << ")";
    *os << "]}";
}

namespace test {
namespace {

using Rows = std::vector<ContentRow>;
using Kind = ContentRowKind;

// The kind keeps its default. The object name defaults to ContentText even under another template,
// as the index header, lesson and part rows expect.
ContentRow Text(std::string text, std::string templ, std::string action = "", std::string name = "ContentText") {
    ContentRow r;
    r.templateName = std::move(templ);
    r.objectName = std::move(name);
    r.text = std::move(text);
    r.action = std::move(action);
    return r;
}
ContentRow Para(std::string text, std::string action = "") {
    // Must be worked out before the call below: the order in which arguments are evaluated is
    // unspecified, so testing action there could see a string already moved from.
    const bool linked = !action.empty();
    return Text(std::move(text), linked ? "ContentTextWithAction" : "ContentText", std::move(action));
}
// Unlike a paragraph, a title uses the same template with or without an action.
ContentRow Title(std::string text, std::string action = "") {
    return Text(std::move(text), "ContentTitle", std::move(action), "ContentTitle");
}
// A page break carries no object name, only its template.
ContentRow Break() {
    ContentRow r;
    r.kind = Kind::PageBreak;
    r.templateName = "PageBreak";
    return r;
}
ContentRow Image(std::string path, std::string action = "") {
    ContentRow r;
    r.kind = Kind::Image;
    r.templateName = "ContentImage";
    r.objectName = "ContentImage";
    r.imagePath = std::move(path);
    r.action = std::move(action);
    return r;
}
// The cells are one flat list, row after row, so columns is needed to tell where a row ends. With
// 2 columns, cell 2 starts the second row. Cells that pad short rows must be listed too.
ContentRow Table(int columns, std::vector<ContentTableCell> cells) {
    ContentRow r;
    r.kind = Kind::Table;
    r.templateName = "ContentTable";
    r.objectName = "ContentTable";
    r.columns = columns;
    r.cells = std::move(cells);
    return r;
}
// The init value stays the raw text of the tag; turning it into a bool or number is not the
// parser's work. The title travels in the row's text.
ContentRow Control(Kind kind, std::string templ, std::string name, std::string init, std::string title = "") {
    ContentRow r;
    r.kind = kind;
    r.templateName = std::move(templ);
    r.objectName = std::move(name);
    r.init = std::move(init);
    r.text = std::move(title);
    return r;
}

// One parser input and its expected rows. With doubleLine set, a single blank line no longer
// splits: in the case that uses it, b and c stay together, while the three blank lines before d
// start a new paragraph.
struct Case {
    const char* what;
    std::string markup;
    Rows rows;
    bool doubleLine = false;
};

// The expected rows show some shared rules. Text rows end with a line feed. The first table row is
// the header, and short rows are padded to the widest: A, B over c gives 2 columns and 4 cells,
// the last one empty. What follows a closing image or table tag on its line is read as a
// paragraph, hence the row holding only a line feed. An index step's object name ends with the id
// from its action, so selectStep:s1 gives ContentIndexStep:s1.
const Case kCases[] = {
    {"lines join a paragraph until a blank line", "Hello \n  World\n\nNext", {Para("Hello\nWorld\n"), Para("Next\n")}},
    {"carriage returns are dropped", "a\r\nb\r\n", {Para("a\nb\n")}},
    {"white-space lines end paragraphs", "a\n \t \nb", {Para("a\n"), Para("b\n")}},
    {"nothing gives no rows", "", {}},
    {"braces are rich-text tags", "{b}word{/b}", {Para("<b>word</b>\n")}},
    {"blocks at blank lines when asked", "a\nb\n\nc\n\n\n\nd", {Para("a\nb\nc\n"), Para("d\n")}, true},
    {"title keeps text after its closing tag", "[Title]Hi[/Title] tail", {Title("Hi tail\n")}},
    {"a block may begin with its action", "[Action]selectStep:s1[/Action][Title]Hi[/Title]",
     {Title("Hi\n", "selectStep:s1")}},
    {"one action links the whole paragraph", "see [Action]selectPart:p[/Action]more\nline two",
     {Para("see more\nline two\n", "selectPart:p")}},
    {"two actions in a paragraph give none", "a[Action]x[/Action]\nb[Action]y[/Action]",
     {Para("a[Action]x[/Action]\nb[Action]y[/Action]\n")}},
    {"two actions in a block give none", "[Title]T[/Title][Action]x[/Action][Action]y[/Action]",
     {Title("T[Action]x[/Action][Action]y[/Action]\n")}},
    {"a tag ends the pending paragraph", "a\n[PageBreak]\nb", {Para("a\n"), Break(), Para("b\n")}},
    {"the first matching tag decides", "[PageBreak][IndexHeader]", {Break()}},
    {"index header never shows its own text", "[IndexHeader]ignored", {Text("\n", "ContentIndexHeader")}},
    {"generated index",
     "[IndexSDName]Seq[/IndexSDName]\n"
     "[IndexLesson]L1[/IndexLesson][Action]selectLesson:l1[/Action]\n"
     "[IndexPart]P1[/IndexPart][Action]selectPart:p1[/Action]\n"
     "[IndexStep]S1[/IndexStep][Action]selectStep:s1[/Action]",
     {Text("Seq\n", "ContentSDName"), Text("\nL1\n", "ContentIndexLesson", "selectLesson:l1"),
      Text("P1\n", "ContentIndexPart", "selectPart:p1"),
      Text("S1\n", "ContentIndexStep", "selectStep:s1", "ContentIndexStep:s1")}},
    {"index step without action", "[IndexStep]S[/IndexStep]", {Text("S\n", "ContentIndexStep", "", "ContentIndexStep:")}},
    {"nested tag stays in the row text", "[Title][IndexStep]x[/IndexStep][/Title]",
     {Title("[IndexStep]x[/IndexStep]\n")}},
    {"a tag inside a line is text", "text [Title]t[/Title]", {Para("text [Title]t[/Title]\n")}},
    {"unclosed title", "[Title]no close", {Title("no close\n")}},
    {"unknown and broken tags are skipped", "[Bogus]x\n[Action]open\n[Action][/Action]y\npara", {Para("para\n")}},
    {"image, then an empty paragraph", "[Image]Images/pic[/Image]", {Image("Images/pic"), Para("\n")}},
    {"image with a leading action", "[Action]ImageViewer:Images/big[/Action][Image]Images/pic[/Image]",
     {Image("Images/pic", "ImageViewer:Images/big"), Para("\n")}},
    {"table over three lines, padded",
     "[Table][tr][td]A[/td][td]B[/td][/tr]\n[tr][td]c[/td][/tr]\n[/Table]\nafter",
     {Table(2, {{"A", "", true}, {"B", "", true}, {"c", "", false}, {"", "", false}}), Para("\n"), Para("after\n")}},
    {"an indented close does not end a table", "[Table][tr][td]A[/td][/tr]\n  [/Table]\n[tr][td]b[/td][/tr]\n[/Table]\nend",
     {Table(1, {{"A", "", true}, {"b", "", false}}), Para("\n"), Para("end\n")}},
    {"a one-line table runs on to the next close", "[Table][tr][td]x[/td][/tr][/Table]\ntext[tr][td]y[/td][/tr]\n[/Table]",
     {Table(1, {{"x", "", true}, {"y", "", false}}), Para("\n")}},
    {"table cells keep their actions", "[Table]\n[tr][td]H[/td][/tr][tr][td][Action]selectStep:a[/Action]Go[/td][/tr]\n[/Table]",
     {Table(1, {{"H", "", true}, {"Go", "selectStep:a", false}}), Para("\n")}},
    {"table without rows", "[Table]\n[/Table]", {Table(0, {}), Para("\n")}},
    {"checkbox", "[Checkbox:showAxes][Init:true][Title:Show axes]",
     {Control(Kind::Checkbox, "MOInfoCheckbox", "showAxes", "true", "Show axes")}},
    {"slider with its own template", "[Slider:speed][Init:0.5][Prefab:MySlider]",
     {Control(Kind::Slider, "MySlider", "speed", "0.5")}},
    {"unnamed slider without fields", "[Slider]", {Control(Kind::Slider, "MOInfoSlider", "SliderInfo", "")}},
};

class ContentMarkup : public ShellTest {};

TEST_F(ContentMarkup, ReadsRows) {
    for (const auto& c : kCases) {
        // Adds the case's description to a failure, which would otherwise show only the compared
        // rows.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ContentCreatorFromText::ParseRows(c.markup, c.doubleLine), c.rows);
    }
}

TEST_F(ContentMarkup, LogsInvalidTagsAndUnclosedTables) {
    // The tag is recognised behind leading spaces, and the message quotes the line without them.
    // The rest of the line is dropped with the tag, so no row remains.
    EXPECT_EQ(ContentCreatorFromText::ParseRows("  [Bogus]x  ", false), Rows{});
    EXPECT_TRUE(log.Contains("[ContentCreatorFromText] Invalid tag found: [Bogus]x"));
    // An unclosed table takes in all the remaining lines. The row read so far is kept, the word
    // more belongs to no cell and is lost, and the empty paragraph follows as after a closed
    // table.
    EXPECT_EQ(ContentCreatorFromText::ParseRows("[Table][tr][td]x[/td][/tr]\nmore", false),
              (Rows{Table(1, {{"x", "", true}}), Para("\n")}));
    EXPECT_TRUE(log.Contains("Table without [/Table]"));
}

TEST_F(ContentMarkup, IndexHeaderShowsTheTranslatedText) {
    // The header's text comes from this message. Without it the same tag gives a row with only a
    // line feed, as a case in the table above expects.
    Resource("Translation/Default.xml",
             R"(<messages><message id="INDEX_BTN"><language type="EN">Index</language></message></messages>)");
    EXPECT_EQ(ContentCreatorFromText::ParseRows("[IndexHeader]Other", false), Rows{Text("Index\n", "ContentIndexHeader")});
}

TEST_F(ContentMarkup, EscapedNamesAddNoRowsOrActions) {
    // The name holds what could break out of its tag: a closing tag, an action, a line break with
    // a title after it, and a brace tag.
    const std::string name = "x[/IndexStep][Action]selectStep:evil[/Action]\n[Title]t{b}";
    const std::string markup = "[IndexStep]" + ContentCreatorFromText::Escape(name) + "[/IndexStep][Action]selectStep:" +
                               ContentCreatorFromText::Escape("s]1[") + "[/Action]";
    // Everything comes back as literal text in a single row: the line break has become a space and
    // {b} is not turned into rich text. The brackets in the step id survive in both the action and
    // the object name.
    EXPECT_EQ(ContentCreatorFromText::ParseRows(markup, false),
              (Rows{Text("x[/IndexStep][Action]selectStep:evil[/Action] [Title]t{b}\n", "ContentIndexStep",
                         "selectStep:s]1[", "ContentIndexStep:s]1[")}));
}

TEST_F(ContentMarkup, Fields) {
    const std::string line = "[Checkbox:c][Init:True][Message:hello][Prefab:]";
    // The value is returned as written, capital letter included.
    EXPECT_EQ(ContentCreatorFromText::GetField(line, "Init"), "True");
    EXPECT_EQ(ContentCreatorFromText::GetField(line, "Title"), "");
    EXPECT_EQ(ContentCreatorFromText::GetMessage(line), "hello");
    EXPECT_EQ(ContentCreatorFromText::GetMessage("[Slider:s]"), "");
    // An empty Prefab value counts as not given, so the default template is returned.
    EXPECT_EQ(ContentCreatorFromText::GetPrefab(line, "MOInfoCheckbox"), "MOInfoCheckbox");
    EXPECT_EQ(ContentCreatorFromText::FindUniqueAction("[Action]a[/Action] [Action]b[/Action]"), "");
    EXPECT_EQ(ContentCreatorFromText::FindUniqueAction("go [Action]selectStep:a[/Action]"), "selectStep:a");
}

// A long table, written on one line and one row per line, gives every row's cells in order.
TEST_F(ContentMarkup, LongTablesGiveEveryRow) {
    constexpr int kRows = 3000;
    for (const char* rowEnd : {"", "\n"}) {
        std::string markup = "[Table]";
        // Two columns, because every third row has a second cell; the cells are added in the loop.
        Rows expected{Table(2, {}), Para("\n")};
        for (int i = 0; i < kRows; ++i) {
            const std::string n = std::to_string(i);
            // Row 0 is wide, so the header is full, while rows 1 and 2 get an empty second cell.
            // The pattern repeats every three rows.
            const bool wide = i % 3 == 0;
            markup += "[tr][td]" + n + "[/td]" + (wide ? "[td][Action]selectStep:" + n + "[/Action]go[/td]" : "") +
                      "[/tr]" + rowEnd;
            // Both cells of a row are expected even when the markup has one. Only row 0 is marked
            // as header.
            expected[0].cells.push_back({n, "", i == 0});
            expected[0].cells.push_back({wide ? "go" : "", wide ? "selectStep:" + n : "", i == 0});
        }
        // The closing tag needs a line of its own: on the opening line it would not end the table,
        // as the one-line case above shows.
        markup += "\n[/Table]";
        SCOPED_TRACE(*rowEnd ? "one row per line" : "one line");
        EXPECT_EQ(ContentCreatorFromText::ParseRows(markup, false), expected);
    }
}

// Short rows are padded only as far as one cell per byte of the table's source: one wide row
// over many one-cell rows keeps the rows that fit, and says which are left out.
TEST_F(ContentMarkup, PaddingOfShortRowsStaysWithinTheTableSource) {
    std::string wide = "[tr]";
    // 2000 cells in the first row against one in each later row: padding everything would take
    // 2001 * 2000, about 4 million cells, from a source of some 58 thousand bytes.
    for (int i = 0; i < 2000; ++i) wide += "[td]h[/td]";
    std::string markup = "[Table]" + wide + "[/tr]\n";
    for (int i = 0; i < 2000; ++i) markup += "[tr][td]c[/td][/tr]\n";
    markup += "[/Table]";
    const auto rows = ContentCreatorFromText::ParseRows(markup, false);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].columns, 2000);
    // The source is the table's lines joined without their line ends, tags removed.
    const size_t source = markup.size() - 2001 - std::string("[Table][/Table]").size();
    // Whole rows only: the source is 20009 + 2000 * 19 = 58009 bytes, and 58009 / 2000 gives 29
    // rows, or 58000 cells.
    const size_t kept = source / 2000;
    EXPECT_EQ(rows[0].cells.size(), kept * 2000);
    // Index 2000 is the first cell of the second row, so the rows that fit keep their own text
    // ahead of the padding.
    EXPECT_EQ(rows[0].cells[2000].text, "c");
    // The message counts rows from 1, so with 29 kept it names row 30 as the first one left out.
    EXPECT_TRUE(log.Contains("[ContentCreatorFromText] Table of 2001 rows of 2000 cells is over the limit of " +
                             std::to_string(source) + " cells: the rows from " + std::to_string(kept + 1) +
                             " on are left out"));
}

// A second opening that never closes on its line is no second action; one that closes is.
TEST_F(ContentMarkup, UniqueActionOfTextsWithFurtherOpenings) {
    // A close must be on the same line as its opening, so an action broken by a line feed is not
    // counted, whether it comes first or second. An action also needs at least one character: in
    // the fourth text the first close is therefore read as the action itself, and the second one
    // ends it.
    const std::pair<const char*, const char*> cases[] = {
        {"[Action]a[/Action] [Action]b", "a"},
        {"[Action]a[/Action][Action]\nb[/Action]", "a"},
        {"[Action]a[/Action][Action]b[/Action] [Action]c", ""},
        {"[Action][/Action][/Action]", "[/Action]"},
        {"[Action]a\n[/Action] [Action]b[/Action]", "b"},
    };
    for (const auto& [text, action] : cases)
        EXPECT_EQ(ContentCreatorFromText::FindUniqueAction(text), action) << text;
}

}  // namespace
}  // namespace test
}  // namespace tomo
