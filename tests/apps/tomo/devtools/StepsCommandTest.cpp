// `tomo steps` on a copy of the sample book that holds the small authoring scene AuthoringLab.
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "apps/tomo/Player.h"
#include "apps/tomo/commands/lesson/StepsCommand.h"
#include "engine/core/Log.h"
#include "engine/core/types/JsonRead.h"
#include "engine/io/Files.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

namespace fs = std::filesystem;

// GoogleTest makes a new fixture for each test, so the tests may edit, break or delete files of
// the book without affecting one another or the source tree.
class StepsCommand : public ::testing::Test {
protected:
    // The book is copied first, since the later steps add to it. The scene needs three things: its
    // file, its steps in the track file and its name in book.json.
    StepsCommand() {
        eng::Log::SetEchoToStderr(false);
        fs::path source = eng::test::SourceDir();
        fs::copy(source / "books/sample", book(), fs::copy_options::recursive);
        fs::path here = source / "tests/apps/tomo/devtools/data";
        // copy_file throws if the target exists, so the sample book must not have a scene of this
        // name.
        fs::copy_file(here / "AuthoringLab.json", scene());
        auto tracks = book() / "resources/Tracks/DefaultSDs.txt";
        // The line break keeps the last line of the tracks apart from the first one added, even if
        // the file does not end with one.
        eng::Files::WriteText(tracks, eng::Files::ReadText(tracks).value_or("") + "\n" +
                                          eng::Files::ReadText(here / "AuthoringLab.track.txt").value_or(""));
        auto list = eng::ParseBookJson(eng::Files::ReadText(book() / "book.json").value_or(""));
        // A scene is known by this list: a name that is not in it gives "unknown scene".
        list["scenes"].push_back("AuthoringLab");
        eng::Files::WriteText(book() / "book.json", list.dump(2));
        script = here / "play.txt";
    }
    fs::path book() const { return dir.path() / "book"; }
    fs::path scene() const { return book() / "scenes/AuthoringLab.json"; }
    // Returns the exit code. Both streams are emptied first, so a check sees the output of the
    // latest call alone.
    int Steps(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return app::RunSteps(args, out, err);
    }
    eng::test::TempDir dir;
    fs::path script;
    std::ostringstream out, err;
};

TEST_F(StepsCommand, WrongBooksScenesAndCommandsAreErrorsOfExitCodeTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each row has one thing wrong: the book, the scene, the command, a missing command or an
    // option. The bad option comes with an otherwise valid `fill`, so it must be refused and not
    // ignored.
    const Case cases[] = {
        {{(dir.path() / "nothing").string(), "AuthoringLab", "fill"}, "error: unknown book"},
        {{book().string(), "Nowhere", "fill"}, "error: unknown scene Nowhere"},
        {{book().string(), "AuthoringLab", "sort"}, "error: unknown steps command sort"},
        {{book().string(), "AuthoringLab"}, "usage: tomo steps"},
        {{book().string(), "AuthoringLab", "fill", "--force"}, "error: unknown option --force"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Steps(c.args), 2) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

TEST_F(StepsCommand, AListedSceneWhoseFileIsMissingIsAnErrorOfExitCodeTwo) {
    // book.json still lists the scene, so the name is found and the failure comes from the file.
    fs::remove(scene());
    EXPECT_EQ(Steps({book().string(), "AuthoringLab", "fill"}), 2);
    EXPECT_NE(err.str().find("error: the file of scene AuthoringLab is missing: "), std::string::npos) << err.str();
    // The missing file must be noticed before parsing; otherwise the author would be told of bad
    // JSON in a file that is not there.
    EXPECT_EQ(err.str().find("JSON"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(scene()));
}

TEST_F(StepsCommand, NothingIsWrittenWithoutWrite) {
    // Kept to compare the whole text afterwards: the two changes are counted and listed, yet the
    // file must stay as it was.
    std::string before = eng::Files::ReadText(scene()).value_or("");
    ASSERT_EQ(Steps({book().string(), "AuthoringLab", "fill"}), 0) << err.str();
    EXPECT_NE(out.str().find("steps fill AuthoringLab: 2 change(s)"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("  added entry lab-intro\n  added entry lab-venus"), std::string::npos);
    EXPECT_NE(out.str().find("not written (add --write"), std::string::npos);
    EXPECT_EQ(eng::Files::ReadText(scene()).value_or(""), before);
}

// An entry whose step is in no track never runs: purge names it with its place, and keeps it.
TEST_F(StepsCommand, PurgeNamesAnEntryOfAStepOfNoTrack) {
    std::string text = eng::Files::ReadText(scene()).value_or("");
    const std::string entries = "\"sceneSetup\": [ { \"stepID\": \"lab-mars\" } ]";
    const size_t at = text.find(entries);
    // The entry is added by replacing exact text, so a reformatted data file stops the test here;
    // replace() would throw on npos.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, entries.size(), "\"sceneSetup\": [ { \"stepID\": \"lab-mars\" }, { \"stepID\": \"lab-gone\" } ]");
    ASSERT_TRUE(eng::Files::WriteText(scene(), text));
    ASSERT_EQ(Steps({book().string(), "AuthoringLab", "purge"}), 0) << err.str();
    // The place is a path of indexes from 0: object 6, its component 0, and entry 1, the one just
    // added. The warning goes to the error stream, but the exit code stays 0 and no change is
    // counted.
    EXPECT_NE(err.str().find("warning: " + scene().string() +
                             ": /objects/6/components/0/sceneSetup/1/stepID: entry lab-gone names a step of no track: "
                             "its set-ups never run (kept)\n"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(err.str().find("entry lab-mars"), std::string::npos) << err.str();
    EXPECT_NE(out.str().find("steps purge AuthoringLab: 0 change(s)"), std::string::npos) << out.str();
}

TEST_F(StepsCommand, AWrittenSceneLoadsAndPlays) {
    // Each command works on the file the previous one left, so `fill` and `make` need --write for
    // their results to reach the next step and the player.
    ASSERT_EQ(Steps({book().string(), "AuthoringLab", "fill", "--write"}), 0) << err.str();
    EXPECT_NE(out.str().find("wrote "), std::string::npos);
    ASSERT_EQ(Steps({book().string(), "AuthoringLab", "make", "--write"}), 0) << err.str();
    EXPECT_NE(out.str().find("made holder lab-mars (SSActivateGOs, SSSetCameraTarget on Mars)"), std::string::npos)
        << out.str();
    // Run without --write as checks: 0 changes from `order` and `purge` mean that the written
    // scene is already in order and has nothing to remove.
    ASSERT_EQ(Steps({book().string(), "AuthoringLab", "order"}), 0) << err.str();
    EXPECT_NE(out.str().find("steps order AuthoringLab: 0 change(s)"), std::string::npos) << out.str();
    ASSERT_EQ(Steps({book().string(), "AuthoringLab", "purge"}), 0) << err.str();
    EXPECT_NE(out.str().find("0 change(s)"), std::string::npos) << out.str();

    app::PlayerOptions options;
    options.book = book();
    options.script = script;
    options.dataFolder = dir.path() / "data";
    std::ostringstream played;
    // Plays the edited copy with the script from the test data; a zero result alone is not enough,
    // so the output is also searched for error lines.
    EXPECT_EQ(app::RunBook(options, played), 0) << played.str();
    std::string text = played.str();
    EXPECT_NE(text.find(" \"AuthoringLab\" loaded"), std::string::npos) << text;
    EXPECT_EQ(text.find("  error: "), std::string::npos) << text;
    // The holder made for the step ran: it showed the lesson hook's selectable (inactive in the
    // scene file) and aimed the camera at it.
    EXPECT_NE(text.find("  holder lab-mars\n    SSActivateGOs\n    SSSetCameraTarget: target=Mars centre=Centre "
                        "snapTo=Anchor"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  Mars [Transform, SelectableObject"), std::string::npos) << text;
    // Needed beside the line above, since an inactive Mars would be listed with this mark.
    EXPECT_EQ(text.find("  Mars (inactive)"), std::string::npos) << text;
}

}  // namespace
}  // namespace tomo::test
