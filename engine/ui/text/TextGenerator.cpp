/*
 * Turns a tagged UTF-8 string into positioned glyph quads. Parse flattens the tags into one styled
 * character per code point, Measure gives each an advance, BreakLines cuts the row into lines, and
 * Generate stacks the lines and places the ink boxes. Characters and metrics are parallel arrays
 * that lines refer to by index, so they must come from the same parse. Best fit repeats measuring
 * and breaking at trial sizes before the final pass, while the preferred sizes stop after breaking
 * and use the unscaled font size.
 */
#include "engine/ui/text/TextGenerator.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

struct NamedColor {
    const char* name;
    uint32_t rgb;
};
const NamedColor kNamedColors[] = {
    {"aqua", 0x00ffff},   {"black", 0x000000},  {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},   {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},   {"gray", 0x808080},   {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},     {"olive", 0x808000},
    {"orange", 0xffa500}, {"purple", 0x800080}, {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},   {"white", 0xffffff},  {"yellow", 0xffff00},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes one UTF-8 sequence at i (advancing it); malformed bytes read as U+FFFD.
char32_t NextCodepoint(std::string_view s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0 || b >= 0xF8) return 0xFFFD;
    // Keeps the payload bits of the lead byte: 5, 4 or 3 for one, two or three continuation bytes.
    // C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    char32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call reads it afresh.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Bold and italic are counters, sizes and colours are stacks, so nested tags unwind one level per
// closing tag: after two opening bold tags and one closing tag the text is still bold.
struct StyleState {
    int bold = 0, italic = 0;
    std::vector<int> sizes;
    std::vector<Color> colors;
};

// Applies a tag's effect; false when it is not a tag we read (it is then drawn as text).
bool ApplyTag(std::string_view tag, StyleState& st) {
    if (tag == "b") return ++st.bold, true;
    if (tag == "i") return ++st.italic, true;
    if (tag == "/b") return st.bold > 0 && (--st.bold, true);
    if (tag == "/i") return st.italic > 0 && (--st.italic, true);
    if (tag == "/size") return !st.sizes.empty() && (st.sizes.pop_back(), true);
    if (tag == "/color") return !st.colors.empty() && (st.colors.pop_back(), true);
    if (tag.rfind("size=", 0) == 0) {
        std::string_view v = Unquote(tag.substr(5));
        // At most four digits keep n at 9999 or below, so it cannot overflow.
        if (v.empty() || v.size() > 4) return false;
        int n = 0;
        for (char c : v) {
            if (c < '0' || c > '9') return false;
            n = n * 10 + (c - '0');
        }
        if (n <= 0) return false;
        st.sizes.push_back(n);
        return true;
    }
    if (tag.rfind("color=", 0) == 0) {
        Color c;
        if (!TextGenerator::ParseColor(Unquote(tag.substr(6)), c)) return false;
        st.colors.push_back(c);
        return true;
    }
    return false;
}

FontStyle Combine(FontStyle base, const StyleState& st) {
    bool bold = base == FontStyle::Bold || base == FontStyle::BoldAndItalic || st.bold > 0;
    bool italic = base == FontStyle::Italic || base == FontStyle::BoldAndItalic || st.italic > 0;
    return bold ? (italic ? FontStyle::BoldAndItalic : FontStyle::Bold) : (italic ? FontStyle::Italic : FontStyle::Normal);
}

// --- line breaking -------------------------------------------------------------------------------

struct Metrics {
    std::vector<float> advance;   // per character, kerning with the previous one included
    std::vector<int> size;        // per character, after best-fit scaling
};

// Scales a size by the ratio of the used size to the base size, so tagged sizes keep their
// proportion under best fit: 20 in text of base size 10 becomes 30 when 15 is used. The minimum of
// 1 keeps tiny results from rounding to zero.
int Scaled(int size, int base, int used) {
    if (base == used || base <= 0) return size;
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(size) * used / base)));
}

Metrics Measure(const std::vector<StyledChar>& chars, const TextSettings& s, int used) {
    Metrics m;
    m.advance.resize(chars.size());
    m.size.resize(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        const StyledChar& c = chars[i];
        int size = Scaled(c.size, s.fontSize, used);
        m.size[i] = size;
        if (c.c == '\n') continue;
        FontFace& face = s.font->Face(c.style);
        float adv = face.Glyph(c.c, size).advance;
        // Kerning belongs to one face at one size, so a pair that differs in style or size gets
        // none.
        if (i > 0 && chars[i - 1].c != '\n' && chars[i - 1].style == c.style && m.size[i - 1] == size)
            adv += face.Kerning(chars[i - 1].c, c.c, size);
        m.advance[i] = adv;
    }
    return m;
}

struct Lines {
    std::vector<TextLine> lines;
    std::vector<float> ascent;  // per line
    float width = 0, height = 0;
    bool brokeWord = false;  // some line ends inside a word that is wider than the rectangle
};

// Takes the line's height from the style of the first character at its largest size. Line breaks
// do not count, so an empty line falls back to the base style and the size in use. The ascent is
// pushed together with the line because Generate reads both with the same index.
void FinishLine(Lines& out, TextLine line, const std::vector<StyledChar>& chars, const Metrics& m,
                const TextSettings& s, int used) {
    int maxSize = 0;
    FontStyle style = s.fontStyle;
    for (int i = line.firstChar; i < line.firstChar + line.charCount; ++i)
        if (chars[static_cast<size_t>(i)].c != '\n' && m.size[static_cast<size_t>(i)] > maxSize) {
            maxSize = m.size[static_cast<size_t>(i)];
            style = chars[static_cast<size_t>(i)].style;
        }
    if (maxSize == 0) maxSize = used;
    FontFace& face = s.font->Face(style);
    line.height = face.lineHeight(maxSize) * s.lineSpacing;
    out.ascent.push_back(face.ascender(maxSize));
    out.width = std::max(out.width, line.width);
    out.height += line.height;
    out.lines.push_back(line);
}

// Adds characters until one exceeds the limit, then cuts the line after its last space or, without
// one, before that character. With advances of 10 and a limit of 45, "ab cd" overflows at d: the
// first line takes three characters with width 20, and c is carried over with width 10 before d is
// added.
Lines BreakLines(const std::vector<StyledChar>& chars, const Metrics& m, const TextSettings& s, int used, bool wrap) {
    Lines out;
    float limit = s.rect.width;
    TextLine cur;
    int lastSpace = -1;
    float widthBeforeSpace = 0;
    auto widthOf = [&](int from, int to) {
        float w = 0;
        for (int k = from; k < to; ++k) w += m.advance[static_cast<size_t>(k)];
        return w;
    };
    for (int i = 0; i < static_cast<int>(chars.size()); ++i) {
        char32_t c = chars[static_cast<size_t>(i)].c;
        if (c == '\n') {
            cur.charCount = i + 1 - cur.firstChar;
            FinishLine(out, cur, chars, m, s, used);
            cur = TextLine{i + 1, 0, 0, 0, 0};
            lastSpace = -1;
            continue;
        }
        float adv = m.advance[static_cast<size_t>(i)];
        int count = i - cur.firstChar;
        // A space does not trigger a wrap, so it may hang past the limit. The count check puts at
        // least one character on a line however narrow the rectangle is, and the small margin
        // absorbs float rounding.
        if (wrap && count > 0 && c != ' ' && cur.width + adv > limit + 0.001f) {
            TextLine done = cur;
            int next;
            if (lastSpace >= 0) {
                done.charCount = lastSpace + 1 - cur.firstChar;
                done.width = widthBeforeSpace;
                next = lastSpace + 1;
            } else {
                done.charCount = count;
                next = i;
                out.brokeWord = true;
            }
            FinishLine(out, done, chars, m, s, used);
            cur = TextLine{next, 0, widthOf(next, i), 0, 0};
            lastSpace = -1;
        }
        if (c == ' ') {
            lastSpace = i;
            widthBeforeSpace = cur.width;
        }
        cur.width += adv;
    }
    // The last line is closed even when it holds no characters, so empty text and text ending in a
    // line break still get a final line with a height.
    cur.charCount = static_cast<int>(chars.size()) - cur.firstChar;
    FinishLine(out, cur, chars, m, s, used);
    return out;
}

// A wrapped size fits only when every word stays whole on its line.
bool Fits(const Lines& l, const TextSettings& s, bool wrap) {
    if (l.height > s.rect.height + 0.001f || l.brokeWord) return false;
    return wrap || l.width <= s.rect.width + 0.001f;
}

// A binary search between the two sizes, in 64 bits so that sizes near the int limit do not
// overflow their midpoint.
int BestFitSize(const std::vector<StyledChar>& chars, const TextSettings& s, bool wrap) {
    long long lo = std::max(1, s.minSize), hi = std::max<long long>(lo, s.maxSize);
    // Stays at the lower bound when no size fits, so the result may still overflow the rectangle.
    int best = static_cast<int>(lo);
    while (lo <= hi) {
        const int mid = static_cast<int>(lo + (hi - lo) / 2);
        Metrics m = Measure(chars, s, mid);
        if (Fits(BreakLines(chars, m, s, mid, wrap), s, wrap)) {
            // The search takes it that smaller sizes fit too, and so goes on only above this one.
            best = mid;
            lo = mid + 1LL;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace

bool TextGenerator::ParseColor(std::string_view spec, Color& out) {
    if (!spec.empty() && spec[0] == '#') {
        std::string_view hex = spec.substr(1);
        // Six digits leave the preset alpha of 255, eight replace it: "#ff8000" gives 255, 128, 0
        // and 255. The output is written only after every digit has passed.
        if (hex.size() != 6 && hex.size() != 8) return false;
        int v[4] = {0, 0, 0, 255};
        for (size_t k = 0; k < hex.size() / 2; ++k) {
            int hi = HexDigit(hex[k * 2]), lo = HexDigit(hex[k * 2 + 1]);
            if (hi < 0 || lo < 0) return false;
            v[k] = hi * 16 + lo;
        }
        out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
        return true;
    }
    for (const auto& n : kNamedColors)
        if (spec == n.name) {
            out = {((n.rgb >> 16) & 0xff) / 255.0f, ((n.rgb >> 8) & 0xff) / 255.0f, (n.rgb & 0xff) / 255.0f, 1};
            return true;
        }
    return false;
}

std::vector<StyledChar> TextGenerator::Parse(std::string_view text, const TextSettings& s) {
    std::vector<StyledChar> out;
    StyleState st;
    size_t i = 0;
    while (i < text.size()) {
        if (s.richText && text[i] == '<') {
            size_t close = text.find('>', i + 1);
            // An overlong or unknown tag falls through, so its opening bracket is decoded as an
            // ordinary character and reading goes on right after it.
            if (close != std::string_view::npos && close - i < 64 && ApplyTag(text.substr(i + 1, close - i - 1), st)) {
                i = close + 1;
                continue;
            }
        }
        int at = static_cast<int>(i);
        char32_t cp = NextCodepoint(text, i);
        // Dropping the carriage return makes a CR LF pair one line break.
        if (cp == '\r') continue;
        out.push_back({cp, st.sizes.empty() ? s.fontSize : st.sizes.back(), Combine(s.fontStyle, st),
                       st.colors.empty() ? s.color : st.colors.back(), at});
    }
    return out;
}

std::string TextGenerator::StripTags(std::string_view text) {
    TextSettings s;
    std::string out;
    size_t last = 0;
    for (const StyledChar& c : Parse(text, s)) {
        size_t at = static_cast<size_t>(c.sourceIndex);
        size_t len = 1;
        while (at + len < text.size() && (static_cast<unsigned char>(text[at + len]) & 0xC0) == 0x80) ++len;
        out.append(text.substr(at, len));
        last = at + len;
    }
    (void)last;
    return out;
}

TextLayout TextGenerator::Generate(std::string_view text, const TextSettings& s) {
    TextLayout out;
    out.fontSizeUsed = s.fontSize;
    if (!s.font) return out;
    auto chars = Parse(text, s);
    bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    if (s.bestFit) out.fontSizeUsed = BestFitSize(chars, s, wrap);
    int used = out.fontSizeUsed;
    Metrics m = Measure(chars, s, used);
    Lines l = BreakLines(chars, m, s, used, wrap);
    out.width = l.width;
    out.height = l.height;
    size_t visible = l.lines.size();
    // Drops whole lines from the bottom: a height of 50 keeps two lines of 20. The width and
    // height set above still cover all lines.
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        float h = 0;
        visible = 0;
        while (visible < l.lines.size() && h + l.lines[visible].height <= s.rect.height + 0.001f)
            h += l.lines[visible++].height;
    }
    float blockH = 0;
    for (size_t k = 0; k < visible; ++k) blockH += l.lines[k].height;
    // The anchor's factor sets how much of the free height goes above the block: a rectangle 100
    // high, a block of 40 and a factor of 0.5 leave 30.
    float top = s.rect.yMax() - (s.rect.height - blockH) * AnchorFromTop(s.alignment);
    int charIndex = 0;
    for (size_t k = 0; k < visible; ++k) {
        TextLine& line = l.lines[k];
        line.top = top;
        float pen = s.rect.xMin() + (s.rect.width - line.width) * AnchorX(s.alignment);
        float baseline = top - l.ascent[k];
        for (int i = line.firstChar; i < line.firstChar + line.charCount; ++i) {
            const StyledChar& c = chars[static_cast<size_t>(i)];
            if (c.c == '\n') continue;
            float adv = m.advance[static_cast<size_t>(i)];
            if (c.c != ' ' && c.c != '\t') {
                const GlyphMetrics& g = s.font->Face(c.style).Glyph(c.c, m.size[static_cast<size_t>(i)]);
                GlyphQuad q;
                q.character = c.c;
                q.charIndex = charIndex;
                q.line = static_cast<int>(k);
                q.origin = {pen, baseline};
                // The rectangle starts at its lower edge, while bearingY is the top of the ink: a
                // bearing of 10 with a height of 12 starts 2 below the baseline.
                q.rect = {pen + g.bearingX, baseline + g.bearingY - g.height, g.width, g.height};
                q.advance = adv;
                q.fontSize = m.size[static_cast<size_t>(i)];
                q.style = c.style;
                q.color = c.color;
                out.glyphs.push_back(q);
            }
            // Spaces and tabs get no quad but still count and move the pen, so b in "a b" has
            // index 2; line breaks do neither.
            ++charIndex;
            pen += adv;
        }
        top -= line.height;
    }
    out.visibleLines = static_cast<int>(visible);
    out.lines = std::move(l.lines);
    return out;
}

float TextGenerator::PreferredWidth(std::string_view text, const TextSettings& s) {
    if (!s.font) return 0;
    auto chars = Parse(text, s);
    // With wrapping off the rectangle is not read, which lets callers pass an empty one.
    return BreakLines(chars, Measure(chars, s, s.fontSize), s, s.fontSize, false).width;
}

float TextGenerator::PreferredHeight(std::string_view text, const TextSettings& s) {
    if (!s.font) return 0;
    auto chars = Parse(text, s);
    bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    return BreakLines(chars, Measure(chars, s, s.fontSize), s, s.fontSize, wrap).height;
}

}  // namespace eng
