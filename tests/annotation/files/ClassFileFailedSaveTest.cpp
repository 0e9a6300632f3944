// A class-file save that fails part way (a full disk at any point, a folder where one of the two
// files goes) leaves the old pair whole or the new pair whole, no temporaries, and tells the one
// who saved which of the two it is.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "annotation/QorClassFileSaver.h"
#include "shell/messages/UIMHolder.h"
#include "tests/annotation/files/FilesFixture.h"

namespace fs = std::filesystem;

namespace tomo::test {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The alerts of the book's sample resources, in its first language.
const std::string kSaved = "UIM_Arquivo de aula salvo: Lesson";
const std::string kNotSaved = "UIM_O arquivo de aula não foi salvo.";
const std::string kOldKept = "UIM_O arquivo de aula não foi salvo; o anterior foi mantido.";

class ClassFileFailedSave : public FilesTest {
protected:
    ClassFileFailedSave() {
        eng::Screen::SetSize(1920, 1080);
        for (const char* file : {"Style-Default/UIMessageAlert.tpl.json", "Translation/FileBrowser.xml"})
            Resource(file, eng::Files::ReadText(eng::test::SourceDir() / "books/sample/resources" / file).value_or(""));
    }
    fs::path Xml() const { return base() / "Lesson.xml"; }
    fs::path Png() const { return base() / "Lesson_prev.png"; }

    // Opens the save form through the settings menu's request, filled with what the child saves.
    void OpenForm(const std::string& observations) {
        QorClassFileSaver::RequestToSaveToFile();
        Listed();
        Panel().SetSaveForm("Lesson", "Class 7B", observations);
        // What a save with room enough writes: every child starts from this same state.
        fs::remove_all(base());
        fs::create_directories(base());
        ASSERT_EQ(SaveInChild(std::nullopt), std::vector<std::string>{kSaved});
        newXml = Read(Xml()).value_or(Bytes{});
        newPng = Read(Png()).value_or(Bytes{});
        ASSERT_FALSE(newXml.empty() || newPng.empty());
    }

    // Clicks save (and confirms the overwrite when asked) in a child process whose files cannot
    // grow past limit bytes, when given; the names of the alerts the child then showed.
    std::vector<std::string> SaveInChild(std::optional<rlim_t> limit) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return {"no pipe"};
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
            const rlimit bound{limit.value_or(RLIM_INFINITY), limit.value_or(RLIM_INFINITY)};
            ::setrlimit(RLIMIT_FSIZE, &bound);
            Panel().SaveClicked();
            if (Panel().confirmation() == FileBrowserPropertyPanelManager::Confirmation::Override)
                Panel().ConfirmPending();
            std::string shown;
            for (auto* alert : eng::SceneObject::FindObjectsOfType<UIMHolder>())
                shown += alert->gameObject()->name + "\n";
            const ssize_t written = ::write(pipeEnds[1], shown.data(), shown.size());
            ::_exit(written == static_cast<ssize_t>(shown.size()) ? 0 : 1);
        }
        ::close(pipeEnds[1]);
        std::string said;
        char buffer[512];
        for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the saving child failed";
        std::vector<std::string> names;
        for (size_t start = 0, end; (end = said.find('\n', start)) != std::string::npos; start = end + 1)
            names.push_back(said.substr(start, end - start));
        return names;
    }

    // The names in the class file folder.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(base())) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::optional<Bytes> Read(const fs::path& file) const {
        return fs::is_regular_file(file) ? eng::Files::ReadBytes(file) : std::nullopt;
    }
    void PutOldPair() {
        fs::remove_all(base());
        eng::Files::WriteBytes(Xml(), oldXml);
        eng::Files::WriteBytes(Png(), oldPng);
    }

    const Bytes oldXml = BytesOf("<PersistData><className>Class 6A</className></PersistData>");
    const Bytes oldPng = BytesOf("the old preview");
    Bytes newXml, newPng;
};

// Every point at which the disk can fill: nothing fits, part of the smaller file, just the smaller
// one, part of the larger, all but its last byte, and both. Observations of two lengths put the
// state below and above the preview in size, so either file can be the one that does not fit.
TEST_F(ClassFileFailedSave, AFullDiskLeavesTheOldPairOrTheNewOneAndSaysWhich) {
    for (const size_t observationBytes : {size_t{0}, size_t{20000}}) {
        OpenForm(std::string(observationBytes, 'o'));
        const size_t small = std::min(newXml.size(), newPng.size());
        const size_t large = std::max(newXml.size(), newPng.size());
        ASSERT_LT(small, large);
        for (const bool hadOld : {true, false}) {
            for (const size_t limit : {size_t{0}, small / 2, small, (small + large) / 2, large - 1, large}) {
                SCOPED_TRACE("state " + std::to_string(newXml.size()) + " B, preview " + std::to_string(newPng.size()) +
                             " B, limit " + std::to_string(limit) + (hadOld ? ", over an old pair" : ", new"));
                fs::remove_all(base());
                fs::create_directories(base());
                if (hadOld) PutOldPair();
                const auto shown = SaveInChild(limit);
                const auto xml = Read(Xml());
                const auto png = Read(Png());
                const bool isNew = xml == newXml && png == newPng;
                const bool isOld = hadOld ? xml == oldXml && png == oldPng : !xml && !png;
                EXPECT_TRUE(isNew || isOld) << "the folder holds a mixed pair";
                EXPECT_EQ(isNew, limit >= large);
                const std::string expected = isNew ? kSaved : hadOld ? kOldKept : kNotSaved;
                EXPECT_EQ(shown, std::vector<std::string>{expected});
                const std::vector<std::string> pair{"Lesson.xml", "Lesson_prev.png"};
                EXPECT_EQ(Names(), isNew || hadOld ? pair : std::vector<std::string>{}) << "files left beside the pair";
            }
        }
        FileBrowser::CloseBrowserDialog();
    }
}

// A folder in the place of one of the two files makes its rename fail: when that is the second
// rename, the first file is put back.
TEST_F(ClassFileFailedSave, AFolderInPlaceOfEitherFileLeavesTheOtherAsItWas) {
    struct Case {
        const char* folder;  // the name taken by a folder
        const char* file;    // the old file beside it
        std::string shown;
    } cases[] = {
        {"Lesson_prev.png", "Lesson.xml", kOldKept},
        {"Lesson.xml", "Lesson_prev.png", kNotSaved},
    };
    OpenForm("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        fs::remove_all(base());
        fs::create_directories(base() / c.folder);
        eng::Files::WriteText(base() / c.folder / "inside", "kept");
        eng::Files::WriteText(base() / c.file, "the old file");
        EXPECT_EQ(SaveInChild(std::nullopt), std::vector<std::string>{c.shown});
        EXPECT_EQ(eng::Files::ReadText(base() / c.file), "the old file");
        EXPECT_EQ(eng::Files::ReadText(base() / c.folder / "inside"), "kept");
        std::vector<std::string> expected{c.folder, c.file};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Names(), expected) << "files left beside the pair";
    }
}

}  // namespace
}  // namespace tomo::test
