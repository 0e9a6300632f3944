#pragma once
// A lesson, part or step of the breadcrumbs bar (and the bar's sticky headers): sizes its text
// to the screen height with its number prefix drawn smaller, fits its width to the text (a part
// also to its row of steps, a lesson at most to 30 % of the screen width), both measured in the
// units of the canvas it is drawn on so that they scale with the bar, shows the selected or
// normal colours and fonts, and passes drags and wheel moves on to the bar's scroll view. A
// release counts as a click only when the pointer moved less than maxDragDuringClick.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "panels/bars/ElementFit.h"
#include "panels/widgets/scroll/ScrollRectSwipper.h"

namespace tomo {

class BreadcrumbsElement : public eng::Behaviour, public eng::IPointerClickHandler, public eng::IPointerDownHandler,
                           public eng::IDragHandler, public eng::IPointerUpHandler, public eng::IBeginDragHandler,
                           public eng::IEndDragHandler, public eng::IInitializePotentialDragHandler,
                           public eng::IScrollHandler {
    TOMO_COMPONENT(BreadcrumbsElement)

    // Share of the screen width a lesson element may take at most.
    static constexpr float maxLessonWidthShare = 0.3f;

    eng::Ref<eng::Text> myTextElement;
    eng::Ref<eng::RectTransform> textRect;
    eng::Ref<eng::RectTransform> stepHolder;
    float fontSizeInHeightPercentage = 0.05f;
    float topPadding = 0, rightPadding = 10, bottomPadding = 0, leftPadding = 10;
    eng::Ref<eng::RectTransform> myRectTransform;
    eng::Ref<eng::LayoutElement> myLayoutElement;
    bool isPart = false;
    bool isStep = false;
    eng::Ref<eng::ScrollRect> myScroller;
    eng::Ref<ScrollRectSwipper> mySwipper;
    float totalDragDuringClick = 0;
    float maxDragDuringClick = 10;
    std::string prefix;
    float prefixPerc = 0.6f;
    std::string sulfix;
    int lastFontSize = -1;
    eng::Color defaultFontColor, selectedFontColor;
    eng::Color defaultBackgroundColor, selectedBackgroundColor;
    eng::Ref<eng::SceneObject> selectIndicator;
    eng::Ref<eng::Image> background;
    bool selected = false;
    // Font names for the two states ("" keeps the text's font).
    std::string selectedFont, normalFont;
    bool isInitialized = false;

    BreadcrumbsElement();

    void Initialize();
    void Select();
    void Unselect();
    void SetSelected(bool isSelected);
    bool IsSelected() const { return selected; }
    // The width of the text with its padding (a lesson's capped like its element); a part's
    // row of steps does not count.
    float GetHeaderWidth();

    // Hides the glyphs of the element's text that start left of a world x, where a sticky header
    // covers the strip, so that what shows beside the header is whole letters.
    void HideGlyphsLeftOf(float worldX);

    // A text shown as it is in a rich-text widget: every '<' is kept from opening a tag.
    static std::string LiteralRichText(std::string_view text);

    void OnPointerClick(eng::PointerEventData& d) override;
    void OnPointerDown(eng::PointerEventData& d) override;
    void OnDrag(eng::PointerEventData& d) override;
    void OnPointerUp(eng::PointerEventData& d) override;
    void OnBeginDrag(eng::PointerEventData& d) override;
    void OnEndDrag(eng::PointerEventData& d) override;
    void OnInitializePotentialDrag(eng::PointerEventData& d) override;
    void OnScroll(eng::PointerEventData& d) override;

    std::string DebugState() const override;

protected:
    void Start() override;
    void Update() override;

private:
    bool isLesson() const { return !isPart && !isStep; }
    int FontSize();
    void ApplyState(const eng::Color& text, const eng::Color& back, const std::string& font);
    fit::ScreenUnits screenUnits_;
    // The cut in the text's own x (shared with its glyph modifier) and that modifier's id.
    std::shared_ptr<float> glyphCut_;
    int glyphCutModifier_ = 0;
};

}  // namespace tomo
