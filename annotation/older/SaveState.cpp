/*
 * Registers the older saved-view records with the type system, field by field, and holds no other
 * logic. The records nest: strokes and labels sit in annotations, which sit with the selectable
 * objects in the view data that SaveState wraps.
 */
#include "annotation/older/SaveState.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

// Each list names every data member of its record, and a record comes before the one that holds
// it.
TOMO_REGISTER(SavedLine, void, fields(positions, color, width, layer))
TOMO_REGISTER(SavedLabel, void, fields(text, color, position, _position, localScale, rotation))
TOMO_REGISTER(SavedAnnotation, void,
              fields(centerPosition, centerRotation, lines, labels, distanceFactor, vertex, referenceVertex1,
                     referenceVertex2, anchorID))
TOMO_REGISTER(SavedSelectedObject, void, fields(objID, highlightColor, highlighted, showingDetail, isTransparent, active))
TOMO_REGISTER(SaveStateData, void,
              fields(cameraPosition, targetPosition, cameraRotation, targetRotation, cameraDistance, minDistance,
                     maxDistance, selectedObjectID, annotations, selectables, currentStep, uniqueString, sceneName,
                     date, className, observations, aspectCorrection))
TOMO_REGISTER(SaveState, void, fields(data))

}  // namespace tomo
