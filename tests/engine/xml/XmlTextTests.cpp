/*
 * Checks the three text helpers that XML writing rests on: Holds decides whether a string can
 * stand in an XML document at all, while Text and Attribute escape it for the two places it can
 * go. The first tests compare them with fixed tables; the last joins them with the parser, showing
 * that values passing Holds come back unchanged from both places.
 */
#include <gtest/gtest.h>

#include "engine/xml/Xml.h"
#include "engine/xml/XmlText.h"

namespace eng::xmltext {
namespace {

struct HoldsCase {
    const char* name;
    std::string text;
    bool holds;
};

// The cases sit in pairs on each side of a limit: ED 9F BF is U+D7FF, the last before the
// surrogates, and ED A0 80 is the first surrogate; F4 8F BF BF is U+10FFFF and F4 90 80 80 is one
// past it. Overlong forms such as C0 80 are refused even though they would decode to a number.
TEST(XmlText, HoldsOnlyWellFormedUtf8OfXmlCharacters) {
    const HoldsCase cases[] = {
        {"empty", "", true},
        {"ascii, quotes and markup", "a\"b'c<d>&e]]></x>", true},
        {"tab, LF and CR", "\t\n\r", true},
        {"DEL and C1 controls", "\x7F\xC2\x80\xC2\x9F", true},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true},
        {"last before surrogates and first after", "\xED\x9F\xBF\xEE\x80\x80", true},
        {"U+FFFD and U+10FFFF", "\xEF\xBF\xBD\xF4\x8F\xBF\xBF", true},
        {"NUL", std::string("a\0b", 3), false},
        {"SOH", "\x01", false},
        {"vertical tab", "a\x0B", false},
        {"unit separator", "\x1F", false},
        {"U+FFFE", "\xEF\xBF\xBE", false},
        {"U+FFFF", "\xEF\xBF\xBF", false},
        {"lone continuation byte", "\x80", false},
        {"byte FF", "a\xFF", false},
        {"truncated two bytes", "a\xC3", false},
        {"truncated four bytes", "\xF0\x9F\x98", false},
        {"overlong NUL", "\xC0\x80", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"bad continuation", "\xE2\x28\xA1", false},
    };
    for (const HoldsCase& c : cases) EXPECT_EQ(Holds(c.text), c.holds) << c.name;
}

struct EscapeCase {
    std::string value;
    const char* text;
    const char* attribute;
};

// Attribute values also escape quotes, tabs and line breaks, because a parser turns raw tabs and
// line breaks there into spaces. Escaping > everywhere keeps ]]> from appearing in text.
TEST(XmlText, EscapesTextAndAttributeValues) {
    const EscapeCase cases[] = {
        {"plain é", "plain é", "plain é"},
        {"a<b>&c", "a&lt;b&gt;&amp;c", "a&lt;b&gt;&amp;c"},
        {"\"q\" 'a'", "\"q\" 'a'", "&quot;q&quot; &apos;a&apos;"},
        {"t\tl\nc\r", "t\tl\nc\r", "t&#x9;l&#xA;c&#xD;"},
        {"]]></x>", "]]&gt;&lt;/x&gt;", "]]&gt;&lt;/x&gt;"},
        {"&amp;", "&amp;amp;", "&amp;amp;"},
    };
    for (const EscapeCase& c : cases) {
        EXPECT_EQ(Text(c.value), c.text) << c.value;
        EXPECT_EQ(Attribute(c.value), c.attribute) << c.value;
    }
}

// What the parser gives back for each value written both as an attribute and as element text.
TEST(XmlText, EveryValueItHoldsReadsBackExactly) {
    const std::string values[] = {
        "",          " ",          "  lead and trail  ", "\"double\" 'single'", "a\tb\nc\rd\r\ne",
        "\r\n",      "]]>",        "</x><y a=\"1\">",     "&lt; &#65; &undefined;", "<!-- c --><?pi?>",
        "é € 😀",    "\x7F\xC2\x85", std::string(100000, '&'),
    };
    XmlOptions options;
    // Needed because Text leaves CR as it is; with the default options "\r\n" would come back as
    // "\n".
    options.keepLineBreaks = true;
    for (const std::string& v : values) {
        // Cut to 40 bytes so that the value of 100,000 ampersands does not flood a failure
        // message.
        SCOPED_TRACE(v.substr(0, 40));
        ASSERT_TRUE(Holds(v));
        // One attribute is in double quotes and the other in single quotes, since Attribute
        // escapes both and its result must fit either.
        std::string doc = "<r a=\"" + Attribute(v) + "\" b='" + Attribute(v) + "'>" + Text(v) + "</r>";
        std::string error;
        auto parsed = XmlDocument::Parse(doc, &error, options);
        ASSERT_TRUE(parsed) << error;
        EXPECT_EQ(parsed->root().Attribute("a"), v);
        EXPECT_EQ(parsed->root().Attribute("b"), v);
        EXPECT_EQ(parsed->root().innerText(), v);
    }
}

}  // namespace
}  // namespace eng::xmltext
