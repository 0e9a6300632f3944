/*
 * Checks that folders and zip archives can be added as extra sources of resources behind the
 * book's own, and removed again. Each test writes its files under a temporary data folder, loads
 * them through Bundles and looks at what Resources then finds. The last two tests open ZipSource
 * directly, with archives whose declared sizes are too large in total or untrue. The order of
 * loading matters, because a later bundle of the same name replaces the earlier one.
 */
#include <fstream>

#include <gtest/gtest.h>
#include <zip.h>

#include "engine/io/Bundles.h"
#include "engine/io/Resources.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

// Creates missing parent folders first, since an output stream does not. Binary mode keeps the
// bytes exactly as given.
void Write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A zip holding the given files (path, content).
void MakeZip(const std::filesystem::path& file, const std::vector<std::pair<std::string, std::string>>& entries) {
    std::filesystem::create_directories(file.parent_path());
    int err = 0;
    // ZIP_TRUNCATE discards an existing archive at this path, so a test can build the same file
    // repeatedly.
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_TRUE(z);
    for (const auto& [name, content] : entries) {
        auto* copy = new std::string(content);  // libzip reads it at close
        // The final 0 tells libzip not to free the buffer, so the string stays owned by this code.
        zip_source_t* src = zip_source_buffer(z, copy->data(), copy->size(), 0);
        zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE);
        // Being static, the list outlives this call, and with it zip_close, which is when the
        // buffers are read.
        static std::vector<std::unique_ptr<std::string>> keep;
        keep.emplace_back(copy);
    }
    // The archive is written to disk only here; until then the entries are just queued.
    ASSERT_EQ(zip_close(z), 0);
}

// Rewrites the inflated size a single-entry zip declares, in its local and central headers.
void DeclareSize(const std::filesystem::path& file, uint32_t size) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // The same path is opened for writing below, so the reader is closed first.
    in.close();
    // The uncompressed size lies 22 bytes into a local file header and 24 bytes into a central
    // directory header. Both are changed so that they agree with each other.
    const std::pair<std::string, size_t> fields[] = {{std::string("PK\x03\x04", 4), 22}, {std::string("PK\x01\x02", 4), 24}};
    for (const auto& [signature, offset] : fields) {
        // Finds the first match only, which is why the archive must have a single entry.
        size_t at = bytes.find(signature);
        ASSERT_NE(at, std::string::npos);
        // Zip fields are little-endian: 1000 is 0x3E8 and is stored as E8 03 00 00.
        for (int i = 0; i < 4; ++i) bytes[at + offset + size_t(i)] = char(size >> (8 * i));
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class BundlesTest : public test::EngineTest {
protected:
    // Every test starts with a book that has its own Config/AppConfig, which the bundles must
    // neither hide nor remove.
    BundlesTest() {
        Write(data / "book/resources/Config/AppConfig.txt", "book");
        Resources::SetRoot(data / "book/resources");
    }
};

TEST_F(BundlesTest, FolderAndZipBundlesAreSearchedAfterTheBook) {
    Write(data / "extra/Config/AppConfig.txt", "folder");
    Write(data / "extra/Tracks/One.txt", "track one");
    MakeZip(data / "pack.zip", {{"Config/AppConfig.txt", "zip"}, {"Tracks/Two.txt", "track two"}, {"Empty.txt", ""}});
    ASSERT_TRUE(Bundles::Load(data / "extra"));
    ASSERT_TRUE(Bundles::Load(data / "pack.zip"));
    // A bundle is named after its folder, or after its zip file without the extension, and the
    // list keeps the order of loading.
    EXPECT_EQ(Bundles::loaded(), (std::vector<std::string>{"extra", "pack"}));
    // All three sources have this path, and the book's copy wins.
    EXPECT_EQ(Resources::LoadText("Config/AppConfig"), "book");
    EXPECT_EQ(Resources::LoadText("Tracks/One"), "track one");
    EXPECT_EQ(Resources::LoadText("Tracks/Two"), "track two");
    // An empty entry counts as found with empty text, which differs from a missing resource.
    EXPECT_EQ(Resources::LoadText("Empty"), "");
}

TEST_F(BundlesTest, UnloadAndClearRemoveTheirResources) {
    MakeZip(data / "pack.zip", {{"Tracks/Two.txt", "track two"}});
    Write(data / "extra/Tracks/One.txt", "track one");
    Bundles::Load(data / "pack.zip");
    Bundles::Load(data / "extra");
    EXPECT_TRUE(Resources::LoadText("Tracks/Two"));
    EXPECT_TRUE(Bundles::Unload("pack"));
    // The name is already gone, so a second unload reports that there was nothing to remove.
    EXPECT_FALSE(Bundles::Unload("pack"));
    EXPECT_FALSE(Resources::LoadText("Tracks/Two"));
    EXPECT_TRUE(Resources::LoadText("Tracks/One"));
    Bundles::Clear();
    EXPECT_FALSE(Resources::LoadText("Tracks/One"));
    EXPECT_TRUE(Bundles::loaded().empty());
    // Clear drops the bundles only; the book's root stays in place.
    EXPECT_EQ(Resources::LoadText("Config/AppConfig"), "book");
}

TEST_F(BundlesTest, BadBundlesAreRefusedAndLogged) {
    Write(data / "fake.zip", "this is not a zip archive");
    Write(data / "notes.txt", "x");
    // Three kinds of refusal: a .zip that is not an archive, a plain file of another type, and a
    // path that does not exist.
    EXPECT_FALSE(Bundles::Load(data / "fake.zip"));
    EXPECT_FALSE(Bundles::Load(data / "notes.txt"));
    EXPECT_FALSE(Bundles::Load(data / "missing"));
    EXPECT_TRUE(log.Contains("Bundle"));
    EXPECT_TRUE(Bundles::loaded().empty());
    EXPECT_EQ(Resources::LoadText("Config/AppConfig"), "book");
}

TEST_F(BundlesTest, ReloadingANameReplacesIt) {
    MakeZip(data / "a/pack.zip", {{"X.txt", "first"}});
    MakeZip(data / "b/pack.zip", {{"X.txt", "second"}});
    // Both files are called pack.zip, so they share the name "pack" although their folders differ.
    Bundles::Load(data / "a/pack.zip");
    Bundles::Load(data / "b/pack.zip");
    EXPECT_EQ(Bundles::loaded().size(), 1u);
    EXPECT_EQ(Resources::LoadText("X"), "second");
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST_F(BundlesTest, ArchivesDeclaringMoreThanTheTotalCapAreRefusedNamingTheEntry) {
    const std::string zeros(2 << 20, '\0');  // deflates to a few KiB
    MakeZip(data / "bomb.zip", {{"a.bin", zeros}, {"b.bin", zeros}});
    std::string error;
    // Each entry inflates to 2 MiB. The first fits under the 3 MiB cap (3145728 bytes), and the
    // second brings the total to 4 MiB, so b.bin is the one named.
    EXPECT_FALSE(ZipSource::Open(data / "bomb.zip", &error, 3 << 20));
    EXPECT_NE(error.find("bomb.zip: entry \"b.bin\""), std::string::npos) << error;
    EXPECT_NE(error.find("limit of 3145728 bytes"), std::string::npos) << error;
    // A total exactly equal to the cap is allowed.
    auto roomy = ZipSource::Open(data / "bomb.zip", &error, 4 << 20);
    ASSERT_TRUE(roomy);
    EXPECT_EQ(roomy->Read("b.bin")->size(), zeros.size());
}

TEST_F(BundlesTest, EntriesInflatingToOtherThanTheirDeclaredSizeReadAsMissing) {
    const std::string zeros(1 << 20, '\0');
    // The entry really inflates to 1 MiB, so the first value declares too little and the second,
    // 100 MiB, too much.
    for (uint32_t declared : {1000u, 100u << 20}) {
        MakeZip(data / "liar.zip", {{"big.bin", zeros}});
        DeclareSize(data / "liar.zip", declared);
        auto zip = ZipSource::Open(data / "liar.zip");
        // Opening succeeds with either false size; the mismatch comes to light only when the entry
        // is read.
        ASSERT_TRUE(zip) << declared;
        EXPECT_FALSE(zip->Read("big.bin")) << declared;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "big.bin")) << declared;
    }
}

}  // namespace
}  // namespace eng
