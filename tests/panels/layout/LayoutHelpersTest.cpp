// Size copiers, portrait layouts, world canvases, rectangle arithmetic and scaled numbers.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/text/Text.h"
#include "panels/layout/OrientationLayouts.h"
#include "panels/layout/RectLayoutUtils.h"
#include "panels/layout/SizeCopiers.h"
#include "panels/layout/UnitFormater.h"
#include "panels/layout/WorldCanvases.h"
#include "panels/widgets/scroll/UIGridCellSizeController.h"
#include "shell/GlobalSettings.h"
#include "tests/panels/widgets/WidgetFixture.h"

namespace tomo::test {
namespace {

// Checks helpers that size, place or hide rectangles, and the formatting of numbers with scale
// words. Most tests set a screen size, build rectangles, run a frame so the components act, and
// read back sizes, anchors, scale or visibility. The rectangle arithmetic and the number
// formatting are direct static calls that need no frame. Screen size and language index are
// global, so a test that depends on one sets it itself.
class LayoutHelperTest : public WidgetTest {};

TEST_F(LayoutHelperTest, ScreenFractionsSizeARectangleAndAReferenceOverridesThem) {
    eng::Screen::SetSize(1920, 1080);
    auto* rt = Rect("Panel", nullptr, {10, 10});
    auto* copy = rt->gameObject()->AddComponent<CopyReferenceSize>();
    // A quarter of the 1920 wide screen gives the 480 expected below.
    copy->useScreenWidthPercentage = 0.25f;
    Frames(1);
    EXPECT_FLOAT_EQ(rt->rect().width, 480);
    EXPECT_FLOAT_EQ(rt->rect().height, 10);  // a negative fraction leaves the axis alone
    // The fraction stays at 0.25, so a width of 70 instead of 480 shows that the reference wins.
    // It also shows that the size is applied again after the first frame.
    copy->reference = Rect("Ref", nullptr, {70, 30});
    Frames(1);
    EXPECT_EQ(rt->rect().size(), (eng::Vector2{70, 30}));
}

TEST_F(LayoutHelperTest, APreferredSizeFollowsAChildTextWithARoomOfAFifth) {
    auto* rt = Rect("Row", nullptr, {100, 10});
    auto* element = rt->gameObject()->AddComponent<eng::LayoutElement>();
    auto* text = Rect("Text", rt->gameObject(), {100, 50})->gameObject()->AddComponent<eng::Text>();
    text->text = "Row";
    auto* preferred = rt->gameObject()->AddComponent<SetPreferredSize>();
    preferred->childText = text;
    preferred->preferredWidthInScreenPercentage = 0.5f;  // ignored with a child text
    Frames(1);
    // The extra fifth is relative to the text: a preferred height of 20 would give 24.
    EXPECT_FLOAT_EQ(element->preferredHeight_, text->preferredHeight() * 1.2f);
    // The width keeps its -1 even though a screen fraction was set, because the child text takes
    // over.
    EXPECT_FLOAT_EQ(element->preferredWidth_, -1);
    // This one has no child text, no LayoutElement and no fraction, so it reports itself by object
    // name and switches itself off.
    auto* bare = Rect("Bare", nullptr, {1, 1})->gameObject()->AddComponent<SetPreferredSize>();
    Frames(1);
    EXPECT_FALSE(bare->enabled());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Improperly set up SetPreferredSize for Bare"));
}

TEST_F(LayoutHelperTest, ALandscapeOnlyCanvasShowsOnWideScreensOnly) {
    struct Case {
        int width, height;
        bool landscapeShown, portraitShown;
    };
    // The square screen counts as neither landscape nor portrait, so both kinds of group stay
    // hidden there.
    for (Case c : {Case{1920, 1080, true, false}, Case{1080, 1920, false, true}, Case{1000, 1000, false, false}}) {
        eng::Screen::SetSize(c.width, c.height);
        for (bool onlyInVertical : {false, true}) {
            auto* o = Rect("Group", nullptr, {1, 1})->gameObject();
            auto* group = o->AddComponent<eng::CanvasGroup>();
            auto* show = o->AddComponent<ShowCanvasOnlyInVertical>();
            show->onlyInVertical = onlyInVertical;
            Frames(1);
            bool expected = onlyInVertical ? c.portraitShown : c.landscapeShown;
            EXPECT_EQ(group->alpha, expected ? 1 : 0) << c.width << "x" << c.height << " " << onlyInVertical;
            // Alpha alone would leave an invisible group that still takes input, so both input
            // flags have to follow it.
            EXPECT_EQ(group->interactable, expected);
            EXPECT_EQ(group->blocksRaycasts, expected);
        }
    }
}

TEST_F(LayoutHelperTest, PortraitScreensTakeOtherAnchorsAndGridCells) {
    eng::Screen::SetSize(1080, 1920);
    auto* rt = Rect("Panel", nullptr, {10, 10});
    auto* change = rt->gameObject()->AddComponent<UIChangeRectTransformWhenVertical>();
    // These anchors span the full width and lower half of the parent, and the offsets pull each
    // edge in by 10.
    change->minAnchor = {0, 0};
    change->maxAnchor = {1, 0.5f};
    change->minOffset = {10, 10};
    change->maxOffset = {-10, -10};
    auto* gridObject = Rect("Grid", nullptr, {300, 300})->gameObject();
    auto* grid = gridObject->AddComponent<eng::GridLayoutGroup>();
    grid->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    auto* cells = gridObject->AddComponent<UIGridCellSizeController>();
    cells->gridElementRef = Rect("Wide", nullptr, {200, 50});
    // On a portrait screen the cell size comes from this reference instead of the wide one, and
    // the four columns become two.
    cells->secondaryGridElementRefForVerticalLayout = Rect("Tall", nullptr, {90, 120});
    cells->constraintForGridOnVertical = 2;
    Frames(1);
    EXPECT_EQ(rt->anchorMax(), (eng::Vector2{1, 0.5f}));
    EXPECT_EQ(rt->offsetMin(), (eng::Vector2{10, 10}));
    EXPECT_EQ(grid->constraintCount, 2);
    EXPECT_EQ(grid->cellSize, (eng::Vector2{90, 120}));
}

TEST_F(LayoutHelperTest, ACanvasOnAnObjectCoversItAtItsResolutionAndVanishesWithIt) {
    auto* target = eng::SceneObject::Create("Saturn");
    target->transform()->SetLocalScale({2, 1, 1});
    auto* canvasRt = Rect("Label", target, {1, 1});
    canvasRt->gameObject()->AddComponent<CanvasOnObject>();
    Frames(1);
    // The canvas gets 100 units per unit of the target's scale, so (2, 1) becomes 200 by 100. Its
    // own scale is the inverse, 1/200 and 1/100, so 200 x 0.005 covers exactly one local unit of
    // the target in each direction. Depth is left alone.
    EXPECT_EQ(canvasRt->rect().size(), (eng::Vector2{200, 100}));
    EXPECT_NEAR(canvasRt->localScale().x, 0.005f, 1e-7f);
    EXPECT_NEAR(canvasRt->localScale().y, 0.01f, 1e-7f);
    EXPECT_FLOAT_EQ(canvasRt->localScale().z, 1);
    target->SetActive(false);
    target->SetActive(true);
    auto* other = eng::SceneObject::Create("Moon");
    other->transform()->SetLocalScale({3, 3, 3});
    auto* outside = Rect("Far", nullptr, {1, 1});
    // The canvas is not a child of its target, so deactivating the target does not deactivate the
    // canvas. It has to hide itself by shrinking to zero.
    outside->gameObject()->AddComponent<CanvasOnObject>()->targetTransform = other->transform();
    other->SetActive(false);
    Frames(1);
    EXPECT_EQ(outside->localScale(), eng::Vector3::zero);  // an inactive target shows nothing
    EXPECT_EQ(outside->rect().size(), (eng::Vector2{0, 0}));
}

TEST_F(LayoutHelperTest, RectangleArithmeticKeepsThePivotAndPlacesByCorners) {
    auto* rt = Rect("Box", nullptr, {100, 50});
    // The pivot is the top left corner, so localPosition describes that corner and not the centre.
    rt->SetPivot({0, 1});
    RectLayoutUtils::SetSize(rt, {200, 80});
    EXPECT_EQ(RectLayoutUtils::GetSize(rt), (eng::Vector2{200, 80}));
    RectLayoutUtils::SetBottomLeftPosition(rt, {10, 20});
    EXPECT_FLOAT_EQ(rt->localPosition().x, 10);
    // The bottom edge is at 20 and the height is 80, which puts the pivot on the top edge at 100.
    EXPECT_FLOAT_EQ(rt->localPosition().y, 100);
    RectLayoutUtils::BlowUpSize(rt);
    EXPECT_EQ(RectLayoutUtils::GetSize(rt), (eng::Vector2{800, 600}));
    auto* corner = Rect("Corner", nullptr, {80, 60});
    RectLayoutUtils::AnchorToCorners(corner);
    // In the 800 by 600 area, 80 and 60 are each a tenth, so the anchors lie 0.05 either side of
    // the middle, at 0.45 and 0.55. The size must survive the move of the anchors.
    EXPECT_NEAR(corner->anchorMin().x, 0.45f, 1e-6f);
    EXPECT_NEAR(corner->anchorMax().y, 0.55f, 1e-6f);
    EXPECT_NEAR(RectLayoutUtils::GetWidth(corner), 80, 1e-3f);
    EXPECT_NEAR(RectLayoutUtils::GetHeight(corner), 60, 1e-3f);
}

class UnitFormaterTest : public WidgetTest {
protected:
    // Has to run before the numbers are formatted, as the scale words are read from this resource.
    void Scales(const std::string& messages) {
        Resource("Translation/UnitiesDescription.xml", "<messages v=\"1\">" + messages + "</messages>");
    }
    // The words go into the XML unescaped, so they must not contain markup characters.
    static std::string Message(const std::string& id, const std::string& en, const std::string& pt) {
        return "<message id=\"" + id + "\"><language type=\"EN\">" + en + "</language><language type=\"PT\">" + pt +
               "</language></message>";
    }
};

TEST_F(UnitFormaterTest, WithoutScaleWordsNumbersStayWhole) {
    // Set explicitly because the index is global and the other test leaves it at 1.
    GlobalSettings::languageIndex() = 0;
    EXPECT_EQ(UnitFormater::FormatData(1500), "1500");
    EXPECT_EQ(UnitFormater::FormatData(0.05), "0.05");  // three decimals, one trailing zero dropped
    EXPECT_EQ(UnitFormater::FormatData(0), "0");
}

TEST_F(UnitFormaterTest, NumbersTakeTheLargestScaleWordAndDropTrailingZeros) {
    // This is the only scale, used from 1000 up, so 999 keeps its plain form.
    Scales(Message("SCALE_03", "thousand", "mil"));
    struct Case {
        double data;
        const char* en;
        const char* ptBR;
    };
    // 1234 / 1000 is 1.234, cut to two decimals as 1.23, while 25.00 loses its zeros and point.
    // Negative numbers choose their scale by magnitude. The second language differs in its word
    // and in its decimal comma.
    const Case cases[] = {
        {1500, "1.5 thousand", "1,5 mil"},
        {25000, "25 thousand", "25 mil"},
        {1234, "1.23 thousand", "1,23 mil"},
        {999, "999", "999"},
        {-1500, "-1.5 thousand", "-1,5 mil"},
        {0.05, "0.05", "0,05"},
        {0.125, "0.13", "0,13"},  // two decimals, rounded half away from zero
    };
    // Each number is formatted in both languages in turn, so a change of index must take effect on
    // the next call.
    for (const Case& c : cases) {
        GlobalSettings::languageIndex() = 0;
        EXPECT_EQ(UnitFormater::FormatData(c.data), c.en) << c.data;
        GlobalSettings::languageIndex() = 1;
        EXPECT_EQ(UnitFormater::FormatData(c.data), c.ptBR) << c.data;
    }
}

}  // namespace
}  // namespace tomo::test
