#pragma once
// The older saved-state record and its plain records: a whole view (camera, selection,
// annotations, selectable objects) in one file. Nothing in the system writes or reads it any more;
// it stays readable and writable through SaveStateManipulator.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/types/Type.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/xml/OptionalField.h"

namespace tomo {

// One pen stroke.
struct SavedLine {
    TOMO_RECORD(SavedLine)
    std::vector<eng::Vector3> positions;
    eng::Color color;
    float width = 0;
    int layer = 0;
};

// One text label of an annotation.
struct SavedLabel {
    TOMO_RECORD(SavedLabel)
    std::optional<std::string> text;
    eng::Color color;
    eng::Vector3 position;
    eng::Vector3 _position;
    eng::Vector3 localScale;
    eng::Quaternion rotation;
};

// One annotation with its strokes and labels.
struct SavedAnnotation {
    TOMO_RECORD(SavedAnnotation)
    eng::Vector3 centerPosition;
    eng::Quaternion centerRotation;
    std::vector<SavedLine> lines;
    std::vector<SavedLabel> labels;
    float distanceFactor = 0;
    eng::Vector3 vertex;
    eng::Vector3 referenceVertex1;
    eng::Vector3 referenceVertex2;
    std::optional<std::string> anchorID;
};

// The look of one selectable object.
struct SavedSelectedObject {
    TOMO_RECORD(SavedSelectedObject)
    std::optional<std::string> objID;
    eng::Color highlightColor;
    bool highlighted = false;
    bool showingDetail = false;
    bool isTransparent = false;
    bool active = false;
};

// What a SaveState holds.
struct SaveStateData {
    TOMO_RECORD(SaveStateData)
    eng::Vector3 cameraPosition;
    eng::Vector3 targetPosition;
    eng::Quaternion cameraRotation;
    eng::Quaternion targetRotation;
    float cameraDistance = 0;
    float minDistance = 0;
    float maxDistance = 0;
    std::optional<std::string> selectedObjectID;
    std::vector<SavedAnnotation> annotations;
    std::vector<SavedSelectedObject> selectables;
    std::optional<std::string> currentStep;
    std::optional<std::string> uniqueString;
    std::optional<std::string> sceneName;
    std::optional<std::string> date;
    std::optional<std::string> className;
    std::optional<std::string> observations;
    float aspectCorrection = 0;
};

struct SaveState {
    TOMO_RECORD(SaveState)
    SaveStateData data;
};

}  // namespace tomo
