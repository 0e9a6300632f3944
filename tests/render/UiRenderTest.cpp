// The interface drawn off screen: images, sliced and filled images, texts, masks, canvas groups,
// the developer overlay and canvas order, probed pixel by pixel.
#include <filesystem>
#include <fstream>

#include "engine/core/types/TypeBuilder.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/layout/Overlay.h"
#include "engine/ui/text/Text.h"
#include "tests/render/UiRenderSupport.h"

namespace eng::test {

// Draws one box and one label in the overlay.
class UiRenderOverlayBox : public Behaviour, public IOverlayDrawer {
    TOMO_COMPONENT(UiRenderOverlayBox)
    void OnOverlay() override {
        ui::OverlayStyle blue;
        blue.background = Color::blue;
        ui::Overlay::Box({10, 10, 20, 20}, "", blue);      // top-left origin: y 34..54 from the bottom
        ui::Overlay::Label({50, 5, 40, 20}, "Hi");
    }
};
TOMO_REGISTER(UiRenderOverlayBox, Behaviour)

namespace {

// The rectangle is half-open: x 10..40 and y 20..36, so (10, 20) and (39, 35) are its outermost
// lit corners, while x 9, x 40, y 19 and y 36 are the first pixels outside.
TEST_F(UiRenderTest, ImageColoursItsRectangleAndNothingElse) {
    Canvas* canvas = MakeCanvas();
    Add<Image>("Red", canvas->gameObject(), {10, 20, 30, 16}, Color::red);
    Frame f = Draw();
    for (auto [x, y] : {std::pair{10, 20}, {39, 35}, {25, 28}}) EXPECT_TRUE(f.Is(x, y, Color::red)) << f.Describe(x, y);
    for (auto [x, y] : {std::pair{9, 28}, {40, 28}, {25, 19}, {25, 36}, {0, 0}})
        EXPECT_TRUE(f.Is(x, y, Color::black)) << f.Describe(x, y);
}

TEST_F(UiRenderTest, SameStateImagesShareOneDrawCall) {
    Canvas* canvas = MakeCanvas();
    for (int i = 0; i < 8; ++i) Add<Image>("I" + std::to_string(i), canvas->gameObject(), {float(i * 10), 0, 8, 8});
    // Reset right before drawing, so that the counters cover this frame alone.
    renderer.ResetStats();
    Frame f = Draw();
    EXPECT_EQ(renderer.stats().graphics, 8);
    EXPECT_EQ(renderer.stats().drawCalls, 1);
    // The last image starts at 7 * 10 = 70 and is 8 wide: x 74 is inside it and x 78 is the first
    // pixel past it.
    EXPECT_TRUE(f.Is(74, 4, Color::white));
    EXPECT_TRUE(f.Is(78, 4, Color::black));
}

// An 8 x 8 sprite: a 2-texel blue frame around green.
class SpriteTest : public UiRenderTest {
protected:
    // Writes the sprite as a PNG into a temporary folder and loads it back through Resources, so
    // the tests can name it by path.
    void SetUp() override {
        UiRenderTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        Texture2D t(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) t.SetPixel(x, y, (x < 2 || x > 5 || y < 2 || y > 5) ? Color::blue : Color::green);
        std::filesystem::create_directories(folder / "Sprites");
        auto png = t.EncodeToPNG();
        // The stream is a temporary: it is closed, and the file flushed, at the end of this
        // statement, before LoadAsset reads it.
        std::ofstream(folder / "Sprites/Frame.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        Resources::SetRoot(folder.path());
        auto sprite = LoadAsset<Sprite>("Sprites/Frame");
        ASSERT_TRUE(sprite);
        // Linear filtering would mix blue and green near texel edges. In the simple image below,
        // pixel 8 has its centre at 8.5 / 5 = 1.7 texels, which would already take a fifth of its
        // colour from the green texel 2.
        sprite->texture->filterMode = FilterMode::Point;
    }
    TempDir folder;
};

// Draws the same 8 x 8 sprite at 40 x 40 both ways. Sliced, the four centre texels stretch over 36
// pixels while the border stays 2 wide; simple, each texel becomes 5 pixels, so the border is 10
// wide.
TEST_F(SpriteTest, SlicedImageKeepsItsBorderAndStretchesTheCentre) {
    Canvas* canvas = MakeCanvas();
    auto* sliced = Add<Image>("Sliced", canvas->gameObject(), {0, 0, 40, 40});
    sliced->sprite = "Sprites/Frame";
    sliced->type = Image::Type::Sliced;
    sliced->spriteBorder = {2, 2, 2, 2};
    auto* simple = Add<Image>("Simple", canvas->gameObject(), {50, 0, 40, 40});
    simple->sprite = "Sprites/Frame";
    Frame f = Draw();
    // Sliced: two pixels of border on every side, green from the third on.
    EXPECT_TRUE(f.Is(0, 20, Color::blue)) << f.Describe(0, 20);
    EXPECT_TRUE(f.Is(1, 20, Color::blue)) << f.Describe(1, 20);
    EXPECT_TRUE(f.Is(3, 20, Color::green)) << f.Describe(3, 20);
    // Rows 38 and 39 are the top border, which makes 37 the last green row.
    EXPECT_TRUE(f.Is(20, 37, Color::green)) << f.Describe(20, 37);
    EXPECT_TRUE(f.Is(20, 39, Color::blue)) << f.Describe(20, 39);
    EXPECT_TRUE(f.Is(20, 20, Color::green));
    // Simple: the border scales with the image (five pixels per texel).
    EXPECT_TRUE(f.Is(50 + 8, 20, Color::blue)) << f.Describe(58, 20);
    EXPECT_TRUE(f.Is(50 + 20, 20, Color::green));
}

TEST_F(SpriteTest, MissingSpriteDrawsThePlainColour) {
    Canvas* canvas = MakeCanvas();
    auto* image = Add<Image>("Missing", canvas->gameObject(), {0, 0, 10, 10}, Color::yellow);
    // SetUp writes Sprites/Frame.png only, so this path resolves to nothing and the image has to
    // fall back to its own colour instead of vanishing.
    image->sprite = "Sprites/Nothing";
    Frame f = Draw();
    EXPECT_TRUE(f.Is(5, 5, Color::yellow)) << f.Describe(5, 5);
}

// One fill setting with a probe in the half that must be covered and one in the half that must
// stay empty.
struct FillCase {
    Image::FillMethod method;
    int origin;
    std::pair<int, int> filled, empty;  // probes in the 40 x 40 image at (0, 0)
};

// Reuses one image and changes its fill between frames, so this also checks that a changed method
// or origin reaches the next Draw. The split lies at pixel 20, and the probes at 10 and 30 sit in
// the middle of each half.
TEST_F(UiRenderTest, FilledImagesAtHalfCoverHalf) {
    const FillCase cases[] = {
        {Image::FillMethod::Horizontal, 0, {10, 20}, {30, 20}},
        {Image::FillMethod::Horizontal, 1, {30, 20}, {10, 20}},
        {Image::FillMethod::Vertical, 0, {20, 10}, {20, 30}},
        {Image::FillMethod::Vertical, 1, {20, 30}, {20, 10}},
        // Clockwise from the bottom: the left half.
        {Image::FillMethod::Radial360, 0, {10, 20}, {30, 20}},
    };
    Canvas* canvas = MakeCanvas();
    auto* image = Add<Image>("Fill", canvas->gameObject(), {0, 0, 40, 40}, Color::green);
    image->type = Image::Type::Filled;
    image->fillAmount = 0.5f;
    for (const FillCase& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        Frame f = Draw();
        // Names the failing case as method value times ten plus origin: method value 1 with origin
        // 1 reads 11.
        SCOPED_TRACE(int(c.method) * 10 + c.origin);
        EXPECT_TRUE(f.Is(c.filled.first, c.filled.second, Color::green)) << f.Describe(c.filled.first, c.filled.second);
        EXPECT_TRUE(f.Is(c.empty.first, c.empty.second, Color::black)) << f.Describe(c.empty.first, c.empty.second);
    }
}

TEST_F(UiRenderTest, RawImageDrawsItsTextureThroughItsUvRect) {
    auto texture = std::make_shared<Texture2D>(2, 1);
    texture->SetPixel(0, 0, Color::red);
    texture->SetPixel(1, 0, Color::blue);
    texture->filterMode = FilterMode::Point;
    texture->Apply();
    // RawImage refers to its texture by name, so the texture is registered under one for the
    // length of the test.
    BuiltinAssets<Texture2D>()["test/TwoTexels"] = texture;
    Canvas* canvas = MakeCanvas();
    auto* whole = Add<RawImage>("Whole", canvas->gameObject(), {0, 0, 20, 10});
    whole->texture = "test/TwoTexels";
    auto* right = Add<RawImage>("Right", canvas->gameObject(), {40, 0, 20, 10});
    right->texture = "test/TwoTexels";
    right->uvRect = {0.5f, 0, 0.5f, 1};
    Frame f = Draw();
    // Erased once the frame is read, since the registry outlives this test's local objects.
    BuiltinAssets<Texture2D>().erase("test/TwoTexels");
    EXPECT_TRUE(f.Is(4, 5, Color::red)) << f.Describe(4, 5);
    EXPECT_TRUE(f.Is(15, 5, Color::blue)) << f.Describe(15, 5);
    EXPECT_TRUE(f.Is(44, 5, Color::blue)) << f.Describe(44, 5);
}

// The ink of a text lies within the union of its glyph quads (as laid out) and nowhere else.
TEST_F(UiRenderTest, TextInkStaysInItsGlyphBoxes) {
    Canvas* canvas = MakeCanvas();
    auto* text = Add<Text>("Label", canvas->gameObject(), {8, 10, 80, 40});
    text->text = "Hgy";
    text->fontSize = 24;
    Frame f = Draw();
    // The union starts from the first quad, not from an empty rectangle, which would pull the
    // local origin into the box.
    Rect ink = text->glyphs().front().rect;
    for (const GlyphQuad& q : text->glyphs()) ink = Rect::MinMaxRect(std::min(ink.xMin(), q.rect.xMin()), std::min(ink.yMin(), q.rect.yMin()),
                                                                   std::max(ink.xMax(), q.rect.xMax()), std::max(ink.yMax(), q.rect.yMax()));
    // Local space has its origin at the pivot (the rectangle's bottom-left here).
    int x0 = 8 + int(std::floor(ink.xMin())) - 1, x1 = 8 + int(std::ceil(ink.xMax())) + 1;
    // Rounded outwards plus one pixel on each side, to leave room for soft glyph edges. The 8 and
    // 10 are the label's position on the canvas.
    int y0 = 10 + int(std::floor(ink.yMin())) - 1, y1 = 10 + int(std::ceil(ink.yMax())) + 1;
    int inside = f.CountLit(x0, y0, x1, y1);
    EXPECT_GT(inside, 60);
    // An equal count over the whole frame means that no lit pixel lies outside the box.
    EXPECT_EQ(f.CountLit(0, 0, kWidth, kHeight), inside);
    // The descender of "g" and "y" reaches below the baseline, the "H" does not.
    const GlyphQuad& h = text->glyphs()[0];
    // Counts the columns of the "H" from the bottom of the frame to just under the baseline; the
    // upper bound is exclusive and leaves out one more row for soft edges.
    EXPECT_EQ(f.CountLit(8 + int(h.rect.xMin()), 0, 8 + int(h.rect.xMax()), 10 + int(h.origin.y) - 1), 0);
    // The same rows, from the left edge of the "g" to the right edge of the frame, so both
    // descenders count.
    EXPECT_GT(f.CountLit(8 + int(text->glyphs()[1].rect.xMin()), 0, kWidth, 10 + int(h.origin.y) - 1), 0);
}

// A canvas scaled by 2 rasterises its glyphs at twice the text size, so they stay sharp, and
// the ink grows with the quads.
TEST_F(UiRenderTest, GlyphsAreRasterisedAtTheCanvasScale) {
    Canvas* canvas = MakeCanvas();
    canvas->gameObject()->AddComponent<CanvasScaler>()->scaleFactor = 2;
    auto* text = Add<Text>("Label", canvas->gameObject(), {2, 2, 40, 25});
    text->text = "H";
    text->fontSize = 10;
    Frame f = Draw();
    ASSERT_EQ(canvas->scaleFactor(), 2.0f);
    auto font = Font::Default();
    render::GlyphAtlas& atlas = renderer.glyphAtlas();
    ASSERT_EQ(atlas.glyphCount(), 1u);
    // Asks for size 10 * 2 = 20. Had the frame rasterised the glyph at another size, this lookup
    // would add an entry and the count below would become 2.
    const render::AtlasGlyph& big = atlas.Glyph(*font, FontStyle::Normal, 20, U'H');
    EXPECT_EQ(atlas.glyphCount(), 1u);  // already there
    const GlyphQuad& q = text->glyphs()[0];
    // The ink box on screen is the quad's, doubled, from the canvas's (2, 2) * 2.
    int x0 = 4 + int(std::floor(q.rect.xMin() * 2)) - 1, x1 = 4 + int(std::ceil(q.rect.xMax() * 2)) + 1;
    int y0 = 4 + int(std::floor(q.rect.yMin() * 2)) - 1, y1 = 4 + int(std::ceil(q.rect.yMax() * 2)) + 1;
    EXPECT_EQ(f.CountLit(0, 0, kWidth, kHeight), f.CountLit(x0, y0, x1, y1));
    // More than two lit pixels per bitmap row on average, which an "H" reaches with its two stems.
    EXPECT_GT(f.CountLit(x0, y0, x1, y1), big.height * 2);
}

// A modifier that halves a quad draws its ink at half size, in the new box.
TEST_F(UiRenderTest, ResizedGlyphQuadsScaleTheirInk) {
    Canvas* canvas = MakeCanvas();
    auto* text = Add<Text>("Label", canvas->gameObject(), {8, 10, 80, 40});
    text->text = "H";
    text->fontSize = 24;
    // The ink at normal size, measured before the modifier exists, is the reference for the second
    // frame.
    const int full = Draw().CountLit(0, 0, kWidth, kHeight);
    text->AddGlyphModifier([](std::vector<GlyphQuad>& quads) {
        // Moves the quad right by 20 as well, so ink left at the old place falls outside the box
        // checked below.
        for (GlyphQuad& q : quads) q.rect = {q.rect.x + 20, q.rect.y, q.rect.width / 2, q.rect.height / 2};
    });
    Frame f = Draw();
    const Rect r = text->glyphs()[0].rect;
    int x0 = 8 + int(std::floor(r.xMin())) - 1, x1 = 8 + int(std::ceil(r.xMax())) + 1;
    int y0 = 10 + int(std::floor(r.yMin())) - 1, y1 = 10 + int(std::ceil(r.yMax())) + 1;
    const int half = f.CountLit(0, 0, kWidth, kHeight);
    EXPECT_EQ(f.CountLit(x0, y0, x1, y1), half);
    // Half the width and half the height leave about a quarter of the ink. The bounds are loose
    // because soft edges weigh more in small glyphs: 200 lit pixels before allow 26 to 99 after.
    EXPECT_LT(half, full / 2);
    EXPECT_GT(half, full / 8);
}

TEST_F(UiRenderTest, RichTextColoursAndStylesComeWithTheGlyphs) {
    Canvas* canvas = MakeCanvas();
    auto* text = Add<Text>("Label", canvas->gameObject(), {4, 10, 90, 40});
    text->text = "<color=#FF0000>M</color><color=#00FF00><b>M</b></color>";
    text->fontSize = 28;
    Frame f = Draw();
    const auto& g = text->glyphs();
    // The tags must produce no quads of their own; the assert also guards the use of g[1] below.
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[1].style, FontStyle::Bold);
    // Finds the highest value of the given channel (0 red, 1 green) inside a glyph's quad; 4 and
    // 10 are the label's position.
    auto reddest = [&](const GlyphQuad& q, int channel) {
        int best = 0;
        for (int y = 10 + int(q.rect.yMin()); y < 10 + int(q.rect.yMax()); ++y)
            for (int x = 4 + int(q.rect.xMin()); x < 4 + int(q.rect.xMax()); ++x) best = std::max(best, int(f.at(x, y)[channel]));
        return best;
    };
    EXPECT_GT(reddest(g[0], 0), 200);
    // Exactly zero: the label's own colour is white, so a tag colour that failed to replace it
    // would show up in this channel.
    EXPECT_EQ(reddest(g[0], 1), 0);
    EXPECT_GT(reddest(g[1], 1), 200);
    EXPECT_EQ(reddest(g[1], 0), 0);
    // Bold and regular are separate atlas entries.
    EXPECT_EQ(renderer.glyphAtlas().glyphCount(), 2u);
}

// The child spans x 10..50 and y 25..35 on screen, the mask 20..40 both ways. So x 15 and x 45 are
// inside the child but outside the mask, and (30, 22) is inside the mask but below the child.
TEST_F(UiRenderTest, MaskClipsItsChildrenAndOnlyThem) {
    Canvas* canvas = MakeCanvas();
    auto* maskImage = Add<Image>("Mask", canvas->gameObject(), {20, 20, 20, 20}, Color::blue);
    auto* mask = maskImage->gameObject()->AddComponent<Mask>();
    // The child covers more than the mask, offset so that it shows the edges.
    Add<Image>("Child", maskImage->gameObject(), {-10, 5, 40, 10}, Color::red);
    // A later sibling is not masked.
    Add<Image>("After", canvas->gameObject(), {60, 0, 10, 10}, Color::green);
    Frame f = Draw();
    EXPECT_TRUE(f.Is(30, 30, Color::red)) << f.Describe(30, 30);   // child inside the mask
    EXPECT_TRUE(f.Is(15, 30, Color::black)) << f.Describe(15, 30);  // child outside: clipped
    EXPECT_TRUE(f.Is(45, 30, Color::black)) << f.Describe(45, 30);
    EXPECT_TRUE(f.Is(30, 22, Color::blue)) << f.Describe(30, 22);  // the mask graphic shows
    EXPECT_TRUE(f.Is(65, 5, Color::green)) << f.Describe(65, 5);

    // Hiding the graphic must not stop the clipping: the blue goes, while the child stays cut to
    // the same area.
    mask->showMaskGraphic = false;
    f = Draw();
    EXPECT_TRUE(f.Is(30, 30, Color::red));
    EXPECT_TRUE(f.Is(30, 22, Color::black)) << f.Describe(30, 22);
    EXPECT_TRUE(f.Is(15, 30, Color::black));
}

// Outer covers x 10..50 and inner x 30..70, so the red child may show in x 30..50 only. Both mask
// graphics are hidden, or their white would cover the black that the probes expect.
TEST_F(UiRenderTest, NestedMasksClipToTheirIntersection) {
    Canvas* canvas = MakeCanvas();
    auto* outer = Add<Image>("Outer", canvas->gameObject(), {10, 10, 40, 40});
    outer->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    auto* inner = Add<Image>("Inner", outer->gameObject(), {20, 0, 40, 40});  // x 30..70
    inner->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    Add<Image>("Child", inner->gameObject(), {-30, 0, 90, 40}, Color::red);   // x 0..90
    // After the inner mask closes, the outer still clips its other children.
    Add<Image>("Second", outer->gameObject(), {-10, 0, 80, 5}, Color::green);  // x 0..80, y 10..15
    Frame f = Draw();
    EXPECT_TRUE(f.Is(40, 30, Color::red)) << f.Describe(40, 30);
    EXPECT_TRUE(f.Is(20, 30, Color::black)) << f.Describe(20, 30);  // in outer only
    EXPECT_TRUE(f.Is(60, 30, Color::black)) << f.Describe(60, 30);  // in inner only
    // x 15 is outside the inner mask, so green here needs the inner clip to be gone; x 60 below is
    // outside the outer one and must stay black.
    EXPECT_TRUE(f.Is(15, 12, Color::green)) << f.Describe(15, 12);
    EXPECT_TRUE(f.Is(40, 12, Color::green)) << f.Describe(40, 12);  // the inner level was closed
    EXPECT_TRUE(f.Is(5, 12, Color::black)) << f.Describe(5, 12);
    EXPECT_TRUE(f.Is(60, 12, Color::black)) << f.Describe(60, 12);
}

TEST_F(UiRenderTest, RectMask2DClipsByItsRectangle) {
    Canvas* canvas = MakeCanvas();
    SceneObject* clip = Place("Clip", canvas->gameObject(), {20, 20, 20, 20});
    // The clipping object carries no graphic: the rectangle alone, 20..40 both ways, cuts the
    // child, which spans 10..50.
    clip->AddComponent<RectMask2D>();
    Add<Image>("Child", clip, {-10, -10, 40, 40}, Color::red);
    Frame f = Draw();
    EXPECT_TRUE(f.Is(20, 20, Color::red)) << f.Describe(20, 20);
    EXPECT_TRUE(f.Is(39, 39, Color::red)) << f.Describe(39, 39);
    EXPECT_TRUE(f.Is(19, 30, Color::black)) << f.Describe(19, 30);
    EXPECT_TRUE(f.Is(40, 30, Color::black)) << f.Describe(40, 30);
    EXPECT_TRUE(f.Is(30, 41, Color::black)) << f.Describe(30, 41);
}

// White over black makes the red channel a direct reading of the alpha: 0.5 * 255 is about 128,
// and the nested group gives 0.5 * 0.5 * 255, about 64. The tolerance of 2 absorbs rounding.
TEST_F(UiRenderTest, CanvasGroupAlphaMultipliesDown) {
    Canvas* canvas = MakeCanvas();
    SceneObject* group = Place("Group", canvas->gameObject(), {0, 0, 80, 40});
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Add<Image>("Half", group, {0, 0, 20, 20});
    SceneObject* inner = Place("Inner", group, {40, 0, 20, 20});
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Add<Image>("Quarter", inner, {0, 0, 20, 20});
    Frame f = Draw();
    EXPECT_NEAR(f.red(10, 10), 128, 2);
    EXPECT_NEAR(f.red(50, 10), 64, 2);
}

TEST_F(UiRenderTest, OverlayIsDrawnOverEveryCanvas) {
    // A high sorting order and a full-screen image, so the overlay is seen only if it is drawn
    // after the canvases whatever their order.
    Canvas* canvas = MakeCanvas(RenderMode::ScreenSpaceOverlay, 100);
    Add<Image>("Back", canvas->gameObject(), {0, 0, float(kWidth), float(kHeight)}, Color::red);
    canvas->gameObject()->AddComponent<UiRenderOverlayBox>();
    ui::Overlay::Repaint();
    Frame f = Draw();
    EXPECT_TRUE(f.Is(20, kHeight - 20, Color::blue)) << f.Describe(20, kHeight - 20);
    EXPECT_TRUE(f.Is(5, 5, Color::red));
    // The label's text is white ink over the red.
    int white = 0;
    // The label's box is y 5..25 from the top, which is 39..59 from the bottom. Red has no green
    // in it, so a high green value can only come from the white ink.
    for (int y = kHeight - 25; y < kHeight - 5; ++y)
        for (int x = 50; x < 90; ++x) white += f.at(x, y)[1] > 200 ? 1 : 0;
    EXPECT_GT(white, 5);
}

// Two canvases, created in this order, and which of them must win where they overlap.
struct OrderCase {
    RenderMode firstMode;
    int firstOrder;
    RenderMode secondMode;
    int secondOrder;
    bool secondOnTop;
};

TEST_F(UiRenderTest, CanvasesDrawInSortingOrderWithOverlaysLast) {
    const OrderCase cases[] = {
        {RenderMode::ScreenSpaceOverlay, 0, RenderMode::ScreenSpaceOverlay, 1, true},
        {RenderMode::ScreenSpaceOverlay, 2, RenderMode::ScreenSpaceOverlay, 1, false},
        {RenderMode::ScreenSpaceOverlay, 0, RenderMode::ScreenSpaceOverlay, 0, true},  // later enabled on top
        // A camera canvas without any camera is drawn on the screen, under the overlays.
        {RenderMode::ScreenSpaceOverlay, 0, RenderMode::ScreenSpaceCamera, 5, false},
    };
    // A covers 0..40 and B 20..60 both ways, so (30, 30) lies in the overlap and shows the upper
    // canvas. The probes at (10, 10) and (50, 50) touch one image each and prove that both were
    // drawn.
    for (const OrderCase& c : cases) {
        Canvas* a = MakeCanvas(c.firstMode, c.firstOrder);
        Add<Image>("A", a->gameObject(), {0, 0, 40, 40}, Color::red);
        Canvas* b = MakeCanvas(c.secondMode, c.secondOrder);
        Add<Image>("B", b->gameObject(), {20, 20, 40, 40}, Color::green);
        Frame f = Draw();
        // The index of the case; the subtraction works because c is a reference into the array,
        // not a copy.
        SCOPED_TRACE(&c - cases);
        EXPECT_TRUE(f.Is(30, 30, c.secondOnTop ? Color::green : Color::red)) << f.Describe(30, 30);
        EXPECT_TRUE(f.Is(10, 10, Color::red));
        EXPECT_TRUE(f.Is(50, 50, Color::green));
        // Both canvases go before the next case, or they would be drawn along with its own pair.
        DestroyImmediate(a->gameObject());
        DestroyImmediate(b->gameObject());
    }
}

class CameraCanvasTest : public UiRenderTest {
protected:
    // The camera keeps its default position and lens, which the probes of both tests below rely
    // on.
    Camera* MakeCamera() {
        SceneObject* o = SceneObject::Create("Camera");
        o->tag = "MainCamera";
        return o->AddComponent<Camera>();
    }
    // Like Draw, but with the camera's pass before the screen-space one. Both go into the same
    // cleared frame, so screen-space canvases end up on top.
    Frame DrawWith(Camera& camera) {
        Clear();
        ui::LayoutAll();
        // The product applies the view first and the projection second, taking world positions to
        // clip space.
        renderer.DrawWorldSpace(camera, camera.projectionMatrix() * camera.worldToCameraMatrix());
        renderer.DrawScreenSpace(kWidth, kHeight);
        return Read();
    }
};

// A canvas that fills the view keeps pixel units, so the image lands on x 10..40 and y 20..36 as
// it would on the overlay. The probes stay a pixel or more away from the edges, as the projection
// may round them differently.
TEST_F(CameraCanvasTest, CameraCanvasFillsTheCameraViewOnItsPlane) {
    Camera* camera = MakeCamera();
    Canvas* canvas = MakeCanvas(RenderMode::ScreenSpaceCamera);
    canvas->worldCamera = camera;
    canvas->planeDistance = 10;
    Add<Image>("A", canvas->gameObject(), {10, 20, 30, 16}, Color::red);
    Frame f = DrawWith(*camera);
    EXPECT_TRUE(f.Is(11, 21, Color::red)) << f.Describe(11, 21);
    EXPECT_TRUE(f.Is(38, 34, Color::red)) << f.Describe(38, 34);
    EXPECT_TRUE(f.Is(8, 28, Color::black)) << f.Describe(8, 28);
    EXPECT_TRUE(f.Is(42, 28, Color::black)) << f.Describe(42, 28);
    // Beyond the far plane it is not seen.
    canvas->planeDistance = 2000;
    // DrawWith clears first, so the red of the earlier frame cannot linger and black means that
    // nothing was drawn.
    f = DrawWith(*camera);
    EXPECT_TRUE(f.Is(25, 28, Color::black)) << f.Describe(25, 28);
}

TEST_F(CameraCanvasTest, WorldCanvasIsSeenThroughTheCamera) {
    Camera* camera = MakeCamera();
    Canvas* canvas = MakeCanvas(RenderMode::WorldSpace);
    auto* rt = canvas->rectTransform();
    rt->SetSizeDelta({4, 4});
    // A centred pivot puts the 4 x 4 unit canvas around the point ten units ahead, at x and y
    // -2..2, so its middle falls on the centre pixel.
    rt->SetPivot({0.5f, 0.5f});
    canvas->transform()->SetPosition({0, 0, 10});
    SceneObject* fill = Place("Fill", canvas->gameObject(), {0, 0, 0, 0});
    auto* frt = static_cast<RectTransform*>(fill->transform());
    // Place leaves both anchors at the parent's bottom-left corner. Moving the upper one to the
    // opposite corner, with zero size and offset, stretches the object over the whole canvas.
    frt->SetAnchorMax({1, 1});
    fill->AddComponent<Image>()->color = Color::green;
    Frame f = DrawWith(*camera);
    EXPECT_TRUE(f.Is(kWidth / 2, kHeight / 2, Color::green)) << f.Describe(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(f.Is(2, 2, Color::black)) << f.Describe(2, 2);
    // Not on a layer the camera draws: nothing.
    camera->cullingMask = ~(1 << layers::UI);
    f = DrawWith(*camera);
    EXPECT_TRUE(f.Is(kWidth / 2, kHeight / 2, Color::black));
}

}  // namespace
}  // namespace eng::test
