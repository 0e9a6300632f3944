// A book author's mistakes, one per copy of the sample book, played through the player as a
// script plays it: each is told once, naming the file and the place and what the author does
// about it, and nothing misleading follows. The sample itself tells none of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/tomo/Player.h"
#include "engine/io/Files.h"
#include "tests/support/TestSupport.h"

namespace tomo::app {
namespace {

namespace fs = std::filesystem;

// A file that can't be read comes back as empty text, so a wrong path shows up later: Replace then
// fails with "has no ...", and LineCount gives 0.
std::string ReadFile(const fs::path& file) { return eng::Files::ReadText(file).value_or(""); }

// Binary mode keeps the line feeds as they are on Windows too, so the lines and columns the player
// reports stay those the rows expect. What the file held before is replaced.
void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The book's file with its first `from` made `to`; a file without `from` fails the test.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadFile(file);
    const size_t at = text.find(from);
    // An ASSERT leaves just this function, which must therefore return void. The caller goes on
    // and plays the book unchanged, so the row's own expectations fail as well; this message is
    // the one that tells why.
    ASSERT_NE(at, std::string::npos) << file << " has no " << from;
    text.replace(at, from.size(), to);
    WriteFile(file, text);
}

// The number of lines of a file that ends with a line feed.
size_t LineCount(const fs::path& file) {
    const std::string text = ReadFile(file);
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    // The search goes on one character after the last match, so overlapping matches count too:
    // "aa" is found twice in "aaa". `part` must not be empty, as an empty text matches at each
    // position.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// One row of the table: how to spoil the book, what to play in it, and what the output must and
// must not hold. The fragments of `told` go through InBook before the search, while those of
// `untold` are searched as written, so "BOOK" has no meaning there.
struct Mistake {
    const char* what;
    // Makes the mistake in the copied book (its folder given); the expectations below may name
    // the folder as "BOOK".
    std::function<void(const fs::path& book)> make;
    // The script's commands, one to a line. With none the player still gets a script file, an
    // empty one, which is enough for a mistake told while the book is being opened.
    std::vector<std::string> script;
    std::vector<std::string> told;    // each printed exactly once
    std::vector<std::string> untold;  // none printed
};

// The shortest script that opens the lesson, for mistakes told on loading it. Rows that must also
// select a step or open a pop-up add their commands through InTheLesson.
const std::vector<std::string> kToTheLesson = {"wait frames 5", "screen 1280 720", "load SolarSystem", "wait frames 15"};

std::vector<std::string> InTheLesson(std::vector<std::string> more) {
    std::vector<std::string> lines = kToTheLesson;
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// Relative to the book's folder, so the same path serves the copy that is spoilt and the sample in
// the source tree.
const fs::path kScene = "scenes/SolarSystem.json";
const fs::path kTracks = "resources/Tracks/DefaultSDs.txt";

// A function and not a constant table, because the rows on the track file need its present length:
// lines may be added to the sample without changing the numbers here.
std::vector<Mistake> Mistakes() {
    // Lines appended to the track file come after its own: the header's, counted from 1 in the
    // place and from 0 in the reader's own words, and its first entry's.
    const size_t trackLines = LineCount(eng::test::SourceDir() / "books/sample" / kTracks);
    const std::string header = std::to_string(trackLines + 1), index = std::to_string(trackLines),
                      entry = std::to_string(trackLines + 2);
    // Where a message holds the JSON parser's own wording, the fragment stops at "not valid JSON
    // (" and a second one takes up after it, so that wording is not pinned down. The place told is
    // where parsing stopped, which may lie after the mistake: the comma dropped behind the book's
    // id is told at the "scenes" key that follows.
    return {
        {"a scene file that is not JSON",
         [](const fs::path& b) { Replace(b / kScene, "\"objects\": [", "\"objects\" ["); },
         kToTheLesson,
         {"BOOK/scenes/SolarSystem.json: line 2, column 12: not valid JSON (", "expected ':'), near \"\"objects\" [\""},
         {"\"objects\" array"}},
        {"a book file that is not JSON",
         [](const fs::path& b) { Replace(b / "book.json", "\"id\": \"sample\",", "\"id\": \"sample\""); },
         {},
         {"error: BOOK/book.json: line 4, column 3: not valid JSON (", "expected '}'), near \"\"scenes\"\""},
         {}},
        {"a material file that is not JSON",
         [](const fs::path& b) {
             // The doubled comma leaves the rest of the file as it was, so the line and column
             // point at the mistake itself and the "near" text shows both commas.
             Replace(b / "resources/Materials/Mars.mat.json", "\"shader\": \"Standard\",", "\"shader\": \"Standard\",,");
         },
         kToTheLesson,
         {"Materials/Mars.mat.json: line 2, column 23: not valid JSON (", "near \"\"shader\": \"Standard\",,\""},
         {}},
        {"a misspelt shader",
         [](const fs::path& b) { Replace(b / "resources/Materials/Mars.mat.json", "\"Standard\"", "\"Standart\""); },
         kToTheLesson,
         {"Materials/Mars.mat.json: /shader: unknown shader \"Standart\" (known: "},
         {"Material: unknown shader", "no program for shader"}},
        {"a pop-up trigger file that is not XML",
         [](const fs::path& b) {
             // Dropping the closing quote of the id breaks the XML from there on. The expected
             // fragment ends at "line ", so the number the XML reader gives is not checked.
             Replace(b / "resources/Translation/PopUpTriggersSolarSystem.xml", "<trigger id=\"TIP_SUN\">",
                     "<trigger id=\"TIP_SUN>");
         },
         kToTheLesson,
         {"Pop-up trigger file Translation/PopUpTriggersSolarSystem.xml not read: line "},
         {}},
        {"a step set up twice",
         [](const fs::path& b) {
             // The second set-up goes in right before that of sun-surface and so becomes
             // sceneSetup/1, while the sample's own stays sceneSetup/0, the one the message says
             // is kept. Its empty setupObjs keeps the file valid, leaving the repeated id as the
             // one mistake.
             Replace(b / kScene, "{\"stepID\": \"sun-surface\", ",
                     "{\"stepID\": \"sun-overview\", \"setupObjs\": []},\n{\"stepID\": \"sun-surface\", ");
         },
         InTheLesson({"step select sun-overview", "wait frames 5"}),
         {"BOOK/scenes/SolarSystem.json: StepSetupManager sceneSetup/1: Step setup defined twice for ID: sun-overview. "
          "Ignoring all but first (sceneSetup/0)"},
         {}},
        {"a track header repeated in its file",
         [](const fs::path& b) {
             // Appending leaves the sample's lines and their numbers alone. Two messages follow
             // from the one mistake: the repeated header is refused, and "Extra", now without a
             // track above it, is put under __DEFAULT__.
             std::ofstream(b / kTracks, std::ios::app) << "#default_SolarSystem\nExtra\n\tMore\n\t\textra-step\n";
         },
         kToTheLesson,
         {"Tracks/DefaultSDs.txt:" + header + ": Repeted Track! [default_SolarSystem] on line " + index +
              " [#default_SolarSystem]",
          "Tracks/DefaultSDs.txt:" + entry + ": No initial Track found! Creating __DEFAULT__ [Extra]"},
         {}},
        {"a step repeated in its track, without a text of its own",
         [](const fs::path& b) { Replace(b / kTracks, "\t\tsun-surface\n", "\t\tsun-surface\n\t\tsun-overview\n"); },
         InTheLesson({"step select sun-overview@01", "wait frames 5"}),
         {"Could not find content for step sun-overview@01 in htmls/steps/SolarSystem_PT.txt (sun-overview is in its "
          "track more than once, and a repeat is named sun-overview@01: add a section \"#sun-overview@01\""},
         {}},
        {"a scene of book.json without its file",
         [](const fs::path& b) { Replace(b / "book.json", "\"Optics\", ", "\"Optics\", \"Shapes\", "); },
         {"wait frames 5", "load Shapes", "wait frames 5"},
         {"Scene 'Shapes' couldn't be read: BOOK/scenes/Shapes.json is missing (book.json's \"scenes\" names it)"},
         {"\"objects\" array"}},
        {"a persistent object without its IdU",
         [](const fs::path& b) {
             // The comma after the type goes together with the IdU, or the file would stop being
             // JSON and a different message would come. The text searched spans a line break and
             // its indentation, so it must match the scene file's layout exactly.
             Replace(b / kScene, "\"type\": \"PObjectReference\",\n       \"IdU\": \"SolSaturn000\"",
                     "\"type\": \"PObjectReference\"");
         },
         kToTheLesson,
         {"IdU not initialized (Saturn)!!! Activate object in play! Persistence will not work properly! (give the "
          "\"PObjectReference\" of Saturn in BOOK/scenes/SolarSystem.json an \"IdU\""},
         {}},
        {"a highlighted object without a highlight child",
         [](const fs::path& b) { Replace(b / kScene, "\"name\": \"SaturnHighlight\"", "\"name\": \"SaturnGlow\""); },
         kToTheLesson,
         {"No highlight found for Saturn (give it a child whose name holds \"highlight\", or list its parts in "
          "\"highlightObjects\")"},
         {}},
        {"a pop-up without its text",
         [](const fs::path& b) {
             // Renaming the message keeps the XML valid and leaves the trigger without a text. The
             // script opens the tip and then lists the pop-ups: "popup windows 1" is expected
             // along with the warning, so the missing text must not keep the window away.
             Replace(b / "resources/Translation/PopUpTriggersTextSolarSystem.xml", "<message id=\"TIP_SUN\">",
                     "<message id=\"TIP_SUN_BEFORE\">");
         },
         InTheLesson({"step select sun-overview", "wait frames 5", "popup tip", "wait frames 2", "popup"}),
         {"Pop-up text TIP_SUN is missing from Translation/PopUpTriggersTextSolarSystem.xml", "popup windows 1"},
         {}},
        {"a book without its display name",
         [](const fs::path& b) {
             // The key in Config/AppConfig.txt stays as it is while the message it leads to gets
             // another id. The script waits at the start and then asks for the menu, so both users
             // of the name are reached and the warning must still come once.
             Replace(b / "resources/Translation/AppNames.xml", "id=\"DISPLAY_SampleBook\"", "id=\"DISPLAY_Sample\"");
         },
         {"wait frames 90", "menu"},
         {"Translation/AppNames.xml has no message DISPLAY_SampleBook: the start screen and the menu show it as the "
          "book's name (SampleBook is the key in Config/AppConfig.txt)"},
         {}},
        {"a book without its name key",
         [](const fs::path& b) { fs::remove(b / "resources/Config/AppConfig.txt"); },
         {"wait frames 90", "menu"},
         {"Config/AppConfig.txt is missing or empty: it holds the key of the book's name"},
         {}},
    };
}

// The rows of a test share one temporary folder, holding the copied book, the script and the
// player's data. Play clears or rewrites all three, so no row sees what the one before left.
class BookMessages : public ::testing::Test {
protected:
    // Plays a copy of the sample book with the mistake made; returns the player's output.
    std::string Play(const Mistake& m, int* code = nullptr) {
        const fs::path book = dir.path() / "book";
        // The old copy must go first: this recursive copy has no overwrite option and would throw
        // on the files already there, and the earlier row's mistake must not stay in the book.
        fs::remove_all(book);
        fs::copy(eng::test::SourceDir() / "books/sample", book, fs::copy_options::recursive);
        // The unspoilt sample comes with no function here, and calling an empty std::function
        // would throw.
        if (m.make) m.make(book);
        const fs::path script = dir.path() / "script.txt";
        std::string lines;
        for (const auto& line : m.script) lines += line + "\n";
        WriteFile(script, lines);
        PlayerOptions options;
        options.book = book;
        options.script = script;
        options.dataFolder = dir.path() / "data";
        // What an earlier play stored is removed, so each one begins without data of its own.
        fs::remove_all(*options.dataFolder);
        std::ostringstream out;
        const int exit = RunBook(options, out);
        // Given to callers that ask for it. The rows with mistakes don't, since they judge the
        // printed text alone.
        if (code) *code = exit;
        return out.str();
    }
    static std::string InBook(std::string text, const fs::path& book) {
        for (size_t at = text.find("BOOK"); at != std::string::npos; at = text.find("BOOK", at)) {
            text.replace(at, 4, book.string());
            // Going on behind the inserted path matters when the path itself holds "BOOK":
            // searching from the same position would find it again and never end. With the book at
            // /tmp/x/book, "BOOK/book.json" becomes "/tmp/x/book/book.json".
            at += book.string().size();
        }
        return text;
    }
    eng::test::TempDir dir;
};

// EXPECT and not ASSERT, so one failing row doesn't hide those after it; the trace names the row,
// and the whole output is printed with the failure. A count of exactly one catches both a missing
// message and one told twice.
TEST_F(BookMessages, EachMistakeIsToldOnceWithItsFileAndPlace) {
    for (const Mistake& m : Mistakes()) {
        SCOPED_TRACE(m.what);
        const std::string out = Play(m);
        const fs::path book = dir.path() / "book";
        for (const auto& told : m.told) EXPECT_EQ(Occurrences(out, InBook(told, book)), 1u) << InBook(told, book) << "\n" << out;
        for (const auto& untold : m.untold) EXPECT_EQ(Occurrences(out, untold), 0u) << untold << "\n" << out;
    }
}

// The sample as it is, played through the same steps, tells none of the mistakes above.
TEST_F(BookMessages, TheSampleTellsNone) {
    // No function to spoil the book and no expectations of its own: the fragments are checked
    // below. The steps take in the lesson, a tip, the way home and the menu, where the rows above
    // get their messages.
    Mistake sample{"the sample", nullptr,
                   InTheLesson({"step select sun-overview", "wait frames 5", "popup tip", "wait frames 2", "home",
                                "wait frames 30", "menu"}),
                   {}, {}};
    int code = 0;
    const std::string out = Play(sample, &code);
    EXPECT_EQ(code, 0) << out;
    // Cut short, without file names or ids, so that a warning of the same kind about some other
    // file of the sample is caught too.
    const char* mistakes[] = {"not valid JSON",        "couldn't be read",  "unknown shader", "not read: ",
                              "defined twice",         "Repeted Track",     "No initial Track", "Could not find content",
                              "IdU not initialized",   "No highlight found", "is missing from", "has no message DISPLAY_",
                              "AppConfig.txt is missing"};
    for (const char* m : mistakes) EXPECT_EQ(Occurrences(out, m), 0u) << m << "\n" << out;
}

}  // namespace
}  // namespace tomo::app
