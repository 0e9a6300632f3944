/*
 * Checks how registered records turn into XML text and back, and how the numbers in them are
 * spelled. Tests fill one of the small record types declared first, pass it to RecordXml::Write,
 * and either compare the text exactly or feed it to RecordXml::Read and compare the fields. Other
 * tests hand Read documents written by hand, to fix what it accepts, what it refuses and which
 * words the error carries. The last group calls the xmlnum functions directly, and repeats the
 * shared float table under a locale with a decimal comma.
 */
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/types/TypeBuilder.h"
#include "engine/math/Math.h"
#include "engine/xml/OptionalField.h"
#include "engine/xml/RecordXml.h"
#include "engine/xml/XmlNumber.h"
#include "engine/xml/XmlText.h"
#include "tests/support/TestSupport.h"

namespace eng::xmltest {

// The type name becomes part of the format: a list item is written as <XtEntry> and a list of
// lists wraps it in <ArrayOfXtEntry>, so renaming the struct changes the expected documents.
struct XtEntry {
    TOMO_RECORD(XtEntry)
    std::optional<std::string> id;
    std::optional<std::string> serial;
};
TOMO_REGISTER(XtEntry, void, fields(id, serial))

struct XtSettings {
    TOMO_RECORD(XtSettings)
    std::optional<std::string> appName;
    int macroVersion = 0;
    std::optional<std::vector<int>> supportedLanguages;
};
TOMO_REGISTER(XtSettings, void, fields(appName, macroVersion, supportedLanguages))

struct XtStore {
    // Mixes optional fields with plain lists because they differ when empty: an unset optional
    // writes no element, while an empty list still writes one, such as <serialIds />.
    TOMO_RECORD(XtStore)
    std::optional<std::string> currentScene;
    std::optional<XtSettings> globalSettings;
    std::vector<std::vector<XtEntry>> serialItens;
    std::vector<std::string> serialIds;
    std::optional<std::string> className;
    std::optional<std::string> fileObservations;
};
TOMO_REGISTER(XtStore, void, fields(currentScene, globalSettings, serialItens, serialIds, className, fileObservations))

enum class XtMode { Free, Orbit };
TOMO_ENUM(XtMode, Free, Orbit)

struct XtCamera {
    // The defaults are mostly distinct and non-zero, so a field that keeps its default on reading
    // can be told from one that was zeroed.
    TOMO_RECORD(XtCamera)
    Vector3 position{1, 2, 3};
    Color tint{1, 0.5f, 0, 1};
    float distance = 10;
    double precise = 0;
    bool locked = false;
    long long stamp = 0;
    XtMode mode = XtMode::Free;
    std::vector<Vector3> path;
    std::vector<float> weights;
    std::vector<std::vector<std::string>> words;
};
TOMO_REGISTER(XtCamera, void, fields(position, tint, distance, precise, locked, stamp, mode, path, weights, words))

const std::string kHead =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>";
// Starts with a space because it is appended straight after the root's name. The xsi and xsd
// prefixes declared here are the ones the Base64 marking uses further down.
const std::string kNs =
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"";

// Leaves currentScene and fileObservations unset but sets className to an empty string, so one
// store covers absent, empty and filled texts. The serial holds markup, which must be escaped on
// writing.
XtStore SampleStore() {
    XtStore s;
    s.globalSettings = XtSettings{"Tomo", 2, std::vector<int>{0, 1}};
    s.serialIds = {"Lesson1"};
    s.serialItens = {{XtEntry{"cam", "<a>&b</a>"}}};
    s.className = "";
    return s;
}

TEST(RecordXml, WritesTheExactSavedStateForm) {
    EXPECT_EQ(RecordXml::Write(SampleStore()),
              kHead + "<XtStore" + kNs +
                  "><globalSettings><appName>Tomo</appName><macroVersion>2</macroVersion>"
                  "<supportedLanguages><int>0</int><int>1</int></supportedLanguages></globalSettings>"
                  "<serialItens><ArrayOfXtEntry><XtEntry><id>cam</id><serial>&lt;a&gt;&amp;b&lt;/a&gt;</serial>"
                  "</XtEntry></ArrayOfXtEntry></serialItens><serialIds><string>Lesson1</string></serialIds>"
                  "<className /></XtStore>");
}

// Every optional is unset here, so only the two plain vectors leave a trace in the document.
TEST(RecordXml, NewStoreWritesOnlyItsEmptyLists) {
    EXPECT_EQ(RecordXml::Write(XtStore{}), kHead + "<XtStore" + kNs + "><serialItens /><serialIds /></XtStore>");
}

TEST(RecordXml, WritesVectorsColoursNumbersAndNestedLists) {
    XtCamera c;
    c.distance = 1e-5f;
    c.precise = 0.1;
    c.locked = true;
    // Needs more than 32 bits, so a stamp narrowed to int on the way would show up in the text.
    c.stamp = -12345678901LL;
    c.mode = XtMode::Orbit;
    c.path = {{0.1f, -2, 3.5f}};
    // One third as a float needs nine digits to read back, hence 0.333333343 in the expected text.
    c.weights = {1.0f / 3.0f};
    // The second inner list is empty and still writes <ArrayOfString />; without it the outer list
    // would read back one item short.
    c.words = {{"a", "b"}, {}};
    EXPECT_EQ(RecordXml::Write(c),
              kHead + "<XtCamera" + kNs +
                  "><position><x>1</x><y>2</y><z>3</z></position><tint><r>1</r><g>0.5</g><b>0</b><a>1</a></tint>"
                  "<distance>1E-05</distance><precise>0.1</precise><locked>true</locked><stamp>-12345678901</stamp>"
                  "<mode>Orbit</mode><path><Vector3><x>0.1</x><y>-2</y><z>3.5</z></Vector3></path>"
                  "<weights><float>0.333333343</float></weights>"
                  "<words><ArrayOfString><string>a</string><string>b</string></ArrayOfString><ArrayOfString />"
                  "</words></XtCamera>");
}

TEST(RecordXml, RoundTripsEveryFieldKind) {
    XtCamera c;
    c.position = {-0.000123f, 1e20f, 3.14159274f};
    c.tint = {0.2f, 0.4f, 0.6f, 0.8f};
    // 16777217 is 2^24 + 1, which a float cannot hold, so the field really holds 16777216. That
    // has eight digits, one more than the short form carries, so the longer form is needed to
    // bring it back.
    c.distance = 16777217.0f;
    c.precise = 1.0 / 3.0;
    c.locked = true;
    // The LL suffix makes the shift happen in 64 bits; shifting a 32-bit int by 40 would be
    // undefined.
    c.stamp = 1LL << 40;
    c.mode = XtMode::Orbit;
    c.path = {{1, 2, 3}, {4, 5, 6}};
    c.weights = {0.1f, 1e-7f, -0.0f};
    c.words = {{"x"}, {}, {"y", "z"}};
    std::string error;
    auto back = RecordXml::Read<XtCamera>(RecordXml::Write(c), &error);
    // ASSERT rather than EXPECT, because the lines below dereference the result; a failed read
    // stops here and prints the reader's reason.
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->position, c.position);
    EXPECT_EQ(back->tint, c.tint);
    EXPECT_EQ(back->distance, c.distance);
    EXPECT_EQ(back->precise, c.precise);
    EXPECT_EQ(back->locked, c.locked);
    EXPECT_EQ(back->stamp, c.stamp);
    EXPECT_EQ(back->mode, c.mode);
    EXPECT_EQ(back->path, c.path);
    EXPECT_EQ(back->weights, c.weights);
    EXPECT_EQ(back->words, c.words);
}

TEST(RecordXml, StoreRoundTripKeepsAbsentAndEmptyApartAndNestedDocuments) {
    XtStore s = SampleStore();
    XtStore inner = SampleStore();
    // Line breaks of both kinds, a tab, quotes and non-ASCII letters must survive two layers of
    // escaping, since this text sits in a document that is itself a field of another.
    inner.fileObservations = "line one\r\nline two\ttab \"quoted\" 'single' ção";
    // The inner document is stored as ordinary text, so its markup is escaped once more by the
    // outer write. Reading the outer store undoes just that layer and must give the inner document
    // back byte for byte, its byte order mark included.
    s.serialItens[0].push_back(XtEntry{"nested", RecordXml::Write(inner)});
    std::string error;
    auto back = RecordXml::Read<XtStore>(RecordXml::Write(s), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_FALSE(back->currentScene);
    // An empty element reads as a set but empty string, whereas the missing elements checked
    // around it read as unset optionals.
    EXPECT_EQ(back->className, std::optional<std::string>(""));
    EXPECT_FALSE(back->fileObservations);
    ASSERT_EQ(back->serialItens.size(), 1u);
    ASSERT_EQ(back->serialItens[0].size(), 2u);
    EXPECT_EQ(back->serialItens[0][0].serial, "<a>&b</a>");
    EXPECT_EQ(back->serialItens[0][1].serial, RecordXml::Write(inner));
    auto innerBack = RecordXml::Read<XtStore>(*back->serialItens[0][1].serial, &error);
    ASSERT_TRUE(innerBack) << error;
    EXPECT_EQ(innerBack->fileObservations, inner.fileObservations);
    EXPECT_EQ(back->globalSettings->supportedLanguages, (std::vector<int>{0, 1}));
}

// A record is read over its defaults: only y is given for position, so (1, 2, 3) becomes (1, 7,
// 3), and tint, which has no element, stays as it was. Spaces around a number are ignored.
TEST(RecordXml, ReadsWithoutByteOrderMarkIgnoringUnknownElementsAndKeepingDefaults) {
    std::string error;
    auto c = RecordXml::Read<XtCamera>(
        "<?xml version=\"1.0\"?>\n<XtCamera>\n  <unknown><deep>1</deep></unknown>\n  <distance> 2.5 </distance>\n"
        "  <position><y>7</y></position>\n</XtCamera>",
        &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->distance, 2.5f);
    EXPECT_EQ(c->position, Vector3(1, 7, 3));
    EXPECT_EQ(c->tint, Color(1, 0.5f, 0, 1));
}

struct HostileText {
    const char* name;
    // A std::string rather than a char pointer because some texts contain NUL; those are built
    // with an explicit length, such as 12 for "before", the NUL and "after".
    std::string text;
};

std::vector<HostileText> HostileTexts() {
    std::string longText;
    // Each turn adds 24 bytes full of characters that need escaping, 480,000 in all, so long texts
    // go through the same paths as short ones.
    for (int i = 0; i < 20000; ++i) longText += "<a href=\"x\">&amp;]]>\t'\r\n";
    return {
        {"both quotes and apostrophes", "\"double\" 'single' \"'\"'"},
        {"CDATA end", "]]>"},
        {"closing tag", "</serial></IdSerial><id>evil</id>"},
        {"entity-like text", "&amp; &lt; &#65; &#0; &undefined;"},
        {"line breaks and tabs", "\r\n\t\r\n \r"},
        {"white space only", " \t "},
        {"NUL", std::string("before\0after", 12)},
        {"only NUL", std::string(1, '\0')},
        {"C0 controls", "\x01\x02\x08\x0B\x0C\x0E\x1B\x1F"},
        {"U+FFFE and U+FFFF", "\xEF\xBF\xBE\xEF\xBF\xBF"},
        {"invalid UTF-8", "caf\xE9 \xFF\xC3 \xC0\x80 \xED\xA0\x80 \xF4\x90\x80\x80"},
        {"markup with a control", "<x a=\"1\">\x07</x>"},
        {"very long", longText},
        {"very long with a NUL", longText + std::string(1, '\0') + longText},
    };
}

// The text in every place a store holds texts, in a nested store too.
void CheckRoundTrip(const std::string& text) {
    // Fills a list item, both fields of an entry and an optional with the same text, since each
    // place is written through a different field kind.
    XtStore s;
    s.className = text;
    s.serialIds = {text, "plain"};
    s.serialItens = {{XtEntry{text, text}}, {}};
    // Copied before the nested entry is added, so the inner store ends with an empty second list
    // and does not contain itself.
    XtStore inner = s;
    s.serialItens[1].push_back(XtEntry{"nested", RecordXml::Write(inner)});
    std::string xml = RecordXml::Write(s);
    // Must be true even when the text itself has NUL or broken UTF-8, which is possible only
    // because such texts are written as Base64, plain ASCII.
    EXPECT_TRUE(xmltext::Holds(xml));
    std::string error;
    auto back = RecordXml::Read<XtStore>(xml, &error);
    // A failed ASSERT leaves this function only, so the caller's loop still goes on to the next
    // text.
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->className, text);
    EXPECT_EQ(back->serialIds, s.serialIds);
    ASSERT_EQ(back->serialItens.size(), 2u);
    ASSERT_EQ(back->serialItens[0].size(), 1u);
    EXPECT_EQ(back->serialItens[0][0].id, text);
    EXPECT_EQ(back->serialItens[0][0].serial, text);
    ASSERT_EQ(back->serialItens[1].size(), 1u);
    EXPECT_EQ(back->serialItens[1][0].serial, RecordXml::Write(inner));
}

// Every text reads back byte for byte, and the document written is one XML 1.0 can hold.
TEST(RecordXml, HostileTextsReadBackExactly) {
    for (const HostileText& h : HostileTexts()) {
        // Adds the case's name to any failure reported from inside CheckRoundTrip, which could not
        // otherwise tell which text it was given.
        SCOPED_TRACE(h.name);
        CheckRoundTrip(h.text);
    }
}

TEST(RecordXml, TextsXmlCannotHoldAreMarkedBase64AndOthersAreNot) {
    XtStore s;
    // The explicit length keeps the NUL in the string. The two bytes 61 00 encode as YQA=.
    s.className = std::string("a\0", 2);
    // Quotes need no escaping in element text, so this one is written unchanged and unmarked.
    s.fileObservations = "a\"b'c";
    // The single byte FF is not valid UTF-8 and encodes as /w==. The empty string beside it is
    // valid, so it becomes an unmarked <string />.
    s.serialIds = {"\xFF", ""};
    EXPECT_EQ(RecordXml::Write(s),
              kHead + "<XtStore" + kNs + "><serialItens /><serialIds><string xsi:type=\"xsd:base64Binary\">/w==</string>"
                                         "<string /></serialIds><className xsi:type=\"xsd:base64Binary\">YQA=</className>"
                                         "<fileObservations>a\"b'c</fileObservations></XtStore>");
}

// What a saved file written elsewhere (or by an earlier writer, which wrote every text as it
// was) reads as.
struct ReadCase {
    const char* name;
    std::string className;  // the element as written
    std::optional<std::string> text;  // what reads back; none when the document is refused
    // Left empty by the cases that read successfully, where it is not looked at.
    const char* errorPart = "";
};

// Reading is more lenient than writing: raw controls, broken UTF-8 and CR LF come through as they
// stand, and only the type xsd:base64Binary causes decoding. NUL is refused in each form tried
// here, even as &#x100000000;, which is 2^32 and would become 0 if cut to 32 bits.
TEST(RecordXml, ReadsHostileTextsAsWrittenOrRefusesThem) {
    const ReadCase cases[] = {
        {"raw controls", "<className>a\x01\x1F</className>", std::string("a\x01\x1F")},
        {"raw invalid UTF-8", "<className>\xFF\xC3(</className>", std::string("\xFF\xC3(")},
        {"raw CR LF", "<className>a\r\nb\rc</className>", std::string("a\r\nb\rc")},
        {"raw CDATA end", "<className>a]]>b</className>", std::string("a]]>b")},
        {"CDATA section", "<className><![CDATA[<b>&amp;</b>]]></className>", std::string("<b>&amp;</b>")},
        {"reference to a control", "<className>&#1;&#x1F;</className>", std::string("\x01\x1F")},
        {"Base64 with line breaks", "<className xsi:type=\"xsd:base64Binary\">YQ\r\nA=</className>",
         std::string("a\0", 2)},
        {"another xsi:type", "<className xsi:type=\"xsd:string\">YQA=</className>", std::string("YQA=")},
        {"raw NUL", std::string("<className>a\0b</className>", 24), std::nullopt, "line 1"},
        {"reference to NUL", "<className>a&#0;b</className>", std::nullopt, "reference to NUL"},
        {"hexadecimal reference to NUL", "<className>a&#x0000;b</className>", std::nullopt, "reference to NUL"},
        {"reference wrapping to NUL", "<className>a&#x100000000;</className>", std::nullopt, "reference to NUL"},
        {"NUL in an attribute", "<className a=\"&#0;\">a</className>", std::nullopt, "reference to NUL"},
        {"bad Base64", "<className xsi:type=\"xsd:base64Binary\">not base64!</className>", std::nullopt,
         "XtStore/className: expected Base64"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // The root declares the namespaces so that the xsi:type in a case has its prefix bound.
        auto back = RecordXml::Read<XtStore>("<XtStore" + kNs + ">" + c.className + "</XtStore>", &error);
        if (!c.text) {
            EXPECT_FALSE(back);
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
            // A refused document gives no record, so the comparison below must not be reached.
            continue;
        }
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->className, c.text);
    }
}

struct BadRecord {
    const char* text;
    const char* errorPart;
};

// A value that cannot be converted is reported with its path from the root, such as
// XtCamera/distance; broken markup is reported by line instead. Matching a part of the message
// leaves the rest of its wording free.
TEST(RecordXml, RefusesBadDocumentsWithTheReason) {
    const BadRecord cases[] = {
        {"<XtCamera><distance>far</distance></XtCamera>", "XtCamera/distance: expected a number"},
        {"<XtCamera><locked>yes</locked></XtCamera>", "XtCamera/locked: expected true or false"},
        {"<XtCamera><stamp>1.5</stamp></XtCamera>", "XtCamera/stamp: expected an integer"},
        {"<XtCamera><mode>Sideways</mode></XtCamera>", "unknown XtMode value"},
        {"<Other />", "expected a <XtCamera> document"},
        {"<XtCamera><distance>1", "line 1"},
        {"not xml", "No document element"},
    };
    for (const auto& bad : cases) {
        std::string error;
        EXPECT_FALSE(RecordXml::Read<XtCamera>(bad.text, &error)) << bad.text;
        EXPECT_NE(error.find(bad.errorPart), std::string::npos) << bad.text << " -> " << error;
    }
}

struct FloatCase {
    float value;
    const char* text;
};

// Seven significant digits are used when they read back as the same float, otherwise nine. The
// exponent form starts when the exponent reaches the digit count or drops below -4: 1e7 at seven
// digits gives 1E+07, while 12345678 needs nine and stays plain, and 0.0001 stays plain where 1e-5
// gives 1E-05.
void ExpectFloatTexts() {
    const FloatCase cases[] = {
        {0.1f, "0.1"},          {1.0f / 3.0f, "0.333333343"}, {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},    {1234567.0f, "1234567"},      {12345678.0f, "12345678"},
        {1e7f, "1E+07"},        {-2.5f, "-2.5"},              {100.0f, "100"},
        {0.0f, "0"},            {3.40282347e38f, "3.40282347E+38"}, {1.5e-10f, "1.5E-10"},
        {INFINITY, "INF"},      {-INFINITY, "-INF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(xmlnum::FormatFloat(c.value), c.text) << c.text;
        EXPECT_EQ(xmlnum::ParseFloat(c.text), c.value) << c.text;
    }
    // Kept out of the table because NaN is not equal to itself, so the parse comparison in the
    // loop could never hold.
    EXPECT_EQ(xmlnum::FormatFloat(NAN), "NaN");
    EXPECT_EQ(xmlnum::FormatDouble(0.1), "0.1");
    // Doubles follow the same idea with larger counts: a third needs 17 digits, while 0.1 stays
    // short.
    EXPECT_EQ(xmlnum::FormatDouble(1.0 / 3.0), "0.33333333333333331");
}

TEST(XmlNumber, FloatsUseSevenDigitsOrNineWhenNeeded) { ExpectFloatTexts(); }

// A process locale with a decimal comma changes nothing in a saved state.
TEST(XmlNumber, TheSameTextsUnderADecimalCommaLocale) {
    test::PtBrLocale locale;
    // Without the locale the test would prove nothing about commas, so it is reported as skipped,
    // not passed.
    if (!locale.made()) GTEST_SKIP() << "no pt_BR locale to run under: " << locale.why();
    ExpectFloatTexts();
    XtCamera c;
    c.distance = 2.5f;
    c.precise = 0.1;
    c.weights = {1.0f / 3.0f};
    const std::string xml = RecordXml::Write(c);
    EXPECT_NE(xml.find("<distance>2.5</distance><precise>0.1</precise>"), std::string::npos) << xml;
    auto back = RecordXml::Read<XtCamera>(xml);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->distance, 2.5f);
    EXPECT_EQ(back->weights, c.weights);
}

// A number below the type's smallest magnitude reads as the nearest value, a zero of its sign;
// one above its largest is refused, however its digits and exponent are written.
TEST(XmlNumber, ReadsTheNearestValueOfTooSmallNumbersAndRefusesTooLargeOnes) {
    // Float and double have separate expectations because their ranges differ: 1e39 is past the
    // largest float, about 3.4e38, but is an ordinary double. An empty optional means the text is
    // refused.
    struct Case {
        std::string text;
        std::optional<float> asFloat;
        std::optional<double> asDouble;
    };
    // 7e-46 lies just under half the smallest float, about 1.4e-45, so it rounds to zero. Size is
    // judged on the whole number, not the exponent alone: a 1 with 41 zeros and e-1 is 1e40. The
    // twenty-digit exponents overflow any built-in integer and must still go the right way.
    const Case cases[] = {
        {"1e-50", 0.0f, 1e-50},
        {"-1E-50", -0.0f, -1e-50},
        {"7e-46", 0.0f, 7e-46},
        {"1.4e-45", 1.4e-45f, 1.4e-45},
        {"0." + std::string(60, '0') + "1", 0.0f, 1e-61},
        {"123e-500", 0.0f, 0.0},
        {"1e-99999999999999999999", 0.0f, 0.0},
        {"1e39", std::nullopt, 1e39},
        {"1" + std::string(41, '0') + "e-1", std::nullopt, 1e40},
        {"-1e400", std::nullopt, std::nullopt},
        {"1e99999999999999999999", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto f = xmlnum::ParseFloat(c.text);
        const auto d = xmlnum::ParseDouble(c.text);
        EXPECT_EQ(f, c.asFloat);
        EXPECT_EQ(d, c.asDouble);
        if (f && c.asFloat) {
            // -0.0 and 0.0 compare equal, so the sign of a zero needs this check of its own.
            EXPECT_EQ(std::signbit(*f), std::signbit(*c.asFloat));
        }
    }
}

TEST(XmlNumber, ParsesInvariantText) {
    EXPECT_EQ(xmlnum::ParseFloat("2.5"), 2.5f);
    EXPECT_EQ(xmlnum::ParseFloat("1E-05"), 1e-5f);
    EXPECT_EQ(xmlnum::ParseFloat("-INF"), -INFINITY);
    EXPECT_FALSE(xmlnum::ParseFloat("2,5"));
    // Only the upper-case spelling INF that the writer produces counts as infinity, though C's own
    // strtof would accept this one.
    EXPECT_FALSE(xmlnum::ParseFloat("inf"));
    EXPECT_FALSE(xmlnum::ParseFloat(""));
    // Spaces at the ends are dropped, but one between digits makes the text invalid.
    EXPECT_EQ(xmlnum::ParseInteger(" 42 "), 42);
    EXPECT_FALSE(xmlnum::ParseInteger("4 2"));
    // About 1e20, past what 64 bits can hold; it is refused rather than clamped or wrapped.
    EXPECT_FALSE(xmlnum::ParseInteger("99999999999999999999"));
}

}  // namespace eng::xmltest
