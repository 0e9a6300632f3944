// The sample book's shots (books/sample/shots.txt) drawn off screen and compared with the
// reference pictures in tests/render/reference/. After an intended change of the book or the
// renderer, make new references with
//   ./dev shots   (TOMO_UPDATE_REFERENCES=1 build/tests/render/eng_render_tests --gtest_filter='SampleShots.*')
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "apps/tomo/Player.h"
#include "engine/codec/Bitmap.h"
#include "engine/io/Files.h"
#include "tests/support/TestSupport.h"

namespace eng::render {
namespace {

namespace fs = std::filesystem;

// A pixel differs when a channel moves by more than this; a picture when more than this share
// of its pixels differ (drivers round and rasterise edges a little differently).
constexpr int kChannelTolerance = 24;
constexpr double kAllowedShare = 0.01;

struct Comparison {
    bool sameSize = false;
    // Starts at 1, so pictures of different sizes count as wholly different although no pixel was
    // compared.
    double differingShare = 1;
    // Stays empty when the sizes differ.
    Bitmap difference;  // differing pixels in red over a dimmed copy of the reference
};

// Walks both pictures pixel by pixel, counting those that differ and painting the difference
// picture in the same pass.
Comparison Compare(const Bitmap& got, const Bitmap& want) {
    Comparison c;
    c.sameSize = got.width == want.width && got.height == want.height;
    // The loop below uses the same coordinates in both pictures, which needs equal sizes.
    if (!c.sameSize) return c;
    c.difference = want;
    size_t differing = 0;
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x) {
            const uint8_t *a = got.pixel(x, y), *b = want.pixel(x, y);
            int worst = 0;
            // The largest move of one channel decides, alpha included. The casts to int keep the
            // subtraction signed.
            for (int i = 0; i < 4; ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
            uint8_t* d = c.difference.pixel(x, y);
            // A move of exactly 24 still passes; 25 counts as differing.
            if (worst > kChannelTolerance) {
                ++differing;
                // Alpha keeps the reference's value, here and in the dimmed pixels.
                d[0] = 255, d[1] = 0, d[2] = 0;
            } else {
                d[0] /= 3, d[1] /= 3, d[2] /= 3;
            }
        }
    c.differingShare = double(differing) / (double(got.width) * double(got.height));
    return c;
}

std::optional<Bitmap> ReadPng(const fs::path& file) {
    auto bytes = Files::ReadBytes(file);
    if (!bytes) return std::nullopt;
    return DecodeImage(*bytes);
}

// A folder that doesn't exist gives an empty list, which lets the update run start without
// references. Subfolders are not searched.
std::vector<fs::path> Pngs(const fs::path& folder) {
    std::vector<fs::path> out;
    if (!fs::is_directory(folder)) return out;
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".png") out.push_back(e.path());
    // Directory iteration has no set order; sorting makes the shots come in the same order on each
    // run.
    std::sort(out.begin(), out.end());
    return out;
}

// Searches backwards for newlines. The loop runs lines + 1 times because the newline that ends the
// text uses up one turn: for "a\nb\nc\n" and 2 it stops at 5, 3, then 1 and returns "b\nc\n". Text
// with fewer lines comes back whole.
std::string Tail(const std::string& text, size_t lines) {
    size_t pos = text.size();
    // Searching from pos - 1 steps over the newline found last; the test for pos > 0 keeps that
    // subtraction from wrapping.
    for (size_t n = 0; n <= lines && pos != std::string::npos && pos > 0; ++n) pos = text.rfind('\n', pos - 1);
    return pos == std::string::npos ? text : text.substr(pos + 1);
}

// Plays the sample book's script into a temporary folder, then either replaces the references with
// the new shots or compares the two sets by file name.
TEST(SampleShots, MatchTheReferencePictures) {
    const fs::path source = test::SourceDir();
    const fs::path references = source / "tests/render/reference";
    test::TempDir temp;
    tomo::app::PlayerOptions options;
    options.book = source / "books/sample";
    options.script = source / "books/sample/shots.txt";
    options.shots = temp / "shots";
    options.dataFolder = temp / "data";
    std::ostringstream out;
    int code = tomo::app::RunBook(options, out);
    ASSERT_EQ(code, 0) << "the shot script failed (an off-screen context needs Mesa's EGL: libegl-mesa0, "
                          "libgl1-mesa-dri); last lines:\n"
                       << Tail(out.str(), 15);
    std::vector<fs::path> shots = Pngs(options.shots.value());
    ASSERT_FALSE(shots.empty()) << "the shot script wrote no pictures";

    if (const char* update = std::getenv("TOMO_UPDATE_REFERENCES"); update && std::string(update) == "1") {
        fs::create_directories(references);
        // Clears pictures of shots that no longer exist, and makes way for copy_file, which by
        // default refuses to overwrite.
        for (const fs::path& old : Pngs(references)) fs::remove(old);
        for (const fs::path& shot : shots) fs::copy_file(shot, references / shot.filename());
        std::cout << "wrote " << shots.size() << " reference pictures to " << references << "\n";
        // Comparing would prove nothing here, as the references are now copies of the shots.
        return;
    }

    // Lies outside the test's own temporary folder, at a fixed path that the failure message can
    // point to.
    const fs::path failures = fs::temp_directory_path() / "tomo-render-shot-failures";
    for (const fs::path& shot : shots) {
        SCOPED_TRACE(shot.filename().string());
        auto want = ReadPng(references / shot.filename());
        // A missing reference ends the test at once, while a picture that differs is only recorded
        // below, so one run can report several.
        ASSERT_TRUE(want) << "no reference picture " << (references / shot.filename())
                          << "; make them with ./dev shots";
        auto got = ReadPng(shot);
        ASSERT_TRUE(got);
        Comparison c = Compare(*got, *want);
        ASSERT_TRUE(c.sameSize) << got->width << "x" << got->height << " against " << want->width << "x" << want->height;
        // Exactly 1% still passes: of 10000 pixels, 100 may differ.
        if (c.differingShare <= kAllowedShare) continue;
        fs::create_directories(failures);
        Files::WriteBytes(failures / shot.filename(), Files::ReadBytes(shot).value_or(std::vector<uint8_t>{}));
        Files::WriteBytes(failures / ("diff-" + shot.filename().string()), EncodePng(c.difference));
        ADD_FAILURE() << c.differingShare * 100 << "% of the pixels differ (allowed " << kAllowedShare * 100
                      << "%); the picture and its difference are in " << failures;
    }
    // The loop found a reference for each shot, so equal counts mean that no reference is left
    // without its shot.
    EXPECT_EQ(shots.size(), Pngs(references).size()) << "the script and the references list different shots";
}

// The player with a one-line script `shot NAME` and, when given, a shots folder.
struct ShotRun {
    int code = 0;
    std::string out;
};
ShotRun RunShotScript(const test::TempDir& temp, const std::string& name, std::optional<fs::path> shots) {
    Files::WriteText(temp / "script.txt", "shot " + name + "\n");
    tomo::app::PlayerOptions options;
    options.book = test::SourceDir() / "books/sample";
    options.script = temp / "script.txt";
    // Without a value the player runs with no shots folder, the case in which it skips the
    // command.
    options.shots = shots;
    options.dataFolder = temp / "data";
    std::ostringstream out;
    int code = tomo::app::RunBook(options, out);
    return {code, out.str()};
}

TEST(ShotCommand, WithoutShotsFolderIsSkippedAndTheScriptGoesOn) {
    test::TempDir temp;
    ShotRun run = RunShotScript(temp, "start", std::nullopt);
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("shot start skipped"), std::string::npos) << run.out;
}

// From the shots folder, "../../escape" would lead to the parent of the temporary folder, which is
// where the last check looks.
TEST(ShotCommand, NamesStayInsideTheShotsFolder) {
    test::TempDir temp;
    ShotRun run = RunShotScript(temp, "../../escape", temp / "shots");
    ASSERT_EQ(run.code, 0) << run.out;
    std::vector<fs::path> written = Pngs(temp / "shots");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].filename().string().substr(0, 4), "001-");
    EXPECT_FALSE(fs::exists(temp.path().parent_path() / "escape.png"));
}

TEST(ShotCommand, AShotsFolderThatCannotBeMadeFailsTheRun) {
    test::TempDir temp;
    // A plain file stands where the shots folder's parent should be, so the folder can't be
    // created beneath it.
    Files::WriteText(temp / "file", "not a folder");
    ShotRun run = RunShotScript(temp, "start", temp / "file" / "shots");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("can't make the shots folder"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace eng::render
