// The sample book's interface speaks the reader's language: the settings menu, the annotation
// toolbar and notes, the file browser, the quiz, the game show's score ladder, the planet-ordering
// panel and the 3D labels read their texts from the book's translation file "Interface", the side
// panel's tabs and note buttons (in both styles) from "ContentMenu", in Portuguese and in English.
// Its step texts keep each sentence on its line: the side panel breaks the line wherever the text
// file does. Its buttons show their states on graphics of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/io/Files.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/io/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "assessment/bank/ExamBank.h"
#include "assessment/quiz/SSQuizUser.h"
#include "engine/text/Strings.h"
#include "panels/content/menu/ContentCreatorFromText.h"
#include "panels/content/side/SideHtmlContentManager.h"
#include "shell/GlobalSettings.h"
#include "tests/support/TestSupport.h"

namespace tomo::app {
namespace {

// Checks the sample book's own resources by using them: templates are instantiated and read for
// text, tint, contrast and hierarchy, and step texts are read from disk and checked for line ends
// and for what the quiz's text names. The fixture's constructor points the resource root at the
// book, which has to happen before a template is looked up by its path. The pointer tests put
// their objects under a canvas, run frames so that layout and tints settle, and only then compare.
// Most tests destroy each instance before building the next, so that one case cannot disturb
// another.
class SampleInterfaceTextsTest : public eng::test::EngineTest {
protected:
    SampleInterfaceTextsTest() { eng::Resources::SetRoot(eng::test::SourceDir() / "books/sample/resources"); }
};

// One row of the label table: object is a slash-separated path below the template's root, and pt
// and en are the exact texts expected there.
struct Shown {
    const char* templatePath;
    const char* object;
    const char* pt;
    const char* en;
};

TEST_F(SampleInterfaceTextsTest, EveryLabelIsInTheChosenLanguage) {
    const Shown labels[] = {
        {"Style-Default/ConfigMenu", "Panel/Header/Title", "Configurações", "Settings"},
        {"Style-Default/ConfigMenu", "Panel/Body/Sections/SectionBackBtn/Label", "Voltar à lição", "Back to the lesson"},
        {"Style-Default/ConfigMenu", "Panel/Body/Sections/SectionSave/Label", "Salvar arquivo de aula", "Save class file"},
        {"Style-Default/AnnotationMenu", "FreehandBtn/Label", "Caneta", "Pen"},
        {"Style-Default/AnnotationMenu", "TextBtn/Label", "Texto", "Text"},
        {"Style-Default/AnnotationMenu", "EraserToggle/Label", "Borracha", "Eraser"},
        {"Style-Default/AnnotationMenu", "EndEditBtn/Label", "Concluir", "Done"},
        {"Style-Default/AnnotationMenu", "TrashEditBtn/Label", "Apagar", "Delete"},
        {"Style-Default/UIAnnotationTextPanel", "Scaler/DragPanel/Input/Placeholder", "Digite uma nota", "Type a note"},
        {"Style-Default/FileBrowser", "PropertiesPanel/PropertyPanelsHolder/QorSaveFileInput/ClassInput/Placeholder", "Turma", "Class"},
        {"Style-Default/FileBrowser", "PropertiesPanel/PropertyPanelsHolder/QorSaveFileInput/DescriptionInput/Placeholder",
         "Observações", "Observations"},
        {"Style-Default/FileBrowser", "PropertiesPanel/PropertyPanelsHolder/QorSaveFileInput/SaveFileBtn/Text", "Salvar", "Save"},
        {"Style-Default/FileBrowser", "PropertiesPanel/PropertyPanelsHolder/QorSaveFileInput/CancelSaveFileBtn/Text", "Cancelar",
         "Cancel"},
        {"Style-Default/FileBrowser", "PropertiesPanel/PropertyPanelsHolder/DefaultFileProperty/OpenFileBtn/Text", "Abrir", "Open"},
        {"Style-Default/FileBrowser", "DeleteConfirmationPanel/Box/ConfirmDeleteBtn/Text", "Apagar", "Delete"},
        {"Style-Default/QuizUserPanel", "Window/Bottom/BackBtn/Label", "Voltar", "Back"},
        {"Style-Default/QuizUserPanel", "Window/Bottom/AnswerBtn/Label", "Responder", "Answer"},
        {"Style-Default/QuizUserPanel", "Window/SuccessPopup/GoBackBtn/Label", "Rever", "Review"},
        {"Style-Default/QuizUserPanel", "Window/FailPopup/GoNextBtn/Label", "Continuar", "Continue"},
        {"Scene/GeometryMarks", "MoonLabel/Text", "Da Terra à Lua", "Earth to Moon"},
        {"Style-Default/ContentMenu", "SideContent/Tabs/ContentTab/Label", "Conteúdo", "Content"},
        {"Style-Default/ContentMenu", "SideContent/Tabs/KnowMoreTab/Label", "Saiba mais", "Know more"},
        {"Style-Default/ContentMenu", "SideContent/SideNotes/AddNotesBtn/BtnText", "Anotar", "Add note"},
        {"Style-Default/ContentMenu", "SideContent/SideNotes/EditBtn/BtnText", "Editar", "Edit"},
        {"Style-Default/ContentMenu", "SideContent/SideNotes/SaveBtn/BtnText", "Salvar", "Save"},
        {"Style-DefaultVertical/ContentMenu", "SideContent/Tabs/ContentTab/Label", "Conteúdo", "Content"},
        {"Style-DefaultVertical/ContentMenu", "SideContent/Tabs/KnowMoreTab/Label", "Saiba mais", "Know more"},
        {"Style-DefaultVertical/ContentMenu", "SideContent/SideNotes/AddNotesBtn/BtnText", "Anotar", "Add note"},
        {"Style-DefaultVertical/ContentMenu", "SideContent/SideNotes/EditBtn/BtnText", "Editar", "Edit"},
        {"Style-DefaultVertical/ContentMenu", "SideContent/SideNotes/SaveBtn/BtnText", "Salvar", "Save"},
        {"Scene/Assessment", "Order Planets/TokenCanvas/List/TK_VENUS/Drag/Label", "Vênus", "Venus"},
        {"Scene/Assessment", "Order Planets/TokenCanvas/List/ConfirmBtn/Label", "Confirmar Marte", "Confirm Mars"},
        {"Style-Default/QuizzGameCanvas", "Ladder/Score0/Label", "0 de 3", "0 of 3"},
        {"Style-Default/QuizzGameCanvas", "Ladder/Score3/Label", "3 de 3", "3 of 3"},
    };
    // Index 1 is Portuguese and 0 is English. The index is set before the templates are
    // instantiated, and each one is built anew for each language, so no text is carried over from
    // the first pass.
    for (int language : {1, 0}) {
        GlobalSettings::languageIndex() = language;
        for (const Shown& l : labels) {
            const eng::Template* t = eng::SceneLoader::FindTemplate(l.templatePath);
            ASSERT_NE(t, nullptr) << l.templatePath;
            eng::SceneObject* root = eng::Instantiate(*t);
            ASSERT_NE(root, nullptr) << l.templatePath;
            eng::SceneObject* o = root->FindChild(l.object);
            ASSERT_NE(o, nullptr) << l.templatePath << " " << l.object;
            // The walk goes from the label up to the root because switching on the label alone
            // would leave it hidden under an inactive parent.
            for (eng::SceneObject* p = o; p; p = p->parent()) p->SetActive(true);  // shown, as when it is used
            EXPECT_EQ(o->GetComponent<eng::Text>()->text, language == 1 ? l.pt : l.en) << l.object;
            // No frames run in this loop, so the copy is removed at once rather than left for a
            // later clean-up.
            eng::DestroyImmediate(root);
        }
    }
}

// Under the pointer, a breadcrumb, a settings button and an object-menu button take a tint that
// can be seen; it goes when the pointer leaves.
TEST_F(SampleInterfaceTextsTest, ButtonsShowThePointerOverThem) {
    // One control to point at: object leads from the template's root to the button, and graphic
    // from the button to the child whose tint is read. PartPrefab, for instance, is itself the
    // button but shows its state on its child Background.
    struct Case {
        const char* templatePath;
        const char* object;  // "" for the root
        // Empty when the button's own image carries the tint.
        const char* graphic;
    } cases[] = {{"Style-Default/StepPrefab", "", ""}, {"Style-Default/PartPrefab", "", "Background"},
                 {"Style-Default/ConfigMenu", "Panel/Body/Sections/SectionSave", ""},
                 {"Style-Default/SingleButtonMOMenu", "", ""}};
    // One canvas serves all the cases. Each root is hung under it and destroyed before the next
    // comes, so a single control at a time lies under the pointer.
    auto* canvasObject = eng::SceneObject::Create("Canvas", nullptr, &eng::TypeOf<eng::RectTransform>());
    canvasObject->AddComponent<eng::Canvas>();
    canvasObject->AddComponent<eng::GraphicRaycaster>();
    eng::EventSystem* events = eng::EventSystem::GetOrCreate();
    for (const Case& c : cases) {
        eng::SceneObject* root = eng::Instantiate(*eng::SceneLoader::FindTemplate(c.templatePath), canvasObject);
        ASSERT_NE(root, nullptr) << c.templatePath;
        root->SetActive(true);
        // The test looks at the first character, so an empty string picks the root itself and is
        // not looked up as a path.
        eng::SceneObject* button = *c.object ? root->FindChild(c.object) : root;
        eng::SceneObject* shown = *c.graphic ? button->FindChild(c.graphic) : button;
        // Layout has to be worked out before the corners are read, or the computed centre could
        // miss the place where the button ends up.
        Frames(1);
        eng::Canvas::ForceUpdateCanvases();
        auto corners = static_cast<eng::RectTransform*>(button->transform())->GetWorldCorners();
        // Corners 0 and 2 lie opposite each other, so their average is the middle of the rectangle
        // wherever its pivot is.
        eng::Vector2 centre = eng::RectTransformUtility::WorldToScreenPoint(canvasObject->GetComponent<eng::Canvas>(),
                                                                           (corners[0] + corners[2]) * 0.5f);
        auto* image = shown->GetComponent<eng::Image>();
        events->PointerMove(centre);
        Frames(30);
        // The tint's red rests at 1, as the check after the pointer leaves confirms. A value under
        // 0.85 asks for a drop of more than 15 percent, enough to be noticed.
        EXPECT_LT(image->tintColor().r, 0.85f) << c.templatePath << " " << c.object;
        // Both coordinates are negative, so the pointer leaves the button without landing on
        // another part of the canvas.
        events->PointerMove({-100, -100});
        Frames(30);
        EXPECT_FLOAT_EQ(image->tintColor().r, 1) << c.templatePath << " " << c.object;
        eng::DestroyImmediate(root);
    }
}

// Every link row of a text (the index's lessons, parts and steps, a paragraph with an action) shows
// a band under the pointer, gone when the pointer leaves; a click still gives its action.
TEST_F(SampleInterfaceTextsTest, LinkRowsShowABandUnderThePointer) {
    // One line for each kind of link row. The last has no row tag of its own, just running text
    // followed by an action.
    const char* markup =
        "[IndexLesson]Planetas[/IndexLesson][Action]selectLesson:l1[/Action]\n"
        "[IndexPart]O Sol[/IndexPart][Action]selectPart:p1[/Action]\n"
        "[IndexStep]A estrela[/IndexStep][Action]selectStep:s1[/Action]\n"
        "Veja a Terra.[Action]selectStep:s2[/Action]\n";
    auto* canvasObject = eng::SceneObject::Create("Canvas", nullptr, &eng::TypeOf<eng::RectTransform>());
    canvasObject->AddComponent<eng::Canvas>();
    canvasObject->AddComponent<eng::GraphicRaycaster>();
    eng::EventSystem* events = eng::EventSystem::GetOrCreate();
    std::vector<std::string> clicked;
    // The callback notes each action in the order of the clicks, which lets the loop below check
    // both the number of calls and the latest one.
    auto rows = ContentCreatorFromText::GetContentFromText(markup, nullptr, false,
                                                           [&](const std::string& a) { clicked.push_back(a); });
    ASSERT_EQ(rows.size(), 4u);
    const char* actions[] = {"selectLesson:l1", "selectPart:p1", "selectStep:s1", "selectStep:s2"};
    for (size_t i = 0; i < rows.size(); ++i) {
        eng::SceneObject* row = rows[i]->gameObject();
        // Rows join the canvas one at a time and are destroyed after their turn, so no other row
        // can lie over the one being tested.
        row->SetParent(canvasObject, false);
        Frames(1);
        eng::Canvas::ForceUpdateCanvases();
        auto corners = rows[i]->GetWorldCorners();
        eng::Vector2 centre = eng::RectTransformUtility::WorldToScreenPoint(canvasObject->GetComponent<eng::Canvas>(),
                                                                           (corners[0] + corners[2]) * 0.5f);
        eng::SceneObject* band = row->FindChild("Hover");
        ASSERT_NE(band, nullptr) << row->name;
        auto* image = band->GetComponent<eng::Image>();
        // Frames run before the first check too, so that the band's resting alpha is read and not
        // the start of a fade.
        Frames(30);
        EXPECT_EQ(image->tintColor().a, 0) << actions[i];
        events->PointerMove(centre);
        Frames(30);
        EXPECT_GT(image->tintColor().a, 0.9f) << actions[i];
        // Press and release at the same point make the click. It comes while the band is showing,
        // so the band must not keep the click from its row.
        events->PointerDown(centre);
        events->PointerUp(centre);
        events->PointerMove({-100, -100});
        Frames(30);
        EXPECT_EQ(image->tintColor().a, 0) << actions[i];
        // Exactly one new entry for each click: after the second row the list must hold 2, so a
        // click reported twice fails just like a lost one. Stopping here also keeps back() off an
        // empty list.
        ASSERT_EQ(clicked.size(), i + 1);
        EXPECT_EQ(clicked.back(), actions[i]);
        eng::DestroyImmediate(row);
    }
}

// A line of running text (not a section, a tag or the last of its paragraph) ends a sentence.
TEST_F(SampleInterfaceTextsTest, StepTextLinesBreakOnlyBetweenSentences) {
    // Empty lines and those starting with # or [ are not running text. Leaving out empty ones is
    // also what makes line.back() legal in the check below.
    auto plain = [](const std::string& l) { return !l.empty() && l[0] != '#' && l[0] != '['; };
    for (const auto& entry : std::filesystem::directory_iterator(eng::test::SourceDir() / "books/sample/resources/htmls/steps")) {
        std::istringstream text(eng::Files::ReadText(entry.path()).value_or(""));
        std::string line, next;
        std::getline(text, line);
        // Lines are looked at in pairs, because whether a line must end a sentence depends on the
        // one after it. The last line of a file is therefore never tested for its own ending.
        while (std::getline(text, next)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // A line ending in ] closes with a tag, such as [/Action], and may stop without
            // punctuation.
            if (plain(line) && plain(next) && line.back() != ']') {
                // Followed by another plain line, "seen from the Sun" fails on its final n, while
                // "seen from the Sun." passes.
                EXPECT_NE(std::string(".!?:").find(line.back()), std::string::npos)
                    << entry.path().filename() << ": \"" << line << "\" goes on on the next line";
            }
            line = next;
        }
    }
}

// Relative luminance of a colour seen over an opaque one.
float Luminance(eng::Color c, eng::Color under) {
    // Turns an sRGB channel into linear light, on which luminance is defined: a straight segment
    // up to 0.04045 and a power curve above it. A channel of 0.5 becomes about 0.214.
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    // The two colours are mixed by alpha first and made linear afterwards. With an alpha of 1 the
    // colour below drops out.
    auto ch = [&](float f, float u) { return lin(f * c.a + u * (1 - c.a)); };
    // The weights add up to 1, so white gives 1 and black 0. The alpha of the colour below is
    // ignored, which is why it has to be opaque already.
    return 0.2126f * ch(c.r, under.r) + 0.7152f * ch(c.g, under.g) + 0.0722f * ch(c.b, under.b);
}

// The order of the arguments does not matter. The result runs from 1 for equal luminances to 21
// for white against black, 1.05 / 0.05, and the added 0.05 keeps the division finite for black.
float Contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

TEST_F(SampleInterfaceTextsTest, TheZoomBarHandleStandsOutOnThePageAndOnItsTrack) {
    const eng::Color cream{247 / 255.0f, 246 / 255.0f, 240 / 255.0f};  // the lessons' page
    eng::SceneObject* root = eng::Instantiate(*eng::SceneLoader::FindTemplate("Style-Default/ZoomSlider"));
    auto color = [&](const char* path) { return root->FindChild(path)->GetComponent<eng::Graphic>()->color; };
    const eng::Color track = color("SliderHolder/Background");
    const eng::Color fill = color("SliderHolder/FillArea/Fill");
    const eng::Color handle = color("SliderHolder/HandleArea/Handle");
    // A translucent track lets the page through, so the two are mixed first and the result serves
    // as the backdrop for the fill that lies on it.
    const eng::Color trackOnPage{track.r * track.a + cream.r * (1 - track.a), track.g * track.a + cream.g * (1 - track.a),
                                 track.b * track.a + cream.b * (1 - track.a)};
    const float h = Luminance(handle, cream);
    // A ratio of 3 to 1 is the usual minimum for parts of an interface. The handle is held to it
    // against the bare page and then against the filled part of the bar.
    EXPECT_GE(Contrast(h, Luminance(cream, cream)), 3.0f);
    EXPECT_GE(Contrast(h, Luminance(fill, trackOnPage)), 3.0f);
}


// At its minimum the zoom bar shows no fill: its track alone must stand out, on the darkest
// scene (space) as on the lightest, through its edge or its groove.
TEST_F(SampleInterfaceTextsTest, TheZoomBarTrackStandsOutOnDarkAndLightScenes) {
    eng::SceneObject* root = eng::Instantiate(*eng::SceneLoader::FindTemplate("Style-Default/ZoomSlider"));
    eng::SceneObject* track = root->FindChild("SliderHolder/Background");
    // Returns an opaque colour, so that the result can be the backdrop of the next layer. White at
    // alpha 0.5 over black gives 0.5 in each channel.
    auto over = [](eng::Color c, eng::Color under) {
        return eng::Color{c.r * c.a + under.r * (1 - c.a), c.g * c.a + under.g * (1 - c.a), c.b * c.a + under.b * (1 - c.a), 1};
    };
    // The two ends pull against each other: to reach a ratio of 3 a layer needs a luminance of at
    // least 0.10 on black, but at most 0.30 on white.
    const eng::Color scenes[] = {{0, 0, 0, 1}, {247 / 255.0f, 246 / 255.0f, 240 / 255.0f, 1}, {1, 1, 1, 1}};
    for (const eng::Color& scene : scenes) {
        float best = 0;
        eng::Color drawn = scene;  // each graphic of the track drawn over the one it lies on
        // Each graphic is mixed over the result so far, so the sum is right only if the list comes
        // in drawing order, with the lowest layer first.
        for (eng::Graphic* g : track->GetComponentsInChildren<eng::Graphic>(true)) {
            drawn = over(g->color, drawn);
            // One layer that stands out is enough, and it may be a different one on each scene, so
            // the best contrast is kept instead of the last. The drawn colour is opaque, so
            // passing it as its own backdrop changes nothing.
            best = std::max(best, Contrast(Luminance(drawn, drawn), Luminance(scene, scene)));
        }
        EXPECT_GE(best, 3.0f) << "over (" << scene.r << ", " << scene.g << ", " << scene.b << ")";
    }
    eng::DestroyImmediate(root);
}

// Every button and switch of the book's templates shows its states (under the pointer, pressed,
// off) on a graphic of its own, never on a panel round it.
TEST_F(SampleInterfaceTextsTest, EveryControlTintsAGraphicOfItsOwn) {
    const std::filesystem::path resources = eng::test::SourceDir() / "books/sample/resources";
    int controls = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(resources)) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = ".tpl.json";
        // The name must be longer than the suffix, which skips a file with nothing before it and
        // keeps the subtraction in compare from wrapping below zero.
        if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        // Rebuilds the name FindTemplate expects: relative to the resource root, with forward
        // slashes on every platform and without the suffix. Style-Default/ConfigMenu.tpl.json
        // becomes Style-Default/ConfigMenu.
        std::string path = std::filesystem::relative(entry.path(), resources).generic_string();
        path.resize(path.size() - suffix.size());
        const eng::Template* t = eng::SceneLoader::FindTemplate(path);
        ASSERT_NE(t, nullptr) << path;
        eng::SceneObject* root = eng::Instantiate(*t);
        ASSERT_NE(root, nullptr) << path;
        for (eng::Selectable* control : root->GetComponentsInChildren<eng::Selectable>(true)) {
            // Counted before its graphic is looked at, so a control that tints nothing adds to the
            // total as well.
            ++controls;
            eng::Graphic* shown = control->targetGraphic.get();
            if (!shown) continue;
            // A graphic counts as the control's own by its place in the hierarchy. One that
            // belongs to a panel above the control would colour the whole panel with the button's
            // state.
            EXPECT_TRUE(shown->gameObject()->IsChildOf(control->gameObject()))
                << path << ": " << control->gameObject()->name << " tints " << shown->gameObject()->name;
        }
        eng::DestroyImmediate(root);
    }
    // Guards against passing for lack of anything to check: if no file matched the suffix, the
    // loop would find no controls and no expectation would fail.
    EXPECT_GT(controls, 100);
}
// The quiz step's text names no step of its lesson that a draw may leave out: each question the
// quiz may draw recaps one step, so a step is in every draw only when fewer of the drawable
// questions than the draw's size recap another. Checked in each language of the step texts.
TEST_F(SampleInterfaceTextsTest, TheQuizStepPromisesOnlyWhatEveryDrawAsks) {
    eng::SceneObject* assessment = eng::Instantiate(*eng::SceneLoader::FindTemplate("Scene/Assessment"));
    ASSERT_NE(assessment, nullptr);
    auto* quiz = assessment->FindChild("Quiz Rocky")->GetComponent<SSQuizUser>();
    ASSERT_NE(quiz, nullptr);
    ExamBank bank;
    // The bank's file, the tag and the size of the draw all come from the quiz component in the
    // scene, so the test follows the quiz when its settings change.
    bank.Load(ExamBank::kFolder + quiz->quizFileName);
    std::vector<QuestionPtr> drawable;
    // An empty tag admits every question of the bank; otherwise just those carrying it can be
    // drawn.
    for (const QuestionPtr& q : bank.questions)
        if (quiz->requireTag.empty() || q->HasTag(quiz->requireTag)) drawable.push_back(q);
    // With fewer drawable questions than the draw's size, the count of others could never reach
    // that size, and inEveryDraw would hold for any step at all.
    ASSERT_GE(static_cast<int>(drawable.size()), quiz->questionCount);
    // Counts the questions that do not recap the step. With 5 drawable and a draw of 3, 2 others
    // leave room for at least one that does, while 3 others could fill the draw alone.
    auto inEveryDraw = [&](const std::string& step) {
        const auto others = std::count_if(drawable.begin(), drawable.end(), [&](const QuestionPtr& q) {
            return std::find(q->recap.begin(), q->recap.end(), step) == q->recap.end();
        });
        return others < quiz->questionCount;
    };
    // Gives the first title row of a section, trimmed, or an empty string if it has none. The loop
    // below has to skip empty titles, because searching for an empty string succeeds in any text.
    auto title = [](const std::string& markup) {
        for (const ContentRow& row : ContentCreatorFromText::ParseRows(markup, false))
            if (row.templateName == "ContentTitle") return eng::strings::Trim(row.text);
        return std::string();
    };
    // The section's key is the same in both language files; only the text under it differs.
    const char* quizStep = "OrvQuiz-rocky";
    for (const char* suffix : {"_PT", "_EN"}) {
        const auto file = eng::test::SourceDir() / "books/sample/resources/htmls/steps" / (std::string("SolarSystem") + suffix + ".txt");
        // Maps each step's key to its markup, so one read gives both the quiz's text and the
        // titles it might mention. A file that cannot be read gives empty text, and the assertion
        // on the quiz's key then stops the test.
        const auto sections = SideHtmlContentManager::ReadSections(eng::Files::ReadText(file).value_or(""));
        ASSERT_TRUE(sections.count(quizStep)) << suffix;
        const std::string& markup = sections.at(quizStep);
        // Cutting at the closing tag keeps the quiz's own title from counting as a mention of a
        // step. The tag has to be there, since substr throws when find returns npos.
        const std::string text = markup.substr(markup.find("[/Title]"));
        for (const auto& [step, stepMarkup] : sections) {
            const std::string name = title(stepMarkup);
            // A plain search, sensitive to case: a step counts as named when its title appears in
            // the text letter for letter.
            if (step == quizStep || name.empty() || text.find(name) == std::string::npos) continue;
            // The key is what gets compared with the questions' recaps. The title, which changes
            // with the language, serves for the search and the message.
            EXPECT_TRUE(inEveryDraw(step)) << suffix << ": the quiz's text names \"" << name
                                           << "\", which a draw of " << quiz->questionCount << " may leave out";
        }
    }
    eng::DestroyImmediate(assessment);
}
}  // namespace
}  // namespace tomo::app
