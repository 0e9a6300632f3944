/*
 * Exercises the Files functions on a real folder: reading, replacing, listing, copying, moving,
 * deleting and the reads that refuse links. The tests build their trees with Put, act through
 * Files, then read contents or folder listings back to see what changed and what stayed. Writes
 * get the closest look: a failed one must leave the old content and no temporary beside it, and a
 * successful one also clears temporaries of writers that have ended. Several cases depend on POSIX
 * permissions, process ids and named pipes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "engine/io/Files.h"
#include "tests/engine/io/IoTestFolder.h"

namespace fs = std::filesystem;
namespace Files = eng::Files;
using eng::ListKind;

namespace {

class FilesTest : public eng::test::IoTestFolder {
protected:
    // Writes through Files itself, so missing parent folders are created on the way. A failed
    // write is recorded as a test failure, but the path is still returned.
    fs::path Put(const std::string& relative, std::string_view text) {
        const fs::path path = root() / relative;
        EXPECT_TRUE(Files::WriteText(path, text));
        return path;
    }
    // Keeps the order in which List returns the entries, so comparisons with the result also check
    // sorting.
    std::vector<std::string> Names(const fs::path& dir, ListKind kind = ListKind::All,
                                   std::string_view pattern = "*") {
        std::vector<std::string> names;
        for (const auto& p : Files::List(dir, kind, pattern)) names.push_back(p.filename().string());
        return names;
    }
};

TEST_F(FilesTest, ReadTextDropsOnlyALeadingByteOrderMark) {
    const auto path = Put("bom.txt", "\xEF\xBB\xBFol\xC3\xA1\xEF\xBB\xBF");
    EXPECT_EQ(Files::ReadText(path), "ol\xC3\xA1\xEF\xBB\xBF");
    // Three bytes for each of the two marks, two for "ol" and two for the accented letter make 10;
    // only ReadText removes the leading three.
    EXPECT_EQ(Files::ReadBytes(path)->size(), 10u);  // bytes stay untouched
    EXPECT_EQ(Files::ReadText(Put("plain.txt", "plain")), "plain");
}

TEST_F(FilesTest, ReadingMissingOrFolderGivesNothing) {
    EXPECT_FALSE(Files::ReadText(root() / "missing.txt"));
    EXPECT_FALSE(Files::ReadBytes(root() / "missing.bin"));
    // A folder can be opened on some systems, so it is tested apart from a missing path.
    EXPECT_FALSE(Files::ReadText(root()));
    EXPECT_FALSE(Files::ReadBytes(root()));
}

TEST_F(FilesTest, WriteCreatesParentsReplacesAndLeavesNoTemporary) {
    const fs::path path = root() / "a" / "b" / "data.bin";
    // Zero bytes and 0xFF show that the content is not treated as a C string or as text.
    const std::vector<uint8_t> bytes = {0, 1, 0xFF, 0, 42};
    ASSERT_TRUE(Files::WriteBytes(path, bytes));
    EXPECT_EQ(Files::ReadBytes(path), bytes);
    ASSERT_TRUE(Files::WriteText(path, "second"));
    EXPECT_EQ(Files::ReadText(path), "second");
    // The listing would also show a temporary left behind by either write.
    EXPECT_EQ(Names(path.parent_path()), std::vector<std::string>{"data.bin"});
}

TEST_F(FilesTest, FailedRenameKeepsTargetAndRemovesTemporary) {
    const fs::path target = root() / "taken";
    // The file inside makes the target a non-empty folder, which a file cannot replace.
    Put("taken/inner.txt", "old");
    EXPECT_FALSE(Files::WriteText(target, "new"));
    EXPECT_TRUE(Files::IsDirectory(target));
    EXPECT_EQ(Files::ReadText(target / "inner.txt"), "old");
    EXPECT_EQ(Names(root()), std::vector<std::string>{"taken"});
}

TEST_F(FilesTest, UnwritableFolderKeepsOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    const fs::path path = Put("locked/prefs.json", "old");
    // Without write permission no temporary can be created in the folder, while the old file stays
    // readable.
    fs::permissions(path.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(Files::WriteText(path, "new"));
    // Permissions come back before the checks, and removing the folder's contents later needs them
    // too.
    fs::permissions(path.parent_path(), fs::perms::owner_all);
    EXPECT_EQ(Files::ReadText(path), "old");
    EXPECT_EQ(Names(path.parent_path()), std::vector<std::string>{"prefs.json"});
}

TEST_F(FilesTest, ParentThatIsAFileFailsAndStaysIntact) {
    const fs::path blocker = Put("blocker", "keep");
    EXPECT_FALSE(Files::WriteText(blocker / "child.txt", "x"));
    EXPECT_EQ(Files::ReadText(blocker), "keep");
}

// A process id that no process holds any more: a child that has exited and been reaped.
std::string GonePid() {
    const pid_t child = ::fork();
    // _exit ends the child without running the exit handlers or flushing the output buffers it
    // inherited from the test process.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // Only after waitpid is the id free; an exited child that has not been reaped still holds it.
    return std::to_string(child);
}

TEST_F(FilesTest, WriteRemovesTemporariesLeftByGoneWriters) {
    const std::string gone = GonePid();
    const std::string own = std::to_string(::getpid());
    // A temporary's name is a dot, the target's name, ".tmp-", the writer's process id and a
    // number. Both of these match notes.txt and an ended process, so both must go whatever the
    // number.
    const std::vector<std::string> stale{".notes.txt.tmp-" + gone + "-0", ".notes.txt.tmp-" + gone + "-17"};
    const std::vector<std::string> kept{
        ".notes.txt.tmp-" + own + "-999",  // this process may still be writing it
        ".notes.txt.tmp-1-0",               // a live process's
        ".notes.txt.tmp-x-0",               // not a name the writer makes
        ".other.txt.tmp-" + gone + "-0",    // another target's
        "notes.txt.tmp-" + gone + "-0",
    };
    for (const auto& name : stale) Put(name, "partial");
    for (const auto& name : kept) Put(name, "partial");
    ASSERT_TRUE(Files::WriteText(root() / "notes.txt", "whole"));
    std::vector<std::string> expected = kept;
    expected.push_back("notes.txt");
    // Names gives entries in name order, so the expected list has to be sorted the same way.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(root()), expected);
}

TEST_F(FilesTest, FailedWritesSayWhy) {
    const fs::path blocker = Put("blocker", "keep");
    Put("folder/inner.txt", "x");
    // The rows cover a file where a parent folder is needed, directly and one level further up,
    // and a folder as target, with and without a trailing separator.
    const std::pair<fs::path, std::errc> cases[] = {
        {blocker / "child.txt", std::errc::not_a_directory},
        {blocker / "deeper" / "child.txt", std::errc::not_a_directory},
        {root() / "folder", std::errc::is_a_directory},
        {root() / "folder" / "", std::errc::is_a_directory},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path.string());
        std::error_code error;
        EXPECT_FALSE(Files::WriteText(path, "x", error));
        EXPECT_EQ(error, std::make_error_code(reason)) << error.message();
    }
    // Starts with an error already set, to show that a successful write clears it.
    std::error_code error = std::make_error_code(std::errc::io_error);
    EXPECT_TRUE(Files::WriteText(root() / "fine.txt", "x", error));
    EXPECT_FALSE(error);
}

TEST_F(FilesTest, AWriteIntoAFolderThatMustExistMakesNoFolder) {
    const fs::path blocker = Put("blocker", "keep");
    Put("folder/inner.txt", "x");
    const std::pair<fs::path, std::errc> refused[] = {
        {root() / "missing" / "a.txt", std::errc::no_such_file_or_directory},
        {root() / "folder" / "deeper" / "a.txt", std::errc::no_such_file_or_directory},
        {blocker / "child.txt", std::errc::not_a_directory},
    };
    for (const auto& [path, reason] : refused) {
        SCOPED_TRACE(path.string());
        std::error_code error;
        // With MustExist a missing parent is an error, where the default would create it.
        EXPECT_FALSE(Files::WriteText(path, "x", error, Files::Parents::MustExist));
        EXPECT_EQ(error, std::make_error_code(reason)) << error.message();
    }
    // A refusal must also leave no trace: neither the missing folder nor the nested one may have
    // been made.
    EXPECT_FALSE(Files::Exists(root() / "missing"));
    EXPECT_FALSE(Files::Exists(root() / "folder" / "deeper"));
    std::error_code error;
    const std::vector<uint8_t> bytes = {1, 2};
    EXPECT_TRUE(Files::WriteBytes(root() / "folder" / "b.bin", bytes, error, Files::Parents::MustExist));
    EXPECT_EQ(Files::ReadBytes(root() / "folder" / "b.bin"), bytes);
}

TEST_F(FilesTest, ListFiltersByKindAndPatternSortedByName) {
    for (const char* name : {"b.txt", "a.txt", "c.json", "sub/x.txt"}) Put(name, "x");
    // A folder named like a text file shows that the kind filter and the pattern both have to
    // match.
    Files::CreateDirectories(root() / "dir.txt");
    EXPECT_EQ(Names(root()), (std::vector<std::string>{"a.txt", "b.txt", "c.json", "dir.txt", "sub"}));
    EXPECT_EQ(Names(root(), ListKind::Files, "*.txt"), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(Names(root(), ListKind::Directories), (std::vector<std::string>{"dir.txt", "sub"}));
    // "?" stands for exactly one character, so "dir.txt" is left out with three before the dot,
    // and "sub" has no dot at all.
    EXPECT_EQ(Names(root(), ListKind::All, "?.*"), (std::vector<std::string>{"a.txt", "b.txt", "c.json"}));
    // A missing folder and a plain file both list as empty, so List alone cannot tell them from an
    // empty folder.
    EXPECT_TRUE(Files::List(root() / "missing").empty());
    EXPECT_TRUE(Files::List(root() / "a.txt").empty());
}

TEST_F(FilesTest, CopyHonoursOverwriteAndCreatesParents) {
    const auto from = Put("from.txt", "new");
    const auto to = Put("to.txt", "old");
    // Without the overwrite flag an existing target makes the copy fail and keeps its content.
    EXPECT_FALSE(Files::Copy(from, to, false));
    EXPECT_EQ(Files::ReadText(to), "old");
    EXPECT_TRUE(Files::Copy(from, to, true));
    EXPECT_EQ(Files::ReadText(to), "new");
    EXPECT_TRUE(Files::Copy(from, root() / "deep/er/copy.txt", false));
    EXPECT_EQ(Files::ReadText(root() / "deep/er/copy.txt"), "new");
    EXPECT_FALSE(Files::Copy(root() / "missing", root() / "x", true));
}

TEST_F(FilesTest, CopyFolderTree) {
    Put("tree/a.txt", "a");
    Put("tree/sub/b.txt", "b");
    ASSERT_TRUE(Files::Copy(root() / "tree", root() / "copy", false));
    EXPECT_EQ(Files::ReadText(root() / "copy/sub/b.txt"), "b");
    // The copied folder now exists, so the same call is refused the second time.
    EXPECT_FALSE(Files::Copy(root() / "tree", root() / "copy", false));
}

TEST_F(FilesTest, MoveRefusesExistingTarget) {
    const auto from = Put("from.txt", "moving");
    const auto taken = Put("taken.txt", "stays");
    EXPECT_FALSE(Files::Move(from, taken));
    EXPECT_EQ(Files::ReadText(taken), "stays");
    EXPECT_TRUE(Files::Move(from, root() / "new/place.txt"));
    EXPECT_FALSE(Files::Exists(from));
    EXPECT_EQ(Files::ReadText(root() / "new/place.txt"), "moving");
    // The source is gone after the successful move, so moving it again has to fail.
    EXPECT_FALSE(Files::Move(from, root() / "again.txt"));
}

TEST_F(FilesTest, DeleteTouchesOnlyWhatItIsAskedTo) {
    const auto file = Put("dir/file.txt", "x");
    // Delete takes files and DeleteDirectory takes folders; each refuses the other kind, even with
    // the recursive flag set.
    EXPECT_FALSE(Files::Delete(root() / "dir"));
    EXPECT_FALSE(Files::DeleteDirectory(file, true));
    EXPECT_FALSE(Files::DeleteDirectory(root() / "dir", false));  // not empty
    EXPECT_TRUE(Files::Exists(file));
    EXPECT_TRUE(Files::Delete(file));
    // Deleting something already gone reports false, so true means that this call removed it.
    EXPECT_FALSE(Files::Delete(file));
    EXPECT_TRUE(Files::DeleteDirectory(root() / "dir", false));
    Put("tree/a/b.txt", "x");
    EXPECT_TRUE(Files::DeleteDirectory(root() / "tree", true));
    EXPECT_FALSE(Files::Exists(root() / "tree"));
}

TEST_F(FilesTest, SizeTimeAndKinds) {
    const auto file = Put("five.txt", "hello");
    EXPECT_EQ(Files::Size(file), 5u);
    // Only files have a size here; a folder gives no value, the same as a missing path.
    EXPECT_FALSE(Files::Size(root()));
    EXPECT_FALSE(Files::Size(root() / "missing"));
    EXPECT_TRUE(Files::ModifiedTime(file));
    EXPECT_FALSE(Files::ModifiedTime(root() / "missing"));
    EXPECT_TRUE(Files::IsFile(file));
    EXPECT_FALSE(Files::IsDirectory(file));
    EXPECT_TRUE(Files::IsDirectory(root()));
    EXPECT_FALSE(Files::Exists(root() / "missing"));
    EXPECT_TRUE(Files::CreateDirectories(root() / "x/y"));
    // A folder cannot be created below a plain file.
    EXPECT_FALSE(Files::CreateDirectories(file / "z"));
}

}  // namespace

namespace {

class NoFollowTest : public FilesTest {};

TEST_F(NoFollowTest, OnlyRegularFilesThatAreNotLinksAreRead) {
    const fs::path file = Put("in/a.txt", "abc");
    fs::create_symlink(file, root() / "in/link");
    fs::create_directories(root() / "in/dir");
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a read
    // that failed to reject it could hang the test.
    ASSERT_EQ(::mkfifo((root() / "in/pipe").c_str(), 0600), 0);
    EXPECT_TRUE(Files::IsRegularFileNoFollow(file));
    EXPECT_TRUE(Files::IsFile(root() / "in/link"));  // the ordinary check follows the link
    struct Case {
        const char* name;
        // Largest accepted size in bytes; the row with 2 fails on size alone, since a.txt holds 3.
        std::uintmax_t cap;
        const char* why;
    } refused[] = {{"link", 100, "not a regular file"}, {"dir", 100, "not a regular file"},
                   {"pipe", 100, "not a regular file"}, {"none", 100, "missing"},
                   {"a.txt", 2, "larger than 2 bytes"}};
    for (const auto& c : refused) {
        std::string why;
        // The row with cap 2 is the one regular file in the table, so the cap doubles as the
        // expected answer. A new row with that cap, or another regular file, would break this
        // shortcut.
        EXPECT_EQ(Files::IsRegularFileNoFollow(root() / "in" / c.name), c.cap == 2) << c.name;
        EXPECT_EQ(Files::ReadRegularFileNoFollow(root() / "in" / c.name, c.cap, &why), std::nullopt) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
    }
    // The limit is inclusive: a 3-byte file passes with a cap of 3.
    auto bytes = Files::ReadRegularFileNoFollow(file, 3);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "abc");
}

}  // namespace
