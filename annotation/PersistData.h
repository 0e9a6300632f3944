#pragma once
// The records of the scene-state store: the root of every saved state file.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/types/Type.h"
#include "engine/xml/OptionalField.h"
#include "shell/GlobalSettings.h"

namespace tomo {

// One recorded state: the participant's identifier and its XML text.
struct IdSerial {
    TOMO_RECORD(IdSerial)
    std::optional<std::string> id;
    std::optional<std::string> serial;
};

// The store. Absent texts write no element; the lists always write one.
struct PersistData {
    TOMO_RECORD(PersistData)
    std::optional<std::string> currentScene;
    std::optional<GlobalSettingsSS> globalSettings;  // written, never read back
    std::vector<std::vector<IdSerial>> serialItens;  // per scene, parallel to serialIds
    std::vector<std::string> serialIds;              // scene names, in order of first recording
    std::optional<std::string> className;
    std::optional<std::string> fileObservations;

    // The index of a scene's list, or -1.
    int IndexOfScene(const std::string& scene) const;
};

}  // namespace tomo
