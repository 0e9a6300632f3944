#pragma once
// Draws superscripts and subscripts written as "<sup>" and "<sub>" tags, which the text widget
// does not read: the tags become colour tags whose alpha marks the glyphs (254 superscript, 253
// subscript), and a glyph modifier then shrinks, raises or lowers the marked glyphs, draws them
// in the text colour and closes the gap they leave on their line.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/text/Text.h"

namespace tomo {

class SubAndSupHandler : public eng::Behaviour {
    TOMO_COMPONENT(SubAndSupHandler)

    // Tag to replacement, applied in this order ("CCCCCC" becomes `colour` on the first frame).
    std::vector<std::pair<std::string, std::string>> toReplace{
        {"<sup>", "<color=#CCCCCCFE>"}, {"<sub>", "<color=#CCCCCCFD>"}, {"</sup>", "</color>"}, {"</sub>", "</color>"}};
    // The text colour as six hexadecimal digits; taken from the text when empty.
    std::string colour;
    int supValue = 254;
    int subValue = 253;
    bool needReplace = false;
    eng::Ref<eng::Text> myText;
    // Scale of a marked glyph and how far its bottom moves up, in font sizes.
    float supSizePerc = 0.5f, supHeightPerc = 0.5f;
    float subSizePerc = 0.5f, subHeightPerc = -0.1f;

    // Reshapes the marked glyphs of one generation (the text's glyph modifier).
    void ModifyGlyphs(std::vector<eng::GlyphQuad>& quads) const;
    // "rrggbb" of a colour, each channel times 255 truncated.
    static std::string HexOf(eng::Color c);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool ContainsTags() const;
    int modifier_ = 0;
};

}  // namespace tomo
