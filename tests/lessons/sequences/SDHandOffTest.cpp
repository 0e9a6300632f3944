// The URL hand-off on iOS: files written only at the import table's stored paths, the
// preference cleared by the run that opens, a payload that cannot be read left as it was.
#include "engine/device/Device.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/text/Url.h"
#include "lessons/sequences/SDPayload.h"
#include "lessons/sequences/iOS_URLSchemeLoader.h"
#include "tests/lessons/sequences/SequencesFixture.h"

namespace tomo::test {
namespace {

// Joins the fields first and then encodes the whole text, marks included, so a reader has to
// decode before it splits. The scheme is put in front unencoded, because its "://" tells where the
// payload begins.
std::string Url(const std::vector<std::string>& fields) {
    std::string joined;
    for (size_t i = 0; i < fields.size(); ++i) joined += (i ? SDPayloadReader::kJoin : "") + fields[i];
    return "qorbooks://" + eng::url::PercentEncode(joined);
}

// Track text with version 2 in its first line, the id after "#", and one step, "o", in the scene
// Other. The tabs give the nesting.
const std::string kTracks = "//v=2\n#sd-url\nL\n\tP\n\t\to@Other\n";

class SDHandOffTest : public SequencesTest {
protected:
    // The platform is set before the scene opens, so whatever starts in Lab already runs as on
    // iOS.
    SDHandOffTest() {
        eng::Device::SetPlatform("iOS");
        Open("Lab");
    }
    static std::string Pref() { return eng::Prefs::GetString(iOS_URLSchemeLoader::prefKey); }
    // Every file under the persistent folder but the preferences and their lock.
    std::vector<std::string> Written() const {
        std::vector<std::string> files;
        const auto root = eng::Paths::persistentDataPath();
        // The directory iterator throws on a missing folder; a run that has written nothing must
        // give an empty list instead.
        if (!std::filesystem::exists(root)) return files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
            const auto name = e.path().filename();
            if (e.is_regular_file() && name != "prefs.json" && name != "prefs.json.lock")
                files.push_back(e.path().lexically_relative(root).generic_string());
        }
        // Directory order is not specified, so the list is sorted to compare with fixed
        // expectations.
        std::sort(files.begin(), files.end());
        return files;
    }
};

TEST_F(SDHandOffTest, AGoodPayloadWritesItsFilesReadsTheTracksAgainAndAsksToOpen) {
    // Seven fields: the launch field, whose third part "sd-url" names the sequence, then three
    // pairs of entry and text. The entries mix import names with "_ext" and a stored name without
    // it; both forms are taken.
    eng::Prefs::SetString(iOS_URLSchemeLoader::prefKey,
                          Url({"launcher@school@sd-url", "SDs_App_ext.txt@SDs", kTracks, "SDList_App.txt@SDs", "1,a,App,1,x",
                               "SDNames_App_ext.xml@Translation", "<messages v=\"1\"></messages>"}));
    iOS_URLSchemeLoader::ParseURLSchemeArgs(false);
    EXPECT_NE(Pref(), "");  // only the run with the hook clears it
    EXPECT_EQ(DialogButton("OkButton"), nullptr);
    iOS_URLSchemeLoader::ParseURLSchemeArgs(true);
    EXPECT_EQ(Pref(), "");
    // Sorted by byte, so "SDList" comes before "SDs": a capital L is lower than a small s.
    EXPECT_EQ(Written(), (std::vector<std::string>{"ext/SDs/SDList_App.txt", "ext/SDs/SDs_App.txt",
                                                   "ext/Translation/SDNames_App.xml"}));
    // Version 2 comes from the first line of the payload's text, so the tracks were read again
    // after the file was written.
    EXPECT_EQ(TrackManager::instance().GetTrackById("sd-url")->version, 2);
    ASSERT_NE(DialogButton("OkButton"), nullptr);  // the sequence came with the payload
}

TEST_F(SDHandOffTest, HostileEntriesAreRefusedWithTheirReasonAndNothingIsWrittenOutsideExt) {
    // Three pairs, each refused for a different reason: a separator in the name, a folder that
    // climbs, a drive prefix. The field count is the full seven, so the refusals are made entry by
    // entry and not for the payload as a whole.
    eng::Prefs::SetString(iOS_URLSchemeLoader::prefKey,
                          Url({"a@b@seq", "../../prefs.json@SDs", "{}", "SDs_App.txt@..", "x", "C:boot.ini@SDs", "y"}));
    iOS_URLSchemeLoader::ParseURLSchemeArgs(true);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "Refused the hand-off entry \"../../prefs.json@SDs\": holds a path separator"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Refused the hand-off entry \"SDs_App.txt@..\": climbs out of its folder"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Refused the hand-off entry \"C:boot.ini@SDs\": names a drive"));
    EXPECT_TRUE(Written().empty());
    ASSERT_NE(DialogButton("OkButton"), nullptr);  // field 0 still names a known sequence
}

TEST_F(SDHandOffTest, ABadEscapeOrFewerThanSevenFieldsChangeNothing) {
    // The first URL is written out by hand because Url() would encode the broken "%4" into a
    // correct escape. It has seven fields, so the escape alone can be the cause; the "%" stands at
    // offset 1 of the payload. The second is well formed but has three fields.
    for (const std::string& url : std::vector<std::string>{"qorbooks://a%4@b@seq&QORJOIN&SDs_App.txt@SDs&QORJOIN&x&QORJOIN&&QORJOIN&&QORJOIN&&QORJOIN&",
                                  Url({"a@b@seq", "SDs_App.txt@SDs", "#seq2\n"})}) {
        eng::Prefs::SetString(iOS_URLSchemeLoader::prefKey, url);
        iOS_URLSchemeLoader::ParseURLSchemeArgs(true);
        // Even the run that may clear the preference keeps it when the payload as a whole is
        // refused.
        EXPECT_EQ(Pref(), url);
        EXPECT_TRUE(Written().empty());
        EXPECT_EQ(DialogButton("OkButton"), nullptr);
    }
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Refused the URL hand-off: bad escape at byte 1"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Refused the URL hand-off: 3 fields, fewer than 7"));
}

TEST_F(SDHandOffTest, AnEmptyFieldZeroWritesClearsAndOpensNothingAndOtherPlatformsDoNothing) {
    // Field 0 is empty, so there is no sequence to ask about, but the one good pair is still
    // written. The four empty fields fill the count up to seven.
    const std::string url = Url({"", "SDs_App.txt@SDs", kTracks, "", "", "", ""});
    eng::Prefs::SetString(iOS_URLSchemeLoader::prefKey, url);
    iOS_URLSchemeLoader::ParseURLSchemeArgs(true);
    EXPECT_EQ(Pref(), "");
    EXPECT_EQ(Written(), (std::vector<std::string>{"ext/SDs/SDs_App.txt"}));
    EXPECT_EQ(DialogButton("OkButton"), nullptr);
    // The same URL on another platform stays in the preference, unlike on iOS a few lines above.
    eng::Device::SetPlatform("Android");
    eng::Prefs::SetString(iOS_URLSchemeLoader::prefKey, url);
    iOS_URLSchemeLoader::ParseURLSchemeArgs(true);
    EXPECT_EQ(Pref(), url);
}

TEST_F(SDHandOffTest, OnIOSTheImportCheckIsTheHandOff) {
    // The three pairs are empty, so just the sequence named in field 0 can have an effect.
    eng::Prefs::SetString(iOS_URLSchemeLoader::prefKey, Url({"a@b@seq", "", "", "", "", "", ""}));
    EXPECT_FALSE(SDImport::ImportFolder());
    // The folder other platforms import from means nothing on iOS.
    const auto elsewhere = eng::Paths::persistentDataPath().parent_path() / "SDs_App_ext.txt@SDs";
    // Has the name of a valid import entry. It would be read and removed if the check looked into
    // this folder, so at the end the file must still exist and its track must be unknown.
    ASSERT_TRUE(eng::Files::WriteText(elsewhere, kTracks));
    scenes["Other"] = R"({"objects": [{"name": "SDLoader", "components": [{"type": "SDLoader"}]}]})";
    // The loader of this scene starts in the next frame and runs the import check, which here
    // takes the URL from the preference: it is cleared and the question appears.
    Open("Other");
    Frames(1);
    EXPECT_EQ(Pref(), "");
    EXPECT_NE(DialogButton("OkButton"), nullptr);
    EXPECT_TRUE(eng::Files::Exists(elsewhere));
    EXPECT_FALSE(TrackManager::instance().HasTrackId("sd-url"));
}

}  // namespace
}  // namespace tomo::test
