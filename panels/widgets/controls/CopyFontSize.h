#pragma once
// Keeps the font size of the text on its object at a reference rectangle's height (the screen's
// when there is none) times `multiply`, capped at `maxSize` when that is 1 or more.
#include "engine/core/Engine.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"

namespace tomo {

class CopyFontSize : public eng::Behaviour {
    TOMO_COMPONENT(CopyFontSize)

    eng::Ref<eng::RectTransform> referenceHeight;
    eng::Ref<eng::Text> myText;
    int maxSize = 0;
    float multiply = 1;

    // Applies the size now; also applied on creation and every frame.
    void CalculateSize();
    // The size the rule gives for the current reference.
    int Size() const;

protected:
    void Awake() override { CalculateSize(); }
    void Update() override { CalculateSize(); }

private:
    bool Init();
};

}  // namespace tomo
