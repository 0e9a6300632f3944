#pragma once
// Glyph atlas: the glyph bitmaps that texts need, rasterised with FreeType and packed into
// single-channel coverage pages. Glyphs are keyed by font, style (the face bold/italic pick),
// pixel size and character; each is rasterised once. A full page grows (doubling, keeping what is
// packed where it is) up to the largest page size, then a new page starts.
//
// Pages are CPU-side here (row 0 is the bottom row, as OpenGL uploads them); the interface
// renderer uploads a page whenever its `version` changed. Nothing in this file needs a GL context.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/text/Font.h"

namespace eng::render {

// Where a glyph's bitmap lies: its page, pixel rectangle in the page, and how the bitmap sits
// against the glyph's ink box (the unhinted metrics the layout used).
struct AtlasGlyph {
    int page = -1;        // -1: nothing to draw (a space, or a character the font lacks)
    int x = 0, y = 0;     // bottom-left pixel in the page
    int width = 0, height = 0;
    Vector2 inkOffset;    // bitmap bottom-left minus ink box bottom-left, pixels
    bool empty() const { return page < 0 || width == 0 || height == 0; }
};

class GlyphAtlas {
public:
    struct Page {
        int size = 0;                 // square, size x size
        std::vector<uint8_t> pixels;  // coverage, row 0 at the bottom
        uint64_t version = 1;         // grows with every change
        struct Shelf {
            int y, height, x;         // next free x on the shelf
        };
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
    };
    struct Slot {
        int page = -1;
        int x = 0, y = 0;
    };

    // `firstPageSize`: new pages start this large; `maxPageSize`: they grow up to this.
    explicit GlyphAtlas(int firstPageSize = 256, int maxPageSize = 2048);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph for a character of a text's font at a size and style; rasterised and packed on
    // first use. Empty when there is no ink (or the font file cannot be read again).
    const AtlasGlyph& Glyph(const Font& font, FontStyle style, int size, char32_t c);

    // Reserves a w x h rectangle (plus a one-pixel gutter) and returns where it went; page -1
    // when it is larger than a whole page.
    Slot Insert(int w, int h);
    // Copies rows of coverage (top row first, as FreeType gives them) into a slot.
    void Write(const Slot& slot, int w, int h, const uint8_t* topDownRows, int pitch);

    const std::vector<Page>& pages() const { return pages_; }
    // Texture coordinates of a glyph's bitmap in its page (0..1, origin bottom-left).
    Rect UvOf(const AtlasGlyph& g) const;
    size_t glyphCount() const { return glyphCount_; }

private:
    struct FaceRecord;
    FaceRecord* Record(const Font& font, FontStyle style);
    bool PlaceOnShelf(Page& page, int w, int h, Slot& out, int index);
    bool Grow(Page& page);

    int firstPageSize_, maxPageSize_;
    std::vector<Page> pages_;
    std::map<const FontFace*, std::unique_ptr<FaceRecord>> faces_;
    size_t glyphCount_ = 0;
};

}  // namespace eng::render
