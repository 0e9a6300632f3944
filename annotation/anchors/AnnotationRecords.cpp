/*
 * Registers the fields by which annotation records are saved and read; the manager's record holds
 * the anchors, and each anchor its strokes and notes.
 */
#include "annotation/anchors/AnnotationRecords.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(MetaAnnotation, void, fields(id, data))
TOMO_REGISTER(AnnotationAnchorSS, void,
              fields(targetColor, defaultDistance, selectorBackground, position, lookThrough, scale, anchorPos, stepId,
                     lineDrawer, texts, anchorIdU, meta, layer))
TOMO_REGISTER(AnnotationManagerMk2SS, void, fields(showing, panels))

}  // namespace tomo
