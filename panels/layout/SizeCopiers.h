#pragma once
// Keep a rectangle or a layout element sized from a reference rectangle, a fraction of the
// screen, or a child text. A negative screen fraction leaves that axis alone.
#include "engine/core/Engine.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"

namespace tomo {

// Portrait: the screen is taller than wide.
bool IsPortraitScreen();
bool IsLandscapeScreen();

class CopyReferenceSize : public eng::Behaviour {
    TOMO_COMPONENT(CopyReferenceSize)

    eng::Ref<eng::RectTransform> reference;
    bool setReferenceWidth = true;
    bool setReferenceHeight = true;
    float useScreenWidthPercentage = -1;
    float useScreenHeightPercentage = -1;
    eng::Ref<eng::RectTransform> myTransform;

protected:
    void Start() override;
    void Update() override;
};

class CopyReferenceSizeToLayout : public eng::Behaviour {
    TOMO_COMPONENT(CopyReferenceSizeToLayout)

    eng::Ref<eng::RectTransform> reference;
    bool setReferenceWidth = true;
    bool setReferenceHeight = true;
    float preferredHeightInScreenPercentage = -1;
    float preferredWidthInScreenPercentage = -1;
    eng::Ref<eng::LayoutElement> myElement;

protected:
    void Start() override;
    void Update() override;
};

class SetPreferredSize : public eng::Behaviour {
    TOMO_COMPONENT(SetPreferredSize)

    float preferredHeightInScreenPercentage = -1;
    float preferredWidthInScreenPercentage = -1;
    eng::Ref<eng::Text> childText;
    eng::Ref<eng::LayoutElement> myElement;

protected:
    void Start() override;
    void Update() override;
};

class UICopySize : public eng::Behaviour {
    TOMO_COMPONENT(UICopySize)

    eng::Ref<eng::RectTransform> copyFrom;
    eng::Ref<eng::RectTransform> copyTo;

protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace tomo
