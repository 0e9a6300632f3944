// Class files: saving through the browser's save form (the preview and the XML changed together, the
// preview 512 wide), overwrite and cancel, loading (whole text, the build-list check) and the details panel.
#include <cstring>

#include "annotation/QorClassFileSaver.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/ui/Graphic.h"
#include "tests/annotation/files/FilesFixture.h"

namespace fs = std::filesystem;

namespace tomo::test {
namespace {

// Drives the save form and the load browser on the FilesTest scene and checks the files left in
// the base folder. The FilesTest constructor has already opened "Lesson" and registered note when
// this class's own constructor runs. Xml and Png use the name as typed, so they fit only names
// that cleaning leaves unchanged.
class ClassFiles : public FilesTest {
protected:
    ClassFiles() {
        // The preview takes its height from the screen's shape, so a fixed size makes it
        // predictable: 512 * 1080 / 1920 = 288.
        eng::Screen::SetSize(1920, 1080);
    }
    // Opens the save form through the settings menu's request and lets the listing fill.
    void OpenSaveForm() {
        QorClassFileSaver::RequestToSaveToFile();
        Listed();
    }
    // Fills the three fields and presses save in one step. If the name already exists, this ends
    // at the overwrite question instead of a written file, and the caller has to answer it.
    void Save(const std::string& name, const std::string& cls, const std::string& obs) {
        Panel().SetSaveForm(name, cls, obs);
        Panel().SaveClicked();
    }
    fs::path Xml(const std::string& name) const { return base() / (name + ".xml"); }
    fs::path Png(const std::string& name) const { return base() / (name + "_prev.png"); }
};

TEST_F(ClassFiles, SavingWritesTheXmlWithItsTextsAndA512WidePreview) {
    note->text = "first line\nsecond line";
    OpenSaveForm();
    EXPECT_EQ(Panel().content(), FileBrowserPropertyPanelManager::Content::SaveForm);
    // The form starts with the book's display name as the fixture set it, including the colon that
    // the base folder's name leaves out.
    EXPECT_EQ(Panel().typedName, "Physics: Light");
    Save("Monday", "Class 7B", "bring rulers");
    EXPECT_FALSE(Browser().shown());
    auto text = eng::Files::ReadBytes(Xml("Monday"));
    ASSERT_TRUE(text);
    const std::string xml(text->begin(), text->end());
    // rfind with position 0 looks at the start only, so the file has to begin with the UTF-8 byte
    // order mark.
    EXPECT_EQ(xml.rfind("\xEF\xBB\xBF", 0), 0u);
    EXPECT_NE(xml.find("<className>Class 7B</className>"), std::string::npos);
    EXPECT_NE(xml.find("<fileObservations>bring rulers</fileObservations>"), std::string::npos);
    eng::Texture2D preview;
    ASSERT_TRUE(preview.LoadImage(*eng::Files::ReadBytes(Png("Monday"))));
    EXPECT_EQ(preview.width(), 512);
    EXPECT_EQ(preview.height(), 288);
    EXPECT_EQ(preview.format(), eng::TextureFormat::RGB24);
}

// The width stays 512 and the height is 512 * h / w as a whole number: 1080 by 1920 gives 910.2,
// so 910, and 800 by 600 gives exactly 384.
TEST_F(ClassFiles, PreviewSizesFollowTheScreenShape) {
    struct Case {
        int w, h, expect;
    } cases[] = {{1920, 1080, 288}, {1080, 1920, 910}, {1280, 720, 288}, {800, 600, 384}};
    for (const auto& c : cases) EXPECT_EQ(QorClassFileSaver::PreviewSize(c.w, c.h), std::pair(512, c.expect));
    // The screen has to be turned before the form opens, as the preview already exists while the
    // form is shown, before save is pressed.
    eng::Screen::SetSize(1080, 1920);
    OpenSaveForm();
    ASSERT_TRUE(Panel().prev);
    EXPECT_EQ(Panel().prev->height(), 910);
}

// The first save finds no Lesson.xml and goes straight through; the second stops at the question.
// The class name, A or B, tells which of the saves the file on disk came from.
TEST_F(ClassFiles, AnExistingNameAsksBeforeOverwritingAndCancelKeepsTheForm) {
    note->text = "old";
    OpenSaveForm();
    Save("Lesson", "A", "");
    note->text = "new";
    OpenSaveForm();
    Save("Lesson", "B", "");
    EXPECT_TRUE(Browser().shown());
    EXPECT_EQ(Panel().confirmation(), FileBrowserPropertyPanelManager::Confirmation::Override);
    EXPECT_EQ(Panel().confirmationName(), "Lesson");
    Panel().HideDeleteConfirmationDialog();  // cancel
    EXPECT_TRUE(Browser().shown());
    EXPECT_EQ(Panel().content(), FileBrowserPropertyPanelManager::Content::SaveForm);
    EXPECT_NE(eng::Files::ReadText(Xml("Lesson"))->find("<className>A</className>"), std::string::npos);

    // Save is pressed again to raise the question anew; ConfirmPending then carries it out, which
    // writes B and closes the browser.
    Save("Lesson", "B", "");
    Panel().ConfirmPending();
    EXPECT_FALSE(Browser().shown());
    EXPECT_NE(eng::Files::ReadText(Xml("Lesson"))->find("<className>B</className>"), std::string::npos);
}

TEST_F(ClassFiles, AFailedWriteKeepsTheBrowserOpenAndLeavesNoPreview) {
    OpenSaveForm();
    // A plain file cannot hold other files, so neither Broken.xml nor its preview can be created
    // under this path.
    Touch(base() / "blocker");
    Browser().RequestedOpen((base() / "blocker").generic_string());
    Listed();
    // Set by hand so that the save targets blocker whatever the browser made of the request to
    // open it.
    Browser().currentPathBeingShown = (base() / "blocker").generic_string();  // a file where a folder should be
    Save("Broken", "", "");
    EXPECT_TRUE(Browser().shown());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Class file not saved"));
    EXPECT_FALSE(eng::Files::Exists(base() / "blocker" / "Broken_prev.png"));
    Save("", "", "");
    EXPECT_TRUE(Browser().shown());
}

// Saving ends with a short message of the book's: what was saved, or that nothing was.
TEST_F(ClassFiles, SavingTellsWhetherTheFileWasSaved) {
    // The message needs its layout and its translated texts, so both are copied from the sample
    // book into the test's resources before the first save.
    for (const char* file : {"Style-Default/UIMessageAlert.tpl.json", "Translation/FileBrowser.xml"})
        Resource(file, eng::Files::ReadText(eng::test::SourceDir() / "books/sample/resources" / file).value_or(""));
    OpenSaveForm();
    Save("Monday", "Class 7B", "");
    // The message's object is named UIM_ followed by the shown text, so finding it by name checks
    // the wording and the file name too.
    EXPECT_NE(eng::SceneObject::Find("UIM_Arquivo de aula salvo: Monday"), nullptr);
    OpenSaveForm();
    Touch(base() / "blocker");
    Browser().currentPathBeingShown = (base() / "blocker").generic_string();  // a file where a folder should be
    Save("Broken", "", "");
    EXPECT_NE(eng::SceneObject::Find("UIM_O arquivo de aula não foi salvo."), nullptr);
}

TEST_F(ClassFiles, LoadingRestoresTheStoreWithLineBreaksAndReopensTheScene) {
    note->text = "line one\nline two";
    OpenSaveForm();
    Save("Notes", "C", "");
    // The participant now differs from the file, so the old text at the end can only come from
    // loading.
    note->text = "changed";
    QorClassFileSaver::RequestToLoadFile();
    Listed();
    ASSERT_EQ(Browser().files().size(), 1u);
    Panel().SetPropertyPanel(Browser().files()[0]);
    EXPECT_EQ(Panel().content(), FileBrowserPropertyPanelManager::Content::QorFile);
    EXPECT_EQ(Panel().shownClass, "C");
    ASSERT_TRUE(Panel().shownPreview);
    EXPECT_EQ(Panel().shownPreview->width(), 512);
    Browser().RequestedOpenFile(Browser().files()[0]);
    Frames(1);
    // Go points note at a new NoteHolder whose text is empty; the saved text reaches it through
    // Restore.
    Go("Lesson");  // the reloaded scene's participant registers again
    EXPECT_EQ(note->text, "line one\nline two");
}

TEST_F(ClassFiles, AFileOverSeveralLinesStillLoads) {
    note->text = "kept";
    // The document carries the participant's present text, so "kept" has to be set before this
    // call and "other" after it.
    const std::string xml = PersistenceManager::Serialize("X", "");
    // Line breaks between the elements, as an editor might leave them.
    std::string spread = xml;
    for (const char* tag : {"?>", "</currentScene>", "</className>"}) {
        const size_t at = spread.find(tag);
        ASSERT_NE(at, std::string::npos) << tag;
        // Adding the tag's length puts the break behind the tag, between elements. "\r\n\n" holds
        // both styles of line end.
        spread.insert(at + std::strlen(tag), "\r\n\n");
    }
    Touch(base() / "spread.xml", spread);
    note->text = "other";
    ASSERT_TRUE(QorClassFileSaver::LoadAFile((base() / "spread.xml").generic_string()));
    Frames(1);
    Go("Lesson");
    EXPECT_EQ(note->text, "kept");
}

TEST_F(ClassFiles, FilesThatDoNotReadOrNameAnotherBookAreRefusedBeforeTheStoreChanges) {
    note->text = "here";
    const std::string good = PersistenceManager::Serialize("X", "");
    std::string foreign = good;
    // The 20 characters replaced are the 14 of the tag plus the 6 of "Lesson". "Elsewh" is also 6
    // long, so the XML stays well formed and only the scene name is wrong: the build list has just
    // Menu and Lesson.
    foreign.replace(foreign.find("<currentScene>Lesson"), 20, "<currentScene>Elsewh");
    Touch(base() / "foreign.xml", foreign);
    Touch(base() / "junk.xml", "<PersistData><serialIds>");
    // Taken after the text is set, so that comparing it with a later _Serialize shows whether a
    // refused load touched the store.
    const std::string before = PersistenceManager::instance()._Serialize();
    std::string error;
    EXPECT_FALSE(QorClassFileSaver::LoadAFile((base() / "foreign.xml").generic_string(), &error));
    EXPECT_NE(error.find("not in this book"), std::string::npos);
    EXPECT_FALSE(QorClassFileSaver::LoadAFile((base() / "junk.xml").generic_string()));
    EXPECT_FALSE(QorClassFileSaver::LoadAFile((base() / "none.xml").generic_string()));
    EXPECT_EQ(PersistenceManager::instance()._Serialize(), before);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), "Lesson");
}

TEST_F(ClassFiles, AClassFileThatDoesNotReadIsKeptAndSaidOnceWhenShownAndWhenLoaded) {
    note->text = "here";
    const std::string saved = PersistenceManager::Serialize("Class 7B", "bring rulers");
    const fs::path file = base() / "locked.xml";
    Touch(file, saved);
    // The fault makes reads of this one file fail while it stays in the folder, so the listing
    // below still offers it.
    ASSERT_TRUE(eng::Files::FailReadsOf(file, std::make_error_code(std::errc::io_error)));
    note->text = "changed since";
    const std::string before = PersistenceManager::instance()._Serialize();
    QorClassFileSaver::RequestToLoadFile();
    Listed();
    ASSERT_EQ(Browser().files().size(), 1u);
    const FileLoadInformation entry = Browser().files()[0];
    // Cleared so that the count of one covers the details panel alone; it is cleared again before
    // the load for the same reason.
    log.Clear();
    Panel().SetPropertyPanel(entry);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("unreadable"), std::string::npos);
    EXPECT_NE(log.entries()[0].text.find(entry.path), std::string::npos);
    EXPECT_TRUE(Panel().shownClass.empty());
    Frames(30);
    EXPECT_EQ(Panel().content(), FileBrowserPropertyPanelManager::Content::DefaultFile);
    log.Clear();
    Browser().RequestedOpenFile(entry);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, eng::LogLevel::Error);
    EXPECT_NE(log.entries()[0].text.find("unreadable"), std::string::npos);
    EXPECT_NE(log.entries()[0].text.find(entry.path), std::string::npos);
    EXPECT_EQ(PersistenceManager::instance()._Serialize(), before);
    EXPECT_EQ(note->text, "changed since");
    // The fault has to be lifted first, or the test's own read of the file would fail as well.
    eng::Files::ClearReadFaults();
    const auto bytes = eng::Files::ReadBytes(file);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), saved);  // byte for byte
}

TEST_F(ClassFiles, DismissingDetailsWhileSavingReturnsToTheSaveForm) {
    // Well-formed XML that is not a class file, so its details appear as DefaultFile. Dismissing
    // them goes back to the form because the browser was opened for saving; closing the browser
    // leaves no content.
    Touch(base() / "plain.xml", "<x/>");
    OpenSaveForm();
    Panel().SetPropertyPanel(Browser().files()[0]);
    Frames(30);  // the save form fades out first
    EXPECT_EQ(Panel().content(), FileBrowserPropertyPanelManager::Content::DefaultFile);
    Panel().DismissPropertyPanel();
    EXPECT_EQ(Panel().content(), FileBrowserPropertyPanelManager::Content::SaveForm);
    FileBrowser::CloseBrowserDialog();
    EXPECT_EQ(Panel().content(), FileBrowserPropertyPanelManager::Content::None);
}

}  // namespace
}  // namespace tomo::test
