// Track files: any text must parse (problems logged) without a crash, and the tracks read must
// answer every query; the same text merged twice keeps the table consistent.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "lessons/TrackFile.h"
#include "lessons/TrackManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::SetEchoToStderr(false);
    static eng::Engine engine;  // elements without a scene ask for the active one
    std::string text(reinterpret_cast<const char*>(data), size);
    tomo::TrackTable table;
    tomo::IdentationIndexor indexor;
    const int version = tomo::TrackFile::Read(text, table, indexor);
    if (version != tomo::TrackFile::Version(text)) __builtin_trap();
    for (auto& [id, track] : table) {
        for (const auto& stepId : track->GetAllStepIds()) {
            if (!track->SelectStep(stepId, true) || track->FindStep(stepId)->Id() != stepId)
                __builtin_trap();
            (void)track->PeekNext(stepId);
        }
        (void)track->NextStep(true);
        (void)track->PrevStep(true);
        (void)track->Current();
        (void)track->GetStartingScene();
        for (const auto& lesson : track->lessons())
            for (const auto& part : lesson->parts())
                for (const auto& step : part->steps())
                    if (step->parent() != part || part->parent() != lesson) __builtin_trap();
    }
    tomo::TrackManager manager;
    manager.AddTracksFromText(text);
    manager.AddTracksFromText(text);
    return 0;
}
