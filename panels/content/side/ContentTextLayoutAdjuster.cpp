/*
 * Each Update works out the padding from the current font size but touches the layout only when
 * the result differs from the last one applied.
 */
#include "panels/content/side/ContentTextLayoutAdjuster.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(ContentTextLayoutAdjuster, eng::Behaviour, fields(fontPercToPullUp, myText), methods(CalculateOffset))

void ContentTextLayoutAdjuster::Init() {
    if (initialized) return;
    initialized = true;
    myLayout = gameObject()->GetComponent<eng::HorizontalLayoutGroup>();
    if (myLayout) offsetBottom = myLayout->padding.bottom;
}

void ContentTextLayoutAdjuster::CalculateOffset() {
    Init();
    if (!myLayout || !myText) return;
    // The cast drops the fraction: font size 24 at 0.8 is 19.2, so the bottom padding becomes -19.
    const int pull = static_cast<int>(static_cast<float>(myText->fontSize) * fontPercToPullUp);
    if (offsetBottom == -pull) return;
    myLayout->padding.bottom = -pull;
    offsetBottom = -pull;
    // Switching the group off and on rebuilds the layout with the new padding.
    myLayout->SetEnabled(false);
    myLayout->SetEnabled(true);
}

}  // namespace tomo
