// Rows made from the style's templates: names, font sizes, texts, tables, controls and clicks.
#include <gtest/gtest.h>

#include "engine/core/types/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "panels/content/menu/ContentCreatorFromText.h"
#include "panels/content/side/SideHtmlContentManager.h"
#include "panels/widgets/controls/CopyFontSize.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {

// Stands in for the step content manager's handling of link actions.
class ActionRecorder : public eng::Behaviour {
    // Keeps the actions in the order they arrive, so a test can check both their text and their
    // number.
    TOMO_COMPONENT(ActionRecorder)
    std::vector<std::string> actions;
    void ExecuteUniqueAction(const std::string& action) { actions.push_back(action); }
};
// The method is registered by name because the content code does not know this test type and can
// reach it only through its registered methods.
TOMO_REGISTER(ActionRecorder, eng::Behaviour, methods(ExecuteUniqueAction))

namespace {

// The factor of 0.5 makes the font size differ from the reference height, so a size that was
// merely copied would be noticed. The short name T must be replaced by the row's own object name.
const char* kTextRow = R"({"name": "T", "transform": {"type": "RectTransform"},
    "components": [{"type": "Text"}, {"type": "CopyFontSize", "multiply": 0.5}]})";

// Supplies small templates for text, table and control rows. PageBreak is given none, which the
// test of missing templates relies on.
class ContentRows : public ShellTest {
protected:
    ContentRows() {
        for (const char* name : {"ContentText", "ContentTextWithAction", "ContentTitle"}) Style(name, kTextRow);
        Style("ContentTable", R"({"name": "Tb", "transform": {"type": "RectTransform"},
            "components": [{"type": "GridLayoutGroup"}]})");
        Style("ContentTableCell", R"({"name": "C", "transform": {"type": "RectTransform"},
            "components": [{"type": "Text"}, {"type": "CopyFontSize", "multiply": 0.5}],
            "children": [{"name": "Background", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]}]})");
        Style("MOInfoCheckbox", R"({"name": "Ck", "transform": {"type": "RectTransform"},
            "components": [{"type": "Toggle"}],
            "children": [{"name": "Label", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]}]})");
        Style("MOInfoSlider", R"({"name": "Sl", "transform": {"type": "RectTransform"}, "components": [{"type": "Slider"}]})");
        auto* refObj = eng::SceneObject::Create("Ref", nullptr, &eng::TypeOf<eng::RectTransform>());
        ref = static_cast<eng::RectTransform*>(refObj->transform());
        // The height of 32 is the base of the expected font sizes: 16 for text rows at 0.5 and 32
        // for table cells.
        ref->SetSizeDelta({100, 32});
    }
    void Style(const std::string& name, const std::string& json) { Resource("Style-Default/" + name + ".tpl.json", json); }
    // Builds the rows with a listener that collects clicked actions, so that here no step content
    // manager is needed to handle them.
    std::vector<eng::RectTransform*> Render(const std::string& markup) {
        return ContentCreatorFromText::GetContentFromText(markup, ref, false, [this](const std::string& a) {
            clicked.push_back(a);
        });
    }
    eng::RectTransform* ref = nullptr;
    std::vector<std::string> clicked;
};

std::vector<std::string> Names(const std::vector<eng::RectTransform*>& rows) {
    std::vector<std::string> names;
    for (auto* r : rows) names.push_back(r->gameObject()->name);
    return names;
}

TEST_F(ContentRows, MadeInOrderAndMissingTemplatesLeftOut) {
    // Five rows are read but four are made: the page break has no template, so it is logged and
    // skipped without disturbing the order of the others.
    auto rows = Render("[Title]Hi[/Title]\n[PageBreak]\nsee [Action]selectStep:s2[/Action]this\n"
                       "[Checkbox:axes][Init:TRUE][Title:Axes]\n[Slider:speed][Init:0.25]");
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"ContentTitle", "ContentText", "axes", "speed"}));
    EXPECT_TRUE(log.Contains("Missing template: PageBreak"));
    auto* title = rows[0]->gameObject()->GetComponent<eng::Text>();
    EXPECT_EQ(title->text, "Hi\n");
    EXPECT_EQ(title->fontSize, 16);  // 32 pixels at 0.5
    EXPECT_EQ(rows[0]->gameObject()->GetComponent<CopyFontSize>()->referenceHeight.get(), ref);
    // A row without an action gets no button, so it does not react to clicks.
    EXPECT_EQ(rows[0]->gameObject()->GetComponent<eng::Button>(), nullptr);

    auto* button = rows[1]->gameObject()->GetComponent<eng::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(rows[1]->gameObject()->GetComponent<eng::Text>()->text, "see this\n");
    button->Press();
    EXPECT_EQ(clicked, std::vector<std::string>{"selectStep:s2"});

    // The init text is TRUE in capitals, so it is read without regard to case.
    EXPECT_TRUE(rows[2]->gameObject()->GetComponent<eng::Toggle>()->isOn());
    // The title goes to the text found below the toggle, as the checkbox template has none on its
    // root.
    EXPECT_EQ(rows[2]->gameObject()->GetComponentInChildren<eng::Text>()->text, "Axes");
    EXPECT_FLOAT_EQ(rows[3]->gameObject()->GetComponent<eng::Slider>()->value(), 0.25f);
}

TEST_F(ContentRows, TableCellsWithHeaderAndLinks) {
    auto rows = Render("[Table][tr][td]A[/td][td]B[/td][/tr]\n[tr][td][Action]selectPart:p[/Action]c[/td][/tr]\n[/Table]");
    ASSERT_EQ(rows.size(), 2u);
    auto* table = rows[0]->gameObject();
    // The column count is that of the widest row, here the header's two.
    EXPECT_EQ(table->GetComponent<eng::GridLayoutGroup>()->constraintCount, 2);
    // Two rows of two: the second row has only one cell in the markup and is filled up with an
    // empty one.
    ASSERT_EQ(table->childCount(), 4);
    auto* header = table->GetChild(0);
    EXPECT_EQ(header->name, "Cell");
    EXPECT_EQ(header->GetComponent<eng::Text>()->fontSize, 32);  // cells take no multiplier
    EXPECT_EQ(header->GetComponent<eng::Text>()->color, (eng::Color{1, 1, 1, 1}));
    EXPECT_NEAR(header->FindChild("Background")->GetComponent<eng::Image>()->color.r, 109 / 255.0f, 1e-6);
    // Children follow the cells row by row, so index 2 is the first cell of the second row.
    auto* linked = table->GetChild(2);
    EXPECT_NE(linked->FindChild("Background")->GetComponent<eng::Image>()->color.r, 109 / 255.0f);
    linked->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(clicked, std::vector<std::string>{"selectPart:p"});
    // The padding cell is a real object with empty text, which keeps later rows aligned in the
    // grid.
    EXPECT_EQ(table->GetChild(3)->GetComponent<eng::Text>()->text, "");
}

TEST_F(ContentRows, WithoutListenerTheStepContentManagerRunsTheAction) {
    // The manager is made under its own objectName, with the recorder on the same object, so an
    // action sent to that object reaches the recorder.
    auto* manager = eng::SceneObject::Create(SideHtmlContentManager::objectName);
    manager->AddComponent<SideHtmlContentManager>();
    auto* recorder = manager->AddComponent<ActionRecorder>();
    // With a null listener the click has to find the manager itself.
    auto rows = ContentCreatorFromText::GetContentFromText("[Action]SS:intro[/Action]Go", ref, false, nullptr);
    ASSERT_EQ(rows.size(), 1u);
    rows[0]->gameObject()->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(recorder->actions, std::vector<std::string>{"SS:intro"});
}

TEST_F(ContentRows, UnreadableInitKeepsTheTemplateValue) {
    // Neither value can be read: yes is not accepted as a bool, nor 0,5 with a comma as a number.
    // Both rows are still made, each with one warning.
    auto rows = Render("[Checkbox:c][Init:yes]\n[Slider:s][Init:0,5]");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[0]->gameObject()->GetComponent<eng::Toggle>()->isOn());
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2);
}

TEST_F(ContentRows, FontSizeFollowsTheReferenceUpToItsCap) {
    auto* obj = eng::SceneObject::Create("Label", nullptr, &eng::TypeOf<eng::RectTransform>());
    auto* text = obj->AddComponent<eng::Text>();
    auto* copy = obj->AddComponent<CopyFontSize>();
    copy->referenceHeight = ref;
    // A cap of 0 means no cap. From a reference height of 32 the caps 0, 20 and 40 give 32, 20 and
    // 32.
    for (auto [maxSize, size] : {std::pair{0, 32}, std::pair{20, 20}, std::pair{40, 32}}) {
        copy->maxSize = maxSize;
        copy->CalculateSize();
        EXPECT_EQ(text->fontSize, size) << "maxSize " << maxSize;
    }
    // The last cap, 40, is still set, so the new height of 24 is taken as it is. No call to
    // CalculateSize is needed: the component follows the reference each frame.
    ref->SetSizeDelta({100, 24});
    Frames(1);
    EXPECT_EQ(text->fontSize, 24);

    auto* bare = eng::SceneObject::Create("Bare", nullptr, &eng::TypeOf<eng::RectTransform>());
    // With neither a text nor a reference the component has nothing to work on: it logs the
    // object's name and disables itself.
    auto* lonely = bare->AddComponent<CopyFontSize>();
    EXPECT_TRUE(log.Contains("Improper setup of CopyFontSize on Bare"));
    EXPECT_FALSE(lonely->enabled());
}

}  // namespace
}  // namespace tomo::test
