/*
 * Checks how Paths works out its folders from environment variables, the book id and explicit
 * overrides. The Paths calls are static but work on state that belongs to the current engine, so
 * the fixture keeps one alive during each test. Environment changes go through SetEnv, which
 * remembers the old values for TearDown.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/io/Paths.h"

namespace fs = std::filesystem;
using eng::Paths;

namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class PathsTest : public ::testing::Test {
protected:
    void SetEnv(const char* name, const char* value) {
        // Only the first change of a name records the old value; a second call would otherwise
        // save the test's own value as the one to restore. An empty optional records that the
        // variable was not set.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        // A null value unsets the variable, which is not the same as setting it to empty text.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    void SetUp() override { engine = std::make_unique<eng::Engine>(); }
    void TearDown() override {
        engine.reset();
        for (const auto& [name, value] : saved_) value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }
    // Overrides and the book id go with their engine.
    std::unique_ptr<eng::Engine> engine;

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(PathsTest, DefaultsFollowXdgFolders) {
    SetEnv("XDG_DATA_HOME", "/x/data");
    SetEnv("XDG_DOCUMENTS_DIR", "/x/docs");
    // The slash would split the id into two folders, so it becomes an underscore and "Physics 1/2"
    // ends up as the single step "Physics 1_2".
    Paths::SetBookId("Physics 1/2");
    EXPECT_EQ(Paths::persistentDataPath(), fs::path("/x/data/tomo/Physics 1_2"));
    EXPECT_EQ(Paths::makerSharedFolder(), fs::path("/x/data/tomo-shared"));
    EXPECT_EQ(Paths::documentsFolder(), fs::path("/x/docs"));
}

TEST_F(PathsTest, FallsBackToHomeWhenXdgIsUnsetOrRelative) {
    SetEnv("HOME", "/home/reader");
    // A relative XDG path is ignored as if unset, so the data folder falls back to .local/share
    // under HOME.
    SetEnv("XDG_DATA_HOME", "relative/data");
    SetEnv("XDG_DOCUMENTS_DIR", nullptr);
    EXPECT_EQ(Paths::persistentDataPath(), fs::path("/home/reader/.local/share/tomo/default"));
    EXPECT_EQ(Paths::documentsFolder(), fs::path("/home/reader/Documents"));
}

TEST_F(PathsTest, OverridesWinUntilClearedOrANewEngine) {
    SetEnv("XDG_DATA_HOME", "/x/data");
    Paths::SetPersistentDataPath("/tmp/p");
    Paths::SetMakerSharedFolder("/tmp/m");
    Paths::SetDocumentsFolder("/tmp/d");
    Paths::SetTemporaryFolder("/tmp/t");
    Paths::SetBookId("book");
    EXPECT_EQ(Paths::persistentDataPath(), fs::path("/tmp/p"));
    EXPECT_EQ(Paths::makerSharedFolder(), fs::path("/tmp/m"));
    EXPECT_EQ(Paths::documentsFolder(), fs::path("/tmp/d"));
    EXPECT_EQ(Paths::temporaryFolder(), fs::path("/tmp/t"));
    // An empty path clears this one override, and the result is computed again from XDG_DATA_HOME
    // and the book id that was set while the override was hiding it.
    Paths::SetPersistentDataPath({});
    EXPECT_EQ(Paths::persistentDataPath(), fs::path("/x/data/tomo/book"));
    // The old engine is destroyed before the next is made; the book id and the temporary folder
    // override go with it, hence "default" and the system's temporary folder below.
    engine.reset();
    engine = std::make_unique<eng::Engine>();
    EXPECT_EQ(Paths::persistentDataPath(), fs::path("/x/data/tomo/default"));
    EXPECT_EQ(Paths::temporaryFolder(), fs::temp_directory_path() / "tomo");
}

TEST_F(PathsTest, BookIdCannotEscapeTheDataFolder) {
    SetEnv("XDG_DATA_HOME", "/x/data");
    // Used as a path step, ".." would lead out of the tomo folder, so it is replaced by "_". An
    // empty id counts as no id and gives "default".
    Paths::SetBookId("..");
    EXPECT_EQ(Paths::persistentDataPath(), fs::path("/x/data/tomo/_"));
    Paths::SetBookId("");
    EXPECT_EQ(Paths::persistentDataPath(), fs::path("/x/data/tomo/default"));
}

}  // namespace
