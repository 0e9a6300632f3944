#pragma once
// The saved records of annotations, and what listeners attach to anchors.
#include <optional>
#include <string>
#include <vector>

#include "annotation/notes/UIAnnText.h"
#include "annotation/pen/MouseLineDraw.h"
#include "engine/core/types/Type.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/xml/OptionalField.h"

namespace tomo {

// Data a listener attaches to an anchor.
struct MetaAnnotation {
    TOMO_RECORD(MetaAnnotation)
    std::string id;
    std::string data;
};

// One saved anchor.
struct AnnotationAnchorSS {
    TOMO_RECORD(AnnotationAnchorSS)
    eng::Color targetColor;
    float defaultDistance = 6;
    eng::Color selectorBackground;
    eng::Vector3 position;
    eng::Vector3 lookThrough;
    float scale = 1;
    eng::Vector3 anchorPos;
    std::string stepId;
    MouseLineDraw::MouseLineDrawSS lineDrawer;
    std::vector<UIAnnText::UIAnnTextSS> texts;
    std::optional<std::string> anchorIdU;  // absent when the host has no persistent identifier
    std::vector<MetaAnnotation> meta;
    int layer = 0;
};

// The annotation manager's saved state.
struct AnnotationManagerMk2SS {
    TOMO_RECORD(AnnotationManagerMk2SS)
    bool showing = false;
    std::vector<AnnotationAnchorSS> panels;
};

// Limits on a restored state (texts come from files other apps can write).
struct AnnotationLimits {
    static constexpr size_t maxAnchors = 1000;
    static constexpr size_t maxStrokes = 2000;   // per anchor
    static constexpr size_t maxPoints = 100000;  // per stroke
    static constexpr size_t maxNotes = 100;      // per anchor
};

}  // namespace tomo
