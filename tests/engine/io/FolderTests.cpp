// An open folder: steps below it are never links, entries are made, written and removed relative
// to it, and a link inside is removed as a link without touching what it points to.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <utility>

#include "engine/io/Files.h"
#include "engine/io/Folder.h"
#include "tests/engine/io/IoTestFolder.h"

namespace fs = std::filesystem;

namespace eng::test {
namespace {

class FolderTest : public IoTestFolder {
protected:
    void SetUp() override {
        IoTestFolder::SetUp();
        base = root() / "base";
        outside = root() / "outside";
        Files::WriteText(base / "inner" / "deep" / "a.txt", "mine");
        Files::WriteText(outside / "keep.txt", "theirs");
        fs::create_directory_symlink(outside, base / "inner" / "linkOut");
        fs::create_symlink(outside / "keep.txt", base / "inner" / "linked.txt");
        std::error_code error;
        folder = Folder::Open(base, error);
        ASSERT_TRUE(folder.IsOpen()) << error.message();
    }
    std::vector<std::string> Names(const Folder& f) {
        std::error_code error;
        std::vector<std::string> out;
        for (const auto& e : f.List(error).value_or(std::vector<Folder::Entry>{})) out.push_back(e.name);
        return out;
    }
    fs::path base, outside;
    Folder folder;
};

TEST_F(FolderTest, StepsBelowAreWalkedWithoutFollowingLinks) {
    struct Case {
        const char* relative;
        std::errc refused;  // std::errc() when it opens
    } cases[] = {
        {"", std::errc()},
        {"inner", std::errc()},
        {"./inner//deep/", std::errc()},
        {"inner/linkOut", std::errc::not_a_directory},  // Linux's answer for a link opened as a folder
        {"inner/deep/a.txt", std::errc::not_a_directory},
        {"inner/none", std::errc::no_such_file_or_directory},
        {"inner/../inner", std::errc::invalid_argument},
        {"..", std::errc::invalid_argument},
        {"/tmp", std::errc::invalid_argument},
    };
    for (const auto& c : cases) {
        std::error_code error;
        const Folder sub = folder.Sub(c.relative, error);
        EXPECT_EQ(sub.IsOpen(), c.refused == std::errc()) << c.relative;
        if (c.refused != std::errc()) {
            EXPECT_EQ(error, std::make_error_code(c.refused)) << c.relative;
        }
    }
    std::error_code error;
    const Folder inner = folder.Sub("inner", error);
    EXPECT_EQ(Names(inner), (std::vector<std::string>{"deep", "linkOut", "linked.txt"}));
    EXPECT_EQ(inner.KindOf("linkOut"), Folder::Kind::Link);
    EXPECT_EQ(inner.KindOf("linked.txt"), Folder::Kind::Link);
    EXPECT_EQ(inner.KindOf("deep"), Folder::Kind::Directory);
    std::string why;
    EXPECT_FALSE(inner.Read("linked.txt", 100, &why));
    EXPECT_EQ(why, "not a regular file");
    // An open folder stays the one opened when its path is given to another folder.
    fs::rename(base / "inner", base / "moved");
    fs::create_directory_symlink(outside, base / "inner");
    EXPECT_EQ(Names(inner), (std::vector<std::string>{"deep", "linkOut", "linked.txt"}));
    EXPECT_TRUE(inner.Write("new.txt", std::string_view("x"), error));
    EXPECT_TRUE(fs::exists(base / "moved" / "new.txt"));
    EXPECT_FALSE(fs::exists(outside / "new.txt"));
}

TEST_F(FolderTest, RemovingAFolderRemovesLinksInsideAsLinks) {
    std::error_code error;
    EXPECT_FALSE(folder.Remove("..", error));
    EXPECT_FALSE(folder.Remove("inner/deep", error));  // one name only
    EXPECT_EQ(error, std::errc::invalid_argument);
    // One file: a folder under the name stays, a link goes as itself.
    const Folder inner = folder.Sub("inner", error);
    EXPECT_FALSE(inner.RemoveFile("deep", error));
    EXPECT_EQ(error, std::errc::is_a_directory);
    EXPECT_TRUE(fs::is_directory(base / "inner" / "deep"));
    EXPECT_TRUE(inner.RemoveFile("linked.txt", error));
    EXPECT_EQ(Files::ReadText(outside / "keep.txt"), "theirs");
    ASSERT_TRUE(folder.Remove("inner", error)) << error.message();
    EXPECT_FALSE(fs::exists(fs::symlink_status(base / "inner")));
    EXPECT_EQ(Files::ReadText(outside / "keep.txt"), "theirs");
    EXPECT_FALSE(folder.Remove("inner", error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

TEST_F(FolderTest, MakingAndWritingNeverReplaceAFolderAndLeaveNoTemporary) {
    std::error_code error;
    EXPECT_TRUE(folder.MakeFolder("made", error));
    EXPECT_FALSE(folder.MakeFolder("made", error));
    EXPECT_EQ(error, std::errc::file_exists);
    EXPECT_FALSE(folder.MakeFolder("a/b", error));

    ASSERT_EQ(::chmod((base / "inner" / "deep" / "a.txt").c_str(), 0640), 0);
    const Folder deep = folder.Sub("inner/deep", error);
    EXPECT_TRUE(deep.Write("a.txt", std::string_view("new"), error));
    EXPECT_EQ(Files::ReadText(base / "inner" / "deep" / "a.txt"), "new");
    EXPECT_EQ(fs::status(base / "inner" / "deep" / "a.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A folder under the name: the write fails, the folder stays, the temporary goes.
    EXPECT_FALSE(folder.Write("made", std::string_view("x"), error));
    EXPECT_TRUE(fs::is_directory(base / "made"));
    // A link under the name is replaced, never written through.
    const Folder inner = folder.Sub("inner", error);
    EXPECT_TRUE(inner.Write("linked.txt", std::string_view("mine"), error));
    EXPECT_EQ(inner.KindOf("linked.txt"), Folder::Kind::File);
    EXPECT_EQ(Files::ReadText(outside / "keep.txt"), "theirs");
    for (const Folder* f : {&std::as_const(folder), &deep, &inner})
        for (const auto& name : Names(*f)) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

}  // namespace
}  // namespace eng::test
