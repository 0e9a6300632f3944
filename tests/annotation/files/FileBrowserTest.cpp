// The file browser on a temporary folder: entries, navigation, names, deletion confined to the
// base folder, and the listener contract.
#include <unistd.h>

#include <cstring>

#include "annotation/files/FileBrowserElementRepresentation.h"
#include "engine/ui/Graphic.h"

#include "tests/annotation/files/FilesFixture.h"

namespace fs = std::filesystem;

namespace tomo {
// Both types are declared in FilesFixture.h, which several test files include, and are registered
// here in one source file. The registration sits in tomo, the namespace that declares them,
// outside the unnamed test namespace. NoteSS has no base class, hence void.
TOMO_REGISTER(NoteSS, void, fields(text))
TOMO_REGISTER(NoteHolder, eng::Behaviour, fields(text))

namespace test {
namespace {

// Keeps the order of the entries, so comparing the result with a list checks sorting and content
// together.
std::vector<std::string> Names(const std::vector<FileLoadInformation>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.name);
    return out;
}

// The fixture's display name "Physics: Light" becomes the folder "Physics Light". BaseFolder also
// leaves that folder present on disk, which the directory check confirms.
TEST_F(FilesTest, TheBaseFolderIsUnderThePersistentFolderWithoutColons) {
    const std::string made = FileBrowserUtilitary::BaseFolder();
    EXPECT_EQ(fs::path(made), eng::Paths::persistentDataPath() / "QorBooks" / "Physics Light");
    EXPECT_TRUE(eng::Files::IsDirectory(made));
    // The parent must still be QorBooks, so the whole name has to end up as one folder name, its
    // slashes and dots no longer acting as steps in a path.
    GlobalSettings::appDisplayName() = "../../etc";  // a display name cannot climb out
    EXPECT_EQ(FileBrowserUtilitary::BaseFolderPath().parent_path(), eng::Paths::persistentDataPath() / "QorBooks");
}

// Folders come before files, and the leading dot hides files but not folders: .notes.xml is
// missing while .cache is listed. One extension is taken off each name, so a.xml.xml appears as
// "a.xml" and plan.b.xml as "plan.b".
TEST_F(FilesTest, AListingHasTheParentFoldersThenXmlFilesWithoutHiddenOnes) {
    const fs::path top = FileBrowserUtilitary::BaseFolder();
    const fs::path b = top / "class";
    for (const char* f : {"lesson.xml", "plan.b.xml", ".notes.xml", "readme.txt", "lesson_prev.png", "a.xml.xml"})
        Touch(b / f);
    fs::create_directories(b / ".cache");
    fs::create_directories(b / "sub");
    auto entries = FileBrowserUtilitary::GetFiles(b.generic_string(), FileBrowser::defaultExtentions, true);
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"..", ".cache", "sub", "a.xml", "lesson", "plan.b"}));
    EXPECT_EQ(entries[0].path, top.generic_string());
    // The number is the position in the whole listing with ".." counted, so the parent is file0
    // and lesson is file4.
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].ID, "file" + std::to_string(i));
    // lesson has a preview beside it and gets its file URL; plan.b has none and falls back to the
    // default picture.
    EXPECT_EQ(entries[4].imagePath, "file://" + (b / "lesson_prev.png").generic_string());
    EXPECT_EQ(entries[5].imagePath, FileBrowserUtilitary::defaultFilePreview);
    // Only the last extension gives way to _prev.png, so the dot inside "plan.b" survives.
    EXPECT_EQ(FileBrowserUtilitary::PreviewPathOf(entries[5].path), (b / "plan.b_prev.png").generic_string());
    EXPECT_TRUE(FileBrowserUtilitary::GetFiles((b / "missing").generic_string(), {"xml"}, true).empty());
    // The base folder is the top of every listing: no ".." there, nothing above it.
    EXPECT_EQ(Names(FileBrowserUtilitary::GetFiles(top.generic_string(), {"xml"}, true)), std::vector<std::string>{"class"});
    EXPECT_TRUE(FileBrowserUtilitary::GetFiles(top.parent_path().generic_string(), {"xml"}, true).empty());
    EXPECT_TRUE(FileBrowserUtilitary::GetFiles("/", {"xml"}, true).empty());
}

TEST_F(FilesTest, UnreadableFoldersAreLeftOutAndReportedWhenShown) {
    // Root reads a folder whatever its permissions say, so the locked folder would be listed and
    // the test would fail for no fault of the browser.
    if (::geteuid() == 0) GTEST_SKIP() << "running as root, where folder permissions are not enforced";
    const fs::path b = FileBrowserUtilitary::BaseFolder();
    fs::create_directories(b / "locked");
    fs::permissions(b / "locked", fs::perms::none);
    // From its parent the locked folder is simply absent. Asked for directly, it comes back
    // flagged unreadable, which tells it apart from an empty folder.
    EXPECT_EQ(Names(FileBrowserUtilitary::GetFiles(b.generic_string(), {"xml"}, false)), std::vector<std::string>{});
    auto shown = FileBrowserUtilitary::List((b / "locked").generic_string(), {"xml"}, true);
    EXPECT_TRUE(shown.unreadable);
    EXPECT_TRUE(shown.entries.empty());
    // Permissions are given back so that a later cleanup of the test's data can open the folder.
    fs::permissions(b / "locked", fs::perms::owner_all);
}

TEST_F(FilesTest, TypedNamesAreTrimmedAndMadeSafe) {
    // Separators and control characters turn into "_" and leading dots are dropped: "../up"
    // becomes ".._up" and then "_up". A name with nothing left, such as "..." or blanks, is
    // refused. "con" is a reserved device name on Windows and gets a "_" in front.
    struct Case {
        const char* typed;
        const char* safe;  // null: refused
    } cases[] = {
        {"  lesson  ", "lesson"}, {"a/b", "a_b"},   {"a\\b", "a_b"},  {"../up", "_up"}, {".hidden", "hidden"},
        {"con", "_con"},          {"tab\tx", "tab_x"}, {".", nullptr}, {"..", nullptr},  {"", nullptr},
        {"   ", nullptr},         {"...", nullptr},
    };
    for (const auto& c : cases) {
        auto safe = FileBrowserUtilitary::SafeTypedName(c.typed);
        if (c.safe)
            EXPECT_EQ(safe.value_or("<refused>"), c.safe) << c.typed;
        else
            EXPECT_FALSE(safe) << c.typed;
    }
    // A class-file name leaves room for both of its files, and cleaning it again changes nothing.
    for (const std::string& typed : {std::string(300, 'a'), std::string(195, 'a') + ".", std::string("con"),
                                    std::string("../../evil")}) {
        auto name = FileBrowserUtilitary::ClassFileName(typed);
        ASSERT_TRUE(name) << typed;
        // "_prev.png" is 9 bytes long, so the cleaned name itself may take at most 191 of the 200.
        EXPECT_LE(name->size() + std::strlen("_prev.png"), 200u) << typed;
        // Cleaning twice must give the same name, since otherwise a name cleaned at two stages of
        // a save could point at two different files.
        EXPECT_EQ(FileBrowserUtilitary::ClassFileName(*name), name) << typed;
    }
    const std::string b = FileBrowserUtilitary::BaseFolder();
    auto joined = FileBrowserUtilitary::JoinTyped(b, "../../etc/passwd");
    ASSERT_TRUE(joined);
    // The base folder is the direct parent, so the typed path was reduced to a single file name.
    EXPECT_EQ(joined->parent_path(), fs::path(b));
    EXPECT_FALSE(FileBrowserUtilitary::JoinTyped("/tmp/x", "lesson"));  // outside the base folder
}

TEST_F(FilesTest, DeletionIsOnlyInsideTheBaseFolder) {
    const fs::path b = FileBrowserUtilitary::BaseFolder();
    const fs::path outside = data.path() / "outside";
    Touch(outside / "keep.xml");
    Touch(outside / "keep_prev.png");
    Touch(b / "sub" / "deep" / "c.xml");
    Touch(b / "lesson.xml");
    Touch(b / "lesson_prev.png");
    // Paths through this link start with the base folder but lead out of it, so comparing the
    // path's text alone would not notice them.
    fs::create_directory_symlink(outside, b / "linkOut");
    std::string error;

    EXPECT_FALSE(FileBrowserUtilitary::Delete(Entry(outside / "keep.xml"), &error));
    EXPECT_NE(error.find("outside"), std::string::npos);
    EXPECT_FALSE(FileBrowserUtilitary::Delete(Entry(b / "linkOut" / "keep.xml"), &error));
    // The base folder itself is refused too; only what lies below it can be deleted.
    EXPECT_FALSE(FileBrowserUtilitary::Delete(Entry(b, true), &error));
    // The first ".." leads from sub back to the base folder and the second to its parent, so the
    // path ends outside although it begins with the base folder.
    EXPECT_FALSE(FileBrowserUtilitary::Delete(Entry(b / "sub" / ".." / ".." / "QorBooks", true), &error));
    EXPECT_TRUE(eng::Files::IsFile(outside / "keep.xml"));

    EXPECT_TRUE(FileBrowserUtilitary::Delete(Entry(b / "linkOut", true), &error)) << error;  // the link, not its target
    EXPECT_TRUE(eng::Files::IsFile(outside / "keep_prev.png"));
    // Deleting a class file takes its preview along, so no picture is left without its file.
    EXPECT_TRUE(FileBrowserUtilitary::Delete(Entry(b / "lesson.xml"), &error));
    EXPECT_FALSE(eng::Files::Exists(b / "lesson_prev.png"));
    EXPECT_TRUE(FileBrowserUtilitary::Delete(Entry(b / "sub", true), &error));
    EXPECT_FALSE(eng::Files::Exists(b / "sub"));
}

// Walks one browser through a whole visit: listing, moving between folders, choosing a file and
// closing. A listing fills over several frames, so Listed has to run before the entries are read.
TEST_F(FilesTest, TheBrowserListsGoesUpAndDownAndALaterListingWins) {
    const fs::path b = FileBrowserUtilitary::BaseFolder();
    Touch(b / "one" / "inner.xml");
    Touch(b / "two" / "other.xml");
    Touch(b / "top.xml");
    std::string chosen;
    int cancels = 0;
    FileBrowser::ShowLoadBrowser([&](const std::string& p) { chosen = p; }, [&] { ++cancels; });
    EXPECT_TRUE(Browser().listing());
    Listed();
    EXPECT_EQ(Browser().currentPathBeingShown, b.generic_string());
    EXPECT_EQ(Names(Browser().folders()), (std::vector<std::string>{"one", "two"}));  // ".." has no tile
    EXPECT_EQ(Names(Browser().files()), std::vector<std::string>{"top"});
    EXPECT_EQ(Browser().folderParentPath, "");  // the base folder is the top

    Browser().RequestedOpen((b / "one").generic_string());
    // Two frames let the listing of "one" start without finishing. Afterwards only other.xml may
    // appear: an inner.xml would mean that the older listing still added its entries.
    Frames(2);
    Browser().RequestedOpen((b / "two").generic_string());  // before the first one filled
    Listed();
    EXPECT_EQ(Browser().currentPathBeingShown, (b / "two").generic_string());
    EXPECT_EQ(Names(Browser().files()), std::vector<std::string>{"other"});
    EXPECT_EQ(Browser().folderParentPath, b.generic_string());
    Browser().OpenParentFolder();
    Listed();
    EXPECT_EQ(Browser().currentPathBeingShown, b.generic_string());
    Browser().OpenParentFolder();  // at the top: nothing happens
    Listed();
    EXPECT_EQ(Browser().currentPathBeingShown, b.generic_string());

    // Choosing a file passes its full path to the first callback and closes the browser without
    // calling the cancel callback.
    Browser().RequestedOpenFile(Browser().files()[0]);
    EXPECT_EQ(chosen, (b / "top.xml").generic_string());
    EXPECT_FALSE(Browser().shown());
    EXPECT_EQ(cancels, 0);  // a completed choice reports no cancel
    // Closing without a choice is what counts as a cancel, and it is reported once.
    FileBrowser::ShowLoadBrowser(nullptr, [&] { ++cancels; });
    FileBrowser::CloseBrowserDialog();
    EXPECT_EQ(cancels, 1);
}

TEST_F(FilesTest, FoldersAreMadeWithSafeNamesAndDeletionOutsideTheBaseIsRefused) {
    const fs::path b = FileBrowserUtilitary::BaseFolder();
    FileBrowser::ShowLoadBrowser(nullptr, nullptr);
    Listed();
    Browser().NewFolderBtnClicked();
    EXPECT_EQ(Browser().nameRequest(), FileBrowser::NameRequest::Folder);
    // The typed name is cleaned to "_escape", so the folder is made below the one being shown and
    // not beside the base folder.
    Browser().ConfirmName("../escape");
    Listed();
    EXPECT_TRUE(eng::Files::IsDirectory(b / "_escape"));
    EXPECT_FALSE(eng::Files::Exists(b.parent_path() / "escape"));
    Browser().NewFolderBtnClicked();
    // Blanks leave no name after trimming, so the request ends in a logged error.
    Browser().ConfirmName("  ");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "could not make the folder"));

    const fs::path outside = data.path() / "outside";
    Touch(outside / "keep.xml");
    Browser().RequestedOpen(outside.generic_string());
    Listed();
    EXPECT_EQ(Browser().currentPathBeingShown, b.generic_string());  // not listed
    // The request is accepted and the question is asked even for this path; the refusal comes when
    // the deletion is confirmed, so ConfirmPending is needed to reach it.
    Browser().RequestedDeletion(Entry(outside / "keep.xml"));
    EXPECT_EQ(Panel().confirmation(), FileBrowserPropertyPanelManager::Confirmation::Delete);
    Panel().ConfirmPending();
    EXPECT_TRUE(eng::Files::IsFile(outside / "keep.xml"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "outside the class file folder"));
}

// Picking another entry swaps the details, while picking the same entry again closes them. The
// swap waits for the old details to fade out, hence the frames before the new content is checked.
TEST_F(FilesTest, DetailsOpenOnATapCloseOnTheSecondAndNonClassXmlShowsAsAFile) {
    const fs::path b = FileBrowserUtilitary::BaseFolder();
    Touch(b / "plain.xml", "<notes/>");
    fs::create_directories(b / "sub");
    FileBrowser::ShowLoadBrowser(nullptr, nullptr);
    Listed();
    Panel().SetPropertyPanel(Browser().folders()[0]);
    EXPECT_EQ(Panel().content(), FileBrowserPropertyPanelManager::Content::Folder);
    Panel().SetPropertyPanel(Browser().files()[0]);
    EXPECT_TRUE(log.Contains("Tried to load xml as class and failed. "));
    Frames(30);  // the folder's details fade out first
    EXPECT_EQ(Panel().content(), FileBrowserPropertyPanelManager::Content::DefaultFile);
    Panel().SetPropertyPanel(Browser().files()[0]);
    EXPECT_EQ(Panel().content(), FileBrowserPropertyPanelManager::Content::None);
    EXPECT_FALSE(Panel().showingProperty);
}

}  // namespace
}  // namespace test
}  // namespace tomo

namespace tomo::test {
namespace {

// The sprites and the two colour lists belong together by index, so their lengths have to match.
TEST_F(FilesTest, TileColoursFollowSelectionAndAMismatchedSetupChangesNothing) {
    auto* tile = eng::SceneObject::Create("File0");
    auto* image = tile->AddComponent<eng::Image>();
    auto* rep = tile->AddComponent<FileBrowserElementRepresentation>();
    rep->changableSpritesWhenActive = {image};
    rep->activeColors = {eng::Color::red};
    rep->inactiveColors = {eng::Color::blue};
    rep->SetActive();
    EXPECT_EQ(image->color, eng::Color::red);
    rep->SetInactive();
    EXPECT_EQ(image->color, eng::Color::blue);
    // Two active colours now stand against one sprite. SetActive then leaves the image blue and
    // logs the object's name, File0.
    rep->activeColors.push_back(eng::Color::green);
    rep->SetActive();
    EXPECT_EQ(image->color, eng::Color::blue);
    EXPECT_TRUE(log.Contains("Improper setup on File Browser Element File0"));
}

}  // namespace
}  // namespace tomo::test
