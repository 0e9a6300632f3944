/*
 * Checks the XML writer and reader against literal text and by round trips. Small records with
 * known defaults are serialized to one line and compared with the full expected string, then read
 * back to show that nothing is lost. Other tests feed hand-written or mismatched documents to the
 * reader, and the last one goes through files in a temporary folder. The expected strings depend
 * on the records' default values, so changing a default means changing the text too.
 */
#include <gtest/gtest.h>

#include "annotation/PersistData.h"
#include "annotation/XmlManipulator.h"
#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"
#include "tests/support/TestSupport.h"

namespace tomo {

// Small records of each shape the saved states use.
struct SampleSS {
    TOMO_RECORD(SampleSS)
    int count = 3;
    bool on = true;
    // Left unset, this writes no element at all, while the plain string after it is written as an
    // empty element when it holds no text.
    std::optional<std::string> label;
    std::string note;
    eng::Vector3 at{1, 2.5f, -3};
    eng::Color tint{1, 0, 0, 0.5f};
    std::vector<int> ids{4, -5};
    std::vector<std::string> names;
    std::vector<eng::Vector3> path{{0, 0, 1}};
};
TOMO_REGISTER(SampleSS, void, fields(count, on, label, note, at, tint, ids, names, path))

struct FloatSS {
    TOMO_RECORD(FloatSS)
    float v = 0;
};
TOMO_REGISTER(FloatSS, void, fields(v))

namespace {

// Output starts with the three-byte UTF-8 byte order mark, ahead of the XML declaration and with
// no line break after either.
const std::string kHead =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>";
const std::string kNs =
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"";

TEST(XmlManipulator, WritesEveryShapeOnOneLine) {
    SampleSS s;
    EXPECT_EQ(XmlManipulator::SerializeObject(s),
              kHead + "<SampleSS" + kNs + "><count>3</count><on>true</on><note />"
                      "<at><x>1</x><y>2.5</y><z>-3</z></at><tint><r>1</r><g>0</g><b>0</b><a>0.5</a></tint>"
                      "<ids><int>4</int><int>-5</int></ids><names /><path><Vector3><x>0</x><y>0</y><z>1</z>"
                      "</Vector3></path></SampleSS>");
}

TEST(XmlManipulator, StoreWritesAbsentFieldsAsNothingAndEmptyOnesAsEmptyElements) {
    PersistData fresh;
    EXPECT_EQ(XmlManipulator::SerializeObject(fresh),
              kHead + "<PersistData" + kNs + "><serialItens /><serialIds /></PersistData>");

    // An optional text that was set to an empty string differs from one never set: here
    // currentScene and className appear as empty elements, while in the fresh store above they are
    // missing. The two lists appear in both cases.
    PersistData d;
    d.currentScene = "";
    d.globalSettings = GlobalSettingsSS{"BookApk", "Book", "Book", 2, 91, "a7", 1, {1, 2}};
    d.serialIds = {"Cell"};
    d.serialItens = {{IdSerial{"cam", "<a & b>"}}};
    d.className = "";
    d.fileObservations = "obs";
    EXPECT_EQ(XmlManipulator::SerializeObject(d),
              kHead + "<PersistData" + kNs + "><currentScene /><globalSettings><appName>BookApk</appName>"
                      "<appDisplayName>Book</appDisplayName><rawAppName>Book</rawAppName>"
                      "<macroVersion>2</macroVersion><microVersion>91</microVersion><miniVersion>a7</miniVersion>"
                      "<languageIndex>1</languageIndex><supportedLanguages><int>1</int><int>2</int>"
                      "</supportedLanguages></globalSettings><serialItens><ArrayOfIdSerial><IdSerial><id>cam</id>"
                      "<serial>&lt;a &amp; b&gt;</serial></IdSerial></ArrayOfIdSerial></serialItens>"
                      "<serialIds><string>Cell</string></serialIds><className /><fileObservations>obs"
                      "</fileObservations></PersistData>");
}

TEST(XmlManipulator, FloatsUseSevenDigitsWhenTheyReadBackElseNine) {
    struct Case {
        float value;
        const char* text;
    };
    // Seven digits turn 1.0f / 3 into 0.3333333, which reads back as a different float, so nine
    // are used and give 0.333333343. The same happens to 12345678, which seven digits would round
    // to 1.234568E+07. Exponent form starts below 0.0001, and at the top when the exponent reaches
    // the digit count: 1e7 is 1E+07 at seven digits, but 12345678 stays plain at nine.
    const Case cases[] = {
        {0.1f, "0.1"},           {1.0f / 3, "0.333333343"},    {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},     {1e7f, "1E+07"},              {1234567.f, "1234567"},
        {12345678.f, "12345678"}, {-2.5f, "-2.5"},             {3.4028235e38f, "3.40282347E+38"},
        {0.f, "0"},              {1.5e-7f, "1.5E-07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FloatSS f{c.value};
        std::string xml = XmlManipulator::SerializeObject(f);
        EXPECT_EQ(xml, kHead + "<FloatSS" + kNs + "><v>" + c.text + "</v></FloatSS>");
        auto back = XmlManipulator::DeserializeObject<FloatSS>(xml);
        ASSERT_TRUE(back);
        // Compared exactly and not within a tolerance, because the chosen digits must bring back
        // the very same float.
        EXPECT_EQ(back->v, c.value);
    }
}

TEST(XmlManipulator, TextsKeepEverythingButTheThreeEscapedCharacters) {
    SampleSS s;
    // Holds what a reader could easily damage: XML parsers normally turn \r\n into \n, and a
    // literal ]]> is not allowed in XML text, which is why > is escaped as well. The trailing
    // space must also stay.
    s.note = "a<b>&c\r\n\t\"'\xC3\xA9 ]]> ";
    // Text made only of blanks must come back as it was, neither trimmed nor taken as absent.
    s.label = "  ";
    s.names = {"", "x&y"};
    std::string xml = XmlManipulator::SerializeObject(s);
    EXPECT_NE(xml.find("<note>a&lt;b&gt;&amp;c\r\n\t\"'\xC3\xA9 ]]&gt; </note>"), std::string::npos);
    auto back = XmlManipulator::DeserializeObject<SampleSS>(xml);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->note, s.note);
    EXPECT_EQ(back->label, s.label);
    EXPECT_EQ(back->names, s.names);
}

TEST(XmlManipulator, ANestedDocumentSurvivesAsText) {
    PersistData d;
    SampleSS inner;
    // This text gets escaped twice. The inner document holds x &lt; y, and storing that document
    // as a text turns it into x &amp;lt; y, so each read has to undo exactly one level.
    inner.note = "x < y && z";
    d.serialIds = {"A"};
    d.serialItens = {{IdSerial{"p", XmlManipulator::SerializeObject(inner)}}};
    auto back = XmlManipulator::DeserializeObject<PersistData>(XmlManipulator::SerializeObject(d));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->serialItens.size(), 1u);
    EXPECT_EQ(back->serialItens[0][0].serial, d.serialItens[0][0].serial);
    auto innerBack = XmlManipulator::DeserializeObject<SampleSS>(*back->serialItens[0][0].serial);
    ASSERT_TRUE(innerBack);
    EXPECT_EQ(innerBack->note, inner.note);
}

TEST(XmlManipulator, ReadingMatchesByNameAndKeepsDefaultsForMissingFields) {
    // The count of 9 sits inside an unknown element and must not be taken for the record's own, so
    // matching looks at direct children. The fields also come in another order than they are
    // registered in.
    auto s = XmlManipulator::DeserializeObject<SampleSS>(
        "<?xml version=\"1.0\"?><SampleSS><unknown><count>9</count></unknown><on>false</on><count>7</count>"
        "</SampleSS>");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->count, 7);
    EXPECT_FALSE(s->on);
    EXPECT_FALSE(s->label);
    // The document has no element for these fields, so they keep the values the record is
    // constructed with.
    EXPECT_EQ(s->at, (eng::Vector3{1, 2.5f, -3}));
    EXPECT_EQ(s->ids, (std::vector<int>{4, -5}));
}

TEST(XmlManipulator, AnotherRecordOrNoDocumentIsAnError) {
    std::string error;
    EXPECT_FALSE(XmlManipulator::DeserializeObject<SampleSS>(XmlManipulator::SerializeObject(FloatSS{}), &error));
    // The message names the record that was asked for, so a caller can tell which type failed to
    // read.
    EXPECT_NE(error.find("SampleSS"), std::string::npos);
    EXPECT_FALSE(XmlManipulator::DeserializeObject<SampleSS>("", &error));
    // A number that doesn't parse fails the whole read, unlike a missing field, which falls back
    // to its default.
    EXPECT_FALSE(XmlManipulator::DeserializeObject<SampleSS>("<SampleSS><count>x</count></SampleSS>", &error));
}

TEST(XmlManipulator, Utf8BytesAreTheTextUnchanged) {
    // The literal is split because a is a hex digit: written together, the escape \xBF would
    // swallow it and no longer fit a byte. The leading byte order mark must be kept as part of the
    // text.
    std::string text = "\xEF\xBB\xBF" "a\xC3\xA9";
    auto bytes = XmlManipulator::StringToUTF8ByteArray(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(XmlManipulator::UTF8ByteArrayToString(bytes), text);
}

TEST(XmlManipulator, FilesAreWrittenInsideTheirFolderAndReadBack) {
    eng::test::TempDir dir;
    eng::LogCapture log;
    // Nothing here creates this folder, so the first CreateXML has to do it.
    auto folder = dir / "saves";
    SampleSS s;
    s.count = 11;
    ASSERT_TRUE(XmlManipulator::CreateXML(s, "first", folder));
    EXPECT_TRUE(log.Contains("File saved under " + folder.string() + " with name first"));
    s.count = 12;
    // Saving again under the same name replaces the file, so the load below must see 12 and not
    // 11.
    ASSERT_TRUE(XmlManipulator::CreateXML(s, "first", folder));
    auto back = XmlManipulator::LoadXML<SampleSS>("first", folder);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->count, 12);
    EXPECT_FALSE(XmlManipulator::LoadXML<SampleSS>("missing", folder));

    // This name would resolve to escape.xml beside the saves folder. The call must fail and also
    // leave no file there, which the next line checks.
    EXPECT_FALSE(XmlManipulator::CreateXML(s, "../escape", folder));
    EXPECT_FALSE(std::filesystem::exists(dir / "escape.xml"));
    EXPECT_FALSE(XmlManipulator::LoadXML<SampleSS>("../../etc/passwd", folder));
}

}  // namespace
}  // namespace tomo
