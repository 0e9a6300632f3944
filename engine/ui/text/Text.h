#pragma once
// Text: a string laid out in its rectangle with a font by name. Sizes come from the font's
// FreeType metrics (see TextGenerator.h for rich text and line rules). The generated glyph quads
// are readable, and code may edit them through modifiers that run after each generation.
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/text/TextGenerator.h"

namespace eng {

class Text : public Graphic, public ILayoutElement {
    TOMO_COMPONENT(Text)
    std::string text;
    std::string font;  // "" for the shipped default
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    void SetText(std::string value) { text = std::move(value); }
    const std::string& GetText() const { return text; }

    // The font the name resolves to (null when it names nothing: an error is logged once).
    const Font* resolvedFont();
    TextSettings GenerationSettings(Rect area);
    // The current layout in the current rectangle (regenerated when text, settings or size change).
    const TextLayout& layout();
    // The glyph quads after modifiers.
    const std::vector<GlyphQuad>& glyphs();
    // The size best fit chose (the font size when best fit is off).
    int fontSizeUsed() { return layout().fontSizeUsed; }
    // Runs after each generation on the quads; returns an id for RemoveGlyphModifier.
    int AddGlyphModifier(std::function<void(std::vector<GlyphQuad>&)> fn);
    void RemoveGlyphModifier(int id);
    // Forces a new generation (for modifiers whose state changed).
    void SetVerticesDirty() { cacheValid_ = false; }

    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }
    std::string DebugState() const override;

protected:
    void PopulateMesh(UIMesh& m) override;

private:
    std::shared_ptr<Font> font_;
    std::string fontName_;
    bool fontMissingLogged_ = false;
    TextLayout layout_;
    std::vector<GlyphQuad> modified_;
    std::string cachedText_;
    TextSettings cachedSettings_;
    bool cacheValid_ = false;
    std::vector<std::pair<int, std::function<void(std::vector<GlyphQuad>&)>>> modifiers_;
    int nextModifier_ = 1;
    // Preferred sizes, kept while the text and settings stay the same.
    struct SizeCache {
        std::string text;
        TextSettings settings;
        float value = 0;
        bool valid = false;
    };
    mutable SizeCache preferredWidth_, preferredHeight_;
};

}  // namespace eng
