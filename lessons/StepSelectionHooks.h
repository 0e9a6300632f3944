#pragma once
// What the libraries above the lessons do when a track is set up or a step of the active scene is
// selected: each registers once, when its library is linked in (a static registration).
#include <string>

namespace tomo {

class Track;
class TrackStep;

namespace step_selection_hooks {

using Hook = void (*)(const std::string& stepId);

// Reactions run in registration order after the pop-ups' reaction (the exams' trigger).
void Register(Hook hook);
void RunAll(const std::string& stepId);

// How the panels show the track; each part does nothing until the panels register it.
struct TrackView {
    // A track was set up in the landscape layout: the breadcrumbs take its structure.
    void (*showTrack)(const Track& track) = nullptr;
    // A step of the active scene was selected, before the scene's lesson hook: `changed` when it is
    // not the step that was current before.
    void (*showStep)(const TrackStep& step, bool changed) = nullptr;
    // The side panel shows the content of a step id, or "index".
    void (*showContent)(const std::string& id) = nullptr;
    // After the step set-ups of a selection: the pop-ups' reaction.
    void (*stepSetUp)(const std::string& stepId) = nullptr;
};

void RegisterTrackView(const TrackView& view);
void ShowTrack(const Track& track);
void ShowStep(const TrackStep& step, bool changed);
void ShowContent(const std::string& id);
void StepSetUp(const std::string& stepId);

}  // namespace step_selection_hooks

}  // namespace tomo
