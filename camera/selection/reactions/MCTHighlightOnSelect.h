#pragma once
// Highlights its object in `targetColour` while it is selected, through the object's highlighter:
// `highlight` when the scene sets one, else its mesh highlighter, else its overlay highlighter.
// Without any it removes itself on start.
#include "camera/core/MCTargetBehaviour.h"
#include "engine/math/Color.h"

namespace tomo {

class IMOHighlight;

class MCTHighlightOnSelect : public MCTargetBehaviour {
    TOMO_COMPONENT(MCTHighlightOnSelect)

    // A component that implements IMOHighlight.
    eng::Ref<eng::Component> highlight;
    eng::Color targetColour = eng::Color::blue;

    int Priority() override { return 1; }
    void Selected(MCam* cam) override;
    void Unselected(MCam* cam) override;

    // The highlighter in use, found on first need; none when the object has none.
    IMOHighlight* highlighter();

protected:
    void Start() override;
};

}  // namespace tomo
