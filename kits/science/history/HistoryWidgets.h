#pragma once
// Small parts of the history kit: the event tile's text slots, a year with its era marker, a
// canvas group's alpha following its component's enabled state, and an object moved last among
// its siblings when enabled.
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/text/Text.h"

namespace tomo {

class ContentTileHelper : public eng::Behaviour {
    TOMO_COMPONENT(ContentTileHelper)

    std::vector<eng::Ref<eng::Text>> titles;
    eng::Ref<eng::Text> content;
    std::vector<eng::Ref<eng::Text>> dates;
    eng::Ref<eng::SceneObject> open;
    eng::Ref<eng::SceneObject> closed;

    void SetContent(const std::string& info);
    void SetTitle(const std::string& info);
    void SetDate(const std::string& info);
    // The texts; empty when the slot or its list is missing.
    std::string GetContent() const;
    std::string GetTitle() const;
    std::string GetDate() const;
    void ToggleOpen();
    void ToggleClose();
};

class TextDate : public eng::Behaviour {
    TOMO_COMPONENT(TextDate)

    eng::Ref<eng::Text> targetText;  // empty: the text on its own object
    std::string negativeMarker = "DATA_NEG";
    std::string positiveMarker = "DATA_POS";
    std::string dataFile = "VerovidaTerms";
    float startDate = 0;  // the last date shown

    // The year (0 counts as 1) truncated toward zero, without sign, followed by the era marker.
    void SetDate(float date);
    std::string DateText(float date) const;

protected:
    void Start() override { SetDate(startDate); }
};

class SetCanvasGroupAlpha : public eng::Behaviour {
    TOMO_COMPONENT(SetCanvasGroupAlpha)

    float valueOn = 1;
    float valueOff = 1;
    eng::Ref<eng::CanvasGroup> canvasGroup;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class FirstSiblingOnEnable : public eng::Behaviour {
    TOMO_COMPONENT(FirstSiblingOnEnable)

    eng::Ref<eng::Transform> targetTransform;

protected:
    void OnEnable() override;
};

}  // namespace tomo
