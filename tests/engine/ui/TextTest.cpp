// Text sizes against metrics read straight from the shipped font with FreeType.
#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/ui/text/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace eng::test {
namespace {

// The shipped regular face, read independently of the toolkit.
class FontMetrics {
public:
    // Reads the font from the source tree. The check is EXPECT because gtest's fatal assertions
    // return from the function, which a constructor does not allow.
    explicit FontMetrics(const char* file = "DejaVuSans.ttf") {
        FT_Init_FreeType(&lib_);
        std::string path = (SourceDir() / "engine/ui/fonts" / file).string();
        EXPECT_EQ(FT_New_Face(lib_, path.c_str(), 0, &face_), 0) << path;
    }
    // The face goes first: closing the library also frees the faces it still owns, and the handle
    // would then be stale.
    ~FontMetrics() {
        FT_Done_Face(face_);
        FT_Done_FreeType(lib_);
    }
    // Width of one unwrapped line: advances plus kerning.
    float Width(const std::string& ascii, int size) {
        // A width of 0 means the same as the height. The size is set on each call because one face
        // serves tests of several sizes.
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size));
        float w = 0;
        // One byte is taken as one character, so the text must be ASCII.
        for (size_t i = 0; i < ascii.size(); ++i) {
            FT_UInt g = FT_Get_Char_Index(face_, static_cast<unsigned char>(ascii[i]));
            // Without hinting the advance is not fitted to the pixel grid. linearHoriAdvance is in
            // 16.16 fixed point, hence the division by 65536.
            FT_Load_Glyph(face_, g, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
            w += static_cast<float>(face_->glyph->linearHoriAdvance) / 65536.0f;
            // Kerning belongs to a pair, so the first character has none. It is read in font units
            // and scaled here to avoid rounding: -152 units at size 32 with 2048 units per EM
            // would be -2.375 pixels.
            if (i > 0 && FT_HAS_KERNING(face_)) {
                FT_Vector k;
                FT_Get_Kerning(face_, FT_Get_Char_Index(face_, static_cast<unsigned char>(ascii[i - 1])), g,
                               FT_KERNING_UNSCALED, &k);
                w += static_cast<float>(k.x) * static_cast<float>(size) / static_cast<float>(face_->units_per_EM);
            }
        }
        return w;
    }
    // Scales the face's own line distance without rounding, and does not depend on the size last
    // set by Width.
    float LineHeight(int size) const {
        return static_cast<float>(face_->height) * static_cast<float>(size) / static_cast<float>(face_->units_per_EM);
    }

private:
    FT_Library lib_ = nullptr;
    FT_Face face_ = nullptr;
};

class TextTest : public UiTest {
protected:
    // The fields follow a comma inside the Text object, so they must be non-empty and carry no
    // comma at either end. Each call loads another canvas and leaves earlier labels in place,
    // which lets a test compare two of them.
    Text* MakeText(const std::string& fields, Vector2 size = {400, 200}) {
        SceneObject* root = Load(CanvasJson("Canvas", 0, R"([{"name": "Label", "transform": {"type": "RectTransform",
            "sizeDelta": [)" + std::to_string(size.x) + "," + std::to_string(size.y) + R"(]},
            "components": [{"type": "Text", )" + fields + "}]}]"));
        return root->FindChild("Label")->GetComponent<Text>();
    }
    FontMetrics metrics;
};

TEST_F(TextTest, PreferredSizesComeFromTheFontMetrics) {
    struct Case {
        const char* text;
        int size;
        float spacing;
        int lines;
        const char* widest;
    } cases[] = {
        {"Hello, World", 20, 1, 1, "Hello, World"},
        {"AVAWAY To", 32, 1, 1, "AVAWAY To"},
        {"one\nlonger line", 14, 1, 2, "longer line"},
        {"a\nb\nc", 10, 1.5f, 3, "a"},
    };
    for (const auto& c : cases) {
        Text* t = MakeText(R"("fontSize": )" + std::to_string(c.size) + R"(, "lineSpacing": )" + std::to_string(c.spacing));
        t->text = c.text;
        float widest = 0;
        std::string s = c.text;
        // Splits at newlines to find the widest line. After the last line start becomes size + 1
        // and ends the loop; the <= lets an empty line after a final newline be measured too.
        for (size_t start = 0; start <= s.size();) {
            size_t end = s.find('\n', start);
            if (end == std::string::npos) end = s.size();
            widest = std::max(widest, metrics.Width(s.substr(start, end - start), c.size));
            start = end + 1;
        }
        EXPECT_NEAR(t->preferredWidth(), widest, 1e-3) << c.text;
        // Spacing multiplies every line, a single one included: three lines at 1.5 are 4.5 line
        // heights.
        EXPECT_NEAR(t->preferredHeight(), metrics.LineHeight(c.size) * c.spacing * static_cast<float>(c.lines), 1e-3) << c.text;
    }
}

TEST_F(TextTest, RichTextTagsChangeStyleSizeAndColour) {
    Text* t = MakeText(R"("fontSize": 20)");
    t->text = "<b>Bold</b>";
    FontMetrics bold("DejaVuSans-Bold.ttf");
    EXPECT_NEAR(t->preferredWidth(), bold.Width("Bold", 20), 1e-3);
    t->text = "a<size=40>b</size>";
    // The two letters are measured apart, so no kerning is expected across the change of size.
    EXPECT_NEAR(t->preferredWidth(), metrics.Width("a", 20) + metrics.Width("b", 40), 1e-3);
    EXPECT_NEAR(t->preferredHeight(), metrics.LineHeight(40), 1e-3);  // the tallest size sets the line
    t->text = "<color=red>r</color><color=#00FF0080>g</color><color=orange>o</color>w";
    const auto& g = t->glyphs();
    // Tags produce no glyphs, so just the four letters remain. This is an ASSERT because the lines
    // below index them.
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[0].color, Color::red);
    // The fourth hex pair is alpha: 80 is 128 of 255.
    EXPECT_EQ(g[1].color, (Color{0, 1, 0, 128 / 255.0f}));
    EXPECT_EQ(g[2].color, (Color{1, 165 / 255.0f, 0, 1}));
    EXPECT_EQ(g[3].color, t->color);
    // Tags that do not parse are text; with rich text off every tag is text.
    t->text = "<size=big>x</b>";
    // One glyph for each of the 15 characters, so neither the bad size nor the stray closing tag
    // was swallowed.
    EXPECT_EQ(t->glyphs().size(), std::string("<size=big>x</b>").size());
    t->supportRichText = false;
    t->text = "<b>x</b>";
    EXPECT_EQ(t->glyphs().size(), 8u);
}

TEST_F(TextTest, WrappingKeepsLinesInsideTheWidth) {
    // Vertical overflow keeps the height of 50 from limiting the lines, so the width of 120 alone
    // decides the wrapping.
    Text* t = MakeText(R"("fontSize": 16, "verticalOverflow": "Overflow")", {120, 50});
    t->text = "the quick brown fox jumps over the lazy dog";
    const TextLayout& l = t->layout();
    EXPECT_GT(l.lines.size(), 1u);
    for (const auto& line : l.lines) EXPECT_LE(line.width, 120.001f);
    // Narrower means taller.
    float h120 = t->preferredHeight();
    Text* narrow = MakeText(R"("fontSize": 16)", {60, 50});
    narrow->text = t->text;
    EXPECT_GT(narrow->preferredHeight(), h120);
    // With wrapping off the same label has to lay out anew as one line; its earlier height is
    // already saved in h120.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(t->layout().lines.size(), 1u);
    EXPECT_NEAR(t->preferredHeight(), metrics.LineHeight(16), 1e-3);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    // Horizontal overflow turns wrapping off, so the whole text has to fit as one line.
    Text* t = MakeText(R"("resizeTextForBestFit": true, "resizeTextMinSize": 8, "resizeTextMaxSize": 60,
                         "horizontalOverflow": "Overflow")", {120, 80});
    t->text = "Fit me";
    int used = t->fontSizeUsed();
    // The size must lie strictly between the limits. At 60 the search would have been stopped by
    // the maximum, and the check of the next size up would prove nothing.
    ASSERT_GT(used, 8);
    ASSERT_LT(used, 60);
    // Judges a size by the independent metrics, not by the label's own layout. Width and height
    // both grow with the size, so a size that fits followed by one that does not is the largest.
    auto fits = [&](int size) {
        return metrics.Width("Fit me", size) <= 120.001f && metrics.LineHeight(size) <= 80.001f;
    };
    EXPECT_TRUE(fits(used));
    EXPECT_FALSE(fits(used + 1));
    // The glyphs use that size.
    for (const auto& g : t->glyphs()) EXPECT_EQ(g.fontSize, used);
    t->text = "Fit me, but this is much longer";
    EXPECT_LT(t->fontSizeUsed(), used);
}

// The search up to the largest int size finds what a search up to 60 finds, the smallest size
// when none fits.
TEST_F(TextTest, BestFitUpToTheLargestSizeFindsTheSameSize) {
    // Ends in an open key; the caller appends the number.
    const std::string fit = R"("resizeTextForBestFit": true, "resizeTextMinSize": 8, "horizontalOverflow": "Overflow",
                               "resizeTextMaxSize": )";
    // The first box fits some sizes between the limits; the second is too small even for 8, so
    // both searches must fall back to the minimum.
    for (Vector2 rect : {Vector2{120, 80}, Vector2{4, 4}}) {
        SCOPED_TRACE(rect.x);
        Text* upTo60 = MakeText(fit + "60", rect);
        // This is the largest 32-bit int, so adding one to the upper limit or summing both limits
        // would overflow.
        Text* upToAny = MakeText(fit + "2147483647", rect);
        upTo60->text = upToAny->text = "Fit me";
        EXPECT_EQ(upToAny->fontSizeUsed(), upTo60->fontSizeUsed());
        EXPECT_GE(upToAny->fontSizeUsed(), 8);
    }
}

// A wrapped best-fit label shrinks until each word fits on its line whole, as the
// annotation toolbar's "Concluir" button (72x52, sizes 10 to 20) needs.
TEST_F(TextTest, WrappedBestFitNeverBreaksAWordInside) {
    struct Case { const char* text; float width, height; };
    const Case cases[] = {{"Concluir", 72, 52}, {"Sequencias didaticas", 90, 60}, {"Apagar tudo", 60, 52}};
    for (const Case& c : cases) {
        Text* t = MakeText(R"("resizeTextForBestFit": true, "resizeTextMinSize": 10, "resizeTextMaxSize": 20)",
                           {c.width, c.height});
        t->text = c.text;
        const TextLayout& l = t->layout();
        for (const auto& line : l.lines) {
            // The index just past the line. A line's count includes the space it was broken at, so
            // that space is the character before end. The last line reaches the end of the text
            // and is skipped; the labels are ASCII, so indexing by byte is exact.
            int end = line.firstChar + line.charCount;
            if (end >= static_cast<int>(t->text.size())) continue;
            // Every line but the last ends at a space, never inside a word.
            EXPECT_EQ(t->text[static_cast<size_t>(end - 1)], ' ') << c.text << " size " << t->fontSizeUsed();
        }
    }
}

TEST_F(TextTest, AlignmentAndGlyphModifiers) {
    Text* t = MakeText(R"("fontSize": 20, "alignment": "MiddleCenter")", {300, 100});
    t->text = "Mid";
    const TextLayout& l = t->layout();
    ASSERT_EQ(l.lines.size(), 1u);
    float w = metrics.Width("Mid", 20);
    EXPECT_NEAR(t->glyphs().front().origin.x, -w / 2, 1e-3);  // the rectangle is centred on its pivot
    // Heights grow upwards from the pivot, so a centred single line has its top half a line height
    // above 0.
    EXPECT_NEAR(l.lines[0].top, metrics.LineHeight(20) / 2, 1e-3);
    // Kept as a copy, since the quads are built again once a modifier is added.
    float x0 = t->glyphs()[1].rect.x;
    int id = t->AddGlyphModifier([](std::vector<GlyphQuad>& q) { q[1].rect.x += 5; });
    EXPECT_NEAR(t->glyphs()[1].rect.x, x0 + 5, 1e-4);
    // Three glyphs with four corners each.
    EXPECT_EQ(t->mesh().vertices.size(), 12u);
    t->RemoveGlyphModifier(id);
    // Removal has to bring back the unshifted quads, so a modifier's change must not remain in
    // them.
    EXPECT_NEAR(t->glyphs()[1].rect.x, x0, 1e-4);
}

TEST_F(TextTest, UnknownFontFallsBackWithAnError) {
    Text* t = MakeText(R"("font": "NoSuchFont")");
    t->text = "x";
    // A width above zero shows that some face was used in place of the missing one.
    EXPECT_GT(t->preferredWidth(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no font named \"NoSuchFont\""));
}

}  // namespace
}  // namespace eng::test
