/*
 * Registers the fields of a plain data record by name with the type system; the record has no
 * behaviour of its own.
 */
#include "lessons/StepSetup.h"

#include "engine/core/types/TypeBuilder.h"
#include "objects/legacy/SelectableObject.h"

namespace tomo {

TOMO_REGISTER(StepSetup, void,
              fields(stepID, toSelect, relevantObjects, specificHtmlControls, highlights, details, transparent,
                     animations, hideAllOtherRelevantObjects, unhighlightAllOtherHighlights,
                     specificBottomHtmlControls))

}  // namespace tomo
