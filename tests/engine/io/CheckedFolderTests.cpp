// Containment with links resolved, and listings that tell an unreadable folder from an empty one.
#include <gtest/gtest.h>

#include <unistd.h>

#include "engine/io/Files.h"
#include "tests/engine/io/IoTestFolder.h"

namespace fs = std::filesystem;

namespace eng::test {
namespace {

class CheckedFolderTest : public IoTestFolder {
protected:
    void SetUp() override {
        IoTestFolder::SetUp();
        base = root() / "base";
        fs::create_directories(base / "inner");
        fs::create_directories(root() / "outside");
        Files::WriteText(root() / "outside" / "secret.xml", "x");
        fs::create_directory_symlink(root() / "outside", base / "linkOut");
        fs::create_directory_symlink(base / "inner", base / "linkIn");
    }
    fs::path base;
};

TEST_F(CheckedFolderTest, ContainmentResolvesLinks) {
    struct Case {
        fs::path path;
        bool inside;
    } cases[] = {
        {base, true},
        {base / "inner", true},
        {base / "inner" / "not-yet.xml", true},
        {base / "linkIn" / "x.xml", true},
        {base / "linkOut", false},
        {base / "linkOut" / "secret.xml", false},
        {base / ".." / "outside", false},
        {base / "inner" / ".." / ".." / "outside", false},
        {root() / "baseline", false},  // a sibling whose name starts with the base's
        {"", false},
    };
    fs::create_directories(root() / "baseline");
    for (const auto& c : cases) EXPECT_EQ(Files::IsInside(base, c.path), c.inside) << c.path;
    // The base reached through a link counts as the base.
    fs::create_directory_symlink(base, root() / "alias");
    EXPECT_TRUE(Files::IsInside(root() / "alias", base / "inner"));
}

TEST_F(CheckedFolderTest, ListingTellsEmptyMissingAndFile) {
    auto empty = Files::ListChecked(base / "inner");
    EXPECT_EQ(empty.status, Files::FolderStatus::Listed);
    EXPECT_TRUE(empty.entries.empty());
    EXPECT_EQ(Files::ListChecked(base / "nothing").status, Files::FolderStatus::Missing);
    EXPECT_EQ(Files::ListChecked(root() / "outside" / "secret.xml").status, Files::FolderStatus::NotAFolder);
    auto all = Files::ListChecked(base);
    ASSERT_EQ(all.status, Files::FolderStatus::Listed);
    ASSERT_EQ(all.entries.size(), 3u);  // inner, linkIn, linkOut in name order
    EXPECT_EQ(all.entries[0].filename(), "inner");
    EXPECT_EQ(Files::ListChecked(base, ListKind::Files).entries.size(), 0u);
}

TEST_F(CheckedFolderTest, UnreadableFolderIsNotEmpty) {
    // Permissions do not bind the superuser: as root the folder stays readable, so skip.
    if (::geteuid() == 0) GTEST_SKIP() << "running as root, where folder permissions are not enforced";
    const fs::path locked = base / "locked";
    fs::create_directories(locked);
    Files::WriteText(locked / "a.xml", "x");
    fs::permissions(locked, fs::perms::none);
    EXPECT_EQ(Files::ListChecked(locked).status, Files::FolderStatus::Unreadable);
    EXPECT_TRUE(Files::ListChecked(locked).entries.empty());
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(Files::ListChecked(locked).entries.size(), 1u);
}

}  // namespace
}  // namespace eng::test
