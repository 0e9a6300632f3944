/*
 * Registers the recording lesson hook as a component derived from UniqueLessonManager.
 */
#include "tests/objects/legacy/LegacyFixture.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo::test {

TOMO_REGISTER(LegacyRecordingHook, UniqueLessonManager)

}  // namespace tomo::test
