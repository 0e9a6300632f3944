/*
 * Turns a string and its layout fields into glyph quads, regenerating only when an input has
 * changed. The fields are public and can change without notice, so readers go through layout(),
 * which gathers them into one TextSettings and compares it with the last one used. A new
 * generation refills both the plain layout and the copy that modifiers edit, and the mesh is built
 * from that copy.
 */
#include "engine/ui/text/Text.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace eng {

TOMO_REGISTER(Text, Graphic,
              fields(text, font, fontSize, fontStyle, lineSpacing, supportRichText, alignment, horizontalOverflow,
                     verticalOverflow, resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize),
              methods(SetText))

const Font* Text::resolvedFont() {
    // With the default standing in for a missing font, fontName_ still holds the requested name,
    // so the search is not repeated until the field changes.
    if (!font_ || fontName_ != font) {
        fontName_ = font;
        font_ = Font::Find(font);
        if (!font_ && !fontMissingLogged_) {
            Log::Error("Text \"" + gameObject()->name + "\": no font named \"" + font + "\"");
            fontMissingLogged_ = true;
        }
        if (!font_) font_ = Font::Default();
    }
    return font_.get();
}

// The result is also the cache key: a setting that is not copied here cannot cause a new
// generation when it changes.
TextSettings Text::GenerationSettings(Rect area) {
    TextSettings s;
    s.font = resolvedFont();
    s.fontSize = fontSize;
    s.fontStyle = fontStyle;
    s.richText = supportRichText;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.bestFit = resizeTextForBestFit;
    s.minSize = resizeTextMinSize;
    s.maxSize = resizeTextMaxSize;
    s.color = color;
    s.rect = area;
    return s;
}

const TextLayout& Text::layout() {
    TextSettings s = GenerationSettings(rectTransform()->rect());
    if (!cacheValid_ || s != cachedSettings_ || text != cachedText_) {
        layout_ = TextGenerator::Generate(text, s);
        cachedSettings_ = s;
        cachedText_ = text;
        // Set before the modifiers run, so one that calls glyphs() gets the current quads instead
        // of starting another generation.
        cacheValid_ = true;
        // Modifiers start from a fresh copy, so their edits do not build up over generations.
        modified_ = layout_.glyphs;
        for (auto& [id, fn] : modifiers_) fn(modified_);
    }
    return layout_;
}

const std::vector<GlyphQuad>& Text::glyphs() {
    layout();
    return modified_;
}

int Text::AddGlyphModifier(std::function<void(std::vector<GlyphQuad>&)> fn) {
    modifiers_.emplace_back(nextModifier_, std::move(fn));
    cacheValid_ = false;
    return nextModifier_++;
}

void Text::RemoveGlyphModifier(int id) {
    std::erase_if(modifiers_, [id](const auto& m) { return m.first == id; });
    cacheValid_ = false;
}

namespace {
// Compares the whole settings, rectangle included, so callers zero the parts of the rectangle that
// do not affect their result.
template <class Fn>
float Cached(auto& cache, const std::string& text, const TextSettings& s, Fn&& compute) {
    if (!cache.valid || cache.settings != s || cache.text != text) {
        cache.value = compute(text, s);
        cache.text = text;
        cache.settings = s;
        cache.valid = true;
    }
    return cache.value;
}
}  // namespace

float Text::preferredWidth() const {
    TextSettings s = const_cast<Text*>(this)->GenerationSettings({});  // independent of the rectangle
    return Cached(preferredWidth_, text, s, TextGenerator::PreferredWidth);
}

float Text::preferredHeight() const {
    Rect r = rectTransform()->rect();
    TextSettings s = const_cast<Text*>(this)->GenerationSettings({0, 0, r.width, 0});  // depends on the width only
    return Cached(preferredHeight_, text, s, TextGenerator::PreferredHeight);
}

void Text::PopulateMesh(UIMesh& m) {
    for (const GlyphQuad& q : glyphs()) {
        Color c = q.color;
        c.a *= color.a;
        m.AddQuad(q.rect, c);
    }
}

std::string Text::DebugState() const {
    // One line per object in dumps: line ends and tabs are shown escaped.
    std::string shown = "\"";
    for (char c : text) {
        if (c == '\n') shown += "\\n";
        else if (c == '\t') shown += "\\t";
        else shown += c;
    }
    return shown + "\"";
}

}  // namespace eng
