/*
 * Fits a lesson element to its text on every Update and hands clicks on it to the breadcrumbs
 * menu. Start collects the references, and Update does nothing when no text was found. The font
 * size is set before the width is measured, because the preferred width depends on it.
 */
#include "panels/bars/BreadcrumbsLessonElementFitter.h"

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "panels/bars/BreadcrumbsMenu.h"
#include "panels/bars/ElementFit.h"

namespace tomo {

TOMO_REGISTER(BreadcrumbsLessonElementFitter, eng::Behaviour,
              fields(fontSizeInHeightPercentage, topPadding, rightPadding, bottomPadding, leftPadding))

void BreadcrumbsLessonElementFitter::Start() {
    myTextElement = gameObject()->GetComponentInChildren<eng::Text>(true);
    textRect = myTextElement ? dynamic_cast<eng::RectTransform*>(myTextElement->transform()) : nullptr;
    myRectTransform = dynamic_cast<eng::RectTransform*>(transform());
    // None is added when the object lacks one; fit::Width is then given null.
    myLayoutElement = GetComponent<eng::LayoutElement>();
}

void BreadcrumbsLessonElementFitter::Update() {
    eng::Text* t = myTextElement.get();
    if (!t) return;
    int size = static_cast<int>(fontSizeInHeightPercentage * fit::ScreenInUnits(this).y);
    t->resizeTextMaxSize = size;
    t->fontSize = size;
    fit::Insets(textRect.get(), leftPadding, bottomPadding, rightPadding, topPadding);
    float width = t->preferredWidth() + leftPadding + rightPadding;
    fit::Width(myRectTransform.get(), myLayoutElement.get(), width);
}

void BreadcrumbsLessonElementFitter::OnPointerClick(eng::PointerEventData&) {
    eng::Log::Info("Click, here, " + gameObject()->name);
    // The menu reads the object's name as the element id, so the name has to stay the lesson's id.
    BreadcrumbsMenu::ClassElementClicked(gameObject());
}

}  // namespace tomo
