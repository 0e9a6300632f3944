// The screenshot key, the style tester and the dialog driver.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/text/Strings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "shell/devtools/CapturarTela.h"
#include "shell/devtools/StyleManagerUserExample.h"
#include "shell/devtools/UIMTest.h"
#include "shell/interface/StyleManager.h"
#include "shell/messages/UIMSimple.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {
namespace {

class Tools : public ShellTest {
protected:
    // Compares whole lines and counts them, so a line that is logged twice is noticed too.
    int Lines(const std::string& text) const {
        int n = 0;
        for (auto& e : log.entries()) n += e.text == text;
        return n;
    }
    // Moves the input on one frame between press and release, so that the two do not fall
    // together. The frames after that let the components respond before the test looks.
    void Key(const char* name) {
        eng::Input::Feed().KeyDown(name);
        eng::Input::Feed().NextFrame();
        eng::Input::Feed().KeyUp(name);
        Frames(2);
    }
    std::vector<std::string> InfoLines() const {
        std::vector<std::string> out;
        for (auto& e : log.entries())
            if (e.level == eng::LogLevel::Info) out.push_back(e.text);
        return out;
    }
};

TEST_F(Tools, CapturesAreNamedFromTheStartCountWithTheSharedCounter) {
    eng::Application::SetDevelopmentBuild(true);
    auto* a = eng::SceneObject::Create("A")->AddComponent<CapturarTela>();
    // Both components start from 7 but share one static counter. The first capture takes 07, the
    // second must go on to 08 instead of writing over it, and 9 is left for the next.
    a->comecarContador = 7;
    auto* b = eng::SceneObject::Create("B")->AddComponent<CapturarTela>();
    b->comecarContador = 7;
    // A key of its own, so that one press makes one capture and the order of the numbers is known.
    b->botaoAlvo = eng::KeyCode::O;
    Frames(1);
    Key("p");
    Key("o");
    auto folder = eng::Paths::persistentDataPath();
    for (const char* name : {"TelaCapturada_07.jpg", "TelaCapturada_08.jpg"}) {
        auto bytes = eng::Files::ReadBytes(folder / name);
        ASSERT_TRUE(bytes.has_value()) << name;
        // Asserted rather than expected, because the next lines index into the bytes.
        ASSERT_GE(bytes->size(), 3u);
        EXPECT_EQ((*bytes)[0], 0xFF);  // a JPEG, as the name says
        EXPECT_EQ((*bytes)[1], 0xD8);
    }
    EXPECT_EQ(CapturarTela::contador(), 9);
    EXPECT_EQ(Lines("Screen captured to TelaCapturada_07.jpg (" + std::to_string(eng::Screen::width()) + "x" +
                    std::to_string(eng::Screen::height()) + ")"),
              1);
}

TEST_F(Tools, CaptureNamesAreSafeFileNamesInThePersistentFolder) {
    // A plain local object is enough here, since FileName works from the fields and the number
    // alone.
    CapturarTela c;
    // The slashes must not survive, or the name could lead out of the persistent folder.
    c.nomeArquivo = "../../etc/shot_";
    // The mask sets the least number of digits: 4 becomes "004". An empty mask, tried below, adds
    // no zeros, so 12 stays "12".
    c.mascaraContador = "000";
    std::string name = c.FileName(4);
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_TRUE(name.ends_with("004.jpg")) << name;
    c.mascaraContador = "";
    EXPECT_TRUE(c.FileName(12).ends_with("12.jpg"));
}

TEST_F(Tools, ALongCaptureNameKeepsItsCounterSoNoCaptureReplacesAnother) {
    eng::Application::SetDevelopmentBuild(true);
    auto* c = eng::SceneObject::Create("A")->AddComponent<CapturarTela>();
    // Longer than a file name may get here. The shortening has to take characters from the name
    // and not from the counter at its end, or both captures would end up under one name.
    c->nomeArquivo = std::string(250, 'n');
    Frames(1);
    Key("p");
    Key("p");
    std::vector<std::string> written;
    for (const auto& p : eng::Files::List(eng::Paths::persistentDataPath(), eng::ListKind::Files, "*.jpg"))
        written.push_back(p.filename().string());
    // One file instead of two would mean that the second capture had replaced the first.
    ASSERT_EQ(written.size(), 2u);
    EXPECT_TRUE(written[0].ends_with("00.jpg")) << written[0];
    EXPECT_TRUE(written[1].ends_with("01.jpg")) << written[1];
    for (const auto& name : written) EXPECT_LE(name.size(), 200u);
}

TEST_F(Tools, ACaptureScalePastItsCapIsCutWithOneWarning) {
    // A small screen keeps the scaled picture small and the sum easy to follow: with the scale cut
    // to 4, 64x36 becomes 256x144, the size expected in the log below.
    eng::Screen::SetSize(64, 36);
    // The scale comes in through scene text rather than by assignment, because the warning under
    // test names the file and the path of the value inside it.
    eng::SceneLoader::LoadSceneText(R"({"objects": [{"name": "Shots", "components": [{"type": "CapturarTela",
                                        "escala": 1000}]}]})",
                                    "Tools.json", engine->activeScene());
    auto* c = eng::SceneObject::Find("Shots")->GetComponent<CapturarTela>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Tools.json: /objects/0/components/0/escala: CapturarTela.escala of "
                                                     "\"Shots\": 1000 is more than its cap of 4: cut to 4"));
    Frames(1);
    // Called directly instead of through the key; a result that is not empty means that the
    // picture was written.
    EXPECT_FALSE(c->Capture().empty());
    EXPECT_EQ(Lines("Screen captured to TelaCapturada_00.jpg (256x144)"), 1);
}

TEST_F(Tools, KeysDoNothingOutsideDevelopmentBuilds) {
    // The keys pressed below are ones that work in a development build: "p" captures, "s" reports
    // the style and "k" changes it. With the flag off, none of them may leave a trace.
    eng::Application::SetDevelopmentBuild(false);
    eng::SceneObject::Create("A")->AddComponent<CapturarTela>();
    eng::SceneObject::Create("S")->AddComponent<StyleManagerUserExample>();
    Frames(1);
    Key("p");
    Key("s");
    Key("k");
    EXPECT_FALSE(eng::Files::Exists(eng::Paths::persistentDataPath() / "TelaCapturada_00.jpg"));
    EXPECT_EQ(StyleManager::currentStyle(), StyleManager::Style::Default);
    EXPECT_EQ(Lines("Current style is Default"), 0);
}

TEST_F(Tools, StyleKeysReportAndChangeTheStyle) {
    // Replaces the fixture's empty resources, since the "h" key at the end loads real templates
    // from the sample book.
    eng::Resources::SetRoot(eng::test::SourceDir() / "books/sample/resources");
    eng::Application::SetDevelopmentBuild(true);
    eng::SceneObject::Create("S")->AddComponent<StyleManagerUserExample>();
    Frames(1);
    struct Case {
        const char* key;
        StyleManager::Style style;
    };
    // Default comes last because it is also the style at the start: pressed first, "j" would pass
    // without changing anything.
    for (Case c : {Case{"k", StyleManager::Style::DarkStyle}, Case{"l", StyleManager::Style::LightStyle},
                   Case{"j", StyleManager::Style::Default}}) {
        Key(c.key);
        EXPECT_EQ(StyleManager::currentStyle(), c.style) << c.key;
        Key("s");
        // The three style names differ, so each report is expected once even though the log keeps
        // growing.
        EXPECT_EQ(Lines(std::string("Current style is ") + StyleManager::StyleName(c.style)), 1);
    }
    Key("h");
    EXPECT_EQ(Lines("Loaded ColorPickerPanel and More"), 1);
}

// The dialog at the front (the one most recently shown that is still there).
eng::SceneObject* Front() {
    // Relies on the newest dialog being last in the list. A null result means that no dialog is
    // left, which the walk uses as its end.
    auto all = eng::SceneObject::FindObjectsOfType<UIMSimple>();
    return all.empty() ? nullptr : all.back()->gameObject();
}

TEST_F(Tools, TheDialogDriverWalksTheCycleInTableOrder) {
    eng::Resources::SetRoot(eng::test::SourceDir() / "books/sample/resources");
    eng::SceneObject::Create("Driver")->AddComponent<UIMTest>();
    // The first dialog comes up by itself once the driver has started; no button is needed for it.
    Frames(1);
    // Each press: the dialog expected in front (named after its title or text, blocking or not),
    // the button pressed and the line it logs.
    struct Press {
        const char* dialog;
        bool blocks;
        const char* button;
        const char* line;
    };
    // The path visits all six dialogs, A to F, in seven presses. It passes A twice, leaving once
    // by cancel and once by OK, so both of its branches are followed. The order of the rows
    // matters, as each press decides which dialog the next row finds.
    const Press walk[] = {
        {"UIM_Mensagem", true, "Panel/CancelButton", "Cancelar_F2"},                  // A -> C
        {"UIM_Mensagem de alerta!\nBloqueada", true, "Panel/OkButton", "OK_F6"},      // C -> E
        {"UIM_Mensagem de alerta!\nBloqueada", true, "Panel/Button", "OK_F8"},        // E -> F
        {"UIM_Mensagem 2", false, "Panel/CancelButton", "Cancelar_F3"},               // F -> A
        {"UIM_Mensagem", true, "Panel/OkButton", "Confirmar_F1"},                     // A -> B
        {"UIM_Mensagem de alerta com botao!", false, "Panel/OkButton", "OK_F5"},      // B -> D
        {"UIM_Mensagem de alerta!", false, "Panel/Button", "OK_F7"},                  // D: the end
    };
    std::vector<std::string> expected;
    for (const Press& p : walk) {
        eng::SceneObject* d = Front();
        ASSERT_NE(d, nullptr) << p.line;
        EXPECT_EQ(d->name, p.dialog) << p.line;
        // A blocking dialog is recognised by its "Blocker" child; the others must not have one.
        EXPECT_EQ(d->FindChild("Blocker") != nullptr, p.blocks) << p.line;
        // The dialog style of the driver: the test style's panel colour.
        auto* panel = d->FindChild("Panel")->GetComponent<eng::Image>();
        EXPECT_EQ(eng::strings::ToHexColor(panel->color, true), "FFF1C9FF") << p.line;
        eng::SceneObject* button = d->FindChild(p.button);
        ASSERT_NE(button, nullptr) << p.line;
        button->GetComponent<eng::Button>()->Press();
        // Lets the pressed dialog go and its successor appear; without this frame, Front() could
        // still return the old one.
        Frames(1);
        expected.push_back(p.line);
    }
    EXPECT_EQ(Front(), nullptr);
    std::vector<std::string> logged;
    // The log holds other lines as well, so only those of the walk are kept, in the order they
    // were logged. The walk's lines all differ, so one entry is never added twice.
    for (auto& l : InfoLines())
        for (auto& e : walk)
            if (l == e.line) logged.push_back(l);
    // Comparing the whole lists checks the order as well, and that no button logged its line more
    // than once.
    EXPECT_EQ(logged, expected);
    EXPECT_EQ(UIMTest::DialogTable().size(), 6u);
}

}  // namespace
}  // namespace tomo::test
