/*
 * Exercises the preferences store: typed values set in memory, written to prefs.json by Save and
 * read again by Reload or by a new engine. The file is read lazily, on first access, so tests
 * write it before touching a key and start a LogCapture before the access whose messages they
 * count. Save merges this engine's own changes into what the file holds at that moment, under a
 * lock file. The later tests check that merge with direct file writes and with Peer, a forked
 * process that shares the folder but not the memory.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/core/Engine.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "tests/engine/io/IoTestFolder.h"

namespace fs = std::filesystem;
namespace Files = eng::Files;
using eng::LogCapture;
using eng::LogLevel;
using eng::Paths;
using eng::Prefs;

namespace {

// Another player on the same data folder: a child process that starts its own engine, then runs
// one step per command byte it is sent and answers each with a line.
class Peer {
public:
    using Step = std::function<std::string(char)>;
    // The fork copies the test's memory, so objects captured by start and step are the child's own
    // copies: an engine replaced there leaves the parent's engine alone, and only the files and
    // the two pipes are shared.
    Peer(const std::function<void()>& start, const Step& step) {
        int toChild[2] = {-1, -1};
        int toParent[2] = {-1, -1};
        if (::pipe(toChild) != 0 || ::pipe(toParent) != 0) ADD_FAILURE() << "no pipe";
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(toChild[1]);
            ::close(toParent[0]);
            // Serve does not return, so the child cannot run on into the rest of the test.
            Serve(toChild[0], toParent[1], start, step);
        }
        ::close(toChild[0]);
        ::close(toParent[1]);
        // The parent has closed its copies of the child's ends, so a read of replies sees end of
        // file if the child dies instead of waiting forever.
        commands_ = toChild[1];
        replies_ = toParent[0];
    }
    // The order matters: the child leaves its read loop only when the command pipe closes, so
    // waiting for it first would hang.
    ~Peer() {
        ::close(commands_);  // the child ends at the end of its commands
        ::waitpid(pid_, nullptr, 0);
        ::close(replies_);
    }
    void Send(char command) { EXPECT_EQ(::write(commands_, &command, 1), 1); }
    // Blocks until a whole line has arrived. If the child ends early, it returns what came so far,
    // possibly an empty string.
    std::string Reply() {
        std::string line;
        char c = 0;
        while (::read(replies_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    // Waits for the answer, so the step has finished in the child before the parent goes on. Use
    // Send and Reply apart when both sides should work at the same time.
    std::string Do(char command) {
        Send(command);
        return Reply();
    }

private:
    // Runs in the child until the command pipe ends. It leaves with _exit, which skips the
    // fixture's TearDown and the exit handlers; a normal way out could delete the folder the
    // parent is still using.
    [[noreturn]] static void Serve(int commands, int replies, const std::function<void()>& start, const Step& step) {
        start();
        char command = 0;
        while (::read(commands, &command, 1) == 1) {
            std::string reply;
            // An exception becomes the reply text, so the parent gets a line it can show in a
            // failed comparison and is not left waiting.
            try {
                reply = step(command);
            } catch (const std::exception& e) {
                reply = std::string("threw ") + e.what();
            }
            reply += '\n';
            if (::write(replies, reply.data(), reply.size()) != static_cast<ssize_t>(reply.size())) break;
        }
        ::_exit(0);
    }
    pid_t pid_ = -1;
    int commands_ = -1;
    int replies_ = -1;
};

// The string values of keys as "key=value ", "key=- " for a key that is not there.
std::string View(const std::vector<std::string>& keys) {
    std::string out;
    // Each entry ends with a space, the last one too, so expected strings must end with one: a="x"
    // and no b give "a=x b=- ".
    for (const auto& key : keys) out += key + "=" + (Prefs::HasKey(key) ? Prefs::GetString(key) : "-") + " ";
    return out;
}

class PrefsTest : public eng::test::IoTestFolder {
protected:
    void SetUp() override {
        // The folder has to exist first, because NewEngine points the data path below root().
        IoTestFolder::SetUp();
        NewEngine();
    }
    void TearDown() override {
        // The engine goes before the folder it may still refer to.
        engine_.reset();
        IoTestFolder::TearDown();
    }
    // Values in memory go with their engine; the next one reads the file again.
    void NewEngine() {
        // The old engine is destroyed before the new one is built, so the two do not overlap. The
        // data path override went with the old one and has to be set again.
        engine_.reset();
        engine_ = std::make_unique<eng::Engine>();
        Paths::SetPersistentDataPath(root() / "data");
    }
    void WriteFile(std::string_view text) { ASSERT_TRUE(Files::WriteText(Prefs::filePath(), text)); }

private:
    std::unique_ptr<eng::Engine> engine_;
};

TEST_F(PrefsTest, ValuesSurviveSaveAndReload) {
    Prefs::SetInt("score", -42);
    Prefs::SetFloat("volume", 0.25f);
    Prefs::SetFloat("whole", 2.0f);
    // Holds a two-byte UTF-8 character and quotes, so both encoding and escaping have to survive
    // the trip through the file.
    Prefs::SetString("name", "Jo\xC3\xA3o \"q\"");
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Prefs::filePath(), root() / "data" / "prefs.json");
    Prefs::SetInt("score", 1);  // unsaved: dropped by the reload
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("score"), -42);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Prefs::GetFloat("whole"), 2.0f);
    // 2.0 must not come back as the integer 2, or GetInt would find it; the default -1 shows that
    // the type was kept.
    EXPECT_EQ(Prefs::GetInt("whole", -1), -1);  // a whole float stays a float
    EXPECT_EQ(Prefs::GetString("name"), "Jo\xC3\xA3o \"q\"");
}

TEST_F(PrefsTest, FileIsReadOnFirstAccess) {
    // SetUp has already made the engine, yet the file written here is still seen, because nothing
    // has read preferences before the GetInt below.
    WriteFile(R"({"int": {"level": 3}, "string": {"lang": "pt-BR"}})");
    EXPECT_EQ(Prefs::GetInt("level"), 3);
    EXPECT_EQ(Prefs::GetString("lang"), "pt-BR");
    // Saving keeps what was in the file alongside new values.
    Prefs::SetInt("extra", 1);
    ASSERT_TRUE(Prefs::Save());
    NewEngine();
    EXPECT_EQ(Prefs::GetInt("level"), 3);
    EXPECT_EQ(Prefs::GetInt("extra"), 1);
}

TEST_F(PrefsTest, ReadingAsAnotherTypeGivesTheDefault) {
    Prefs::SetInt("i", 3);
    Prefs::SetFloat("f", 1.5f);
    Prefs::SetString("s", "12");
    // The first pass reads the values as set and the second reads them after a save and reload, so
    // the file must keep the types apart just as memory does.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after reload");
        EXPECT_EQ(Prefs::GetFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(Prefs::GetString("i", "d"), "d");
        EXPECT_EQ(Prefs::GetInt("f", 7), 7);
        EXPECT_EQ(Prefs::GetString("f", "d"), "d");
        // The text "12" is not parsed as a number; a type mismatch gives the caller's default,
        // just like a missing key.
        EXPECT_EQ(Prefs::GetInt("s", 7), 7);
        EXPECT_EQ(Prefs::GetFloat("s", -1.0f), -1.0f);
        EXPECT_EQ(Prefs::GetInt("missing", 9), 9);
        ASSERT_TRUE(Prefs::Save());
        Prefs::Reload();
    }
    // A key has one type at a time: setting it as a string drops the integer 3 that was there.
    Prefs::SetString("i", "now text");
    EXPECT_EQ(Prefs::GetInt("i", -1), -1);
    EXPECT_EQ(Prefs::GetString("i"), "now text");
}

TEST_F(PrefsTest, HasDeleteAndDeleteAll) {
    Prefs::SetInt("a", 1);
    // An empty string is still a stored value, so HasKey must report it.
    Prefs::SetString("b", "");
    EXPECT_TRUE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));
    Prefs::DeleteKey("a");
    // Deleting a key that was not set does nothing.
    Prefs::DeleteKey("never");
    EXPECT_FALSE(Prefs::HasKey("a"));
    ASSERT_TRUE(Prefs::Save());
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
    // The reload below reads the file again, so b stays gone only if the deletion itself was
    // saved.
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("b"));
}

TEST_F(PrefsTest, MalformedFilesAreWarnedAboutAndReadAsEmpty) {
    // Broken syntax, valid JSON with a root that is not an object, an empty file, a section that
    // is not an object, and bytes that are not UTF-8. Each must give exactly one warning.
    const char* files[] = {"{not json", "[1, 2]", "", "\"text\"", "{\"int\": 5}", "\xFF\xFE{"};
    for (const char* text : files) {
        SCOPED_TRACE(std::string("file: ") + text);
        WriteFile(text);
        LogCapture log;
        Prefs::Reload();
        // "int" names a section of the file and must not show up as a key, even where its value is
        // the bare number 5.
        EXPECT_FALSE(Prefs::HasKey("int"));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "prefs.json"));
    }
}

TEST_F(PrefsTest, AStrayByteLosesOnlyItsLineAndKeepsTheFileAsBad) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetInt("c", 3);
    Prefs::SetFloat("f", 0.5f);
    // The commas and braces inside this value must not be taken for the structure of the file when
    // its lines are recovered one by one.
    Prefs::SetString("s", "text, with } and {");
    ASSERT_TRUE(Prefs::Save());
    std::string text = *Files::ReadText(Prefs::filePath());
    const auto at = text.find("\"b\": 2");
    ASSERT_NE(at, std::string::npos) << text;
    // The matched text "b": 2 is six characters long, so the byte lands right after the 2 and
    // spoils that line alone. The search relies on the file having one space after the colon.
    text.insert(at + 6, "\x01");
    WriteFile(text);
    NewEngine();
    // The new engine has not read the file yet, so the warning from the first GetInt is still
    // caught here.
    LogCapture log;
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(Prefs::GetInt("c"), 3);
    EXPECT_EQ(Prefs::GetFloat("f"), 0.5f);
    EXPECT_EQ(Prefs::GetString("s"), "text, with } and {");
    const fs::path bad = root() / "data" / "prefs.json.bad";
    // The copy must equal the damaged text byte for byte and already exist after reading, before
    // any save replaces prefs.json.
    EXPECT_EQ(Files::ReadText(bad), text);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, bad.string()));
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Files::ReadText(bad), text);  // the next save leaves the copy alone
}

TEST_F(PrefsTest, AnyUnreadableFileIsKeptAsBad) {
    // Covers trailing text, bytes that are not JSON, a section of the wrong type and a single
    // entry of the wrong type. The .bad file is not removed between rounds, so each new copy has
    // to replace the one before.
    const char* files[] = {"{\"int\": {\"a\": 1}}x", "\xFF\xFE{", "{\"int\": 5}", "{\"int\": {\"a\": \"x\"}}"};
    for (const char* text : files) {
        SCOPED_TRACE(std::string("file: ") + text);
        WriteFile(text);
        Prefs::Reload();
        ASSERT_TRUE(Prefs::Save());
        EXPECT_EQ(Files::ReadText(root() / "data" / "prefs.json.bad"), text);
    }
}

TEST_F(PrefsTest, BadEntriesAreSkippedOthersKept) {
    // Five entries are wrong: text is a string, big is above the int maximum of 2147483647, frac
    // is not whole, n is null and s is a number. The integer 2 for f is accepted as the float 2.0.
    WriteFile(R"({"int": {"ok": 4, "text": "x", "big": 3000000000, "frac": 1.5},
                  "float": {"f": 2, "n": null},
                  "string": {"s": 5, "t": "yes"}})");
    LogCapture log;
    EXPECT_EQ(Prefs::GetInt("ok"), 4);
    EXPECT_EQ(Prefs::GetFloat("f"), 2.0f);
    EXPECT_EQ(Prefs::GetString("t"), "yes");
    for (const char* key : {"text", "big", "frac", "n", "s"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
    // One warning for each skipped entry, none for the three that were kept.
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);
}

TEST_F(PrefsTest, MissingFileIsSilentlyEmpty) {
    LogCapture log;
    EXPECT_FALSE(Prefs::HasKey("x"));
    // A first start has no file yet, which is normal, so nothing at any level may be logged.
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(PrefsTest, SaveFailureIsReportedAndKeepsValues) {
    // A regular file takes the name of the data folder, so prefs.json cannot be created below it
    // and the system's reason is "not a directory".
    ASSERT_TRUE(Files::WriteText(root() / "data", "a file where the folder should be"));
    Prefs::SetInt("x", 1);
    LogCapture log;
    EXPECT_FALSE(Prefs::Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, Prefs::filePath().string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::make_error_code(std::errc::not_a_directory).message()));
    EXPECT_EQ(Prefs::GetInt("x"), 1);
}

TEST_F(PrefsTest, BrokenUtf8StringStillSaves) {
    Prefs::SetString("bad\xFF", "value\xC3");
    EXPECT_TRUE(Prefs::Save());
    Prefs::Reload();
    // Each broken byte was written as the three-byte replacement character U+FFFD, in the key as
    // well as the value, so the entry is found only under the repaired key.
    EXPECT_EQ(Prefs::GetString("bad\xEF\xBF\xBD"), "value\xEF\xBF\xBD");
}

// The limits are where a detour through a narrower or rounding number type would show.
TEST_F(PrefsTest, ExtremeIntsRoundTrip) {
    Prefs::SetInt("min", std::numeric_limits<int>::min());
    Prefs::SetInt("max", std::numeric_limits<int>::max());
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(Prefs::GetInt("max"), std::numeric_limits<int>::max());
}

// Between this engine's read and its save another player saves the file; the save writes only
// what this engine changed over what the file holds then.
TEST_F(PrefsTest, ASaveWritesItsChangesOverWhatAnotherPlayerSavedMeanwhile) {
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* expected;  // the values of a, b, peer and mine after the save
    };
    // The peer's file changes a and b and adds peer. Keys this engine did not touch must take the
    // peer's values, while its own sets and deletes win, even the deletion of a key it had not
    // seen in the file. DeleteAll also covers keys that arrive after it, so only mine, set later,
    // remains.
    const Case cases[] = {
        {"a key set", [] { Prefs::SetString("mine", "1"); }, "a=peer b=peer peer=1 mine=1 "},
        {"a key both set", [] { Prefs::SetString("a", "mine"); }, "a=mine b=peer peer=1 mine=- "},
        {"a key deleted", [] { Prefs::DeleteKey("b"); }, "a=peer b=- peer=1 mine=- "},
        {"a key the other player added, deleted", [] { Prefs::DeleteKey("peer"); }, "a=peer b=peer peer=- mine=- "},
        {"everything deleted, then a key set",
         [] {
             Prefs::DeleteAll();
             Prefs::SetString("mine", "1");
         },
         "a=- b=- peer=- mine=1 "},
        {"nothing", [] {}, "a=peer b=peer peer=1 mine=- "},
    };
    const std::vector<std::string> keys{"a", "b", "peer", "mine"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(R"({"string": {"a": "old", "b": "old"}})");
        NewEngine();
        // Besides checking the start, this makes the engine read the old file now. Without it the
        // first read could come after the peer's write and there would be no stale copy to merge.
        ASSERT_EQ(View(keys), "a=old b=old peer=- mine=- ");
        c.change();
        WriteFile(R"({"string": {"a": "peer", "b": "peer", "peer": "1"}})");
        ASSERT_TRUE(Prefs::Save());
        EXPECT_EQ(View(keys), c.expected);  // the view after a save is what was written
        // The second look comes from the file through a fresh engine, so a view that is right only
        // in memory does not pass.
        NewEngine();
        EXPECT_EQ(View(keys), c.expected);
    }
}

// Two players, each with its own engine, read the file, change their keys and save in either
// order: each keeps the other's keys, a key one deleted stays deleted, and the later save wins a
// key both set.
TEST_F(PrefsTest, TwoPlayersOnOneFolderKeepEachOthersChanges) {
    const std::vector<std::string> keys{"language", "urlSchemeArgs", "both", "gone"};
    for (const bool peerFirst : {false, true}) {
        SCOPED_TRACE(peerFirst ? "the other player saves first" : "this player saves first");
        WriteFile(R"({"string": {"both": "old", "gone": "old"}})");
        NewEngine();
        // A new child is forked for each order and replaces its copy of the engine, so it starts
        // without any of this player's changes.
        Peer peer([this] { NewEngine(); },
                  [&keys](char command) {
                      // The command c makes the peer's changes, s saves and r reloads. Each
                      // answers with the peer's view, or "not saved" when the save fails.
                      if (command == 'c') {
                          Prefs::SetString("urlSchemeArgs", "a@b@seq");
                          Prefs::SetString("both", "peer");
                      }
                      if (command == 's' && !Prefs::Save()) return std::string("not saved");
                      if (command == 'r') Prefs::Reload();
                      return View(keys);
                  });
        Prefs::SetString("language", "pt");
        Prefs::DeleteKey("gone");
        Prefs::SetString("both", "this");
        // The reply still shows gone=old, which proves that the peer has read the file before
        // either side saves.
        ASSERT_EQ(peer.Do('c'), "language=- urlSchemeArgs=a@b@seq both=peer gone=old ");
        // Whoever saves last decides both: if the peer goes first, this player's later save leaves
        // "this", otherwise "peer" stays. The other three values do not depend on the order.
        const std::string merged =
            std::string("language=pt urlSchemeArgs=a@b@seq both=") + (peerFirst ? "this" : "peer") + " gone=- ";
        if (peerFirst) {
            // This player's changes are still only in its memory, so the peer's save cannot know
            // of language or of the deletion yet.
            EXPECT_EQ(peer.Do('s'), "language=- urlSchemeArgs=a@b@seq both=peer gone=old ");
            ASSERT_TRUE(Prefs::Save());
            EXPECT_EQ(View(keys), merged);
        } else {
            ASSERT_TRUE(Prefs::Save());
            EXPECT_EQ(View(keys), "language=pt urlSchemeArgs=- both=this gone=- ");
            // The peer's view before this save had gone=old; its save takes over the deletion and
            // the new language because it changed neither key itself.
            EXPECT_EQ(peer.Do('s'), merged);
        }
        EXPECT_EQ(peer.Do('r'), merged);
        Prefs::Reload();
        EXPECT_EQ(View(keys), merged);
    }
}

// Two processes saving at the same moment take turns: no save is lost to the other's.
TEST_F(PrefsTest, SavesOfTwoProcessesAtOnceLoseNothing) {
    constexpr int kSaves = 30;
    // Saves after every single key, which gives the two processes many chances to meet between
    // reading and writing the file. The result is the number of failed saves.
    const auto saveKeys = [](const std::string& prefix) {
        int failed = 0;
        for (int i = 0; i < kSaves; ++i) {
            Prefs::SetInt(prefix + std::to_string(i), i);
            failed += Prefs::Save() ? 0 : 1;
        }
        return failed;
    };
    Peer peer([this] { NewEngine(); }, [&](char) { return std::to_string(saveKeys("peer")); });
    // Send does not wait for the answer, so both loops run at once; Do would let the peer finish
    // first and the saves would not overlap.
    peer.Send('g');
    EXPECT_EQ(saveKeys("this"), 0);
    EXPECT_EQ(peer.Reply(), "0");
    // Starts again from the file, so the keys are checked as stored and not as this engine
    // remembers them.
    NewEngine();
    for (int i = 0; i < kSaves; ++i) {
        // The default -1 is not among the saved values 0 to 29, so a lost key cannot pass, not
        // even for i = 0.
        EXPECT_EQ(Prefs::GetInt("peer" + std::to_string(i), -1), i);
        EXPECT_EQ(Prefs::GetInt("this" + std::to_string(i), -1), i);
    }
}

// A save that cannot take the lock in its bounded wait (a hung player holds it, or a link stands
// for the lock file) fails with one error and keeps the file and the values in memory; once the
// lock can be taken, the same values save.
TEST_F(PrefsTest, ASaveThatCannotLockFailsAndKeepsItsValues) {
    const fs::path data = root() / "data";
    const fs::path lockFile = data / "prefs.json.lock";
    const fs::path outside = root() / "outside";
    struct Case {
        const char* what;
        std::function<int()> block;  // a descriptor to close afterwards, or -1
        const char* says;
    };
    const Case cases[] = {
        {"held by another program",
         [&] {
             // A flock belongs to the open file description, so this separate open conflicts with
             // the one Save makes even though both are in the same process.
             const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
             EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
             return fd;
         },
         "is still held by another program"},
        {"a link",
         [&] {
             // The target does not exist, so a save that followed the link while creating its lock
             // file would leave a file at outside, which is checked below.
             fs::create_symlink(outside, lockFile);
             return -1;
         },
         "cannot lock"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = "{\"string\": {\"a\": \"old\"}}";
        WriteFile(before);
        NewEngine();
        Prefs::SetString("a", "new");
        // An earlier save may have left a lock file, and the link could not be created over it.
        fs::remove(lockFile);
        const int fd = c.block();
        {
            // The capture covers only the failed save, so its one entry must be the error that
            // names the lock file.
            LogCapture log;
            EXPECT_FALSE(Prefs::Save());
            EXPECT_EQ(log.entries().size(), 1u);
            EXPECT_TRUE(log.Contains(LogLevel::Error, lockFile.string()));
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.says));
        }
        EXPECT_EQ(Files::ReadText(Prefs::filePath()), before);
        EXPECT_FALSE(fs::exists(outside));
        EXPECT_EQ(Prefs::GetString("a"), "new");
        // Closing the only descriptor releases the lock. In the link case there is none, and
        // removing the link below clears the way.
        if (fd >= 0) ::close(fd);
        fs::remove(lockFile);
        ASSERT_TRUE(Prefs::Save());
        // The last check must read the file, because memory held "new" all along.
        NewEngine();
        EXPECT_EQ(Prefs::GetString("a"), "new");
    }
}

// A file that is there but cannot be read gives no values, and no save replaces it: the save
// fails with one error and keeps the values in memory for a save once the file reads again.
TEST_F(PrefsTest, AFileThatCannotBeReadIsNotSavedOver) {
    const fs::path path = root() / "data" / "prefs.json";
    const fs::path elsewhere = root() / "elsewhere.json";
    const std::string stored = "{\"int\": {\"kept\": 5}}";
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<void()> undo;
        fs::file_type kind;  // what stays there
    };
    // The pipe or link is removed first, so that a regular file takes the name again.
    const auto putBack = [&] {
        fs::remove(path);
        WriteFile(stored);
    };
    const Case cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); }, putBack, fs::file_type::fifo},
        {"a link",
         [&] {
             // The target holds perfectly good preferences, so finding no "kept" key below shows
             // that the link was refused and not merely that its target was bad.
             ASSERT_TRUE(Files::WriteText(elsewhere, stored));
             fs::create_symlink(elsewhere, path);
         },
         putBack, fs::file_type::symlink},
        {"no permission to read",
         [&] {
             WriteFile(stored);
             // The content stays in place and only the right to read it goes, which separates an
             // unreadable file from a missing or damaged one.
             fs::permissions(path, fs::perms::none);
         },
         [&] { fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write); }, fs::file_type::regular},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.kind == fs::file_type::regular && ::geteuid() == 0) continue;  // root reads it anyway
        // Clears the pipe, link or file of the round before, along with any lock file.
        fs::remove_all(root() / "data");
        fs::create_directories(root() / "data");
        c.make();
        NewEngine();
        {
            // The warning comes from the first access, which is the HasKey here. The save below
            // has a capture of its own, so this message is not counted there.
            LogCapture log;
            EXPECT_FALSE(Prefs::HasKey("kept"));
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot read preferences " + path.string()));
        }
        Prefs::SetInt("x", 1);
        {
            LogCapture log;
            EXPECT_FALSE(Prefs::Save());
            EXPECT_EQ(log.entries().size(), 1u);
            EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot save preferences to " + path.string()));
        }
        // symlink_status looks at the entry itself; status would follow the link and report a
        // regular file.
        EXPECT_EQ(fs::symlink_status(path).type(), c.kind);
        if (c.kind == fs::file_type::regular) {
            // The file cannot be opened for reading at this point, so its size stands in for its
            // content.
            EXPECT_EQ(fs::file_size(path), stored.size());
        }
        EXPECT_EQ(Prefs::GetInt("x"), 1);
        // Only the link case creates this file; it must not have been written through the link.
        if (fs::exists(elsewhere)) {
            EXPECT_EQ(Files::ReadText(elsewhere), stored);
        }
        c.undo();
        // No value is set again: x has to come from memory and kept from the file, which this save
        // can now read and merge.
        ASSERT_TRUE(Prefs::Save());
        NewEngine();
        EXPECT_EQ(Prefs::GetInt("kept"), 5);
        EXPECT_EQ(Prefs::GetInt("x"), 1);
        fs::remove(elsewhere);
    }
}

}  // namespace
