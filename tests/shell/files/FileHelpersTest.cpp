/*
 * Exercises text encoding and decoding, file copies, moves and deletes, line reading, folder
 * handling, environment values and the reading of external content. The file and folder tests work
 * on real files in a temporary folder of their own, so they share no state and can run in any
 * order. Data mostly goes out through one call and comes back through another, which checks both
 * directions at once. The last two tests use the engine fixture instead, because they need its
 * data folder and its captured log.
 */
#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "shell/files/FileHandler.h"
#include "shell/files/XDirectory.h"
#include "shell/files/XEnvironment.h"
#include "shell/files/XFile.h"
#include "tests/support/TestSupport.h"

namespace tomo {
namespace {

namespace fs = std::filesystem;
using eng::test::TempDir;

// Takes a view, so a plain literal ends at its first zero byte. Expected data that holds a zero
// has to come in as a std::string with an explicit length.
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(XFileTest, TextRoundTripsInEachEncoding) {
    TempDir dir;
    // The accented letters take two bytes in UTF-8, and the clef, U+1D11E, lies beyond 16 bits, so
    // UTF-16 has to write it as the surrogate pair D834 DD1E and join it again on reading.
    const std::string text = "Ação 𝄞\nend";
    const XEncoding encodings[] = {XEncoding::UTF8, XEncoding::UTF8WithBOM, XEncoding::UTF16LE, XEncoding::UTF16BE};
    for (XEncoding e : encodings) {
        ASSERT_TRUE(XFile::WriteAllText(dir / "t.txt", text, e));
        // The reader is not told the encoding and has to find it from the leading mark, or take
        // UTF-8 when there is none. The same file is reused, so each write must also replace the
        // previous content in full.
        EXPECT_EQ(XFile::ReadAllText(dir / "t.txt"), text) << static_cast<int>(e);
    }
    // Latin-1 holds code points up to FF: ç is U+00E7 and becomes the byte E7, while € is U+20AC
    // and becomes a question mark.
    EXPECT_EQ(XFile::Encode("aç€", XEncoding::Latin1), Bytes("a\xE7?"));
    // The length of 4 keeps the zero byte: the mark FE FF, then 00 61 for the letter, high byte
    // first.
    EXPECT_EQ(XFile::Encode("a", XEncoding::UTF16BE), Bytes(std::string("\xFE\xFF\0a", 4)));
    ASSERT_TRUE(XFile::WriteAllText(dir / "plain.txt", "x"));
    EXPECT_EQ(XFile::ReadAllBytes(dir / "plain.txt"), Bytes("x"));  // UTF-8 without a mark
}

TEST(XFileTest, DecodeCopesWithBrokenInput) {
    // After the mark FF FE a single byte is left, half a UTF-16 unit, and it becomes one U+FFFD,
    // which is EF BF BD in UTF-8. The literal is split because "\xFEa" would be read as one longer
    // hex escape.
    EXPECT_EQ(XFile::Decode(Bytes("\xFF\xFE" "a")), "\xEF\xBF\xBD");              // odd byte
    // In little-endian order 00 D8 is the unit D800, the first half of a pair with no second half
    // after it.
    EXPECT_EQ(XFile::Decode(Bytes(std::string("\xFF\xFE\x00\xD8", 4))), "\xEF\xBF\xBD");  // lone surrogate
    // Without a mark the bytes are read as UTF-8, where FF can't occur. Only the bad byte is
    // replaced and the text before it stays.
    EXPECT_EQ(XFile::Decode(Bytes("ok\xFF")), "ok\xEF\xBF\xBD");
}

TEST(XFileTest, CopyMoveDeleteReportFailures) {
    TempDir dir;
    ASSERT_TRUE(XFile::WriteAllText(dir / "a.txt", "A"));
    ASSERT_TRUE(XFile::WriteAllText(dir / "b.txt", "B"));
    EXPECT_FALSE(XFile::Copy(dir / "a.txt", dir / "b.txt", false));
    EXPECT_EQ(XFile::ReadAllText(dir / "b.txt"), "B");
    EXPECT_TRUE(XFile::Copy(dir / "a.txt", dir / "b.txt", true));
    EXPECT_EQ(XFile::ReadAllText(dir / "b.txt"), "A");
    EXPECT_FALSE(XFile::Copy(dir / "missing", dir / "c.txt", true));
    // Move has no overwrite flag and refuses an existing target. The source must survive the
    // refusal, since the next line moves it.
    EXPECT_FALSE(XFile::Move(dir / "a.txt", dir / "b.txt"));
    EXPECT_TRUE(XFile::Move(dir / "a.txt", dir / "c.txt"));
    EXPECT_FALSE(XFile::Exists(dir / "a.txt"));
    EXPECT_TRUE(XFile::Delete(dir / "c.txt"));
    // The result says whether a file was removed, so deleting the same path again gives false.
    EXPECT_FALSE(XFile::Delete(dir / "c.txt"));
    EXPECT_FALSE(XFile::ReadAllText(dir / "c.txt").has_value());
    EXPECT_FALSE(XFile::Exists(dir.path()));  // a folder is not a file
    EXPECT_FALSE(XFile::Delete(dir.path()));
}

TEST(XStreamReaderTest, ReadsLinesOfEveryEndingThenTheRest) {
    TempDir dir;
    ASSERT_TRUE(eng::Files::WriteText(dir / "l.txt", "\xEF\xBB\xBFone\r\ntwo\rthree\n\nfour\nrest\nof it"));
    auto reader = XFile::OpenText(dir / "l.txt");
    ASSERT_TRUE(reader.has_value());
    std::vector<std::string> lines;
    for (int i = 0; i < 5; ++i) lines.push_back(reader->ReadLine().value_or("<none>"));
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "", "four"}));
    // Continues where the last ReadLine stopped and keeps the inner line break as it is. Nothing
    // is left after it, so ReadLine then gives no value, just as it does on a closed reader.
    EXPECT_EQ(reader->ReadToEnd(), "rest\nof it");
    EXPECT_FALSE(reader->ReadLine().has_value());
    reader->Close();
    EXPECT_FALSE(reader->ReadLine().has_value());
    EXPECT_FALSE(XFile::OpenText(dir / "missing").has_value());
}

TEST(XDirectoryTest, GetParentIgnoresOneTrailingSeparator) {
    // A backslash separates folders as a slash does, and dots are folded before the parent is
    // taken: "/books/./sample/../sample/x" becomes "/books/sample/x", whose parent is
    // "/books/sample".
    const std::pair<std::string, std::string> cases[] = {
        {"/books/sample/Scenes", "/books/sample"},
        {"/books/sample/Scenes/", "/books/sample"},
        {"/books/sample/Scenes\\", "/books/sample"},
        {"/books\\sample", "/books"},
        {"/books/./sample/../sample/x", "/books/sample"},
        {"/books", "/"},
    };
    for (const auto& [path, parent] : cases) {
        auto got = XDirectory::GetParent(path);
        ASSERT_TRUE(got.has_value()) << path;
        EXPECT_EQ(got->generic_string(), parent) << path;
    }
    EXPECT_FALSE(XDirectory::GetParent("/").has_value());
    EXPECT_FALSE(XDirectory::GetParent("").has_value());
    // A bare name is taken relative to the current directory, which is therefore its parent. The
    // root and the empty path have none.
    EXPECT_EQ(XDirectory::GetParent("relative"), XDirectory::current());
}

TEST(XDirectoryTest, CreateListMoveDelete) {
    TempDir dir;
    EXPECT_FALSE(XDirectory::Create("").has_value());
    auto made = XDirectory::Create(dir / "a/b/c");
    ASSERT_TRUE(made.has_value());
    EXPECT_TRUE(XDirectory::Exists(*made));
    EXPECT_TRUE(XDirectory::Create(dir / "a/b/c").has_value());  // existing is fine
    // The second name is written first, so the listing below matches only if it is sorted. It also
    // has to leave out the folder "b".
    ASSERT_TRUE(XFile::WriteAllText(dir / "a/f2.txt", ""));
    ASSERT_TRUE(XFile::WriteAllText(dir / "a/f1.txt", ""));
    EXPECT_EQ(XDirectory::GetFiles(dir / "a"), (std::vector<fs::path>{dir / "a/f1.txt", dir / "a/f2.txt"}));
    EXPECT_EQ(XDirectory::GetDirectories(dir / "a"), (std::vector<fs::path>{dir / "a/b"}));
    EXPECT_FALSE(XDirectory::Move(dir / "a/f1.txt", dir / "moved"));  // a file is not a folder
    EXPECT_TRUE(XDirectory::Move(dir / "a/b", dir / "moved"));
    EXPECT_TRUE(XDirectory::Exists(dir / "moved/c"));
    // The folder still holds two files, so a delete that isn't recursive must refuse and leave it
    // for the next call.
    EXPECT_FALSE(XDirectory::Delete(dir / "a", false));
    EXPECT_TRUE(XDirectory::Delete(dir / "a", true));
    EXPECT_FALSE(XDirectory::Exists(dir / "a"));
}

TEST(XEnvironmentTest, ProgramFilesFollowsTheProcessWidth) {
    ::setenv("ProgramFiles", "/pf", 1);
    ::setenv("ProgramFiles(x86)", "/pf86", 1);
    // A process with 8-byte pointers reads the "(x86)" variable and a 32-bit one reads the plain
    // name. Both are unset afterwards, as the environment belongs to the whole process.
    EXPECT_EQ(XEnvironment::programFilesPath(), sizeof(void*) == 8 ? "/pf86" : "/pf");
    ::unsetenv("ProgramFiles");
    ::unsetenv("ProgramFiles(x86)");
    EXPECT_EQ(XEnvironment::programFilesPath(), "");
    EXPECT_FALSE(XEnvironment::commandLineArguments().has_value());
    EXPECT_EQ(XEnvironment::currentDirectory(), fs::current_path());
}

class FileHandlerTest : public eng::test::EngineTest {};

TEST_F(FileHandlerTest, ExternalReadsStayInTheExternalFolder) {
    // Appending "" adds a trailing separator, and the path comparison takes it into account.
    EXPECT_EQ(FileHandler::externalPath(), data.path() / "persistent" / "ext" / "");
    ASSERT_TRUE(eng::Files::WriteText(FileHandler::externalPath() / "Translation/Default.xml", "<x/>"));
    ASSERT_TRUE(eng::Files::WriteText(data.path() / "persistent" / "secret.txt", "no"));
    EXPECT_EQ(FileHandler::ReadExtFile("Translation/Default.xml"), "<x/>");
    EXPECT_EQ(FileHandler::ReadExtFile("Translation/Missing.xml"), "");
    // The file exists, so the empty text here means the read was refused, not that nothing was
    // found.
    EXPECT_EQ(FileHandler::ReadExtFile("../secret.txt"), "");
    // Joining an absolute path onto a folder discards the folder, so this form needs to be caught
    // as well as "..".
    EXPECT_EQ(FileHandler::ReadExtFile((data.path() / "persistent" / "secret.txt").string()), "");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "outside the external content folder"));
    // ReadFile isn't bound to the external folder and reads the same file. For a missing one it
    // also gives empty text.
    EXPECT_EQ(FileHandler::ReadFile(data.path() / "persistent" / "secret.txt"), "no");
    EXPECT_EQ(FileHandler::ReadFile(data.path() / "nothing"), "");
}

TEST_F(FileHandlerTest, ExternalReadsDoNotFollowLinksOutOfTheFolder) {
    ASSERT_TRUE(eng::Files::WriteText(data.path() / "persistent" / "secret.txt", "no"));
    ASSERT_TRUE(eng::Files::WriteText(FileHandler::externalPath() / "Translation/Default.xml", "<x/>"));
    // Three links lie inside the external folder: one to a file outside it, one to the folder
    // above, and one to a folder that is itself inside.
    std::filesystem::create_symlink(data.path() / "persistent" / "secret.txt",
                                    FileHandler::externalPath() / "link.xml");
    std::filesystem::create_directory_symlink(data.path() / "persistent", FileHandler::externalPath() / "up");
    std::filesystem::create_directory_symlink(FileHandler::externalPath() / "Translation",
                                              FileHandler::externalPath() / "same");
    EXPECT_EQ(FileHandler::ReadExtFile("link.xml"), "");
    EXPECT_EQ(FileHandler::ReadExtFile("up/secret.txt"), "");
    // A link isn't refused for being a link. Where it finally leads decides, and this one stays
    // within the folder.
    EXPECT_EQ(FileHandler::ReadExtFile("same/Default.xml"), "<x/>");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "outside the external content folder"));
}

}  // namespace
}  // namespace tomo
