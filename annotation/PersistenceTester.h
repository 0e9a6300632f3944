#pragma once
// Developer component for trying the scene-state store by hand: SerializeTest keeps the store's
// XML text in `toLoad`, LoadTest restores the store from it.
#include <string>
#include <vector>

#include "annotation/PersistData.h"
#include "annotation/anchors/AnnotationRecords.h"
#include "engine/core/objects/Component.h"

namespace tomo {

class PersistenceTester : public eng::Behaviour {
    TOMO_COMPONENT(PersistenceTester)

    std::string toLoad;
    std::vector<IdSerial> loaded;   // never set
    AnnotationManagerMk2SS state;   // never set

    void SerializeTest();
    // A text that does not read leaves the store as it was and logs why.
    void LoadTest();
};

}  // namespace tomo
