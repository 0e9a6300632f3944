// The script commands of the lesson flow: step navigation and a trace of the step events.
#include <ostream>

#include "apps/tomo/Script.h"
#include "engine/core/Engine.h"
#include "lessons/TrackManager.h"

namespace tomo::app {
namespace {

// Where the engine's step trace goes, null while none is watched.
struct StepTrace {
    std::ostream* out = nullptr;
};

void Trace(const char* what, const TrackStepPtr& step) {
    if (std::ostream* out = eng::Subsystem<StepTrace>().out)
        *out << "frame " << eng::Time::frameCount() << ": " << what << " " << step->Id() << "\n";
}

// Prints every step left and entered from now on.
bool Watch(ScriptContext& ctx) {
    std::ostream*& traceOut = ctx.engine.Subsystem<StepTrace>().out;
    if (!traceOut) {
        TrackManager& m = TrackManager::instance();
        m.onExitStep.AddListener([](const TrackStepPtr& s) { Trace("left", s); });
        m.onEnterStep.AddListener([](const TrackStepPtr& s) { Trace("entered", s); });
    }
    traceOut = &ctx.out;
    return true;
}

bool Step(const Args& a, ScriptContext& ctx) {
    if (a.size() == 1 && a[0] == "watch") return Watch(ctx);
    if (a.size() == 1 && a[0] == "next") {
        TrackManager::SelectNextStep();
    } else if (a.size() == 1 && a[0] == "previous") {
        TrackManager::SelectPreviousStep();
    } else if (a.size() == 2 && a[0] == "select") {
        TrackManager::SelectStepById(a[1]);
    } else {
        return false;
    }
    return true;
}

const CommandRegistrar commands[] = {
    {"step", "step next | step previous | step select ID | step watch", Step},
};

}  // namespace
}  // namespace tomo::app
