/*
 * Checks that saved states and serial dictionaries survive the way to XML and back, in memory and
 * through files. A filled sample state is serialized, searched for expected fragments, read back
 * and serialized again, so that two texts can stand for a comparison of whole records. Other tests
 * feed the loader files it must refuse, or lists at and just above the item limit. The dictionary
 * tests convert between maps and lists of optional key and value texts, where items that do not
 * convert are dropped.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annotation/SerialDictionary.h"
#include "annotation/XmlManipulator.h"
#include "annotation/older/SaveStateManipulator.h"
#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/xml/RecordXml.h"
#include "tests/support/TestSupport.h"

namespace tomo {

// A record that keeps a dictionary, as a saved state would.
struct DictionaryHolderSS {
    TOMO_RECORD(DictionaryHolderSS)
    std::vector<DictionaryItem> items;
};
// Registers the one field, which appears in the XML as the items element.
TOMO_REGISTER(DictionaryHolderSS, void, fields(items))

namespace {

bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

// Neighbouring fields get different values, so that a swapped or lost one shows up in the text.
// The label's text holds markup characters and a line break to put the escaping to work.
SaveState Sample() {
    SaveState s;
    SaveStateData& d = s.data;
    d.cameraPosition = {1, 2, 3};
    d.targetPosition = {0.5f, -1, 4};
    // A quarter turn about y, already of unit length, so reading it back leaves its digits as they
    // are.
    d.cameraRotation = {0, 0.7071068f, 0, 0.7071068f};
    d.targetRotation = {0, 0, 0, 1};
    d.cameraDistance = 6.25f;
    d.minDistance = 2;
    d.maxDistance = 10;
    d.selectedObjectID = "earth";
    SavedAnnotation a;
    a.centerPosition = {1, 1, 1};
    a.centerRotation = {0, 0, 0, 1};
    a.lines.push_back({{{0, 0, 0}, {1, 0.25f, 0}}, {1, 0, 0, 1}, 0.05f, 8});
    SavedLabel label;
    label.text = "Polo <norte> & sul\nlinha 2";
    label.color = {0, 0, 1, 0.5f};
    label.position = {2, 0, 0};
    label._position = {3, 0, 0};
    label.localScale = {1, 1, 1};
    label.rotation = {0, 0, 0, 1};
    a.labels.push_back(label);
    a.distanceFactor = 1.5f;
    a.vertex = {0, 1, 0};
    a.referenceVertex1 = {1, 0, 0};
    a.referenceVertex2 = {0, 0, 1};
    a.anchorID = "anchor-7";
    d.annotations.push_back(a);
    d.selectables.push_back({"mars", eng::Color{1, 0.5f, 0, 1}, true, false, true, true});
    d.currentStep = "mars";
    d.uniqueString = "u1";
    d.sceneName = "SolarSystem";
    d.date = "19/12/2026";
    d.className = "Turma A";
    // Empty but present: it is written as an empty element, while a text that was never set writes
    // no element.
    d.observations = "";
    d.aspectCorrection = 0.1f;
    return s;
}

// The fragments pin element names, their order and the number format; the round trip then covers
// the rest of the record.
TEST(SaveState, WritesEveryFieldInItsElementsAndReadsBackTheSame) {
    SaveState s = Sample();
    std::string text = XmlManipulator::SerializeObject(s);
    EXPECT_TRUE(Has(text, "<SaveState xmlns:xsi=")) << text;
    EXPECT_TRUE(Has(text, "<data><cameraPosition><x>1</x><y>2</y><z>3</z></cameraPosition>")) << text;
    EXPECT_TRUE(Has(text, "<cameraRotation><x>0</x><y>0.7071068</y><z>0</z><w>0.7071068</w></cameraRotation>"));
    EXPECT_TRUE(Has(text, "<annotations><SavedAnnotation><centerPosition>"));
    EXPECT_TRUE(Has(text, "<lines><SavedLine><positions><Vector3><x>0</x>"));
    EXPECT_TRUE(Has(text, "<color><r>1</r><g>0</g><b>0</b><a>1</a></color><width>0.05</width><layer>8</layer>"));
    EXPECT_TRUE(Has(text, "<text>Polo &lt;norte&gt; &amp; sul\nlinha 2</text>"));
    EXPECT_TRUE(Has(text, "<selectables><SavedSelectedObject><objID>mars</objID>"));
    EXPECT_TRUE(Has(text, "<highlighted>true</highlighted><showingDetail>false</showingDetail>"));
    EXPECT_TRUE(Has(text, "<observations /><aspectCorrection>0.1</aspectCorrection></data></SaveState>")) << text;

    auto back = XmlManipulator::DeserializeObject<SaveState>(text);
    ASSERT_TRUE(back);
    // Equal texts stand for equal records here, which covers the written fields without comparing
    // them one by one.
    EXPECT_EQ(XmlManipulator::SerializeObject(*back), text);
    EXPECT_EQ(back->data.annotations.at(0).labels.at(0).text, s.data.annotations[0].labels[0].text);
    EXPECT_EQ(back->data.selectables.at(0).objID, "mars");
    EXPECT_FLOAT_EQ(back->data.cameraDistance, 6.25f);
}

// A rotation stored off unit length is made a unit once; written and read again, it keeps its bits.
TEST(SaveState, ARotationNotOfUnitLengthSettlesAfterOneRead) {
    std::string text = XmlManipulator::SerializeObject(Sample());
    const std::string unit = "<cameraRotation><x>0</x><y>0.7071068</y><z>0</z><w>0.7071068</w></cameraRotation>";
    // The replacement below needs this exact element in the text; find would otherwise give no
    // valid position.
    ASSERT_TRUE(Has(text, unit));
    // The first has length √2 and the second about 7.3, so both are rescaled on reading. The third
    // is a unit already, as four times 0.25 is 1.
    for (const char* rotation : {"<x>1</x><y>0</y><z>0</z><w>1</w>", "<x>0.3</x><y>-2</y><z>0.5</z><w>7</w>",
                                 "<x>0.5</x><y>0.5</y><z>0.5</z><w>0.5</w>"}) {
        SCOPED_TRACE(rotation);
        std::string stored = text;
        stored.replace(stored.find(unit), unit.size(), std::string("<cameraRotation>") + rotation + "</cameraRotation>");
        auto once = XmlManipulator::DeserializeObject<SaveState>(stored);
        ASSERT_TRUE(once);
        const std::string written = XmlManipulator::SerializeObject(*once);
        auto twice = XmlManipulator::DeserializeObject<SaveState>(written);
        ASSERT_TRUE(twice);
        // The first read may change the numbers, but what it writes must be stable: a second read
        // and write gives the same text, so repeated saving does not make a rotation drift.
        EXPECT_EQ(XmlManipulator::SerializeObject(*twice), written);
    }
}

// An unset text and an empty list differ: the text leaves no element and comes back unset, not
// empty, while the list still writes its empty element.
TEST(SaveState, AnAbsentTextWritesNothingAndReadsBackAbsent) {
    SaveState s;
    std::string text = XmlManipulator::SerializeObject(s);
    EXPECT_FALSE(Has(text, "<className")) << text;
    EXPECT_TRUE(Has(text, "<annotations />"));
    auto back = XmlManipulator::DeserializeObject<SaveState>(text);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->data.className);
}

// The folder does not exist beforehand, so saving has to create it. Both saving and loading take
// the name without its extension and add .xml themselves.
TEST(SaveStateManipulator, FilesAreWrittenIntoTheFolderAndReadFromThePath) {
    eng::test::TempDir dir;
    eng::LogCapture log;
    const auto folder = dir / "older";
    SaveState s = Sample();
    ASSERT_TRUE(SaveStateManipulator::PersistSaveState(folder.string(), "class1", s));
    EXPECT_TRUE(std::filesystem::exists(folder / "class1.xml"));
    EXPECT_TRUE(log.Contains("File saved under " + folder.string() + " with name class1"));
    auto back = SaveStateManipulator::LoadSaveState(folder.string() + "/class1");
    ASSERT_TRUE(back);
    EXPECT_EQ(XmlManipulator::SerializeObject(*back), XmlManipulator::SerializeObject(s));

    EXPECT_FALSE(SaveStateManipulator::LoadSaveState(folder.string() + "/missing"));
    SaveStateManipulator::TrashSaveState("class1");
    EXPECT_TRUE(std::filesystem::exists(folder / "class1.xml"));  // trashing keeps the file
    // A name that leads out of the folder is refused, and no file appears in the parent folder
    // either.
    EXPECT_FALSE(SaveStateManipulator::PersistSaveState(folder.string(), "../escape", s));
    EXPECT_FALSE(std::filesystem::exists(dir / "escape.xml"));
}

TEST(SaveStateManipulator, HostileFilesDoNotLoad) {
    eng::test::TempDir dir;
    struct Case {
        const char* name;
        std::string text;
    };
    // These fail for different reasons: a document type with an entity, numbers that are not
    // finite, a text that ends inside open elements, and a root element of another record.
    const Case cases[] = {
        {"entities", "<!DOCTYPE SaveState [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><SaveState><data><sceneName>&x;"
                     "</sceneName></data></SaveState>"},
        {"not a number", "<SaveState><data><cameraDistance>NaN</cameraDistance></data></SaveState>"},
        {"infinite vector", "<SaveState><data><cameraPosition><x>INF</x></cameraPosition></data></SaveState>"},
        {"truncated", "<SaveState><data><annotations><SavedAnnotation><lines>"},
        {"another record", "<PersistData />"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // it is loaded. Opening it also empties what the previous case wrote.
        std::ofstream(dir / "bad.xml", std::ios::binary) << c.text;
        // A new string for each case, so a message found in it comes from this load.
        std::string error;
        EXPECT_FALSE(SaveStateManipulator::LoadSaveState((dir / "bad").string(), &error));
        EXPECT_FALSE(error.empty());
    }
}

// Every list item costs a value of its own, many times the bytes of an empty element: a file
// holds at most a fixed count of them, over all its lists together.
TEST(SaveStateManipulator, FilesOfMoreListItemsThanTheLimitDoNotLoad) {
    eng::test::TempDir dir;
    // Read from the reader's default limits, so the test follows the limit if it changes.
    const size_t limit = eng::RecordXml::ReadLimits{}.maxListItems;
    const auto write = [&](size_t annotations, size_t selectables) {
        std::string text = "<SaveState><data><annotations>";
        for (size_t i = 0; i < annotations; ++i) text += "<SavedAnnotation />";
        text += "</annotations><selectables>";
        for (size_t i = 0; i < selectables; ++i) text += "<SavedSelectedObject />";
        std::ofstream(dir / "many.xml", std::ios::binary) << text << "</selectables></data></SaveState>";
    };
    std::string error;
    // The second count is a difference, so the sum is exactly the limit even when it is odd: for 7
    // it would be 3 and 4.
    write(limit / 2, limit - limit / 2);
    auto full = SaveStateManipulator::LoadSaveState((dir / "many").string(), &error);
    ASSERT_TRUE(full) << error;
    EXPECT_EQ(full->data.annotations.size() + full->data.selectables.size(), limit);

    // One item more, with neither list above the limit on its own unless the limit is tiny. The
    // error names selectables because the shared count runs over in the second list.
    write(limit / 2, limit - limit / 2 + 1);
    EXPECT_FALSE(SaveStateManipulator::LoadSaveState((dir / "many").string(), &error));
    EXPECT_EQ(error, "SaveState/data/selectables: more than " + std::to_string(limit) + " list items in one document");
}

// Dictionary values are read as the nearest number of their type: too small a magnitude is a
// zero of its sign, too large a one leaves the item out.
TEST(SerialDictionary, NumbersOutOfRangeReadAsTheNearestValueOrAreLeftOut) {
    eng::test::TempDir dir;
    // For a float, 1e-40 is below the normal range but still representable, and "digits" is 1e-51,
    // which becomes zero. "wide" is 1e41 times 1e-1, so 1e40, and lies above the largest float of
    // about 3.4e38, as does 1e39.
    DictionaryHolderSS holder{{{"tiny", "1e-50"}, {"negative", "-1e-50"}, {"subnormal", "1e-40"},
                               {"digits", "0." + std::string(50, '0') + "1"}, {"huge", "1e39"},
                               {"wide", "1" + std::string(41, '0') + "e-1"}}};
    ASSERT_TRUE(XmlManipulator::CreateXML(holder, "numbers", dir.path()));
    auto back = XmlManipulator::LoadXML<DictionaryHolderSS>("numbers", dir.path());
    ASSERT_TRUE(back);
    const auto floats = SerialDictionary::ToDictionary<std::string, float>(back->items);
    EXPECT_EQ(floats, (std::map<std::string, float>{{"tiny", 0}, {"negative", 0}, {"subnormal", 1e-40f}, {"digits", 0}}));
    // The map comparison above treats 0 and -0 as equal, so the signs need checks of their own.
    EXPECT_TRUE(std::signbit(floats.at("negative")));
    EXPECT_FALSE(std::signbit(floats.at("tiny")));
    // The same rule at the limits of double: 1e-400 becomes zero and 1e400 is left out, while
    // 1e-50, too small for a float, keeps its value.
    const std::vector<DictionaryItem> doubles{{"tiny", "1e-400"}, {"huge", "1e400"}, {"fits", "1e-50"}};
    EXPECT_EQ((SerialDictionary::ToDictionary<std::string, double>(doubles)),
              (std::map<std::string, double>{{"tiny", 0}, {"fits", 1e-50}}));
}

// What ToText writes for infinities and NaN reads back through a saved-state file.
TEST(SerialDictionary, InfinitiesAndNaNGoThroughAFileAndBack) {
    eng::test::TempDir dir;
    const std::map<std::string, float> floats{{"nan", NAN}, {"up", INFINITY}, {"down", -INFINITY}};
    const std::map<std::string, double> doubles{{"nan", NAN}, {"up", INFINITY}, {"down", -INFINITY}};
    DictionaryHolderSS holder{SerialDictionary::ToList(floats)};
    const auto more = SerialDictionary::ToList(doubles);
    // The prefix keeps the two sets apart in one list; without it the double entries would replace
    // the float entries of the same key.
    for (const auto& item : more) holder.items.push_back({"d" + *item.key, item.value});
    ASSERT_TRUE(XmlManipulator::CreateXML(holder, "special", dir.path()));
    auto back = XmlManipulator::LoadXML<DictionaryHolderSS>("special", dir.path());
    ASSERT_TRUE(back);
    // The whole list is read once as float and once as double, so the texts written from either
    // type must be readable as both.
    const auto f = SerialDictionary::ToDictionary<std::string, float>(back->items);
    const auto d = SerialDictionary::ToDictionary<std::string, double>(back->items);
    // Six entries mean that none was dropped: a written infinity is accepted, unlike a finite
    // number too large for the type.
    ASSERT_EQ(f.size(), 6u);
    for (const char* prefix : {"", "d"}) {
        SCOPED_TRACE(prefix);
        const std::string p = prefix;
        // NaN is not equal to itself, so it needs isnan, while the infinities can be compared
        // directly.
        EXPECT_TRUE(std::isnan(f.at(p + "nan")));
        EXPECT_TRUE(std::isnan(d.at(p + "nan")));
        EXPECT_EQ(f.at(p + "up"), INFINITY);
        EXPECT_EQ(d.at(p + "up"), INFINITY);
        EXPECT_EQ(f.at(p + "down"), -INFINITY);
        EXPECT_EQ(d.at(p + "down"), -INFINITY);
    }
}

TEST(SerialDictionary, ADictionaryGoesThroughTheSavedStateXmlAndBack) {
    const std::map<std::string, float> sizes{{"earth", 1.0f}, {"mars", 0.532f}, {"a<b&c", -1.5e-7f}};
    DictionaryHolderSS holder{SerialDictionary::ToList(sizes)};
    ASSERT_EQ(holder.items.size(), 3u);
    std::string text = XmlManipulator::SerializeObject(holder);
    // The map orders its keys, so "a<b&c" comes before "earth" and is the first item after the
    // opening items element. Its value also pins the exponent format, with a capital E and two
    // digits.
    EXPECT_TRUE(Has(text, "<items><DictionaryItem><key>a&lt;b&amp;c</key><value>-1.5E-07</value></DictionaryItem>"))
        << text;
    auto back = XmlManipulator::DeserializeObject<DictionaryHolderSS>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ((SerialDictionary::ToDictionary<std::string, float>(back->items)), sizes);
}

// Only items whose key and value both convert are kept: "x" is no int, "maybe" is no bool, and an
// absent key or value drops the item. Key 2 occurs twice and the later item wins, so it ends as
// true.
TEST(SerialDictionary, KeysAndValuesConvertToTheRequestedTypesAndOthersAreLeftOut) {
    const std::vector<DictionaryItem> items{
        {"1", "true"}, {"2", "false"}, {"x", "true"}, {"3", "maybe"}, {std::nullopt, "true"}, {"4", std::nullopt},
        {"2", "true"}};
    EXPECT_EQ((SerialDictionary::ToDictionary<int, bool>(items)), (std::map<int, bool>{{1, true}, {2, true}}));
    // Doubles must come back exactly equal, so the written text needs enough digits for 0.1 to
    // read as the same value.
    const std::map<int, double> numbers{{-3, 0.1}, {40, 2.5e20}};
    EXPECT_EQ((SerialDictionary::ToDictionary<int, double>(SerialDictionary::ToList(numbers))), numbers);
}

}  // namespace
}  // namespace tomo
