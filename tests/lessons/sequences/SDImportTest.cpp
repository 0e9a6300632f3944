// The import check: the files other apps leave in the import folder, the re-read of the tracks,
// the hook and the throttle.
#include <filesystem>

#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "tests/lessons/sequences/SequencesFixture.h"

namespace tomo::test {
namespace {

// A scene with nothing but a loader, which is enough to run the import check.
constexpr const char* kLoader = R"({"objects": [{"name": "SDLoader", "components": [{"type": "SDLoader"}]}]})";
const std::string kTracks = "//v=2\n#sd-new\nL\n\tP\n\t\to@Other\n";

class SDImportTest : public SequencesTest {
protected:
    SDImportTest() { scenes["Lab"] = kLoader; }
    // Opens Lab, whose loader runs the first check when it starts.
    void Start() {
        Open("Lab");
        Frames(1);
    }
    // Where an imported file ends up: "SDs/SDs_App.txt" stands for the file in the "ext" folder
    // under the persistent data path.
    std::filesystem::path Stored(const std::string& relative) const {
        return eng::Paths::persistentDataPath() / "ext" / relative;
    }
    int Checks() const {
        int n = 0;
        // Adds one for each log entry whose whole text is this message, so the count depends on
        // the exact wording the check logs.
        for (const auto& e : log.entries()) n += e.text == "Sequence import check";
        return n;
    }
};

// The stored name drops "_ext" and the part after "@" becomes the folder: "SDs_App_ext.txt@SDs"
// goes to ext/SDs/SDs_App.txt. The files are moved, not copied, so the sources must be gone. The
// new track is found without opening another scene.
TEST_F(SDImportTest, TheThreeEntriesAreStoredWithoutExtAndTheirTracksAreThereAtOnce) {
    Leave("SDList_App_ext.txt@SDs", "1,abc,App,6,geo\n");
    Leave("SDs_App_ext.txt@SDs", kTracks);
    Leave("SDNames_App_ext.xml@Translation", "<messages v=\"1\"></messages>\n");
    Start();
    EXPECT_EQ(eng::Files::ReadText(Stored("SDs/SDList_App.txt")), "1,abc,App,6,geo\n");
    EXPECT_EQ(eng::Files::ReadText(Stored("SDs/SDs_App.txt")), kTracks);
    EXPECT_TRUE(eng::Files::Exists(Stored("Translation/SDNames_App.xml")));
    for (const char* source : {"SDList_App_ext.txt@SDs", "SDs_App_ext.txt@SDs", "SDNames_App_ext.xml@Translation"})
        EXPECT_FALSE(eng::Files::Exists(ImportFolder() / source)) << source;
    auto track = TrackManager::instance().GetTrackById("sd-new");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->version, 2);
}

// Without "@SDs" the name matches no entry, and the file is left where it is. That differs from a
// refused entry, which is removed.
TEST_F(SDImportTest, AFileWithoutItsFolderPartIsNotAnEntry) {
    Leave("SDs_App_ext.txt", kTracks);
    Start();
    EXPECT_TRUE(eng::Files::Exists(ImportFolder() / "SDs_App_ext.txt"));
    EXPECT_FALSE(eng::Files::Exists(Stored("SDs/SDs_App.txt")));
    EXPECT_FALSE(TrackManager::instance().HasTrackId("sd-new"));
}

TEST_F(SDImportTest, ALinkABigFileAndATextThatIsNotUtf8AreRefusedWithTheirReasonAndRemoved) {
    const auto secret = data.path() / "secret.txt";
    // The target holds a valid track text, so the link is refused for being a link and not for its
    // content.
    ASSERT_TRUE(eng::Files::WriteText(secret, kTracks));
    std::filesystem::create_symlink(secret, ImportFolder() / "SDs_App_ext.txt@SDs");
    // One byte over the limit: 1048576 + 1.
    Leave("SDList_App_ext.txt@SDs", std::string(SDImport::kMaxFileBytes + 1, 'x'));
    // The byte FF cannot occur in UTF-8, so one of them makes the whole text invalid.
    Leave("SDNames_App_ext.xml@Translation", "<messages>\xFF</messages>");
    Start();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Refused the import of SDs_App_ext.txt@SDs: not a regular file"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "Refused the import of SDList_App_ext.txt@SDs: larger than 1048576 bytes"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "Refused the import of SDNames_App_ext.xml@Translation: not UTF-8 text"));
    // symlink_status looks at the link itself. A plain exists() follows it and would speak of the
    // target instead.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(ImportFolder() / "SDs_App_ext.txt@SDs")));
    EXPECT_EQ(eng::Files::ReadText(secret), kTracks);  // the link's target is untouched
    // Not even the folders are made when their files are refused.
    EXPECT_FALSE(std::filesystem::exists(Stored("SDs")));
    EXPECT_FALSE(std::filesystem::exists(Stored("Translation")));
    EXPECT_FALSE(TrackManager::instance().HasTrackId("sd-new"));
}

TEST_F(SDImportTest, ATrackFileThatGivesNoTracksIsNamedInTheLog) {
    Leave("SDs_App_ext.txt@SDs", "// only a comment\n\n");
    Start();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "The file SDs_App_ext.txt@SDs gives no tracks"));
    EXPECT_TRUE(TrackManager::instance().HasTrackId("seq"));  // the book's own stay
    // A negative version makes the tracks ignored, though the text is otherwise well formed.
    Leave("SDs_App_ext.txt@SDs", "//v=-1\n#sd-new\nL\n\tP\n\t\to@Other\n");
    // 40 frames are two thirds of a second, longer than the half second in which a further check
    // is held back. Without them the focus gain would do nothing.
    Frames(40);
    engine->SendApplicationFocus(true);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "The file SDs_App_ext.txt@SDs has version -1: its tracks are ignored"));
    EXPECT_FALSE(TrackManager::instance().HasTrackId("sd-new"));
}

// The check made at the start counts for the throttle too. After 31 frames, just over half a
// second, a focus gain checks again; the one that follows a frame later does not, so the count
// stands at 2.
TEST_F(SDImportTest, TwoFocusGainsWithinHalfASecondRunOneCheck) {
    Start();
    EXPECT_EQ(Checks(), 1);
    engine->SendApplicationFocus(true);
    EXPECT_EQ(Checks(), 1);  // the start's check was just now
    Frames(31);
    engine->SendApplicationFocus(true);
    Frames(1);
    engine->SendApplicationFocus(true);
    EXPECT_EQ(Checks(), 2);
    engine->SendApplicationFocus(false);
    // The throttle has run out by now, so it cannot be what keeps the focus loss from starting a
    // check.
    Frames(40);
    engine->SendApplicationFocus(false);
    EXPECT_EQ(Checks(), 2);  // losing focus checks nothing
}

TEST_F(SDImportTest, AHookNamingNoTrackIsLoggedAndDeletedAndAGoodOneAsksAfterTheImport) {
    // The blanks and the line end around the id are cut off before the lookup, as the logged
    // "nope" shows. The file is deleted although its track is unknown.
    Leave("SDHookApp.txt", "  nope \n");
    Start();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Could not find track nope"));
    EXPECT_FALSE(eng::Files::Exists(ImportFolder() / "SDHookApp.txt"));
    EXPECT_EQ(DialogButton("OkButton"), nullptr);
    // The hook may name a sequence that comes in the same check.
    Leave("SDs_App_ext.txt@SDs", kTracks);
    Leave("SDHookApp.txt", "sd-new\r\n");
    Frames(40);
    engine->SendApplicationFocus(true);
    ASSERT_NE(DialogButton("OkButton"), nullptr);
    EXPECT_TRUE(SDLoader::ShouldIgnoreClicksOnHtml());
    DialogButton("OkButton")->Press();
    // Waits at most 120 frames, so a scene that does not load fails the test instead of hanging
    // it.
    for (int i = 0; i < 120 && Active() != "Other"; ++i) Frames(1);
    EXPECT_EQ(Active(), "Other");
    EXPECT_EQ(TrackManager::trackToUse(), "sd-new");
}

TEST_F(SDImportTest, AnOversizedHookIsRefusedAndDeleted) {
    // The hook has a much smaller limit than the imported files: 4096 bytes, exceeded here by one.
    Leave("SDHookApp.txt", std::string(SDImport::kMaxHookBytes + 1, 'a'));
    Start();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Refused the hook file SDHookApp.txt: larger than 4096 bytes"));
    EXPECT_FALSE(eng::Files::Exists(ImportFolder() / "SDHookApp.txt"));
}

TEST_F(SDImportTest, AHookThatDoesNotReadIsKeptForTheNextCheck) {
    Leave("SDs_App_ext.txt@SDs", kTracks);
    Leave("SDHookApp.txt", "sd-new\n");
    const auto hook = ImportFolder() / "SDHookApp.txt";
    // Makes reads of this path fail while the file stays on the disk. A hook that could not be
    // read has not been answered yet, so it must survive, unlike one that names an unknown track.
    ASSERT_TRUE(eng::Files::FailReadsOf(hook, std::make_error_code(std::errc::io_error)));
    Start();
    EXPECT_EQ(eng::Files::ReadText(hook), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(hook));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, hook.string()));
    EXPECT_EQ(DialogButton("OkButton"), nullptr);
    // With the fault gone, the next check reads the same hook, asks its question and deletes the
    // file. The track it names was already imported by the first check.
    eng::Files::ClearReadFaults();
    Frames(40);
    engine->SendApplicationFocus(true);
    EXPECT_NE(DialogButton("OkButton"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(hook));
}

}  // namespace
}  // namespace tomo::test
