// Glyph atlas packing and glyph rasterisation (no GL context needed).
#include <gtest/gtest.h>

#include "engine/render/GlyphAtlas.h"
#include "engine/ui/text/Font.h"
#include "tests/support/TestSupport.h"

namespace eng::render {
namespace {

// Checks that an atlas gives out slots that don't overlap, doubles a page up to its limit before
// it starts another, and rasterises a glyph once per style and size. The packing test is driven by
// a table: each row builds a fresh atlas, inserts its sizes over and over and compares the
// resulting pages with the expected ones. Pixel rows in a page count from the bottom, while
// written bitmaps come top row first. Only the glyph test needs the engine fixture; the others use
// the atlas alone.
struct PackCase {
    const char* name;
    int firstPage, maxPage;
    std::vector<std::pair<int, int>> sizes;  // w, h
    int count;                               // how many times the sizes repeat
    size_t pages;
    int lastPageSize;
};

// The rectangles are half open, so slots that merely touch pass: with a at x 0 and 15 wide and b
// at x 15, 15 < 15 is false.
bool Overlap(const GlyphAtlas::Slot& a, std::pair<int, int> sa, const GlyphAtlas::Slot& b, std::pair<int, int> sb) {
    return a.page == b.page && a.x < b.x + sb.first && b.x < a.x + sa.first && a.y < b.y + sb.second &&
           b.y < a.y + sa.second;
}

TEST(GlyphAtlasTest, PacksRequestsWithoutOverlapGrowingThenAddingPages) {
    // At most 4 squares of 15 fit across a 64 page and 8 across a 128 one, so 16 and 64 per page:
    // 40 need the larger page, and 100 leave at least 36 for a second page, which must grow as
    // well.
    const PackCase cases[] = {
        {"small glyphs on one page", 256, 2048, {{10, 10}}, 100, 1, 256},
        {"a full page grows", 64, 128, {{15, 15}}, 40, 1, 128},
        {"a full largest page starts another", 64, 128, {{15, 15}}, 100, 2, 128},
        {"mixed heights", 128, 256, {{6, 9}, {12, 20}, {30, 4}, {9, 14}}, 40, 1, 256},
        {"one large request starts a page big enough", 64, 512, {{200, 100}}, 1, 1, 256},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.name);
        GlyphAtlas atlas(c.firstPage, c.maxPage);
        std::vector<std::pair<GlyphAtlas::Slot, std::pair<int, int>>> placed;
        for (int i = 0; i < c.count; ++i)
            for (auto size : c.sizes) {
                GlyphAtlas::Slot s = atlas.Insert(size.first, size.second);
                // A refused request has page -1, which must not reach the page lookup below.
                ASSERT_GE(s.page, 0);
                placed.push_back({s, size});
            }
        EXPECT_EQ(atlas.pages().size(), c.pages);
        EXPECT_EQ(atlas.pages().back().size, c.lastPageSize);
        for (size_t i = 0; i < placed.size(); ++i) {
            const auto& [s, size] = placed[i];
            // The size after the last insert, since a page may have grown after this slot was
            // given out.
            int pageSize = atlas.pages()[size_t(s.page)].size;
            ASSERT_LE(s.x + size.first, pageSize);
            ASSERT_LE(s.y + size.second, pageSize);
            for (size_t j = 0; j < i; ++j) ASSERT_FALSE(Overlap(s, size, placed[j].first, placed[j].second)) << i << " and " << j;
        }
    }
}

TEST(GlyphAtlasTest, RefusesWhatNoPageCanHold) {
    GlyphAtlas atlas(64, 64);
    EXPECT_EQ(atlas.Insert(70, 10).page, -1);
    EXPECT_EQ(atlas.Insert(10, 64).page, -1);  // the gutter does not fit
    EXPECT_TRUE(atlas.pages().empty());
}

TEST(GlyphAtlasTest, GrowingKeepsWhatWasWritten) {
    GlyphAtlas atlas(16, 64);
    GlyphAtlas::Slot first = atlas.Insert(3, 2);
    const uint8_t rows[6] = {1, 2, 3, 4, 5, 6};  // top row first
    atlas.Write(first, 3, 2, rows, 3);
    while (atlas.pages()[0].size == 16) atlas.Insert(7, 7);
    // Taken after the loop, so that size and pixels are those of the grown page. The slot's
    // coordinates must still hold there.
    const GlyphAtlas::Page& p = atlas.pages()[0];
    EXPECT_EQ(p.size, 32);
    auto at = [&](int x, int y) { return p.pixels[size_t(y) * size_t(p.size) + size_t(x)]; };
    EXPECT_EQ(at(first.x, first.y + 1), 1);  // the top row lands highest
    // The second row written, 4 5 6, lies at first.y, so its third pixel is 6.
    EXPECT_EQ(at(first.x + 2, first.y), 6);
}

// Fonts are loaded into the engine's font cache.
using GlyphRasterTest = test::EngineTest;

TEST_F(GlyphRasterTest, RasterisesEachGlyphOnceByFontStyleAndSize) {
    auto font = Font::Default();
    ASSERT_TRUE(font);
    GlyphAtlas atlas;
    // The reference is used until the end of the test, so later glyphs must not move this entry.
    const AtlasGlyph& a = atlas.Glyph(*font, FontStyle::Normal, 20, U'A');
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(&atlas.Glyph(*font, FontStyle::Normal, 20, U'A'), &a);
    EXPECT_EQ(atlas.glyphCount(), 1u);
    const AtlasGlyph& bold = atlas.Glyph(*font, FontStyle::Bold, 20, U'A');
    const AtlasGlyph& bigger = atlas.Glyph(*font, FontStyle::Normal, 40, U'A');
    EXPECT_EQ(atlas.glyphCount(), 3u);
    EXPECT_GT(bold.width, a.width);
    EXPECT_GT(bigger.height, a.height * 3 / 2);
    EXPECT_TRUE(atlas.Glyph(*font, FontStyle::Normal, 20, U' ').empty());
    EXPECT_TRUE(atlas.Glyph(*font, FontStyle::Normal, 0, U'A').empty());
    // The bitmap sits on the ink box the layout measures, within a pixel.
    EXPECT_LT(std::abs(a.inkOffset.x), 1.0f);
    EXPECT_LT(std::abs(a.inkOffset.y), 1.0f);
    // Ink inside the glyph's slot, none elsewhere on the page.
    const GlyphAtlas::Page& p = atlas.pages()[size_t(a.page)];
    long inside = 0, outside = 0;
    for (int y = 0; y < p.size; ++y)
        for (int x = 0; x < p.size; ++x) {
            // Glyphs that landed on another page don't count as covering this one.
            bool in = false;
            for (const AtlasGlyph* g : {&a, &bold, &bigger})
                in |= g->page == a.page && x >= g->x && x < g->x + g->width && y >= g->y && y < g->y + g->height;
            (in ? inside : outside) += p.pixels[size_t(y) * size_t(p.size) + size_t(x)];
        }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
    Rect uv = atlas.UvOf(a);
    EXPECT_FLOAT_EQ(uv.width, float(a.width) / float(p.size));
}

}  // namespace
}  // namespace eng::render
