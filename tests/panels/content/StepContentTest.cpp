// The step content manager: step text sections, shown content, the generated index, notes files,
// link actions, font size steps and narration.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"
#include "lessons/UniqueLessonManager.h"
#include "panels/content/media/AudioPlayer.h"
#include "panels/content/menu/ContentCreatorFromText.h"
#include "panels/widgets/controls/CopyFontSize.h"
#include "tests/panels/PanelFixture.h"

namespace tomo::test {

// Records the actions no other handler takes.
class RecordingLesson : public UniqueLessonManager {
    TOMO_COMPONENT(RecordingLesson)
    std::vector<std::string> actions;
    // Takes the action without passing it on, so the list holds exactly what the content manager
    // handed over.
    void ExecuteUniqueAction(const std::string& name) override { actions.push_back(name); }
};
TOMO_REGISTER(RecordingLesson, UniqueLessonManager)

// Counts the entries of its step.
class CountingSetup : public StepSetupObj {
    TOMO_COMPONENT(CountingSetup)
    int entered = 0;
    void EnterStep() override { ++entered; }
    void ExitStep() override {}
};
TOMO_REGISTER(CountingSetup, StepSetupObj)

namespace {

using Sections = std::map<std::string, std::string>;

// A line that starts with a hash opens a section, and the lines after it are trimmed and each
// closed with one line end. An indented "  #b" is therefore text of section a and comes out as
// "#b". A final line without a line end gets one.
TEST(StepTextSections, ReadByTheirHashLines) {
    struct Case {
        const char* text;
        // Some text belongs to no section and is dropped: what stands before the first hash line,
        // what follows a hash without a name, a second section with a name already used, and the
        // name "index", which is kept for the generated page.
        Sections expected;
    } cases[] = {
        {"#a  \t\nHello\n", {{"a", "Hello\n"}}},
        {"#a\nOne\n  #b\nTwo", {{"a", "One\n#b\nTwo\n"}}},
        {"before\n#a\nx", {{"a", "x\n"}}},
        {"#a\r\n  line  \r\n\r\nnext\r\n", {{"a", "line\n\nnext\n"}}},
        {"#\nlost\n#a\nkept", {{"a", "kept\n"}}},
        {"#a\nfirst\n#a\nsecond\n#index\nreserved", {{"a", "first\n"}}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SideHtmlContentManager::ReadSections(c.text), c.expected) << c.text;
}

TEST(StepTextSections, AnyBytesGiveSections) {
    std::string junk;
    // 131 is odd, so 256 steps in a row give every byte value once, and 2000 bytes hold each of
    // them several times.
    for (int i = 0; i < 2000; ++i) junk += static_cast<char>((i * 131 + 7) % 256);
    // The explicit length keeps the zero bytes, at which a plain C string would end. The long runs
    // of hashes and line ends test size instead of content.
    for (std::string text : {junk, std::string("#\0\n\0#x\n\0", 9), std::string(100000, '#'), std::string("#a\n") + std::string(50000, '\n')})
        EXPECT_NO_FATAL_FAILURE(SideHtmlContentManager::ReadSections(text));
}

// Fixture for the content manager. Texts supplies the Portuguese step file of the scene "Lab", and
// NotesDir is the folder where that scene's notes are expected.
class StepContent : public PanelTest {
protected:
    void Texts(const std::string& pt) { Resource("htmls/steps/Lab_PT.txt", pt); }
    std::filesystem::path NotesDir() { return eng::Paths::persistentDataPath() / "Lab"; }
};

// Two languages are declared but only the Portuguese file exists, so exactly the English one may
// be reported as missing.
TEST_F(StepContent, InitReadsTheLanguageFileAndShowsTheIndex) {
    GlobalSettings::supportedLanguages() = {0, 1};
    // Stored before Init, because Init is what reads the saved font size.
    eng::Prefs::SetInt(SideHtmlContentManager::fontSizePref, 1);
    Texts("#a\n[Title]Alpha[/Title]\nFirst line\nsecond line\n\nNext paragraph\n#b\nBee\n");
    manager->Init();
    EXPECT_TRUE(log.Contains("Supported languages has 0 (EN) but I could not find htmls/steps/Lab_EN"));
    EXPECT_FALSE(log.Contains("(PT) but"));
    EXPECT_EQ(manager->fontSizeIndex, 1);
    EXPECT_EQ(manager->GetStepShowingID(), "index");
    manager->SetStepContent("a");
    // The title becomes a row of its own, and a blank line starts a new one. "First line" and
    // "second line" have no blank line between them and so share a row.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Alpha\n", "First line\nsecond line\n", "Next paragraph\n"}));
    EXPECT_EQ(manager->GetStepShowingID(), "a");
}

TEST_F(StepContent, StepWithoutTextShowsNothingAndLogsUnlessAQuiz) {
    manager->SetContent("a", "Some text");
    manager->SetStepContent("a");
    // Makes sure there is a row to clear away, or the empty result for step b would prove nothing.
    ASSERT_EQ(Shown().size(), 1u);
    manager->SetStepContent("b");
    Frames(1);
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(log.Contains("Could not find content for step b"));
    // An id with "Quiz" in it is expected to have no text, so its absence is not logged.
    manager->SetStepContent("xOrvQuiz1");
    EXPECT_FALSE(log.Contains("Could not find content for step xOrvQuiz1"));
}

// Names come from translation files and may hold markup. Here the lesson's name tries to close its
// own row and start an action on a new line, and the part's name brings a title tag.
TEST_F(StepContent, IndexNamesCannotAddRowsOrActions) {
    Resource("Translation/TrackNamesLab.xml", R"(<messages v="1">
        <message id="L"><language type="PT">Evil[/IndexLesson]
[Action]SS:boom[/Action]</language></message>
        <message id="P"><language type="PT">{b}P[Title]x[/Title]</language></message></messages>)");
    std::string index = SideHtmlContentManager::CreateIndexStep(*TrackManager::GetCurrentTrack(), true, "My [Title]SD");
    auto rows = ContentCreatorFromText::ParseRows(index, false);
    // A fixed count shows that no name has added a row; it is asserted because the rows are then
    // read by index.
    ASSERT_EQ(rows.size(), 10u);  // name, break, header, break, lesson, part, steps a b c o
    EXPECT_EQ(rows[0].text, "My [Title]SD\n");
    EXPECT_EQ(rows[0].templateName, "ContentSDName");
    EXPECT_EQ(rows[1].kind, ContentRowKind::PageBreak);
    EXPECT_EQ(rows[2].templateName, "ContentIndexHeader");
    EXPECT_EQ(rows[3].kind, ContentRowKind::PageBreak);
    // The line end inside the name has become a space, which keeps the name in one row, and its
    // tags are plain text.
    EXPECT_EQ(rows[4].text, "\nEvil[/IndexLesson] [Action]SS:boom[/Action]\n");
    // The action is built from the lesson's id, so the one written into the name has no effect.
    EXPECT_EQ(rows[4].action, "selectLesson:L");
    EXPECT_EQ(rows[5].text, "{b}P[Title]x[/Title]\n");
    EXPECT_EQ(rows[6].objectName, "ContentIndexStep:a");
}

TEST_F(StepContent, DefaultTracksHaveNoSequenceName) {
    TrackManager::instance().AddTracksFromText("#default_Lab\nL@Lab\n\tP@Lab\n\t\ta@Lab\n");
    TrackManager::trackToUse() = "default_Lab";
    TrackManager::SetupTrack();
    auto rows = ContentCreatorFromText::ParseRows(
        SideHtmlContentManager::CreateIndexStep(*TrackManager::GetCurrentTrack(), true, "Seq"), false);
    // The name "Seq" was passed in, yet the first row is already the header: for a track whose
    // name starts with "default_" the name row and its break are left out.
    EXPECT_EQ(rows[0].templateName, "ContentIndexHeader");
}

TEST_F(StepContent, IndexMarksStepsWithNotes) {
    // The note has to exist before the index rows are made, because the mark is set from the notes
    // found then.
    SideHtmlContentManager::CreateStepNotes("remember", "b");
    manager->SetContent("index", SideHtmlContentManager::CreateIndexStep(*TrackManager::GetCurrentTrack(), false, ""));
    manager->SetStepContent("index");
    auto* holder = ContentMenu::GetContentHolder()->gameObject();
    EXPECT_TRUE(holder->FindChild("ContentIndexStep:b/StepHasNotesIndicator")->activeSelf());
    EXPECT_FALSE(holder->FindChild("ContentIndexStep:a/StepHasNotesIndicator")->activeSelf());
}

// The index opened with the panel's index button marks the step the reader is on.
TEST_F(StepContent, TheIndexButtonShowsTheIndexWithTheSelectedStepMarked) {
    manager->SetContent("index", SideHtmlContentManager::CreateIndexStep(*TrackManager::GetCurrentTrack(), false, ""));
    // The step is chosen before the index opens, so the mark has to come from the current
    // selection and not from a click in the index.
    TrackManager::SelectStepById("b", false);
    Frames(2);
    Part("IndexButton")->GetComponent<eng::Button>()->Press();
    auto* holder = ContentMenu::GetContentHolder()->gameObject();
    // Asserted because the lines below follow the row's children without looking for null.
    ASSERT_NE(holder->FindChild("ContentIndexStep:b"), nullptr);
    EXPECT_TRUE(holder->FindChild("ContentIndexStep:b/CurrentStepIndicator")->activeSelf());
    EXPECT_FALSE(holder->FindChild("ContentIndexStep:a/CurrentStepIndicator")->activeSelf());
    EXPECT_FALSE(holder->FindChild("ContentIndexStep:c/CurrentStepIndicator")->activeSelf());
}

// A note is stored exactly as typed, outer blanks included, but one with nothing except blanks
// counts as no note and its file is deleted.
TEST_F(StepContent, NotesAreWrittenReadAndDeleted) {
    SideHtmlContentManager::CreateStepNotes("  my note \n", "a");
    EXPECT_EQ(eng::Files::ReadText(NotesDir() / "a_notes.txt"), "  my note \n");
    EXPECT_TRUE(SideHtmlContentManager::StepHasNotes("a"));
    SideHtmlContentManager::CreateStepNotes("   \n", "a");
    EXPECT_FALSE(eng::Files::Exists(NotesDir() / "a_notes.txt"));
    EXPECT_FALSE(SideHtmlContentManager::StepHasNotes("a"));
    eng::Files::WriteText(NotesDir() / "b_notes.txt", " \t");
    // The question itself clears up: a file with only blanks gives false and is gone afterwards,
    // so the same id then reads as an empty note.
    EXPECT_FALSE(SideHtmlContentManager::StepHasNotes("b"));
    EXPECT_FALSE(eng::Files::Exists(NotesDir() / "b_notes.txt"));
    EXPECT_EQ(SideHtmlContentManager::GetStepNotes("b"), "");
}

TEST_F(StepContent, HostileStepIdsStayInTheNotesFolder) {
    // Ids that would lead out of the folder if used as a path: parent steps, an absolute path, a
    // drive letter and a zero byte, which needs the explicit length to survive.
    const std::vector<std::string> ids{"../../outside", "/etc/passwd", "..", "a/../../b", std::string("x\0y", 3), "C:\\evil"};
    for (const std::string& id : ids) {
        SideHtmlContentManager::CreateStepNotes("n", id);
        ASSERT_TRUE(SideHtmlContentManager::StepHasNotes(id)) << id;
        auto path = SideHtmlContentManager::NotesPath(id);
        ASSERT_TRUE(path);
        // The file has to lie directly in the notes folder, so a subfolder made from a slash in
        // the id would fail as well.
        EXPECT_EQ(path->parent_path(), NotesDir()) << id;
        EXPECT_EQ(SideHtmlContentManager::GetStepNotes(id), "n");
    }
    size_t files = 0;
    // Walks the whole data folder for anything with "notes" in its name outside the notes folder,
    // in case a write went elsewhere than NotesPath says.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(eng::Paths::persistentDataPath()))
        if (entry.is_regular_file() && entry.path().parent_path() != NotesDir() &&
            entry.path().filename().string().find("notes") != std::string::npos)
            ++files;
    EXPECT_EQ(files, 0u);
}

TEST_F(StepContent, EveryStepIdHasItsOwnNotesFile) {
    // Ids that a simple rule would map to one file: a slash replaced by an underscore, a slash
    // already written as %2F, and two long ids that differ only in their last character and would
    // meet if cut short.
    const std::string ids[] = {"a/b", "a_b", "a%2Fb", std::string(250, 'x') + "1", std::string(250, 'x') + "2"};
    // All notes are written before the first is read, so a shared file would show as the wrong
    // text.
    for (const auto& id : ids) SideHtmlContentManager::CreateStepNotes("note of " + id, id);
    for (const auto& id : ids) {
        EXPECT_EQ(SideHtmlContentManager::GetStepNotes(id), "note of " + id);
        auto path = SideHtmlContentManager::NotesPath(id);
        ASSERT_TRUE(path);
        EXPECT_TRUE(path->filename().string().ends_with("_notes.txt")) << *path;
    }
}

TEST_F(StepContent, AFailedNotesWriteNamesTheFileAndTheReason) {
    // A plain file stands where the folder is needed, so the folder cannot be made and the write
    // must fail.
    ASSERT_TRUE(eng::Files::WriteText(NotesDir(), "a file where the scene's folder should be"));
    eng::LogCapture log;
    SideHtmlContentManager::CreateStepNotes("lost?", "earth");
    // The wording of the error depends on the system, so the expected text is asked from the same
    // library and not written out.
    const std::string reason = std::make_error_code(std::errc::not_a_directory).message();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "earth")) << reason;
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, (NotesDir() / "earth_notes.txt").string()));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, reason));
}

// Leaving a step while its editor is open saves the text under the step being left. If the
// selection changed before the save, the note would land on step b.
TEST_F(StepContent, EditedNoteIsSavedForItsStepWhenAnotherIsSelected) {
    TrackManager::SelectStepById("a");
    SideHtmlContentManager::EditingNotes();
    ContentMenu::instance().notesEditor->SetText("about a");
    TrackManager::SelectStepById("b");
    EXPECT_EQ(SideHtmlContentManager::GetStepNotes("a"), "about a");
    EXPECT_FALSE(SideHtmlContentManager::StepHasNotes("b"));
    EXPECT_FALSE(manager->editingNotes);
    // The panel shows the selected step's note, here none.
    EXPECT_TRUE(ContentMenu::instance().addBtn->activeSelf());
}

// Follows one note through the template's own buttons: add, type, save, edit, blank out, save.
// This also tests that the buttons are wired to the manager.
TEST_F(StepContent, SaveAndEditButtonsOfTheTemplate) {
    TrackManager::SelectStepById("b");
    Part("AddNotesBtn")->GetComponent<eng::Button>()->Press();
    EXPECT_TRUE(manager->editingNotes);
    EXPECT_TRUE(Part("NotesInputField")->activeSelf());
    Part("NotesInputField")->GetComponent<eng::InputField>()->SetText("typed");
    Part("SaveBtn")->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(SideHtmlContentManager::GetStepNotes("b"), "typed");
    EXPECT_FALSE(Part("NotesInputField")->activeSelf());
    EXPECT_TRUE(Part("EditBtn")->activeSelf());
    EXPECT_EQ(Part("NotesText")->GetComponent<eng::Text>()->text, "typed");
    Part("EditBtn")->GetComponent<eng::Button>()->Press();
    // Saving only blanks is how a note is deleted, so the panel has to go back to offering the add
    // button.
    Part("NotesInputField")->GetComponent<eng::InputField>()->SetText("   ");
    Part("SaveBtn")->GetComponent<eng::Button>()->Press();
    EXPECT_FALSE(SideHtmlContentManager::StepHasNotes("b"));
    EXPECT_FALSE(eng::Files::Exists(NotesDir() / "b_notes.txt"));
    EXPECT_TRUE(Part("AddNotesBtn")->activeSelf());
}

// A note the player cannot read (another user's file, a network folder's error) is kept: the
// panel shows nothing and offers no editor over it, the index marks nothing, nothing replaces
// or deletes it, and the log names it once.
TEST_F(StepContent, ANoteThatDoesNotReadIsKeptNotShownNotEditableAndSaidOnce) {
    const auto file = NotesDir() / "b_notes.txt";
    const std::string kept = "Saturn's rings\nare ice";
    ASSERT_TRUE(eng::Files::WriteText(file, kept));
    // The file exists with its text, but each read of it fails from here on until the faults are
    // cleared.
    ASSERT_TRUE(eng::Files::FailReadsOf(file, std::make_error_code(std::errc::io_error)));
    auto* text = Part("NotesText")->GetComponent<eng::Text>();
    TrackManager::SelectStepById("b");
    EXPECT_EQ(text->text, "");
    EXPECT_FALSE(Part("AddNotesBtn")->activeSelf());
    EXPECT_FALSE(Part("EditBtn")->activeSelf());
    EXPECT_FALSE(Part("NotesInputField")->activeSelf());
    // Building the index asks about the notes of every step, so it meets the failing file again
    // and must not report it a second time.
    manager->SetContent("index", SideHtmlContentManager::CreateIndexStep(*TrackManager::GetCurrentTrack(), false, ""));
    manager->ToggleIndex();
    auto* index = ContentMenu::GetContentHolder()->gameObject();
    EXPECT_FALSE(index->FindChild("ContentIndexStep:b/StepHasNotesIndicator")->activeSelf());
    TrackManager::SelectStepById("a");
    TrackManager::SelectStepById("b");
    // Typed and saved all the same (a script does not need the buttons): the file stays.
    SideHtmlContentManager::EditingNotes();
    ContentMenu::instance().notesEditor->SetText("new words");
    SideHtmlContentManager::UpdateStepNotes("");
    EXPECT_EQ(text->text, "");
    SideHtmlContentManager::EditingNotes();
    // Blanks would delete a readable note, and selecting the next step saves them. The file has to
    // survive this as well.
    ContentMenu::instance().notesEditor->SetText(" ");
    TrackManager::SelectStepById("c");
    int said = 0;
    // Adds 1 for each entry that names the file, so reports from selecting, indexing and saving
    // would all be counted.
    for (const auto& e : log.entries()) said += e.text.find(file.string()) != std::string::npos;
    EXPECT_EQ(said, 1);
    // Once the file can be read again its text is unchanged, and selecting the step shows it with
    // its edit button.
    eng::Files::ClearReadFaults();
    EXPECT_EQ(eng::Files::ReadText(file), kept);
    TrackManager::SelectStepById("b");
    EXPECT_EQ(text->text, kept);
    EXPECT_TRUE(Part("EditBtn")->activeSelf());
}

TEST_F(StepContent, LinkActionsRunInTableOrder) {
    // A lesson that takes the leftover actions, so the test can see which ones reach it.
    auto* lesson = eng::SceneObject::Create("UniqueLessonManager")->AddComponent<RecordingLesson>();
    auto* holder = eng::SceneObject::Create("setup");
    auto* setup = holder->AddComponent<CountingSetup>();
    StepSetupObjs entry("extra", holder);
    StepSetupManager::Instance().AddFreeStepSetup(&entry);
    manager->ExecuteUniqueAction("selectStep:b");
    EXPECT_EQ(Current(), "b");
    EXPECT_EQ(AnalyticsManager::instance()->stepInUse, "b");
    EXPECT_EQ(AnalyticsManager::instance()->currSelectionType, StepSelectType::DirectClick);
    // A step link decides before a part link in the same action.
    manager->ExecuteUniqueAction("selectStep:selectPart:P");
    EXPECT_TRUE(log.Contains("No step found on track: selectPart:P"));
    manager->ExecuteUniqueAction("SS:extra");
    // The action "SS:extra" finds the free setup by its id and enters it once.
    EXPECT_EQ(setup->entered, 1);
    manager->ExecuteUniqueAction("ImageViewer:Images/None");
    EXPECT_TRUE(log.Contains("Requested to see image in fullscreen, but could not find path on action ImageViewer:Images/None"));
    manager->ExecuteUniqueAction("openDoor");
    // The list holds this one action only, so none of the earlier ones, not even those that
    // failed, was handed on to the lesson.
    EXPECT_EQ(lesson->actions, std::vector<std::string>{"openDoor"});
    EXPECT_TRUE(log.Contains("Executing unique action: openDoor"));
}

// The action tag does not show in the row but makes it pressable, and a press runs the action
// through the content manager.
TEST_F(StepContent, ClickedRowWithoutListenerRunsItsAction) {
    manager->SetContent("a", "[Action]selectStep:c[/Action]Go to c");
    manager->SetStepContent("a");
    auto* row = ContentMenu::GetContentHolder()->gameObject()->GetChild(0);
    row->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(Current(), "c");
}

TEST_F(StepContent, FontSizeStepsRetargetRowsAndNotesButNotButtonTexts) {
    manager->SetContent("a", "Text");
    manager->SetStepContent("a");
    auto refs = ContentMenu::GetFontSizeReferences();
    ASSERT_EQ(refs.size(), 6u);
    // Six references give the indices 0 to 5, so five steps up reach the last one.
    for (int i = 0; i < 5; ++i) manager->IncreaseFontSize();
    EXPECT_EQ(manager->fontSizeIndex, 5);
    EXPECT_TRUE(log.Contains("Font pref set to 5"));
    auto* row = ContentMenu::GetContentHolder()->gameObject()->GetChild(0);
    EXPECT_EQ(row->GetComponent<CopyFontSize>()->referenceHeight.get(), refs[5]);
    EXPECT_EQ(Part("NotesText")->GetComponent<CopyFontSize>()->referenceHeight.get(), refs[5]);
    // The texts on buttons keep their own size, since growing letters would not fit the button.
    EXPECT_NE(Part("SaveBtn")->FindChild("BtnText")->GetComponent<CopyFontSize>()->referenceHeight.get(), refs[5]);
    // Cleared so that the same message, found again below, must come from the step that could go
    // no further.
    log.Clear();
    manager->IncreaseFontSize();
    EXPECT_EQ(manager->fontSizeIndex, 5);
    EXPECT_TRUE(log.Contains("Font pref set to 5"));
    EXPECT_EQ(eng::Prefs::GetInt(SideHtmlContentManager::fontSizePref), 5);
    manager->DecreaseFontSize();
    EXPECT_EQ(manager->GetFontSizeReference(), refs[4]);
    // An index past the end is read as the last reference. A step down starts from that last index
    // too, so 40 leads to 4 and not to 39.
    manager->fontSizeIndex = 40;  // a stored index from a panel with more steps
    EXPECT_EQ(manager->GetFontSizeReference(), refs[5]);
    manager->DecreaseFontSize();
    EXPECT_EQ(manager->fontSizeIndex, 4);
}

// Builds a silent WAV file in memory: one channel, 8000 samples a second, two bytes each, hence
// 16000 bytes a second. The size after "RIFF" is the data plus the 36 header bytes that follow it.
// 8000 samples last one second.
std::string Wav(int samples) {
    std::string data(static_cast<size_t>(samples) * 2, '\0');
    // WAV stores its numbers with the lowest byte first, and the shifts write them so on any
    // machine.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    return "RIFF" + u32(36 + data.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) +
           u16(16) + "data" + u32(data.size()) + data;
}

TEST_F(StepContent, NarrationOnlyInBrazilianPortuguese) {
    Resource("Audios/LabaTexto_PT.wav", Wav(8000));
    manager->SetContent("a", "Text");
    TrackManager::SelectStepById("a");
    ContentMenu& m = ContentMenu::instance();
    EXPECT_TRUE(m.contentAudioButton->activeSelf());
    EXPECT_FALSE(m.descriptionAudioButton->activeSelf());
    // The clip's file is still there, so it is the language that has to take the button away.
    GlobalSettings::languageIndex() = 0;
    manager->SetStepContent("a");
    EXPECT_FALSE(m.contentAudioButton->activeSelf());
    // Back in the first language, so the missing button is now due to the index, which has no
    // narration.
    GlobalSettings::languageIndex() = 1;
    manager->SetStepContent("index");
    EXPECT_FALSE(m.contentAudioButton->activeSelf());
}

TEST_F(StepContent, PauseThenPlayStartsTheClipAgain) {
    Resource("Audios/LabaTexto_PT.wav", Wav(8000));
    manager->SetContent("a", "Text");
    TrackManager::SelectStepById("a");
    AudioPlayer* player = ContentMenu::instance().contentAudioPlayer.get();
    player->Play();
    // Lets enough of the one-second clip play that its position is clearly past the start when it
    // is paused.
    Frames(30);
    EXPECT_GT(player->mySource->time(), 0.3f);
    EXPECT_TRUE(player->pauseButton->activeSelf());
    EXPECT_FALSE(player->playButton->activeSelf());
    Part("ContentAudioBtn")->FindChild("Pause")->GetComponent<eng::Button>()->Press();
    // The play and pause buttons swap places as a frame runs, not in the press itself.
    Frames(1);
    EXPECT_TRUE(player->playButton->activeSelf());
    player->Play();
    // The position is back near 0 and no longer above 0.3, so playing after a pause starts over
    // instead of going on.
    EXPECT_LT(player->mySource->time(), 0.05f);
}

}  // namespace
}  // namespace tomo::test
