/*
 * Holds the function pointers through which other code reacts to track and step selection. Hooks
 * form a list that is run in turn, while the track view is a single table whose null entries are
 * skipped.
 */
#include "lessons/StepSelectionHooks.h"

#include <vector>

namespace tomo::step_selection_hooks {

namespace {

// Code, not state: filled by static registrations, the same for every engine.
std::vector<Hook>& Hooks() {
    // Built on first use, so registrations made during static initialisation work in whatever
    // order the source files are initialised.
    static std::vector<Hook> hooks;
    return hooks;
}

TrackView& View() {
    static TrackView view;
    return view;
}

}  // namespace

void Register(Hook hook) { Hooks().push_back(hook); }

void RunAll(const std::string& stepId) {
    for (Hook h : Hooks()) h(stepId);
}

// Replaces the whole table: an entry left null switches off the one set before.
void RegisterTrackView(const TrackView& view) { View() = view; }

void ShowTrack(const Track& track) {
    if (View().showTrack) View().showTrack(track);
}

void ShowStep(const TrackStep& step, bool changed) {
    if (View().showStep) View().showStep(step, changed);
}

void ShowContent(const std::string& id) {
    if (View().showContent) View().showContent(id);
}

void StepSetUp(const std::string& stepId) {
    if (View().stepSetUp) View().stepSetUp(stepId);
}

}  // namespace tomo::step_selection_hooks
