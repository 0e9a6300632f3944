/*
 * Checks the XML parser and the element handles it gives out: lookup by name, text and markup
 * extraction, white space and line break options, and the refusal of bad input. The tests go
 * through one small Parse helper, which returns an empty optional and fills the error text on
 * failure. Refusals are a table of cases run by one parameterised test under a small size limit,
 * while the remaining tests parse a short document and question its root.
 */
#include <gtest/gtest.h>

#include "engine/xml/Xml.h"

namespace eng {
namespace {

// Takes the error by reference and passes its address on, so tests can print it after a failed
// ASSERT.
std::optional<XmlDocument> Parse(std::string_view text, std::string& error, XmlOptions options = {}) {
    return XmlDocument::Parse(text, &error, options);
}

// Descendants matches the local name, so "question" finds both q:question elements although they
// sit at different depths, and it counts the root itself, as the search for "bank" shows.
TEST(Xml, FindsElementsAtAnyDepthByNameOrLocalName) {
    std::string error;
    auto doc = Parse(R"(<?xml version="1.0"?>
<bank xmlns:q="urn:q"><q:question id="1"><text>Two &amp; two</text></q:question>
<group><q:question id="2"><text>Three</text><note/></q:question></group></bank>)", error);
    ASSERT_TRUE(doc) << error;
    auto questions = doc->Descendants("question");
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].name(), "q:question");
    EXPECT_EQ(questions[0].localName(), "question");
    EXPECT_EQ(questions[0].prefix(), "q");
    EXPECT_EQ(questions[1].Attribute("id"), "2");
    EXPECT_FALSE(questions[1].attribute("missing"));
    EXPECT_EQ(questions[1].Attribute("missing", "none"), "none");
    EXPECT_EQ(questions[0].child("text").innerText(), "Two & two");
    EXPECT_EQ(questions[1].children().size(), 2u);
    EXPECT_EQ(questions[1].parent().name(), "group");
    EXPECT_FALSE(doc->root().parent());
    EXPECT_EQ(doc->Descendants("bank").size(), 1u);
    EXPECT_FALSE(doc->root().child("nothing"));
    // A missing child is an empty handle that can still be asked for its children, so lookups can
    // be chained without a test at each step.
    EXPECT_TRUE(doc->root().child("nothing").children().empty());
}

TEST(Xml, InnerTextJoinsNestedTextAndInnerXmlKeepsMarkup) {
    std::string error;
    XmlOptions mixed;
    // Keeps the text that is only white space, here the blank between </b> and the CDATA section.
    // Under the default options such a blank is dropped, which is why the next parse gives "ab".
    mixed.keepWhitespace = true;
    auto doc = Parse("<p>Hello <b>bold</b> <![CDATA[<raw>]]> world</p>", error, mixed);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(Parse("<p><b>a</b> <b>b</b></p>", error)->root().innerText(), "ab");
    EXPECT_EQ(doc->root().innerText(), "Hello bold <raw> world");
    EXPECT_EQ(doc->root().innerXml(), "Hello <b>bold</b> <![CDATA[<raw>]]> world");
    EXPECT_EQ(doc->root().child("b").outerXml(), "<b>bold</b>");
}

TEST(Xml, SkipsByteOrderMark) {
    std::string error;
    auto doc = Parse("\xEF\xBB\xBF<a>x</a>", error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(doc->root().innerText(), "x");
}

// The label doubles as the test's name, so each must be unique and hold only letters, digits and
// spaces.
struct BadCase {
    const char* label;
    std::string text;
    const char* errorPart;
};

class XmlBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(XmlBadInput, IsRefusedWithAClearError) {
    std::string error;
    XmlOptions options;
    // Small enough that the 5,007-byte case is refused for its size, while the other cases stay
    // below it and fail for their own reasons.
    options.maxBytes = 4096;
    auto doc = Parse(GetParam().text, error, options);
    EXPECT_FALSE(doc);
    EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
}

// Each level repeats the one before ten times, so lol9 would expand to 1,000 copies of lol. The
// expected error names the declarations, so the refusal does not depend on how large the expansion
// grows.
const std::string kBillionLaughs = R"(<?xml version="1.0"?>
<!DOCTYPE lolz [
 <!ENTITY lol "lol">
 <!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
 <!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">
 <!ENTITY lol9 "&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;">
]>
<lolz>&lol9;</lolz>)";

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlBadInput,
    ::testing::Values(
        BadCase{"billion laughs", kBillionLaughs, "entity declarations are not allowed"},
        BadCase{"external entity",
                "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]><r>&xxe;</r>",
                "entity declarations are not allowed"},
        BadCase{"truncated", "<a><b>text</b>\n<c>", "line 2, column"},
        BadCase{"mismatched", "<a></b>", "line 1"},
        BadCase{"empty", "", "No document element"},
        BadCase{"only text", "just words", "No document element"},
        BadCase{"over the limit", "<a>" + std::string(5000, 'x') + "</a>", "over the limit"}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in parameterised test names, so they become
        // underscores.
        std::string n = info.param.label;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

// Naming an external DTD is not an error in itself, unlike declaring an entity. The unknown
// reference stays in the text as written instead of failing the parse.
TEST(Xml, UndeclaredEntityStaysLiteralText) {
    std::string error;
    auto doc = Parse("<!DOCTYPE r SYSTEM \"http://127.0.0.1:1/x.dtd\"><r>&ext;</r>", error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(doc->root().innerText(), "&ext;");
}

// XML has parsers turn CR LF into a single LF; keepLineBreaks switches that off for callers that
// need the exact bytes.
TEST(Xml, LineBreaksAreNormalisedUnlessKept) {
    std::string error;
    auto doc = Parse("<a>1\r\n2</a>", error);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->root().innerText(), "1\n2");
    XmlOptions keep;
    keep.keepLineBreaks = true;
    EXPECT_EQ(Parse("<a>1\r\n2</a>", error, keep)->root().innerText(), "1\r\n2");
}

// With 100,000 levels, code that recursed once per element could run out of stack, whether in
// parsing, in the search or when the document is freed at the end. The root is a <d> too, so it is
// part of the count.
TEST(Xml, DeepNestingDoesNotCrash) {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "<d>";
    for (int i = 0; i < 100000; ++i) text += "</d>";
    std::string error;
    XmlOptions options;
    auto doc = Parse(text, error, options);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(doc->Descendants("d").size(), 100000u);
}

}  // namespace
}  // namespace eng
