#pragma once
// Fonts through FreeType: glyph metrics at integer pixel sizes, unhinted, so text measures the
// same on every machine. The toolkit ships DejaVu Sans (regular, bold, oblique, bold oblique) in
// engine/ui/fonts; books may ship their own .ttf/.otf files as resources ("Fonts/Serif").
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/types/Type.h"

namespace eng {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
TOMO_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic)

// One glyph's metrics in pixels at one size: the pen advance and the ink box relative to the
// pen position on the baseline (y up).
struct GlyphMetrics {
    float advance = 0;
    float bearingX = 0, bearingY = 0;
    float width = 0, height = 0;
    bool found = false;
};

// One font file.
class FontFace {
public:
    // Null (with a logged error) when the bytes are not a font.
    static std::shared_ptr<FontFace> FromBytes(std::vector<uint8_t> bytes, const std::string& name);
    static std::shared_ptr<FontFace> FromFile(const std::filesystem::path& file);
    ~FontFace();

    const std::string& name() const { return name_; }
    const GlyphMetrics& Glyph(char32_t c, int size);
    float Kerning(char32_t left, char32_t right, int size);
    // Vertical metrics in pixels from the font's design units.
    float ascender(int size) const;
    float descender(int size) const;  // negative below the baseline
    float lineHeight(int size) const;
    int unitsPerEm() const;

private:
    FontFace() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string name_;
    std::unordered_map<uint64_t, GlyphMetrics> glyphs_;
};

// A family: faces for the four styles (missing ones fall back to the regular face).
class Font {
public:
    // By name: a book resource ("Fonts/Serif", with "-Bold", "-Italic"/"-Oblique" and
    // "-BoldItalic"/"-BoldOblique" siblings for the styles), else a shipped family. The empty
    // name and the usual default names ("Arial", "LegacyRuntime", "DejaVuSans") give the shipped
    // default. Null when nothing matches.
    static std::shared_ptr<Font> Find(std::string_view name);
    static std::shared_ptr<Font> Default();
    // Where shipped fonts are looked up (the repository's engine/ui/fonts).
    static std::filesystem::path fontFolder();

    const std::string& name() const { return name_; }
    FontFace& Face(FontStyle style) const;

    std::string name_;
    std::shared_ptr<FontFace> faces[4];
};

}  // namespace eng
