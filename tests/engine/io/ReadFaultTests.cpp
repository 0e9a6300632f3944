// Reads that tell a missing file from one that does not read, and the injected read failures.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/io/Folder.h"
#include "tests/engine/io/IoTestFolder.h"

namespace fs = std::filesystem;

namespace eng::test {
namespace {

// Covers how the readers in Files report trouble, both real trouble on disk and failures injected
// with FailReadsOf. Each test starts with an Engine and a ten-byte note.txt under root(), because
// injected failures last no longer than the engine. ReadError sends one path through ReadText and
// hands back the error code, so the tests can compare codes from different paths.
class ReadFaultTest : public IoTestFolder {
protected:
    // The base runs first because file is built from root().
    void SetUp() override {
        IoTestFolder::SetUp();
        engine = std::make_unique<Engine>();
        file = root() / "in" / "note.txt";
        ASSERT_TRUE(Files::WriteText(file, "kept words"));
    }
    // Teardown goes in the reverse order of SetUp, so the engine is gone before the base cleans
    // up.
    void TearDown() override {
        engine.reset();
        IoTestFolder::TearDown();
    }
    // The code starts as an error, so a successful read that forgets to clear it yields text
    // together with an error and fails the expectation.
    std::error_code ReadError(const fs::path& path) {
        std::error_code error = std::make_error_code(std::errc::interrupted);  // cleared on success
        auto text = Files::ReadText(path, error);
        EXPECT_EQ(text.has_value(), !error) << path;
        return error;
    }
    std::unique_ptr<Engine> engine;
    fs::path file;
};

TEST_F(ReadFaultTest, AReadSaysWhetherNothingIsThereOrWhyItFailed) {
    fs::create_directories(root() / "in" / "dir");
    // Nothing ever writes to this pipe, so a reader that simply opened it and blocked would hang
    // the test. The case expects not_supported instead.
    ASSERT_EQ(::mkfifo((root() / "in" / "pipe").c_str(), 0600), 0);
    struct Case {
        fs::path path;
        std::error_code error;
    } cases[] = {
        {file, {}},
        {root() / "in" / "none.txt", std::make_error_code(std::errc::no_such_file_or_directory)},
        {file / "below.txt", std::make_error_code(std::errc::no_such_file_or_directory)},
        {root() / "in" / "dir", std::make_error_code(std::errc::is_a_directory)},
        {root() / "in" / "pipe", std::make_error_code(std::errc::not_supported)},
    };
    // Error codes compare by category as well as number, so a failure has to come back in the
    // generic category that make_error_code uses.
    for (const auto& c : cases) EXPECT_EQ(ReadError(c.path), c.error) << c.path;
    std::error_code error;
    EXPECT_EQ(Files::ReadText(file, error), "kept words");
}

TEST_F(ReadFaultTest, AnInjectedFailureReachesTheFileByEveryPathAndEveryReader) {
    fs::create_symlink(file, root() / "link.txt");
    const auto io = std::make_error_code(std::errc::io_error);
    // The failure is set through the link, yet the loop below expects it on the target and on a
    // path with ".." too, so it belongs to the file and not to the spelling of its path.
    ASSERT_TRUE(Files::FailReadsOf(root() / "link.txt", io));
    EXPECT_FALSE(Files::FailReadsOf(root() / "none.txt", io));
    for (const fs::path& path : {file, root() / "link.txt", root() / "in" / ".." / "in" / "note.txt"})
        EXPECT_EQ(ReadError(path), io) << path;
    EXPECT_FALSE(Files::ReadBytes(file));
    std::string why;
    EXPECT_FALSE(Files::ReadRegularFileNoFollow(file, 100, &why));
    EXPECT_EQ(why, "unreadable");
    std::error_code error;
    const Folder folder = Folder::Open(root() / "in", error);
    // Cleared so that the text left by the previous reader cannot satisfy the next check.
    why.clear();
    EXPECT_FALSE(folder.Read("note.txt", 100, &why));
    EXPECT_EQ(why, "unreadable");
    EXPECT_EQ(fs::file_size(file), 10u);  // the file itself is untouched
}

TEST_F(ReadFaultTest, FailuresEndWithAReplacedFileAClearOrTheEngine) {
    const fs::path other = root() / "other.txt";
    ASSERT_TRUE(Files::WriteText(other, "other"));
    ASSERT_TRUE(Files::FailReadsOf(file, std::make_error_code(std::errc::permission_denied)));
    ASSERT_TRUE(Files::FailReadsOf(other, std::make_error_code(std::errc::permission_denied)));
    ASSERT_TRUE(Files::WriteText(file, "new words"));  // a new file in its place
    EXPECT_EQ(Files::ReadText(file), "new words");
    // Replacing note.txt lifted only its own failure; the one on other.txt still holds.
    EXPECT_FALSE(Files::ReadText(other));
    Files::ClearReadFaults();
    EXPECT_EQ(Files::ReadText(other), "other");
    // Set again after the clear, so that ending the engine has a failure to remove.
    ASSERT_TRUE(Files::FailReadsOf(other, std::make_error_code(std::errc::permission_denied)));
    engine.reset();
    EXPECT_EQ(Files::ReadText(other), "other");  // without an engine nothing fails
    engine = std::make_unique<Engine>();
    EXPECT_EQ(Files::ReadText(other), "other");  // nor in a new one
}

}  // namespace
}  // namespace eng::test
