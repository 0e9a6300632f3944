/*
 * Passes the scene-state store through a string field: saving records the active scene before
 * writing the text, and loading replaces the whole store with what the field then holds.
 */
#include "annotation/PersistenceTester.h"

#include "annotation/PersistenceManager.h"
#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(PersistenceTester, eng::Behaviour, fields(toLoad, loaded, state), methods(SerializeTest, LoadTest))

void PersistenceTester::SerializeTest() { toLoad = PersistenceManager::Serialize(); }

void PersistenceTester::LoadTest() {
    std::string error;
    if (!PersistenceManager::Restore(toLoad, &error)) eng::Log::Error("The saved state does not load: " + error);
}

}  // namespace tomo
