/*
 * Loads scalable fonts through FreeType, measures their glyphs in pixels and groups faces into
 * families of four styles. Files and resources both end in FontFace::FromBytes, which keeps the
 * bytes next to the FreeType face that reads them. Font::Find sends default names to the shipped
 * default family, and looks for others first among the resources and then in the shipped folder.
 * Shipped families are cached per engine, glyph metrics per face, and the FreeType library is
 * shared by the process.
 */
#include "engine/ui/text/Font.h"

#include <fstream>
#include <iterator>
#include <map>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#ifndef TOMO_UI_FONT_DIR
#define TOMO_UI_FONT_DIR "engine/ui/fonts"
#endif

namespace eng {

namespace {

FT_Library Library() {
    // A function-local static starts FreeType once, on first use.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) Log::Error("FreeType failed to start");
        return l;
    }();
    return lib;
}

// The shipped fonts' folder, fixed for the process (as is the FreeType library above).
const std::filesystem::path& FolderSetting() {
    static const std::filesystem::path folder = TOMO_UI_FONT_DIR;
    return folder;
}

// The resources kind for font files.
const bool kFontKind = [] {
    Resources::RegisterKind<FontFace>({".ttf", ".otf"}, [](const std::vector<uint8_t>& bytes, const std::string& path) {
        return std::static_pointer_cast<void>(FontFace::FromBytes(bytes, path));
    });
    return true;
}();

}  // namespace

struct FontFace::Impl {
    std::vector<uint8_t> bytes;  // FreeType reads from it for the face's lifetime
    FT_Face face = nullptr;
    int currentSize = 0;
    // The destructor body runs before the members are destroyed, so the face is closed while its
    // bytes still exist.
    ~Impl() {
        if (face) FT_Done_Face(face);
    }
    // The pixel size is state of the face itself, so it must be set before a glyph is loaded. A
    // failed change leaves currentSize as it was.
    bool SetSize(int size) {
        if (size == currentSize) return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) return false;
        currentSize = size;
        return true;
    }
};

// Defined here because destroying impl_ needs the complete Impl type.
FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::FromBytes(std::vector<uint8_t> bytes, const std::string& name) {
    (void)kFontKind;
    FT_Library lib = Library();
    if (!lib || bytes.empty()) return nullptr;
    std::shared_ptr<FontFace> f(new FontFace());
    f->impl_ = std::make_unique<Impl>();
    f->impl_->bytes = std::move(bytes);
    f->name_ = name;
    // FreeType does not copy the buffer, so the bytes are moved into their final home first. The 0
    // picks the first face in the file. On failure, dropping f also closes a face that opened but
    // is not scalable.
    if (FT_New_Memory_Face(lib, f->impl_->bytes.data(), static_cast<FT_Long>(f->impl_->bytes.size()), 0,
                           &f->impl_->face) != 0 ||
        !FT_IS_SCALABLE(f->impl_->face)) {
        Log::Error("font \"" + name + "\" is not a scalable font file");
        return nullptr;
    }
    return f;
}

// A file that cannot be opened, or is empty, gives null without a log entry. The face is named
// after the file without its extension.
std::shared_ptr<FontFace> FontFace::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(std::move(bytes), file.stem().string());
}

const GlyphMetrics& FontFace::Glyph(char32_t c, int size) {
    // Size in the upper half, character in the lower: 'A' at size 12 is 0x0000000C00000041.
    uint64_t key = (static_cast<uint64_t>(size) << 32) | c;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    GlyphMetrics m;
    FT_Face face = impl_->face;
    FT_UInt index = FT_Get_Char_Index(face, c);
    if (size > 0 && impl_->SetSize(size) &&
        FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
        const FT_Glyph_Metrics& gm = face->glyph->metrics;
        // The linear advance is 16.16 fixed point (786432 is 12 pixels) and the other metrics are
        // 26.6 (640 is 10 pixels), hence the two divisors. Without hinting, fractions of a pixel
        // are kept.
        m.advance = static_cast<float>(face->glyph->linearHoriAdvance) / 65536.0f;
        m.bearingX = static_cast<float>(gm.horiBearingX) / 64.0f;
        m.bearingY = static_cast<float>(gm.horiBearingY) / 64.0f;
        m.width = static_cast<float>(gm.width) / 64.0f;
        m.height = static_cast<float>(gm.height) / 64.0f;
        // Index 0 is the font's missing-glyph shape: its metrics are filled in, but found stays
        // false.
        m.found = index != 0;
    }
    // Failures are stored too, as default metrics, so they are not tried again.
    return glyphs_.emplace(key, m).first->second;
}

float FontFace::Kerning(char32_t left, char32_t right, int size) {
    FT_Face face = impl_->face;
    if (!FT_HAS_KERNING(face) || size <= 0) return 0;
    FT_Vector k{0, 0};
    // Asks for font units, so the result does not depend on the pixel size last set on the face.
    // With 2000 units per em, -100 units at size 20 is -1 pixel.
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_UNSCALED, &k);
    return static_cast<float>(k.x) * static_cast<float>(size) / static_cast<float>(face->units_per_EM);
}

int FontFace::unitsPerEm() const { return impl_->face->units_per_EM; }
float FontFace::ascender(int size) const {
    // Scales from font units without touching the face's current size: 1536 units of 2048 at size
    // 16 is 12 pixels.
    return static_cast<float>(impl_->face->ascender) * static_cast<float>(size) / static_cast<float>(unitsPerEm());
}
float FontFace::descender(int size) const {
    return static_cast<float>(impl_->face->descender) * static_cast<float>(size) / static_cast<float>(unitsPerEm());
}
float FontFace::lineHeight(int size) const {
    return static_cast<float>(impl_->face->height) * static_cast<float>(size) / static_cast<float>(unitsPerEm());
}

// --- families -----------------------------------------------------------------------------------

namespace {

const char* const kBoldSuffixes[] = {"-Bold"};
const char* const kItalicSuffixes[] = {"-Italic", "-Oblique"};
const char* const kBoldItalicSuffixes[] = {"-BoldItalic", "-BoldOblique"};

template <class Load, size_t N>
std::shared_ptr<FontFace> FirstOf(const std::string& base, const char* const (&suffixes)[N], Load&& load) {
    // Suffixes are tried in order and the first face that loads wins, so "-Italic" is preferred to
    // "-Oblique".
    for (const char* s : suffixes)
        if (auto f = load(base + s)) return f;
    return nullptr;
}

template <class Load>
std::shared_ptr<Font> MakeFamily(const std::string& name, Load&& load) {
    auto regular = load(name);
    // A family must have a regular face, since Font::Face falls back to it without a check; the
    // other three may stay null.
    if (!regular) return nullptr;
    auto font = std::make_shared<Font>();
    font->name_ = name;
    // The slots follow the FontStyle values that Face uses as an index: regular, bold, italic,
    // then both.
    font->faces[0] = regular;
    font->faces[1] = FirstOf(name, kBoldSuffixes, load);
    font->faces[2] = FirstOf(name, kItalicSuffixes, load);
    font->faces[3] = FirstOf(name, kBoldItalicSuffixes, load);
    return font;
}

bool IsDefaultName(std::string_view n) {
    return n.empty() || n == "Arial" || n == "LegacyRuntime" || n == "DejaVuSans" || n == "Default";
}

// The engine's shipped families by name, loaded on first use.
struct FontCache {
    std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts;
    bool warnedMissingDefault = false;
};
FontCache& Cache() { return Subsystem<FontCache>(); }
std::map<std::string, std::shared_ptr<Font>, std::less<>>& Shipped() { return Cache().fonts; }

std::shared_ptr<Font> ShippedFamily(const std::string& name) {
    auto& cache = Shipped();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto font = MakeFamily(name, [](const std::string& n) -> std::shared_ptr<FontFace> {
        std::filesystem::path file = FolderSetting() / (n + ".ttf");
        // With an error code, exists reports a failure as false instead of throwing.
        std::error_code ec;
        return std::filesystem::exists(file, ec) ? FontFace::FromFile(file) : nullptr;
    });
    // A missing family is cached as null, so the disk is not searched for it again on this engine.
    cache[name] = font;
    return font;
}

}  // namespace

std::filesystem::path Font::fontFolder() { return FolderSetting(); }

std::shared_ptr<Font> Font::Default() {
    auto f = ShippedFamily("DejaVuSans");
    if (!f) {
        bool& warned = Cache().warnedMissingDefault;
        if (!warned) Log::Error("the default font is missing from " + FolderSetting().string());
        warned = true;
    }
    return f;
}

std::shared_ptr<Font> Font::Find(std::string_view name) {
    if (IsDefaultName(name)) return Default();
    std::string n(name);
    // Resources come first, so a project font hides a shipped one of the same name. This path
    // builds a new Font on each call, unlike the cached shipped families.
    if (auto f = MakeFamily(n, [](const std::string& p) { return Resources::Load<FontFace>(p); })) return f;
    return ShippedFamily(n);
}

FontFace& Font::Face(FontStyle style) const {
    const auto& f = faces[static_cast<int>(style)];
    if (f) return *f;
    // A missing bold italic falls back to bold before regular; a missing bold or italic goes
    // straight to regular.
    if (style == FontStyle::BoldAndItalic && faces[1]) return *faces[1];
    return *faces[0];
}

}  // namespace eng
