#pragma once
// Text layout: rich-text parsing, line breaking, alignment and best fit over FreeType metrics.
//
// Rich text tags: <b>, <i>, <size=N>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> and their
// closing forms; a tag that does not parse is drawn as text. A line is as tall as the font's line
// height at the largest size on it, times the line spacing; the text block is the sum of its lines.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/text/Font.h"

namespace eng {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
TOMO_ENUM(HorizontalWrapMode, Wrap, Overflow)
TOMO_ENUM(VerticalWrapMode, Truncate, Overflow)

struct TextSettings {
    const Font* font = nullptr;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    bool richText = true;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
    Color color = Color::white;
    Rect rect;  // the area to lay out in (local space)
    bool operator==(const TextSettings&) const = default;
};

// One character of styled text.
struct StyledChar {
    char32_t c;
    int size;
    FontStyle style;
    Color color;
    int sourceIndex;  // byte offset in the source string
};

// One drawn character: its ink rectangle (local space, y up), pen position and style. Code may
// move or recolour quads through Text::AddGlyphModifier.
struct GlyphQuad {
    char32_t character = 0;
    int charIndex = 0;   // index among the visible characters of the plain text
    int line = 0;
    Rect rect;
    Vector2 origin;      // pen position on the baseline
    float advance = 0;
    int fontSize = 0;
    FontStyle style = FontStyle::Normal;
    Color color;
};

struct TextLine {
    int firstChar = 0;  // index into the styled characters
    int charCount = 0;
    float width = 0;
    float height = 0;   // line height times spacing
    float top = 0;      // y of the line's top edge (local space)
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    std::vector<TextLine> lines;
    int fontSizeUsed = 0;
    float width = 0, height = 0;  // of the laid-out block (all lines, before truncation for height)
    int visibleLines = 0;
};

class TextGenerator {
public:
    // Plain characters with their styles; tags are read when `rich`.
    static std::vector<StyledChar> Parse(std::string_view text, const TextSettings& s);
    // The tag-free text.
    static std::string StripTags(std::string_view text);
    static TextLayout Generate(std::string_view text, const TextSettings& s);
    // Width of the widest line without wrapping, and height when wrapped at the rectangle width.
    static float PreferredWidth(std::string_view text, const TextSettings& s);
    static float PreferredHeight(std::string_view text, const TextSettings& s);
    // A named or #hex colour; false when it is neither.
    static bool ParseColor(std::string_view spec, Color& out);
};

}  // namespace eng
