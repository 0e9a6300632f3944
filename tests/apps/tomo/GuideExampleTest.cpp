// The book author's guide (books/README.md) and its example lesson: a copy of the sample book with
// the lesson's files of tests/apps/tomo/guide/book added and the sample's files edited as the guide
// says, played headless through the player; and every snippet of the guide that names a file is
// that file's text.
#include <filesystem>
#include <string>
#include <vector>
#include <sstream>

#include <gtest/gtest.h>

#include "apps/tomo/Player.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

namespace fs = std::filesystem;

// One change the guide tells the author to make to a file of the copied sample: `find` (which
// must occur once) becomes `replace`; an empty `find` adds `replace` at the end.
struct Edit {
    const char* file;
    const char* find;
    const char* replace;
};

fs::path GuideFolder() { return eng::test::SourceDir() / "tests/apps/tomo/guide"; }

std::string Read(const fs::path& file) { return eng::Files::ReadText(file).value_or(""); }

// The sample copied to `book`, the lesson's own files added and the guide's edits made.
void AssembleGuideBook(const fs::path& book) {
    fs::copy(eng::test::SourceDir() / "books/sample", book, fs::copy_options::recursive);
    fs::copy(GuideFolder() / "book", book, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::string track = Read(GuideFolder() / "Shapes.track.txt");
    const Edit edits[] = {
        {"book.json", R"("DevTools", "Tutorial"])", R"("DevTools", "Tutorial", "Shapes"])"},
        {"scenes/MainSceneMenu.json", R"("Lab", "Optics"],)", R"("Lab", "Optics", "Shapes"],)"},
        {"scenes/MainSceneMenu.json", R"("#E4F3F4F2"])", R"("#E4F3F4F2", "#E8EEF8F2"])"},
        {"resources/Translation/SceneNames.xml", "</messages>",
         "<message id=\"Shapes\">\n\t<language type=\"PT\">Formas</language>\n"
         "\t<language type=\"EN\">Shapes</language>\n</message>\n</messages>"},
        {"resources/Tracks/DefaultSDs.txt", "", track.c_str()},
    };
    for (const Edit& e : edits) {
        const fs::path file = book / e.file;
        std::string text = Read(file);
        const std::string find = e.find;
        if (find.empty()) {
            text += e.replace;
        } else {
            const size_t at = text.find(find);
            ASSERT_NE(at, std::string::npos) << e.file << " no longer holds " << find << ": mend the guide";
            ASSERT_EQ(text.find(find, at + 1), std::string::npos) << e.file << " holds " << find << " twice";
            text.replace(at, find.size(), e.replace);
        }
        ASSERT_TRUE(eng::Files::WriteText(file, text)) << file;
    }
}

class GuideExample : public ::testing::Test {
protected:
    GuideExample() {
        eng::Log::SetEchoToStderr(false);
        AssembleGuideBook(book());
    }
    fs::path book() const { return dir.path() / "book"; }
    eng::test::TempDir dir;
};

TEST_F(GuideExample, TheLessonPlaysItsStepsTextsAndObjects) {
    app::PlayerOptions options;
    options.book = book();
    options.script = book() / "shapes.txt";
    options.dataFolder = dir.path() / "data";
    std::ostringstream played;
    ASSERT_EQ(app::RunBook(options, played), 0) << played.str();
    const std::string text = played.str();
    // In the order they come: the menu's card and index, each step's text and set-ups, the link
    // to the table, the highlight on and off, the tip's pop-up and the breadcrumbs.
    const char* expected[] = {
        "panel ShapesPanel \"Formas\"",
        "  ContentIndexStep:shapes-table \"A tabela\"",
        " \"Shapes\" loaded",
        "entered shapes-intro",
        "content shapes-intro rows=5",
        "content shapes-intro title: Formas",
        "content shapes-intro text: Um cubo tem seis faces quadradas, doze arestas e oito vértices.",
        " target=Cube ",
        "  Cube [Transform,",
        "content link: Veja a tabela das formas",
        "entered shapes-table",
        "content shapes-table title: A tabela",
        "content shapes-table text: Forma",
        "entered shapes-cube",
        "content shapes-cube text: O cubo destacado em <b>amarelo</b>. Gire a câmera para ver todas as faces.",
        "  part CubeHighlight active shader=\"Custom/Outline\" color=(1.00, 0.80, 0.00, 1.00)",
        "triggers step \"shapes-cube\": tip TIP_CUBE",
        "popup \"O CUBO\" icon PopUpTip",
        "  piece 0: Arraste para girar em torno do cubo.|Role para se aproximar.",
        "breadcrumbs default_Shapes: step shapes-cube,",
        "      shapes-cube \"O cubo\" *",
        "entered shapes-table",
        " target=Overview ",
        "  Cube (inactive) [",
        "  part CubeHighlight inactive",
    };
    size_t from = 0;
    for (const char* line : expected) {
        const size_t at = text.find(line, from);
        ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << line << "\n" << text;
        from = at + 1;
    }
    EXPECT_EQ(text.find("  error: "), std::string::npos) << text;
    EXPECT_EQ(text.find("  [error] "), std::string::npos) << text;
    EXPECT_EQ(text.find("  [warning] "), std::string::npos) << text;
}

struct Snippet {
    std::string file, text;
};

// Each line "<!-- from PATH -->" followed by a fenced block: PATH and the block's lines.
std::vector<Snippet> FileSnippets(const std::string& guide) {
    const std::string open = "<!-- from ", close = " -->";
    std::vector<std::string> lines;
    std::istringstream in(guide);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<Snippet> out;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (!l.starts_with(open) || !l.ends_with(close) || !lines[i + 1].starts_with("```")) continue;
        Snippet s{l.substr(open.size(), l.size() - open.size() - close.size()), {}};
        for (i += 2; i < lines.size() && !lines[i].starts_with("```"); ++i) s.text += lines[i] + "\n";
        out.push_back(std::move(s));
    }
    return out;
}

TEST_F(GuideExample, EverySnippetTakenFromAFileIsThatFilesText) {
    const std::string guide = Read(eng::test::SourceDir() / "books/README.md");
    ASSERT_FALSE(guide.empty());
    const std::vector<Snippet> snippets = FileSnippets(guide);
    for (const Snippet& s : snippets) {
        const std::string text = Read(book() / s.file);
        ASSERT_FALSE(text.empty()) << s.file << " is not a file of the guide's book";
        EXPECT_NE(text.find(s.text), std::string::npos)
            << "the guide's snippet of " << s.file << " is not in that file:\n" << s.text;
    }
    EXPECT_GE(snippets.size(), 8u) << "the guide's snippets lost their \"<!-- from PATH -->\" lines";
}

}  // namespace
}  // namespace tomo::test
