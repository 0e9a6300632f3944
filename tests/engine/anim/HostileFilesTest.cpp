// Book files with a value of the wrong type, or nested without end: each reader reports the file,
// the JSON pointer and what it expected, and never throws or overflows the stack.
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/types/JsonRead.h"
#include "engine/io/Book.h"
#include "engine/scene3d/cameras/RectField.h"
#include "engine/scene3d/looks/Material.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

// Runs each case against a temporary data folder and the captured log supplied by the base
// fixture. Only the book cases touch the disk; the other readers take their text straight from
// memory.
class HostileFilesTest : public test::EngineTest {
protected:
    // Loads a book.json of this text; its errors go to the log like the player's.
    void LoadBook(const std::string& text) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Book::Load opens it.
        std::ofstream(data / "book.json") << text;
        std::vector<LoadError> errors;
        auto book = Book::Load(data.path(), errors);
        // Book::Load hands its errors back in a list, so they are copied to the log here; one log
        // check can then serve all four readers.
        for (auto& e : errors) Log::Error(e.ToString());
        bookLoaded = book.has_value();
    }
    // Holds the outcome of the latest LoadBook call only, since each call overwrites it.
    bool bookLoaded = false;
};

// Selects the loader for a case. A new value needs a branch both in FileName and in the switch of
// the table test.
enum class Reader { Material, Clip, Controller, Book };

struct Case {
    Reader reader;
    const char* text;
    const char* expected;  // pointer and expected type, after "FILE: "
};

// Each text has one value of the wrong type and is otherwise complete enough for the reader to
// reach it. Array positions in the pointers count from 0, so the first key of the first curve is
// /curves/0/keys/0.
const Case kCases[] = {
    {Reader::Material, R"({"shader": 5})", "/shader: expected a string"},
    {Reader::Clip, R"({"name": [1], "curves": []})", "/name: expected a string"},
    {Reader::Clip, R"({"curves": [{"property": "p", "path": 5, "keys": [[0, 0]]}]})", "/curves/0/path: expected a string"},
    {Reader::Clip, R"({"curves": [{"property": "p", "type": {}, "keys": [[0, 0]]}]})", "/curves/0/type: expected a string"},
    {Reader::Clip, R"({"curves": [{"property": "p", "keys": [{"time": 0, "value": 1, "inTangent": "steep"}]}]})",
     "/curves/0/keys/0/inTangent: expected a number"},
    {Reader::Clip, R"({"curves": [{"property": "p", "keys": [{"time": 0, "value": 1, "outTangent": null}]}]})",
     "/curves/0/keys/0/outTangent: expected a number"},
    {Reader::Controller, R"({"layers": [{"states": [{"name": "S"}], "transitions": [{"from": 5, "to": "S"}]}]})",
     "/layers/0/transitions/0/from: expected a string"},
    {Reader::Controller, R"({"layers": [{"states": [{"name": "S"}], "transitions": [{"to": true}]}]})",
     "/layers/0/transitions/0/to: expected a string"},
    {Reader::Controller, R"({"layers": [{"name": 7, "states": [{"name": "S"}]}]})", "/layers/0/name: expected a string"},
    {Reader::Book, R"({"name": 5, "scenes": ["a"]})", "/name: expected a string"},
    {Reader::Book, R"({"id": [], "scenes": ["a"]})", "/id: expected a string"},
    {Reader::Book, R"({"scenes": [1]})", "/scenes/0: expected a string"},
    {Reader::Book, R"({"scenes": ["a"], "settings": 3})", "/settings: expected an object"},
};

// For the first three readers the name is only a label that must come back in the error message;
// no such file is created.
const char* FileName(Reader r) {
    switch (r) {
        case Reader::Material: return "m.mat.json";
        case Reader::Clip: return "c.anim.json";
        case Reader::Controller: return "k.ctrl.json";
        case Reader::Book: return "book.json";
    }
    return "";
}

TEST_F(HostileFilesTest, AWrongTypeIsReportedWithFilePointerAndExpectedType) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        // Without this, an error left by an earlier case could satisfy the check for the current
        // one.
        log.Clear();
        std::string file = FileName(c.reader);
        switch (c.reader) {
            // These three readers still return an object: a field of the wrong type is logged as
            // an error, but does not make the load fail.
            case Reader::Material: EXPECT_TRUE(Material::FromJson(c.text, file)); break;
            case Reader::Clip: EXPECT_TRUE(AnimationClip::FromText(c.text, file)); break;
            case Reader::Controller: EXPECT_TRUE(AnimatorController::FromText(c.text, file)); break;
            case Reader::Book:
                LoadBook(c.text);
                // Book errors carry the full path of the file that was read, so the bare name is
                // replaced before the message is compared.
                file = (data / "book.json").string();
                break;
        }
        EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": " + c.expected));
    }
}

TEST_F(HostileFilesTest, ARectWithAMemberOfTheWrongTypeIsReported) {
    ReadContext ctx("s.json");
    Rect r{1, 2, 3, 4};
    EXPECT_FALSE(FieldTraits<Rect>::Read(r, Json::parse(R"({"x": "left", "width": 5})"), ctx));
    ASSERT_EQ(ctx.errors().size(), 1u);
    EXPECT_NE(ctx.errors()[0].reason.find("expected"), std::string::npos);
    // The member that could not be read keeps the value it had before the call.
    EXPECT_EQ(r.x, 1);
}

// {"a":{"a":...{}...}} nested `depth` objects deep.
std::string DeepObject(size_t depth) {
    std::string s;
    // Each level costs five characters to open and one to close, and the innermost {} adds two:
    // depth 2 gives 2 * 6 + 2 = 14. The text is built in a loop, so a depth of 100000 uses no
    // stack here.
    s.reserve(depth * 6 + 2);
    for (size_t i = 0; i < depth; ++i) s += "{\"a\":";
    s += "{}";
    s.append(depth, '}');
    return s;
}

TEST_F(HostileFilesTest, DeeplyNestedSettingsAreRefusedAndAnOrdinaryBookStillLoads) {
    LoadBook("{\"scenes\": [\"a\"], \"settings\": " + DeepObject(100000) + "}");
    EXPECT_FALSE(bookLoaded);
    // The book's message has the root pointer "/" before the reason, while the clip's message in
    // the next test goes straight from file name to reason.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "book.json: /: nested deeper than"));

    log.Clear();
    // The brackets inside the strings are unbalanced on purpose: a depth check that counted them
    // would misjudge this shallow book.
    LoadBook(R"({"scenes": ["a"], "settings": {"theme": {"colours": [[1, 2, "]]]]"], {"x": "{{{"}]}}})");
    EXPECT_TRUE(bookLoaded);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(HostileFilesTest, DeeplyNestedMaterialsClipsAndControllersAreRefused) {
    std::string deep = "{\"x\": " + DeepObject(100000) + "}";
    // Unlike a field of the wrong type, excessive depth yields no object at all.
    EXPECT_FALSE(Material::FromJson(deep, "m.mat.json"));
    EXPECT_FALSE(AnimationClip::FromText(deep, "c.anim.json"));
    EXPECT_FALSE(AnimatorController::FromText(deep, "k.ctrl.json"));
    // One error for each of the three files, so a refusal is neither silent nor repeated at every
    // level.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "c.anim.json: nested deeper than"));
}

TEST(JsonDepth, BracketsInStringsAndEscapedQuotesDoNotCount) {
    // The real nesting is a single array. The escaped quote sits between the two runs, so a
    // scanner that took it for the end of the string would go on to count 1000 opening braces.
    std::string inString = "[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]";
    EXPECT_TRUE(JsonDepthWithin(inString, 2));
    // DeepObject adds an innermost {} to its wrappers, so an argument of kMaxJsonDepth - 1 gives
    // exactly kMaxJsonDepth nested objects. That depth is still accepted, and one more is refused.
    EXPECT_TRUE(JsonDepthWithin(DeepObject(kMaxJsonDepth - 1)));
    EXPECT_FALSE(JsonDepthWithin(DeepObject(kMaxJsonDepth)));
    // The deepest text the check lets through must also get through the real parser.
    EXPECT_FALSE(ParseBookJson(DeepObject(kMaxJsonDepth - 1)).is_discarded());
}

}  // namespace
}  // namespace eng
