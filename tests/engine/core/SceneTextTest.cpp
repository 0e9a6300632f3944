// Scene files read entry by entry must come out as when the whole file is parsed as one document:
// the same objects, the same errors in the same order, and nothing built from a file that turns
// out to be malformed further on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/scenes/SceneText.h"
#include "engine/core/types/JsonRead.h"
#include "engine/io/Book.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestSupport.h"

namespace eng::test {
namespace {

using Lines = std::vector<std::string>;

// Equal values with equal kinds all the way down (5 unsigned is not 5 signed, nor 5.0).
bool SameValue(const Json& a, const Json& b) {
    // The kinds are compared separately because == on Json treats numbers of different kinds as
    // equal, such as 5 and 5.0.
    if (a.type() != b.type() || a != b) return false;
    if (a.is_object()) {
        // Equality was established above, so b has the same keys and at() can't miss. The descent
        // is only there to compare the kinds of nested values.
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!SameValue(it.value(), b.at(it.key()))) return false;
    } else if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!SameValue(a[i], b[i])) return false;
    }
    return true;
}

TEST(SceneText, AnEntryReadsAsTheDocumentParserReadsIt) {
    // The integers lie on both sides of the 64-bit limits: 18446744073709551615 still fits an
    // unsigned value, while one more has to become floating point, and so does anything below
    // -9223372036854775808. Repeated keys, escapes, empty names and surrounding white space must
    // also come out as the document parser has them.
    const char* const entries[] = {
        R"({"name": "A", "n": [0, -0, 7, -7, 1.0, 1e2, -2.5E-3, 0.1, 18446744073709551615, 18446744073709551616,
            -9223372036854775808, -9223372036854775809, 123456789012345678901234567890]})",
        R"({"s": ["", "plain", "tab\tquote\"slash\/back\\", "\u00e9\u20ac\ud83d\ude00", "\u0000x", "Wärme 180°"]})",
        R"({"name": "first", "name": "second", "t": {"a": 1, "a": {"b": [true, false, null]}}})",
        R"([[], {}, [[[]]], {"": {"": ""}}])",
        R"("a string entry")",
        "  \t\r\n{ \"spaced\" :\n[ 1 ,2 ] }  ",
    };
    for (const char* text : entries) {
        SCOPED_TRACE(text);
        Json read = scenetext::ReadEntry(text);
        ASSERT_FALSE(read.is_discarded());
        EXPECT_TRUE(SameValue(read, Json::parse(text))) << read.dump();
    }
    // An unclosed entry and a second value after a complete one are both refused, whereas the
    // white space around the last entry above is accepted.
    EXPECT_TRUE(scenetext::ReadEntry("{\"a\": 1").is_discarded());
    EXPECT_TRUE(scenetext::ReadEntry("[1] 2").is_discarded());
}

// Loads the same text in two ways, as a parsed document and as raw text, and records what each way
// logged and built so that the two can be compared.
class SceneTextLoad : public EngineTest {
protected:
    SceneTextLoad() {
        tmpl.path = "t.json";
        // The unknown key makes each use of the template log an error. In the malformed files that
        // error would betray an entry built before the fault further on was found.
        tmpl.root = Json::parse(R"({"name": "FromTemplate", "bogus": 1})");
        SceneLoader::SetTemplateSource([this](std::string_view path) { return path == "T" ? &tmpl : nullptr; });
    }
    // The source captures this fixture and hands out the address of its template, so it must be
    // removed before the fixture goes.
    ~SceneTextLoad() override { SceneLoader::SetTemplateSource(nullptr); }

    struct Outcome {
        Lines errors;
        // Roots are kept as saved JSON because the scenes are local to the helpers below and their
        // objects can't be compared afterwards.
        std::vector<Json> roots;
    };
    Outcome Collect(const Scene& scene) {
        Outcome out;
        for (auto& e : log.entries())
            if (e.level == LogLevel::Error) out.errors.push_back(e.text);
        for (SceneObject* r : scene.GetRootObjects()) out.roots.push_back(SceneLoader::Save(*r));
        // Clearing comes after the errors are copied and after the roots are saved, so the next
        // load starts with an empty log.
        log.Clear();
        return out;
    }
    // The file read as one document, as the book reader always did.
    Outcome AsDocument(const std::string& text) {
        log.Clear();
        Scene scene("doc", 0);
        std::string why;
        Json document = ParseBookJson(text, &why);
        // An unreadable document is reported under the same file name that the loader gets, then
        // replaced by an empty scene. The expected outcome is thus one parse error and no roots.
        if (document.is_discarded()) {
            Log::Error("s.json: " + why);
            document = SceneLoader::EmptySceneDocument();
        }
        SceneLoader::LoadScene(document, "s.json", scene);
        return Collect(scene);
    }
    Outcome AsText(const std::string& text) {
        log.Clear();
        Scene scene("text", 0);
        SceneLoader::LoadSceneText(text, "s.json", scene);
        return Collect(scene);
    }
    Template tmpl;
};

// Nested(2) gives "[[]]": the brackets balance, so only the depth can be the reason for refusing
// it.
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct FileCase {
    // A std::string and not a C string, since one case has a zero byte in the middle and would
    // otherwise be cut short there.
    std::string text;
    bool entryByEntry;  // whether the file is plainly well formed, read one entry at a time
};

TEST_F(SceneTextLoad, EveryFileLoadsAsItsWholeDocumentDoes) {
    const std::string good = R"({"name": "Good", "components": [{"type": "Probe", "label": "ok", "speed": 2}],
        "children": [{"name": "Kid", "transform": {"localPosition": [1, 2.5, -3]}}]})";
    // Nearly every part is wrong in its own way: a layer above 31, an unknown key, an unknown
    // component type, text for a number, a reference to nothing and a child that is no object.
    // This makes the order of the errors worth comparing.
    const std::string bad = R"({"name": "Bad", "layer": 40, "colour": 1, "components": [{"type": "NoSuchType"},
        {"type": "Probe", "speed": "fast", "peer": {"ref": "Missing"}}], "children": [7]})";
    const FileCase cases[] = {
        {R"({"objects": [)" + good + "," + bad + R"(, "not an object", {"template": "T"}]})", true},
        {R"({"before": {"objects": 1}, "objects": [{"name": "A", "name": "B"}], "after": [1e300, "x"]})", true},
        {R"({"objects": [{"name": "Wärme 180° \u00e9\ud83d\ude00"}]})", true},
        {R"({"objects": []})", true},
        {"{\"objects\": [" + good + "]}  \n", true},
        // Malformed further on: nothing is built, the template's own error included.
        {R"({"objects": [{"template": "T"}, )" + good + R"(], "x": [1,})", false},
        {R"({"objects": [{"template": "T"}, {"name": "X"} {"name": "Y"}]})", false},
        {R"({"objects": [{"template": "T"}]} trailing)", false},
        {R"({"objects": [{"template": "T"}], /* note */ "x": 1})", false},
        {"{\"objects\": [{\"template\": \"T\", \"name\": \"a\x01\"}]}", false},
        {"{\"objects\": [{\"template\": \"T\", \"name\": \"a" + std::string(1, '\0') + "b\"}]}", false},
        {"{\"objects\": [{\"template\": \"T\", \"name\": \"\xC0\x80\"}]}", false},
        {R"({"objects": [{"template": "T", "name": "\udc00"}]})", false},
        {R"({"objects": [{"template": "T", "name": "\ud800x"}]})", false},
        {R"({"objects": [{"template": "T", "layer": 1e400}]})", false},
        {R"({"objects": [{"template": "T", "layer": 01}]})", false},
        {R"({"objects": [{"template": "T", "x": )" + Nested(300) + "}]}", false},
        // Well formed but not plainly one "objects" array: read as a document, which says why.
        {R"({"objects": [{"name": "First"}], "objects": [{"name": "Second"}]})", false},
        {R"({"obj\u0065cts": [{"name": "Escaped"}]})", false},
        {"\xEF\xBB\xBF{\"objects\": [{\"name\": \"AfterMark\"}]}", false},
        {R"({"objects": {"name": "NotAnArray"}})", false},
        {R"([{"objects": []}])", false},
        {R"({"objects": [{"name": "Tiny", "x": 1e-400}]})", false},
        {R"({"other": 1})", false},
        {"", false},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.text);
        // No value means the text must be read as a whole document. That holds for malformed files
        // and also for well-formed ones of an unusual shape, such as two "objects" arrays.
        EXPECT_EQ(scenetext::FindEntries(c.text).has_value(), c.entryByEntry);
        Outcome document = AsDocument(c.text);
        Outcome text = AsText(c.text);
        EXPECT_EQ(text.errors, document.errors);
        // Stops the case on a mismatch, as the loop below uses one index for both lists.
        ASSERT_EQ(text.roots.size(), document.roots.size());
        for (size_t i = 0; i < text.roots.size(); ++i) EXPECT_TRUE(SameValue(text.roots[i], document.roots[i]));
    }
}

// Takes the whole route from files on disk through Book and SceneManager, where the fixture above
// calls the loader directly.
class SceneTextBook : public EngineTest {
protected:
    void WriteBook(const std::string& sceneText) {
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete on disk before the book is loaded.
        std::ofstream(data / "book.json") << R"({"name": "B", "id": "b", "scenes": ["S"]})";
        std::filesystem::create_directories(data / "scenes");
        std::ofstream(data / "scenes" / "S.json") << sceneText;
        std::vector<LoadError> errors;
        book = Book::Load(data.path(), errors);
        // This holds for the malformed scene too: loading the book doesn't report a scene's
        // faults, which appear only once that scene is loaded.
        ASSERT_TRUE(book && errors.empty());
        book->Install();
    }
    Lines Errors() const {
        Lines out;
        for (auto& e : log.entries())
            if (e.level == LogLevel::Error) out.push_back(e.text);
        return out;
    }
    std::optional<Book> book;
};

TEST_F(SceneTextBook, ABookSceneIsBuiltFromItsFileWithItsErrorsAtTheirPaths) {
    WriteBook(R"({"objects": [{"name": "Lamp", "components": [{"type": "Probe", "label": "lamp", "speed": 3,
        "peer": {"ref": "Lamp"}}]}, {"name": "Shelf", "colour": "red"}]})");
    SceneManager::LoadScene(0);
    Frames(1);
    const std::string file = (data / "scenes" / "S.json").string();
    EXPECT_EQ(Errors(), (Lines{file + ": /objects/1/colour: unknown key \"colour\""}));
    SceneObject* lamp = SceneObject::Find("Lamp");
    ASSERT_NE(lamp, nullptr);
    auto* probe = lamp->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->label, "lamp");
    EXPECT_FLOAT_EQ(probe->speed, 3);
    // The reference names the probe's own object, so it resolves to the very component that holds
    // it.
    EXPECT_EQ(probe->peer.get(), probe);
    EXPECT_NE(SceneObject::Find("Shelf"), nullptr);
}

TEST_F(SceneTextBook, ABookSceneMalformedAtItsEndBuildsNothingAndSaysSo) {
    // The text stops after 92 characters, just where the value of "name" should begin, so the
    // error is placed at column 93, one past the end.
    WriteBook(R"({"objects": [{"name": "Lamp", "components": [{"type": "Probe", "label": "lamp"}]}, {"name": )");
    SceneManager::LoadScene(0);
    Frames(1);
    const std::string file = (data / "scenes" / "S.json").string();
    // Where the text breaks off, and nothing about the objects it could not reach.
    EXPECT_EQ(Errors(), (Lines{file + ": line 1, column 93: not valid JSON (syntax error while parsing value - unexpected "
                                      "end of input; expected '[', '{', or a literal), near \": \"Probe\", \"label\": "
                                      "\"lamp\"}]}, {\"name\": \""}));
    EXPECT_EQ(SceneObject::Find("Lamp"), nullptr);
    // The switch to the new scene still happens; it is just empty.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "S");
}

}  // namespace
}  // namespace eng::test
