/*
 * Rasterises a character on its first request and copies its coverage into a page shared by all
 * fonts and sizes. Glyph finds the face's record, which holds a FreeType face of its own, then
 * looks in the record's glyph map; on a miss it renders, has Insert reserve a rectangle, and Write
 * copies the rows in. Insert tries each page in turn, growing it before moving on, so pixel
 * positions stay fixed while page sizes change. Page versions tell the uploader what changed.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace eng::render {

namespace {

// The gutter is part of the reserved rectangle but not of the glyph's recorded size, so a 10 x 13
// bitmap takes up 11 x 14.
constexpr int kGutter = 1;      // empty pixels right of and above every glyph (no filtering bleed)
constexpr int kShelfStep = 4;   // shelf heights round up to this, so nearby sizes share shelves

// The raw bytes of a font resource, for a FreeType face of our own (FontFace keeps its face to
// itself: it only measures).
struct FontFileBytes {
    std::vector<uint8_t> bytes;
};

void RegisterFontBytesKind() {
    // The static initialiser runs once, so this can be called before every load.
    static const bool registered = [] {
        Resources::RegisterKind<FontFileBytes>({".ttf", ".otf"}, [](const std::vector<uint8_t>& b, const std::string&) {
            return std::static_pointer_cast<void>(std::make_shared<FontFileBytes>(FontFileBytes{b}));
        });
        return true;
    }();
    (void)registered;
}

// A face is named after its resource file ("Fonts/Serif.ttf") or, when shipped, after its
// file's stem in the font folder ("DejaVuSans-Bold").
std::vector<uint8_t> FontBytes(const std::string& faceName) {
    // "Fonts/Serif.ttf" is looked up as the resource "Fonts/Serif"; if that gives nothing,
    // "Serif.ttf" is tried in the font folder. A name without extension, such as
    // "DejaVuSans-Bold", gets ".ttf" there. An empty result means that neither was found.
    RegisterFontBytesKind();
    std::filesystem::path name(faceName);
    std::string resourcePath = std::filesystem::path(name).replace_extension().generic_string();
    if (auto res = Resources::Load<FontFileBytes>(resourcePath)) return res->bytes;
    std::ifstream in(Font::fontFolder() / (name.filename().string() + (name.has_extension() ? "" : ".ttf")),
                     std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

int RoundUp(int v, int step) { return (v + step - 1) / step * step; }

}  // namespace

struct GlyphAtlas::FaceRecord {
    std::weak_ptr<FontFace> owner;
    FontFace* metrics = nullptr;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::vector<uint8_t> bytes;  // FreeType reads from it for the face's lifetime
    std::unordered_map<uint64_t, AtlasGlyph> glyphs;
    // The face must go before its library. The bytes are still there at this point, since members
    // are destroyed after this body.
    ~FaceRecord() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// Pages are at least 16 pixels wide, and the largest size is never below the first, whatever is
// passed in.
GlyphAtlas::GlyphAtlas(int firstPageSize, int maxPageSize)
    : firstPageSize_(std::max(16, firstPageSize)), maxPageSize_(std::max(firstPageSize_, maxPageSize)) {}

GlyphAtlas::~GlyphAtlas() = default;

// --- packing ------------------------------------------------------------------------------------

// A shelf close to the request's height first, else a new shelf, else any shelf tall enough
// (so short glyphs do not fill tall shelves while there is room).
bool GlyphAtlas::PlaceOnShelf(Page& page, int w, int h, Slot& out, int index) {
    auto find = [&](int maxHeight) {
        Page::Shelf* best = nullptr;
        for (auto& s : page.shelves)
            if (s.height >= h && s.height <= maxHeight && s.x + w <= page.size && (!best || s.height < best->height))
                best = &s;
        return best;
    };
    // With h = 14 the limit is 14 + 7 + 4 = 25, so a 16 pixel shelf is taken; with h = 7 it is 14,
    // so that shelf is passed over and a new one of height 8 is opened if there is room.
    Page::Shelf* best = find(h + h / 2 + kShelfStep);
    if (!best && page.nextShelfY + h <= page.size) {
        // The last shelf may be cut to the rows left in the page, which still hold h by the check
        // above.
        int height = std::min(RoundUp(h, kShelfStep), page.size - page.nextShelfY);
        page.shelves.push_back({page.nextShelfY, height, 0});
        page.nextShelfY += height;
        best = &page.shelves.back();
    }
    if (!best) best = find(page.size);
    if (!best) return false;
    out = {index, best->x, best->y};
    best->x += w;
    return true;
}

bool GlyphAtlas::Grow(Page& page) {
    if (page.size >= maxPageSize_) return false;
    int size = std::min(page.size * 2, maxPageSize_);
    std::vector<uint8_t> pixels(size_t(size) * size_t(size), 0);
    // Rows are copied one by one because the row length changes. Old pixels keep their x and y,
    // and existing shelves gain free space on their right.
    for (int row = 0; row < page.size; ++row)
        std::memcpy(&pixels[size_t(row) * size_t(size)], &page.pixels[size_t(row) * size_t(page.size)], size_t(page.size));
    page.pixels = std::move(pixels);
    page.size = size;
    ++page.version;
    return true;
}

GlyphAtlas::Slot GlyphAtlas::Insert(int w, int h) {
    int pw = std::max(0, w) + kGutter, ph = std::max(0, h) + kGutter;
    // Refused before any page is touched; this also guarantees that the size loop for a new page
    // ends.
    if (pw > maxPageSize_ || ph > maxPageSize_) return {};
    Slot slot;
    for (size_t i = 0; i < pages_.size(); ++i) {
        Page& p = pages_[i];
        // Retries after each growth until the page is at its largest, so a new page starts only
        // when no existing one can take the rectangle.
        do {
            if (PlaceOnShelf(p, pw, ph, slot, static_cast<int>(i))) return slot;
        } while (Grow(p));
    }
    Page page;
    page.size = firstPageSize_;
    while (page.size < std::max(pw, ph)) page.size = std::min(page.size * 2, maxPageSize_);
    page.pixels.assign(size_t(page.size) * size_t(page.size), 0);
    pages_.push_back(std::move(page));
    PlaceOnShelf(pages_.back(), pw, ph, slot, static_cast<int>(pages_.size() - 1));
    return slot;
}

// Flips the rows, as pages store the bottom row first: with h = 3 at y = 8, row 0 lands on 10 and
// row 2 on 8. Whatever falls beyond the page's top or right edge is cut off.
void GlyphAtlas::Write(const Slot& slot, int w, int h, const uint8_t* rows, int pitch) {
    if (slot.page < 0 || slot.page >= static_cast<int>(pages_.size()) || !rows) return;
    Page& p = pages_[size_t(slot.page)];
    for (int r = 0; r < h; ++r) {
        int y = slot.y + (h - 1 - r);  // top row of the bitmap lands highest
        if (y < 0 || y >= p.size) continue;
        int n = std::min(w, p.size - slot.x);
        if (n > 0) std::memcpy(&p.pixels[size_t(y) * size_t(p.size) + size_t(slot.x)], rows + ptrdiff_t(r) * pitch, size_t(n));
    }
    ++p.version;
}

// Depends on the page's present size: x = 64 gives 0.25 in a 256 page but 0.125 once it has grown
// to 512. Coordinates must be asked for again after glyphs are added.
Rect GlyphAtlas::UvOf(const AtlasGlyph& g) const {
    if (g.page < 0 || g.page >= static_cast<int>(pages_.size())) return {};
    auto size = static_cast<float>(pages_[size_t(g.page)].size);
    return {static_cast<float>(g.x) / size, static_cast<float>(g.y) / size, static_cast<float>(g.width) / size,
            static_cast<float>(g.height) / size};
}

// --- glyphs -------------------------------------------------------------------------------------

GlyphAtlas::FaceRecord* GlyphAtlas::Record(const Font& font, FontStyle style) {
    FontFace& face = font.Face(style);
    std::shared_ptr<FontFace> owner;
    for (const auto& f : font.faces)
        if (f.get() == &face) owner = f;
    auto& slot = faces_[&face];
    // A new face can be allocated at a freed one's address, so a matching key is not enough; an
    // expired owner means the record belongs to the old face and is rebuilt.
    if (slot && !slot->owner.expired()) return slot.get();
    slot = std::make_unique<FaceRecord>();
    slot->owner = owner;
    slot->metrics = &face;
    slot->bytes = FontBytes(face.name());
    // On failure the record stays with a null face, which Glyph answers with an empty glyph.
    if (slot->bytes.empty() || FT_Init_FreeType(&slot->library) != 0 ||
        FT_New_Memory_Face(slot->library, slot->bytes.data(), static_cast<FT_Long>(slot->bytes.size()), 0, &slot->face) != 0) {
        Log::Error("glyph atlas: cannot read the font file of \"" + face.name() + "\"");
        if (slot->face) FT_Done_Face(slot->face);
        slot->face = nullptr;
    }
    return slot.get();
}

const AtlasGlyph& GlyphAtlas::Glyph(const Font& font, FontStyle style, int size, char32_t c) {
    static const AtlasGlyph kNone;
    FaceRecord* rec = Record(font, style);
    if (!rec->face || size <= 0) return kNone;
    uint64_t key = (uint64_t(uint32_t(size)) << 32) | uint64_t(c);
    if (auto it = rec->glyphs.find(key); it != rec->glyphs.end()) return it->second;
    // The entry is stored before rasterising, so spaces and missing characters stay as empty
    // glyphs and are not tried again. Map references survive later insertions, so g stays valid.
    AtlasGlyph& g = rec->glyphs[key];
    FT_Face face = rec->face;
    // The size is set each time because one face serves all sizes. Index 0 is the font's
    // missing-glyph shape, which is not drawn.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0 || FT_Get_Char_Index(face, c) == 0 ||
        FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0)
        return g;
    const FT_Bitmap& bm = face->glyph->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return g;
    auto w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    Slot slot = Insert(w, h);
    if (slot.page < 0) return g;
    Write(slot, w, h, bm.buffer, bm.pitch);
    const GlyphMetrics& m = rec->metrics->Glyph(c, size);
    g.page = slot.page;
    g.x = slot.x;
    g.y = slot.y;
    g.width = w;
    g.height = h;
    // Both boxes are measured from the pen on the baseline. With bitmap_top 12 and h 15 the
    // bitmap's bottom is at -3; an ink box with bearingY 11.5 and height 14 ends at -2.5, so the y
    // offset is -0.5.
    g.inkOffset = {static_cast<float>(face->glyph->bitmap_left) - m.bearingX,
                   static_cast<float>(face->glyph->bitmap_top - h) - (m.bearingY - m.height)};
    ++glyphCount_;
    return g;
}

}  // namespace eng::render
