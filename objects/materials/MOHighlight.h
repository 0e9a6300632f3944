#pragma once
// Highlights a model object by showing its highlight parts (overlay meshes with a main and an
// outline colour) in the highlight colour.
#include "objects/materials/MOHighlighter.h"

namespace tomo {

class MOHighlight : public MOHighlighter {
    TOMO_COMPONENT(MOHighlight)

    // Each overlay material keeps its own alpha (carried on to materials without "_Color").
    bool keepAlpha = true;

    void HighlightGroupsWithHex(const std::string& hex) { HighlightWithHex(hex); }
    void UnhighlightGroups() { Unhighlight(); }

protected:
    void CollectParts() override;
    std::string PartNameWords() const override;
    eng::Color ShowHighlight(eng::Color c) override;
    void HideHighlight() override;
    eng::Color DefaultColor() const override { return eng::Color::blue; }
};

}  // namespace tomo
