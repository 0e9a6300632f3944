// The browser of the sample book, driven through the pointer and the keyboard: it never lists,
// writes or makes anything outside the class file folder, the typed class-file name is cleaned
// once for the overwrite check and the listener, and long names keep a class file apart from its
// preview.
#include <set>

#include "annotation/QorClassFileSaver.h"
#include "services/AnalyticsManager.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "tests/annotation/files/FilesFixture.h"

namespace fs = std::filesystem;

namespace tomo::test {
namespace {

class BookBrowser : public FilesTest {
protected:
    BookBrowser() {
        eng::Screen::SetSize(1280, 720);
        for (const char* file : {"Style-Default/OverlayCanvas.tpl.json", "Style-Default/EventSystem.tpl.json",
                                 "Style-Default/FileBrowser.tpl.json", "Style-Default/FileBrowserAnimator.ctrl.json",
                                 "Translation/FileBrowser.xml"})
            Resource(file, eng::Files::ReadText(eng::test::SourceDir() / "books/sample/resources" / file).value_or(""));
    }
    eng::SceneObject* Part(const char* name) { return Browser().browserGO()->FindDescendant(name, true); }
    eng::SceneObject* NameField() { return Part("QorSaveFileInput")->FindDescendant("NameInput", true); }
    // Clicks the centre of a shown interface object through the event system, as the pointer
    // would; false when it is hidden or something else is on top of it.
    bool Press(eng::SceneObject* o) {
        if (!o || !o->activeInHierarchy()) return false;
        eng::Canvas::ForceUpdateCanvases();
        const auto corners = o->GetComponent<eng::RectTransform>()->GetWorldCorners();
        const eng::Vector3 c = (corners[0] + corners[2]) * 0.5f;
        eng::EventSystem* events = eng::EventSystem::current();
        auto hits = events->RaycastAll({c.x, c.y});
        if (hits.empty() || !hits.front().gameObject.get()->IsChildOf(o)) return false;
        events->Click({c.x, c.y});
        return true;
    }
    bool Press(const char* name) { return Press(Part(name)); }
    // Focuses a field with the pointer, clears it and types text.
    void TypeInto(eng::SceneObject* field, const std::string& text) {
        ASSERT_TRUE(Press(field));
        auto* input = field->GetComponent<eng::InputField>();
        ASSERT_TRUE(input->isFocused());
        while (!input->text().empty()) eng::ui::TextInput::Key(eng::ui::TextKey::Backspace);
        eng::ui::TextInput::Type(text);
    }
    // The class-save browser opened through the settings menu's request, its form in place.
    void OpenSaveForm() {
        QorClassFileSaver::RequestToSaveToFile();
        Listed();
        Frames(20);
    }
    // Types a name into the save form and presses its save button; confirms an overwrite.
    void SaveAs(const std::string& name, bool confirm = false) {
        TypeInto(NameField(), name);
        ASSERT_TRUE(Press("SaveFileBtn"));
        if (confirm && Panel().confirmation() == FileBrowserPropertyPanelManager::Confirmation::Override)
            Press("ConfirmDeleteBtn");
    }
    bool InBase(const std::string& path) const {
        const std::string root = base().generic_string();
        return path == root || path.rfind(root + "/", 0) == 0;
    }
    // What the browser could have written in the test's folder outside the class file folder:
    // XML and PNG files, and folders named "made".
    std::set<std::string> Outside() const {
        std::set<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(data.path())) {
            const std::string path = e.path().generic_string();
            const bool written = path.ends_with(".xml") || path.ends_with(".png") || e.path().filename() == "made";
            if (written && !InBase(path)) out.insert(path);
        }
        return out;
    }
};

TEST_F(BookBrowser, FromTheClassFolderTheBackButtonLeadsNowhereAndNothingIsWrittenAbove) {
    const fs::path b = FileBrowserUtilitary::BaseFolder();
    const fs::path books = b.parent_path(), top = books.parent_path();  // <data>/QorBooks, <data>
    Touch(books / "victim.xml", "theirs");
    Touch(top / "victim.xml", "theirs");
    Touch(b / "inner" / "mine.xml");
    const std::set<std::string> before = Outside();
    OpenSaveForm();
    ASSERT_TRUE(Browser().shown());

    // Two presses on the back button would reach the persistent folder.
    for (int i = 0; i < 2; ++i) {
        Press("BackFolderBtn");
        Listed();
    }
    EXPECT_FALSE(Part("BackFolderBtn")->activeInHierarchy());
    EXPECT_EQ(Browser().currentPathBeingShown, b.generic_string());
    for (const auto* list : {&Browser().folders(), &Browser().files()})
        for (const auto& e : *list) EXPECT_TRUE(InBase(e.path)) << "listed " << e.path;

    // A new folder, named in the name panel.
    ASSERT_TRUE(Press("NewFolderBtn"));
    TypeInto(Part("InputNameField"), "made");
    ASSERT_TRUE(Press("ConfirmCreateBtn"));
    Listed();
    Frames(20);
    // A save under another program's file name, overwrite confirmed.
    SaveAs("victim", true);
    Frames(2);

    EXPECT_EQ(Outside(), before);
    EXPECT_FALSE(eng::Files::Exists(books / "made"));
    EXPECT_FALSE(eng::Files::Exists(top / "made"));
    EXPECT_EQ(eng::Files::ReadText(top / "victim.xml"), "theirs");
    EXPECT_EQ(eng::Files::ReadText(books / "victim.xml"), "theirs");
    EXPECT_TRUE(eng::Files::IsDirectory(b / "made"));
    EXPECT_TRUE(eng::Files::IsFile(b / "victim.xml"));
}

TEST_F(BookBrowser, FromTheClassFolderOpenChoosesOnlyFilesInsideIt) {
    const fs::path b = FileBrowserUtilitary::BaseFolder();
    Touch(b.parent_path().parent_path() / "foreign.xml");
    Touch(b / "mine.xml");
    std::vector<std::string> chosen;
    FileBrowser::ShowLoadBrowser([&](const std::string& p) { chosen.push_back(p); }, nullptr);
    Listed();
    for (int i = 0; i < 2; ++i) {
        Press("BackFolderBtn");
        Listed();
    }
    eng::SceneObject* tile = Part("FilesParentRight")->FindDescendant("File0", true);
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(Press(tile->FindDescendant("Open", true)));
    EXPECT_EQ(chosen, std::vector<std::string>{(b / "mine.xml").generic_string()});
}

// Links inside the class folder that lead out of it and folders outside it: nothing is listed,
// opened, written or made through them.
TEST_F(BookBrowser, LinksOutOfTheClassFolderAndFoldersAboveItAreRefused) {
    const fs::path b = FileBrowserUtilitary::BaseFolder();
    const fs::path elsewhere = data.path() / "elsewhere";
    Touch(elsewhere / "secret.xml");
    Touch(b / "here.xml");
    fs::create_directory_symlink(elsewhere, b / "linkOut");
    fs::create_symlink(elsewhere / "secret.xml", b / "linked.xml");
    const std::set<std::string> before = Outside();

    OpenSaveForm();
    EXPECT_TRUE(Browser().folders().empty());
    ASSERT_EQ(Browser().files().size(), 1u);
    EXPECT_EQ(Browser().files()[0].name, "here");
    for (const fs::path& away : {b / "linkOut", elsewhere, b.parent_path()}) {
        SCOPED_TRACE(away.generic_string());
        Browser().RequestedOpen(away.generic_string());
        Listed();
        EXPECT_EQ(Browser().currentPathBeingShown, b.generic_string());
        EXPECT_TRUE(FileBrowserUtilitary::List(away.generic_string(), {"xml"}, true).entries.empty());
        EXPECT_FALSE(QorClassFileSaver::SaveToPath(away.generic_string(), "Lesson", "", "", nullptr));
        Browser().currentPathBeingShown = away.generic_string();
        Browser().NewFolderBtnClicked();
        Browser().ConfirmName("made");
        Listed();
        Browser().currentPathBeingShown = b.generic_string();
    }
    EXPECT_EQ(Outside(), before);
    EXPECT_FALSE(eng::Files::Exists(elsewhere / "made"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "outside the class file folder"));
}

TEST_F(BookBrowser, SavingIntoAFolderThatIsGoneFailsAndDoesNotMakeIt) {
    const fs::path b = FileBrowserUtilitary::BaseFolder();
    Touch(b / "week1" / "old.xml");
    OpenSaveForm();
    eng::SceneObject* folder = Part("FilesParentLeft")->FindDescendant("File0", true);
    ASSERT_NE(folder, nullptr);
    ASSERT_TRUE(Press(folder->FindDescendant("NameBackground", true)));
    Listed();
    Frames(20);
    ASSERT_EQ(Browser().currentPathBeingShown, (b / "week1").generic_string());
    fs::remove_all(b / "week1");  // another program removes the shown folder
    auto* analytics = AnalyticsManager::existing();
    const int uses = analytics ? analytics->toolUses : 0;

    SaveAs("Lesson");
    EXPECT_TRUE(Browser().shown());
    EXPECT_FALSE(eng::Files::Exists(b / "week1"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no such folder"));
    analytics = AnalyticsManager::existing();
    EXPECT_EQ(analytics ? analytics->toolUses : 0, uses);  // no save is reported
}

TEST_F(BookBrowser, TheTypedClassNameIsCleanedOnceForTheOverwriteCheckAndTheListener) {
    const fs::path b = FileBrowserUtilitary::BaseFolder();
    Touch(b.parent_path().parent_path() / "evil.xml", "theirs");  // <base>/../../evil.xml
    std::vector<std::string> names;
    auto listener = [&](const std::string& path, const std::string& name, const std::string&, const std::string&,
                        const std::shared_ptr<eng::Texture2D>&) {
        EXPECT_EQ(path, b.generic_string());
        names.push_back(name);
        return QorClassFileSaver::SaveToPath(path, name, "", "", nullptr);
    };
    FileBrowser::ShowSaveQorClassBrowser(listener, nullptr);
    Listed();
    Frames(20);
    SaveAs("../../evil");
    EXPECT_EQ(Panel().confirmation(), FileBrowserPropertyPanelManager::Confirmation::None);
    EXPECT_EQ(names, std::vector<std::string>{"_.._evil"});
    EXPECT_TRUE(eng::Files::IsFile(b / "_.._evil.xml"));

    FileBrowser::ShowSaveQorClassBrowser(listener, nullptr);
    Listed();
    Frames(20);
    SaveAs("../../evil");
    EXPECT_EQ(Panel().confirmation(), FileBrowserPropertyPanelManager::Confirmation::Override);
    EXPECT_EQ(Panel().confirmationName(), "_.._evil");
    ASSERT_TRUE(Press("ConfirmDeleteBtn"));
    EXPECT_EQ(names, (std::vector<std::string>{"_.._evil", "_.._evil"}));
    EXPECT_EQ(eng::Files::ReadText(b.parent_path().parent_path() / "evil.xml"), "theirs");
}

TEST_F(BookBrowser, LongNamesKeepEachClassFileApartFromItsPreviewAndFromEachOther) {
    const fs::path b = FileBrowserUtilitary::BaseFolder();
    const std::string head(250, 'a');
    for (const std::string& name : {head + "1", head + "2"}) {
        note->text = name.substr(name.size() - 1);
        OpenSaveForm();
        SaveAs(name);
        EXPECT_EQ(Panel().confirmation(), FileBrowserPropertyPanelManager::Confirmation::None);
        EXPECT_FALSE(Browser().shown());
    }
    auto entries = FileBrowserUtilitary::GetFiles(b.generic_string(), {"xml"}, true);
    ASSERT_EQ(entries.size(), 2u);
    std::set<std::string> texts;
    for (const auto& e : entries) {
        SCOPED_TRACE(e.path);
        EXPECT_LE(fs::path(FileBrowserUtilitary::PreviewPathOf(e.path)).filename().string().size(), 200u);
        auto data = PersistenceManager::GetData(QorClassFileSaver::GetFileContent(e.path));
        ASSERT_TRUE(data) << "the class file was overwritten";
        texts.insert(QorClassFileSaver::GetFileContent(e.path));
        eng::Texture2D preview;
        auto png = eng::Files::ReadBytes(FileBrowserUtilitary::PreviewPathOf(e.path));
        ASSERT_TRUE(png);
        EXPECT_TRUE(preview.LoadImage(*png));
    }
    EXPECT_EQ(texts.size(), 2u);
}

}  // namespace
}  // namespace tomo::test
