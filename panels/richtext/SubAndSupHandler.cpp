/*
 * Works in two stages. Update swaps the sup and sub tags for colour tags whose alpha carries a
 * mark, and the glyph modifier registered in Start later finds that mark on the generated quads
 * and reshapes them. The modifier also flags tags it still sees in the text, so that the next
 * Update replaces them. The marks survive only while the alpha bytes in the replacements match
 * supValue and subValue.
 */
#include "panels/richtext/SubAndSupHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"
#include "shell/text/eXtendsString.h"

namespace tomo {

TOMO_REGISTER(SubAndSupHandler, eng::Behaviour,
              fields(colour, supValue, subValue, needReplace, myText, supSizePerc, supHeightPerc, subSizePerc, subHeightPerc))

namespace {
int Channel(float v) { return std::clamp(static_cast<int>(v * 255), 0, 255); }
// Alpha compared as the 8-bit value the colour tag wrote.
int AlphaByte(const eng::Color& c) { return static_cast<int>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255)); }
}  // namespace

// Six digits and the terminator take seven of the eight bytes. A channel of 0.5 gives 127.5, cut
// to 127 and written "7f".
std::string SubAndSupHandler::HexOf(eng::Color c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02x%02x%02x", Channel(c.r), Channel(c.g), Channel(c.b));
    return buffer;
}

void SubAndSupHandler::Start() {
    if (!myText) myText = gameObject()->GetComponent<eng::Text>();
    if (!myText) {
        eng::Log::Warning("LetterSpacing: Missing Text component");
        SetEnabled(false);
        return;
    }
    if (colour.empty()) colour = HexOf(myText->color);
    // Needs the colour settled above: with "ff0000" the superscript tag becomes
    // "<color=#ff0000FE>", where FE is alpha 254.
    for (auto& [tag, replacement] : toReplace)
        replacement = eXtendsString::Replace(replacement, {{"CCCCCC", colour}});
    modifier_ = myText->AddGlyphModifier([this](std::vector<eng::GlyphQuad>& quads) {
        if (!enabled()) return;
        // Only raises the flag; the text itself is changed in Update, not in the middle of a glyph
        // generation.
        if (ContainsTags()) needReplace = true;
        ModifyGlyphs(quads);
    });
}

void SubAndSupHandler::OnDestroy() {
    // The modifier captures this object, so it must not outlive it.
    if (myText && modifier_) myText->RemoveGlyphModifier(modifier_);
}

bool SubAndSupHandler::ContainsTags() const {
    for (const auto& [tag, replacement] : toReplace)
        if (myText->text.find(tag) != std::string::npos) return true;
    return false;
}

void SubAndSupHandler::Update() {
    if (!myText) return;
    if (!needReplace && ContainsTags()) needReplace = true;
    if (!needReplace) return;
    myText->SetText(eXtendsString::Replace(myText->text, toReplace));
    needReplace = false;
}

void SubAndSupHandler::ModifyGlyphs(std::vector<eng::GlyphQuad>& quads) const {
    const eng::Color textColour = myText ? myText->color : eng::Color::white;
    float shift = 0, previousLeft = 0;
    for (size_t i = 0; i < quads.size(); ++i) {
        eng::GlyphQuad& q = quads[i];
        const float left = q.rect.xMin();
        // A glyph left of the previous one starts a new line: the line's shift starts again.
        const float own = (i > 0 && left < previousLeft) ? 0 : shift;
        float reduction = 0;
        const int alpha = AlphaByte(q.color);
        if (alpha == supValue || alpha == subValue) {
            const bool sup = alpha == supValue;
            const float p = sup ? supSizePerc : subSizePerc, r = sup ? supHeightPerc : subHeightPerc;
            const float w = q.rect.width, h = q.rect.height;
            // With font size 40 and the default factors, a superscript's bottom rises by 20 and a
            // subscript's drops by 4.
            const float bottom = q.rect.yMin() + static_cast<float>(q.fontSize) * r;
            reduction = w * (1 - p);
            q.rect = {q.rect.x, bottom, w - reduction, h * p};
            q.color = textColour;
        }
        q.rect.x -= own;
        // The gaps add up along the line: after two marked glyphs 20 wide at half size, the second
        // moves left by 10 and what follows by 20.
        shift = own + reduction;
        // Keeps the position before shifting, so the line-break test compares unshifted positions
        // with each other.
        previousLeft = left;
    }
}

}  // namespace tomo
