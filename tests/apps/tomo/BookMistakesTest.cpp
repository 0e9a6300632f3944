// A new author's mistakes that the player would otherwise pass over in silence. A copy of the
// sample book gets a small lesson, "Shapes" (three steps, a tip, a picture, a link, a table);
// each row makes one mistake in one file, plays the book headless through the player, and looks
// for the one warning that names the file, the place and what is wrong.
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/tomo/Player.h"
#include "engine/core/Log.h"
#include "engine/core/types/JsonRead.h"
#include "engine/io/Files.h"
#include "tests/support/TestSupport.h"

namespace tomo::app {
namespace {

namespace fs = std::filesystem;

// The fragments of every warning these rows look for: the book without a mistake gives none.
const char* const kWarnings[] = {
    "indented with blanks", "is in no track", "names the picture", "missing: the menu card", "unknown key",
    "takes the first of",   "is of the type", "has an empty title", "is also that of", "is listed twice",
    "names a step of no track", "for the step",
};

// A sample book with the "Shapes" lesson built in, ready to be spoilt by Edit or by removing a
// file and then played. The constructor does all the assembling, so an object stands for one fresh
// book; a row takes its own instead of undoing the last mistake.
class ShapesBook {
public:
    ShapesBook() {
        // The tests read the player's messages from the stream given to RunBook, so the echo on
        // stderr would merely clutter the test's output. The setting is static and stays off after
        // this object is gone.
        eng::Log::SetEchoToStderr(false);
        const fs::path source = eng::test::SourceDir();
        const fs::path here = source / "tests/apps/tomo/mistakes";
        fs::copy(source / "books/sample", book(), fs::copy_options::recursive);
        fs::copy_file(here / "Shapes.json", book() / "scenes/Shapes.json");
        for (const char* text : {"Shapes_PT.txt", "Shapes_EN.txt"})
            fs::copy_file(here / text, book() / "resources/htmls/steps" / text);
        for (const char* xml : {"TrackNamesShapes.xml", "PopUpTriggersShapes.xml", "PopUpTriggersTextShapes.xml"})
            fs::copy_file(here / xml, book() / "resources/Translation" / xml);
        // copy_file does not create folders. The other targets lie in folders that came with the
        // sample; the lesson's materials get one of their own, which must exist before the loop
        // below.
        fs::create_directories(book() / "resources/Materials/Shapes");
        for (const char* material : {"Cube.mat.json", "Sphere.mat.json"})
            fs::copy_file(here / material, book() / "resources/Materials/Shapes" / material);
        // Any picture will do for the menu card. Without one, the lesson as written would already
        // give the warning that the row on MainIcons looks for.
        fs::copy_file(book() / "resources/MainIcons/Lab.png", book() / "resources/MainIcons/Shapes.png");
        // The leading line feed starts the lesson's track on a new line even if the sample's file
        // ends without one; otherwise its first line would run into the last entry.
        Append("resources/Tracks/DefaultSDs.txt", "\n" + Read(here / "Shapes.track.txt"));
        Edit("scenes/MainSceneMenu.json", "\"Optics\"]", "\"Optics\", \"Shapes\"]");
        // The closing tag is found, and the new message goes in before it by writing the tag again
        // at the end of the replacement.
        Edit("resources/Translation/SceneNames.xml", "</messages>",
             "<message id=\"Shapes\">\n\t<language type=\"PT\">Formas</language>\n\t<language type=\"EN\">Shapes</language>\n"
             "</message>\n</messages>");
        auto list = eng::ParseBookJson(Read(book() / "book.json"));
        list["scenes"].push_back("Shapes");
        // An indent of 2 puts each scene on a line of its own, four blanks in. The row that lists
        // "Lab" twice inserts its line in that same layout.
        eng::Files::WriteText(book() / "book.json", list.dump(2));
        script = here / "play.txt";
    }

    fs::path book() const { return dir.path() / "book"; }

    // A missing file reads as empty text. Edit then finds nothing and returns false, and LineOf
    // returns 0.
    static std::string Read(const fs::path& file) { return eng::Files::ReadText(file).value_or(""); }
    void Append(const std::string& file, const std::string& text) {
        eng::Files::WriteText(book() / file, Read(book() / file) + text);
    }
    // Replaces the first `from` of the book's file; false when the file does not hold it.
    bool Edit(const std::string& file, const std::string& from, const std::string& to) {
        // False comes back for a failed write as well as for a text not found. The rows return
        // this value from `make`, so a mistake that was never made stops the test instead of
        // passing for a missing warning.
        std::string text = Read(book() / file);
        const size_t at = text.find(from);
        if (at == std::string::npos) return false;
        text.replace(at, from.size(), to);
        return eng::Files::WriteText(book() / file, text);
    }
    // The 1-based line of the book's file that holds `text`, 0 when none does.
    int LineOf(const std::string& file, const std::string& text) const {
        // Meant to be asked after the edit, about the file as the player reads it. The first line
        // holding the text wins, so the text should be one that the mistake itself made unique.
        std::istringstream lines(Read(book() / file));
        std::string line;
        for (int n = 1; std::getline(lines, line); ++n)
            if (line.find(text) != std::string::npos) return n;
        return 0;
    }

    // The script is the lesson's play.txt, read from the source tree and not copied into the book.
    // The exit code is dropped; the callers judge the printed text.
    std::string Play() {
        PlayerOptions options;
        options.book = book();
        options.script = script;
        options.dataFolder = dir.path() / "data";
        std::ostringstream out;
        RunBook(options, out);
        return out.str();
    }

private:
    eng::test::TempDir dir;
    fs::path script;
};

size_t Occurrences(const std::string& text, const std::string& fragment) {
    size_t n = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

// What an unchanged copy prints: the lesson plays its steps and warns of none of these mistakes.
TEST(BookMistakes, TheLessonAsWrittenPlaysWithoutTheseWarnings) {
    // First it is made certain that the lesson loaded and reached the step with both shapes.
    // Without that, the absence of warnings would prove nothing, since a lesson that never opens
    // gives none either.
    ShapesBook b;
    const std::string out = b.Play();
    EXPECT_NE(out.find(" \"Shapes\" loaded"), std::string::npos) << out;
    EXPECT_NE(out.find("content shapes-both title: Os dois"), std::string::npos) << out;
    EXPECT_EQ(out.find("  error: "), std::string::npos) << out;
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
    for (const char* warning : kWarnings) EXPECT_EQ(out.find(warning), std::string::npos) << warning << "\n" << out;
}

// Like a row of a table: `make` spoils the book and returns whether it could, and `expected` holds
// what must then be printed. The two fields on the line number have defaults, so rows that know
// their line beforehand leave them out.
struct Mistake {
    const char* what;
    std::function<bool(ShapesBook&)> make;
    // Each must be printed exactly once; "{L}" stands for the line of `lineText` in `lineFile`.
    std::vector<std::string> expected;
    // Looked up after the mistake is made, so `lineText` is the spoilt text: the row on blanks
    // gives the step with its eight blanks, not with the tabs it had.
    const char* lineFile = "";
    const char* lineText = "";
};

TEST(BookMistakes, EachSilentMistakeGetsOneWarningNamingTheFileAndThePlace) {
    // These paths are captured by reference in the rows' lambdas, so they must live as long as the
    // table; both end with this function.
    const std::string tracks = "resources/Tracks/DefaultSDs.txt";
    const std::string scene = "scenes/Shapes.json";
    const std::string texts = "resources/htmls/steps/Shapes_PT.txt";
    const std::string triggers = "resources/Translation/PopUpTriggersShapes.xml";
    // Places in JSON files are paths counted from 0: /objects/4/components/0/sceneSetup/2 is the
    // third set-up in the first component of the fifth object. In the row on book.json, "Lab"
    // stands at 6 and "Optics" at 7, so the second "Lab" put behind it is /scenes/8. Moving
    // objects or scenes in these files moves the expected paths with them.
    const Mistake mistakes[] = {
        {"spaces instead of tabs in a track file",
         [&](ShapesBook& b) { return b.Edit(tracks, "\t\tshapes-both", "        shapes-both"); },
         {"  [warning] Tracks/DefaultSDs.txt: line {L}: indented with blanks where the lines before are indented with "
          "tabs; the levels count characters, so this line reads as level 3, deeper than a step, and is dropped"},
         "resources/Tracks/DefaultSDs.txt", "        shapes-both"},
        {"a set-up's stepID that names no step",
         [&](ShapesBook& b) { return b.Edit(scene, "\"stepID\": \"shapes-both\"", "\"stepID\": \"shapes-bothh\""); },
         {"Shapes.json: /objects/4/components/0/sceneSetup/2/stepID: the step \"shapes-bothh\" is in no track, so its "
          "set-ups never run"}},
        {"a step text's [Image] naming a missing picture",
         [&](ShapesBook& b) { return b.Edit(texts, "[Image]Images/Sun[/Image]", "[Image]Images/Cubo[/Image]"); },
         {"  [warning] htmls/steps/Shapes_PT.txt: line 4: [Image] names the picture \"Images/Cubo\", which the book does "
          "not have"}},
        {"a missing MainIcons/<Scene>.png",
         [&](ShapesBook& b) { return fs::remove(b.book() / "resources/MainIcons/Shapes.png"); },
         {"  [warning] MainIcons/Shapes.png: missing: the menu card of scene Shapes shows a white square"}},
        {"an unknown key in a .mat.json",
         [&](ShapesBook& b) { return b.Edit("resources/Materials/Shapes/Cube.mat.json", "\"colors\"", "\"colours\""); },
         {"Materials/Shapes/Cube.mat.json: /colours: unknown key \"colours\" of a material, not read"}},
        {"two objects of one name where a reference takes the first",
         [&](ShapesBook& b) { return b.Edit(scene, "\"name\": \"Sphere\"", "\"name\": \"Cube\""); },
         {"Shapes.json: /objects/4/children/0/components/0/objectsToActivate/0: reference \"Shapes/Cube\" takes the "
          "first of 2 objects named \"Cube\" in \"Shapes\""}},
        {"a pop-up trigger naming an unknown step",
         [&](ShapesBook& b) { return b.Edit(triggers, "<step>shapes-cube</step>", "<step>shapes-cubo</step>"); },
         {"  [warning] Translation/PopUpTriggersShapes.xml: line 4: trigger \"TIP_CUBE\" names the step \"shapes-cubo\", "
          "which is in no track: it never shows"}},
        {"a pop-up trigger of an unknown type",
         [&](ShapesBook& b) { return b.Edit(triggers, "type=\"tip\"", "type=\"tips\""); },
         {"  [warning] Translation/PopUpTriggersShapes.xml: line 3: trigger \"TIP_CUBE\" is of the type \"tips\", none of "
          "\"tip\", \"knowMore\", \"pedagogical\", \"pedagogical:anchor\", \"pedagogical:peek\": it is taken as a tip"}},
        {"a scene with no name in SceneNames",
         [&](ShapesBook& b) {
             // The message is renamed and not removed, so the XML stays valid and the scene is
             // left without a name of its own.
             return b.Edit("resources/Translation/SceneNames.xml", "<message id=\"Shapes\">", "<message id=\"Shape\">");
         },
         {"  [warning] Translation/SceneNames.xml: no message \"Shapes\": the menu card of scene Shapes has an empty title"}},
        {"a duplicate IdU",
         [&](ShapesBook& b) { return b.Edit(scene, "\"ShapesSphere\"", "\"ShapesCube01\""); },
         {"Shapes.json: /objects/3/children/1/components/2/IdU: the IdU \"ShapesCube01\" of Shapes/Sphere is also that "
          "of Shapes/Cube (",
          "Shapes.json: /objects/3/children/0/components/2/IdU): saved states find only one of them"}},
        {"a scene listed twice in book.json",
         [&](ShapesBook& b) { return b.Edit("book.json", "\"Optics\",", "\"Optics\",\n    \"Lab\","); },
         {"book.json: /scenes/8: scene \"Lab\" is listed twice (first at /scenes/6)"}},
        {"a step-text link to a missing step",
         [&](ShapesBook& b) { return b.Edit(texts, "selectStep:shapes-cube", "selectStep:shapes-cubo"); },
         {"  [warning] htmls/steps/Shapes_PT.txt: line 8: the link selectStep:shapes-cubo names a step of no track"}},
        {"a missing step name in TrackNames",
         [&](ShapesBook& b) {
             // One step of the track loses its name while the others keep theirs, so exactly one
             // warning is due, naming this step.
             return b.Edit("resources/Translation/TrackNamesShapes.xml", "<message id=\"shapes-sphere\">",
                           "<message id=\"shapes-spher\">");
         },
         {"  [warning] Translation/TrackNamesShapes.xml: no message \"shapes-sphere\" for the step shapes-sphere of track "
          "default_Shapes: it is left out of the menu's index and the breadcrumbs show \"\""}},
    };
    // The book is built anew for each row, inside the loop, so a warning can come from that row's
    // mistake alone.
    for (const Mistake& m : mistakes) {
        SCOPED_TRACE(m.what);
        ShapesBook b;
        // An edit that finds nothing ends the whole test here, and the rows after it are not
        // played; the trace names the row to mend.
        ASSERT_TRUE(m.make(b));
        const std::string out = b.Play();
        // Taken by value because the placeholder is replaced in place, while the table is const.
        for (std::string expected : m.expected) {
            if (const size_t at = expected.find("{L}"); at != std::string::npos)
                expected.replace(at, 3, std::to_string(b.LineOf(m.lineFile, m.lineText)));
            EXPECT_EQ(Occurrences(out, expected), 1u) << expected << "\n" << out;
        }
    }
}

}  // namespace
}  // namespace tomo::app
