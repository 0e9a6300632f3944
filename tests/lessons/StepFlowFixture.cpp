/*
 * Registers the recording set-up with its tag as a field.
 */
#include "tests/lessons/StepFlowFixture.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo::test {

TOMO_REGISTER(RecordingSetup, StepSetupObj, fields(tag))

}  // namespace tomo::test
