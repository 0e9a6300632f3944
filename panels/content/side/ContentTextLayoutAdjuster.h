#pragma once
// Pulls a text row up: the bottom padding of its horizontal layout becomes minus a share of the
// text's font size, applied on creation and whenever the font size changes.
#include "engine/core/Engine.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/text/Text.h"

namespace tomo {

class ContentTextLayoutAdjuster : public eng::Behaviour {
    TOMO_COMPONENT(ContentTextLayoutAdjuster)

    float fontPercToPullUp = 0.8f;
    eng::Ref<eng::Text> myText;
    eng::Ref<eng::HorizontalLayoutGroup> myLayout;
    int offsetBottom = 0;  // the bottom padding last applied
    bool initialized = false;

    void CalculateOffset();

protected:
    void Update() override { CalculateOffset(); }

private:
    void Init();
};

}  // namespace tomo
