#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/core/Engine.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "tests/engine/io/IoTestFolder.h"

namespace fs = std::filesystem;
namespace Files = eng::Files;
using eng::LogCapture;
using eng::LogLevel;
using eng::Paths;
using eng::Prefs;

namespace {

class PrefsTest : public eng::test::IoTestFolder {
protected:
    void SetUp() override {
        IoTestFolder::SetUp();
        NewEngine();
    }
    void TearDown() override {
        engine_.reset();
        IoTestFolder::TearDown();
    }
    // Values in memory go with their engine; the next one reads the file again.
    void NewEngine() {
        engine_.reset();
        engine_ = std::make_unique<eng::Engine>();
        Paths::SetPersistentDataPath(root() / "data");
    }
    void WriteFile(std::string_view text) { ASSERT_TRUE(Files::WriteText(Prefs::filePath(), text)); }

private:
    std::unique_ptr<eng::Engine> engine_;
};

TEST_F(PrefsTest, ValuesSurviveSaveAndReload) {
    Prefs::SetInt("score", -42);
    Prefs::SetFloat("volume", 0.25f);
    Prefs::SetFloat("whole", 2.0f);
    Prefs::SetString("name", "Jo\xC3\xA3o \"q\"");
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Prefs::filePath(), root() / "data" / "prefs.json");
    Prefs::SetInt("score", 1);  // unsaved: dropped by the reload
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("score"), -42);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Prefs::GetFloat("whole"), 2.0f);
    EXPECT_EQ(Prefs::GetInt("whole", -1), -1);  // a whole float stays a float
    EXPECT_EQ(Prefs::GetString("name"), "Jo\xC3\xA3o \"q\"");
}

TEST_F(PrefsTest, FileIsReadOnFirstAccess) {
    WriteFile(R"({"int": {"level": 3}, "string": {"lang": "pt-BR"}})");
    EXPECT_EQ(Prefs::GetInt("level"), 3);
    EXPECT_EQ(Prefs::GetString("lang"), "pt-BR");
    // Saving keeps what was in the file alongside new values.
    Prefs::SetInt("extra", 1);
    ASSERT_TRUE(Prefs::Save());
    NewEngine();
    EXPECT_EQ(Prefs::GetInt("level"), 3);
    EXPECT_EQ(Prefs::GetInt("extra"), 1);
}

TEST_F(PrefsTest, ReadingAsAnotherTypeGivesTheDefault) {
    Prefs::SetInt("i", 3);
    Prefs::SetFloat("f", 1.5f);
    Prefs::SetString("s", "12");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after reload");
        EXPECT_EQ(Prefs::GetFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(Prefs::GetString("i", "d"), "d");
        EXPECT_EQ(Prefs::GetInt("f", 7), 7);
        EXPECT_EQ(Prefs::GetString("f", "d"), "d");
        EXPECT_EQ(Prefs::GetInt("s", 7), 7);
        EXPECT_EQ(Prefs::GetFloat("s", -1.0f), -1.0f);
        EXPECT_EQ(Prefs::GetInt("missing", 9), 9);
        ASSERT_TRUE(Prefs::Save());
        Prefs::Reload();
    }
    Prefs::SetString("i", "now text");
    EXPECT_EQ(Prefs::GetInt("i", -1), -1);
    EXPECT_EQ(Prefs::GetString("i"), "now text");
}

TEST_F(PrefsTest, HasDeleteAndDeleteAll) {
    Prefs::SetInt("a", 1);
    Prefs::SetString("b", "");
    EXPECT_TRUE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));
    Prefs::DeleteKey("a");
    Prefs::DeleteKey("never");
    EXPECT_FALSE(Prefs::HasKey("a"));
    ASSERT_TRUE(Prefs::Save());
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("b"));
}

TEST_F(PrefsTest, MalformedFilesAreWarnedAboutAndReadAsEmpty) {
    const char* files[] = {"{not json", "[1, 2]", "", "\"text\"", "{\"int\": 5}", "\xFF\xFE{"};
    for (const char* text : files) {
        SCOPED_TRACE(std::string("file: ") + text);
        WriteFile(text);
        LogCapture log;
        Prefs::Reload();
        EXPECT_FALSE(Prefs::HasKey("int"));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "prefs.json"));
    }
}

TEST_F(PrefsTest, AStrayByteLosesOnlyItsLineAndKeepsTheFileAsBad) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetInt("c", 3);
    Prefs::SetFloat("f", 0.5f);
    Prefs::SetString("s", "text, with } and {");
    ASSERT_TRUE(Prefs::Save());
    std::string text = *Files::ReadText(Prefs::filePath());
    const auto at = text.find("\"b\": 2");
    ASSERT_NE(at, std::string::npos) << text;
    text.insert(at + 6, "\x01");
    WriteFile(text);
    NewEngine();
    LogCapture log;
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(Prefs::GetInt("c"), 3);
    EXPECT_EQ(Prefs::GetFloat("f"), 0.5f);
    EXPECT_EQ(Prefs::GetString("s"), "text, with } and {");
    const fs::path bad = root() / "data" / "prefs.json.bad";
    EXPECT_EQ(Files::ReadText(bad), text);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, bad.string()));
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Files::ReadText(bad), text);  // the next save leaves the copy alone
}

TEST_F(PrefsTest, AnyUnreadableFileIsKeptAsBad) {
    const char* files[] = {"{\"int\": {\"a\": 1}}x", "\xFF\xFE{", "{\"int\": 5}", "{\"int\": {\"a\": \"x\"}}"};
    for (const char* text : files) {
        SCOPED_TRACE(std::string("file: ") + text);
        WriteFile(text);
        Prefs::Reload();
        ASSERT_TRUE(Prefs::Save());
        EXPECT_EQ(Files::ReadText(root() / "data" / "prefs.json.bad"), text);
    }
}

TEST_F(PrefsTest, BadEntriesAreSkippedOthersKept) {
    WriteFile(R"({"int": {"ok": 4, "text": "x", "big": 3000000000, "frac": 1.5},
                  "float": {"f": 2, "n": null},
                  "string": {"s": 5, "t": "yes"}})");
    LogCapture log;
    EXPECT_EQ(Prefs::GetInt("ok"), 4);
    EXPECT_EQ(Prefs::GetFloat("f"), 2.0f);
    EXPECT_EQ(Prefs::GetString("t"), "yes");
    for (const char* key : {"text", "big", "frac", "n", "s"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);
}

TEST_F(PrefsTest, MissingFileIsSilentlyEmpty) {
    LogCapture log;
    EXPECT_FALSE(Prefs::HasKey("x"));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(PrefsTest, SaveFailureIsReportedAndKeepsValues) {
    ASSERT_TRUE(Files::WriteText(root() / "data", "a file where the folder should be"));
    Prefs::SetInt("x", 1);
    LogCapture log;
    EXPECT_FALSE(Prefs::Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, Prefs::filePath().string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::make_error_code(std::errc::not_a_directory).message()));
    EXPECT_EQ(Prefs::GetInt("x"), 1);
}

TEST_F(PrefsTest, BrokenUtf8StringStillSaves) {
    Prefs::SetString("bad\xFF", "value\xC3");
    EXPECT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetString("bad\xEF\xBF\xBD"), "value\xEF\xBF\xBD");
}

TEST_F(PrefsTest, ExtremeIntsRoundTrip) {
    Prefs::SetInt("min", std::numeric_limits<int>::min());
    Prefs::SetInt("max", std::numeric_limits<int>::max());
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(Prefs::GetInt("max"), std::numeric_limits<int>::max());
}

}  // namespace
