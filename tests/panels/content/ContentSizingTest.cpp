// The sizing rules of content rows: text pull-up, image height and table cell size.
#include <gtest/gtest.h>

#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "panels/content/media/ContentImageSizeController.h"
#include "panels/content/menu/ContentGridSizeAdjuster.h"
#include "panels/content/side/ContentTextLayoutAdjuster.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

// Sizing components are put on hand-made UI objects, run once by a direct call, and the layout
// values they write are compared with worked numbers. Text rows get a negative bottom padding,
// images a preferred height, and table grids a cell size. The inputs are set before the call,
// since the result is computed from them at that moment. Screen size is shared by the whole
// program, so the fixture resets it after each test.
class ContentSizing : public eng::test::EngineTest {
protected:
    ~ContentSizing() override { eng::Screen::Reset(); }
    eng::SceneObject* Ui(const char* name, eng::SceneObject* parent = nullptr) {
        return eng::SceneObject::Create(name, parent, &eng::TypeOf<eng::RectTransform>());
    }
    static eng::RectTransform* Rect(eng::SceneObject* obj) { return static_cast<eng::RectTransform*>(obj->transform()); }
};

TEST_F(ContentSizing, TextRowIsPulledUpByItsFontSize) {
    auto* row = Ui("Row");
    auto* layout = row->AddComponent<eng::HorizontalLayoutGroup>();
    auto* text = row->AddComponent<eng::Text>();
    text->fontSize = 20;
    auto* adjuster = row->AddComponent<ContentTextLayoutAdjuster>();
    adjuster->myText = text;
    adjuster->CalculateOffset();
    // The padding is -0.8 of the font size: 20 * 0.8 = 16.
    EXPECT_EQ(layout->padding.bottom, -16);
    text->fontSize = 31;
    // The changed font size is picked up by the frame update, without another call.
    Frames(1);
    EXPECT_EQ(layout->padding.bottom, -24);  // 24.8 truncated
    EXPECT_EQ(adjuster->offsetBottom, -24);
    EXPECT_TRUE(layout->enabled());
}

TEST_F(ContentSizing, ImageHeightKeepsProportionsUpToAScreenShare) {
    eng::Screen::SetSize(800, 600);
    struct Case {
        float rowWidth;
        eng::Vector2 picture;
        float height;
    };
    // The height follows the row width: 100 * 100 / 200 = 50. A row of 400 would give 200, but the
    // picture is not enlarged beyond its own height of 100. The tall picture would need 1000 and
    // is held at 0.6 of the 600 pixel screen, which is 360.
    const Case cases[] = {{100, {200, 100}, 50}, {400, {200, 100}, 100}, {100, {100, 1000}, 360}};
    for (const auto& c : cases) {
        auto* row = Ui("Image");
        Rect(row)->SetSizeDelta({c.rowWidth, 10});
        auto* image = row->AddComponent<eng::Image>();
        image->sprite = "Images/pic";
        image->spriteSize = c.picture;
        auto* element = row->AddComponent<eng::LayoutElement>();
        row->AddComponent<ContentImageSizeController>()->SetPreferedSize();
        EXPECT_FLOAT_EQ(element->preferredHeight(), c.height) << c.rowWidth << " " << c.picture.y;
    }
    // On a canvas scaled by 2 the screen is 300 units high: the cap is 0.6 of that, as drawn.
    auto* canvas = Ui("Canvas");
    canvas->AddComponent<eng::Canvas>();
    auto* scaler = canvas->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // The 800 by 600 screen is twice this reference in both directions, so the scale is 2
    // whichever side is matched.
    scaler->referenceResolution = {400, 300};
    // Must sit under the canvas, or the scale would not apply and the cap would again be 360.
    auto* tall = Ui("Tall", canvas);
    Rect(tall)->SetSizeDelta({100, 10});
    auto* picture = tall->AddComponent<eng::Image>();
    picture->sprite = "Images/pic";
    picture->spriteSize = {100, 1000};
    auto* tallElement = tall->AddComponent<eng::LayoutElement>();
    tall->AddComponent<ContentImageSizeController>()->SetPreferedSize();
    EXPECT_FLOAT_EQ(tallElement->preferredHeight(), 180);
    // Without a sprite there are no proportions to work from, so the preferred height is left
    // unset.
    auto* empty = Ui("NoSprite");
    auto* element = empty->AddComponent<eng::LayoutElement>();
    empty->AddComponent<eng::Image>();
    empty->AddComponent<ContentImageSizeController>()->SetPreferedSize();
    EXPECT_FLOAT_EQ(element->preferredHeight(), -1);  // as the template has it
}

TEST_F(ContentSizing, TableCellsShareTheHolderWidth) {
    auto* holder = Ui("Holder");
    Rect(holder)->SetSizeDelta({400, 300});
    // The side padding of 10 each leaves 380 of the holder's 400 units for the table.
    holder->AddComponent<eng::VerticalLayoutGroup>()->padding = {10, 10, 0, 0};
    auto* ref = Ui("Ref");
    Rect(ref)->SetSizeDelta({10, 20});
    struct Case {
        int columns;
        float width;
    };
    // The grid's own padding takes 10 more, leaving 370. Two columns also lose one gap of 10: (370
    // - 10) / 2 = 180. One column has no gap and gets all 370. A table without columns must give
    // width 0 and not divide by zero.
    for (const auto& c : {Case{2, 180}, Case{1, 370}, Case{0, 0}}) {
        auto* table = Ui("Table", holder);
        auto* grid = table->AddComponent<eng::GridLayoutGroup>();
        grid->padding = {5, 5, 0, 0};
        grid->spacing = {10, 0};
        grid->constraintCount = c.columns;
        auto* size = table->AddComponent<ContentGridSizeAdjuster>();
        size->fontSizeReference = Rect(ref);
        size->SetPreferedSize();
        EXPECT_FLOAT_EQ(grid->cellSize.x, c.width) << c.columns << " columns";
        // The reference is 20 high, so an empty cell is one and a half times that.
        EXPECT_FLOAT_EQ(grid->cellSize.y, 30);  // one reference line, no cell text
    }
}

}  // namespace
}  // namespace tomo::test
