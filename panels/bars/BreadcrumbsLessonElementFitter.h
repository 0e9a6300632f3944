#pragma once
// A simpler lesson element of the breadcrumbs bar: its text sized to the screen height and its
// width fitted to the text (no cap), and a click handler without a drag test.
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"

namespace tomo {

class BreadcrumbsLessonElementFitter : public eng::Behaviour, public eng::IPointerClickHandler {
    TOMO_COMPONENT(BreadcrumbsLessonElementFitter)

    eng::Ref<eng::Text> myTextElement;
    eng::Ref<eng::RectTransform> textRect;
    float fontSizeInHeightPercentage = 0.05f;
    float topPadding = 0, rightPadding = 10, bottomPadding = 0, leftPadding = 10;
    eng::Ref<eng::RectTransform> myRectTransform;
    eng::Ref<eng::LayoutElement> myLayoutElement;

    void OnPointerClick(eng::PointerEventData& d) override;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace tomo
