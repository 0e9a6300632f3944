/*
 * Feeds bad, odd and oversized saved texts to the persistence readers and checks what comes of
 * them: a refusal with a reason, a skipped entry with a warning, or an ordinary read.
 * PersistenceManager::GetData turns text into data without an engine, so only the restore test
 * makes one. A small record with float, double and vector fields serves the checks on numbers.
 */
#include <gtest/gtest.h>

#include "annotation/PersistData.h"
#include "annotation/PersistenceManager.h"
#include "annotation/XmlManipulator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

// The texts below use its registered names as elements: PointSS, f, d and at.
struct PointSS {
    TOMO_RECORD(PointSS)
    float f = 0;
    double d = 0;
    eng::Vector3 at;
};
TOMO_REGISTER(PointSS, void, fields(f, d, at))

namespace {

struct Hostile {
    const char* name;
    std::string text;
    const char* error;  // a fragment of the reason
};

// The content alone is as long as the limit, so the tags around it push the whole text over it
// whatever the limit is.
std::string Huge() {
    std::string s = "<PersistData><className>";
    s.append(XmlManipulator::kMaxTextBytes, 'x');
    return s + "</className></PersistData>";
}

TEST(HostileSavedState, StoresThatMustNotLoad) {
    // The first three are to be refused for carrying a document type at all. The first would
    // expand to just 5 * 5 * 10 = 250 letters, so a limit on size would not stop it; the third
    // puts a byte order mark, a declaration and a comment in front, so a look at the first
    // characters alone would miss it.
    const Hostile cases[] = {
        {"billion laughs",
         "<?xml version=\"1.0\"?><!DOCTYPE PersistData [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;\">]><PersistData><className>&c;</className></PersistData>",
         "document type"},
        {"external entity",
         "<!DOCTYPE PersistData [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><PersistData><className>&x;"
         "</className></PersistData>",
         "document type"},
        {"external subset after a comment",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- c --> <!DOCTYPE PersistData SYSTEM \"http://example.com/x.dtd\">"
         "<PersistData />",
         "document type"},
        {"truncated", "<?xml version=\"1.0\"?><PersistData><serialIds><string>A</string></serial", "line 1"},
        {"not xml", "{\"serialIds\": []}", "line 1, column 18: No document element found"},
        {"empty", "", "line 1, column 1: No document element found"},
        {"another root", "<MCamSS />", "PersistData"},
        {"huge", Huge(), "over the limit"},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(std::string(c.error), "");  // an empty fragment would match any reason
        std::string error;
        EXPECT_FALSE(PersistenceManager::GetData(c.text, &error));
        // A fragment is enough, since the full reason may say more. The text that is not XML has
        // 17 characters, so its reason names column 18, the place just after the last.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(HostileSavedState, NonFiniteAndOutOfRangeNumbersAreRefused) {
    // 1E+39 is an ordinary double but lies above the largest float, about 3.4E+38, and 1E+400 lies
    // above the largest double, about 1.8E+308. The last two are forms of which a lenient parser
    // would read a part, 0 and 1, and carry on.
    const char* values[] = {"<f>INF</f>", "<f>-INF</f>", "<f>NaN</f>", "<d>NaN</d>", "<f>1E+39</f>",
                            "<d>1E+400</d>", "<at><x>0</x><y>INF</y></at>", "<f>0x10</f>", "<f>1,5</f>"};
    for (const char* v : values) {
        SCOPED_TRACE(v);
        std::string error;
        EXPECT_FALSE(XmlManipulator::DeserializeObject<PointSS>(std::string("<PointSS>") + v + "</PointSS>", &error));
        EXPECT_FALSE(error.empty());
    }
    // A good record shows that the refusals above come from the values and not from the record
    // itself. It leaves out the vector, which is no error.
    auto ok = XmlManipulator::DeserializeObject<PointSS>("<PointSS><f>-1.5E-07</f><d>2</d></PointSS>");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->f, -1.5e-7f);
}

TEST(HostileSavedState, AFailedRestoreLeavesTheStoreAsItWas) {
    eng::Engine engine;  // the store is the engine's
    PersistData d;
    d.className = "kept";
    // Gives the store a known name first, so a failed restore that touched it would show in the
    // last check.
    ASSERT_TRUE(PersistenceManager::Restore(XmlManipulator::SerializeObject(d)));
    std::string error;
    EXPECT_FALSE(PersistenceManager::Restore("<PersistData><className>lost", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(PersistenceManager::instance().persist()->className, "kept");
}

TEST(HostileSavedState, BadEntriesAreLoggedAndSkipped) {
    eng::LogCapture log;
    // Scene names and lists pair up by position. The only name, A, takes the first list, where one
    // entry lacks an id, one lacks a serial and "a" is complete; the second list has no name to go
    // with.
    auto data = PersistenceManager::GetData(
        "<PersistData><serialItens>"
        "<ArrayOfIdSerial><IdSerial><serial>s</serial></IdSerial><IdSerial><id>a</id><serial>1</serial></IdSerial>"
        "<IdSerial><id>b</id></IdSerial><Other /></ArrayOfIdSerial>"
        "<ArrayOfIdSerial><IdSerial><id>c</id><serial>3</serial></IdSerial></ArrayOfIdSerial>"
        "</serialItens><serialIds><string>A</string></serialIds></PersistData>");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->serialItens.size(), 1u);
    ASSERT_EQ(data->serialItens[0].size(), 1u);
    EXPECT_EQ(data->serialItens[0][0].id, "a");
    // One warning each for the missing id, the missing serial and the list without a name. The
    // unknown element Other adds none.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains("has no id; skipped"));
    EXPECT_TRUE(log.Contains("has no serial; skipped"));
    EXPECT_TRUE(log.Contains("scene lists without a scene name"));

    // A scene name without its list gets an empty one, so recording there cannot go astray.
    data = PersistenceManager::GetData("<PersistData><serialIds><string>A</string><string>B</string>"
                                       "</serialIds></PersistData>");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->serialItens.size(), 2u);
}

// Escaping makes a text longer ("&" takes five bytes), so a store can be written past the
// limit that reading holds to; the writer says so rather than leaving an unreadable file.
TEST(HostileSavedState, AStoreWrittenPastTheReadLimitIsReported) {
    eng::LogCapture log;
    PersistData d;
    // At five bytes for each ampersand, a quarter of the limit is written as 1.25 times the limit.
    d.fileObservations = std::string(XmlManipulator::kMaxTextBytes / 4, '&');
    std::string text = XmlManipulator::SerializeObject(d);
    EXPECT_GT(text.size(), XmlManipulator::kMaxTextBytes);
    EXPECT_TRUE(log.Contains("it will not load again"));
    std::string error;
    EXPECT_FALSE(PersistenceManager::GetData(text, &error));
    EXPECT_NE(error.find("over the limit"), std::string::npos);

    // An eighth of the limit is written as 0.625 times the limit, so this store still fits and
    // must come back unchanged.
    d.fileObservations = std::string(XmlManipulator::kMaxTextBytes / 8, '&');
    auto back = PersistenceManager::GetData(XmlManipulator::SerializeObject(d));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->fileObservations, d.fileObservations);
    // Still the one warning from the first store; writing and reading the second adds none.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

TEST(HostileSavedState, DeepNestingAndUndeclaredEntitiesDoNoHarm) {
    std::string deep = "<PersistData><className>";
    // 200000 elements are opened and not closed. The reader has to return with a refusal, where
    // recursion for each level could exhaust the stack.
    for (int i = 0; i < 200000; ++i) deep += "<a>";
    deep += "</className></PersistData>";
    EXPECT_FALSE(PersistenceManager::GetData(deep));

    // The same kind of nesting, but closed properly, so the text is well formed and depth alone
    // must not get it refused.
    std::string open = "<PersistData><className>";
    for (int i = 0; i < 100000; ++i) open += "<a>";
    for (int i = 0; i < 100000; ++i) open += "</a>";
    open += "</className></PersistData>";
    auto nested = PersistenceManager::GetData(open);  // read as the text below, which is empty
    ASSERT_TRUE(nested);

    auto d = PersistenceManager::GetData("<PersistData><className>&undefined; &#x41;</className></PersistData>");
    ASSERT_TRUE(d);
    // An entity nobody declared stays as it was written, while the character reference to
    // hexadecimal 41 becomes "A".
    EXPECT_EQ(d->className, "&undefined; A");
}

}  // namespace
}  // namespace tomo
