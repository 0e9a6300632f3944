// How the panels show the track as the lessons set it up and select its steps: the breadcrumbs,
// the side panel's content and know-more tab, and the pop-ups' reaction to a step.
#include "lessons/StepSelectionHooks.h"
#include "lessons/Track.h"
#include "panels/bars/BreadcrumbsMenu.h"
#include "panels/content/menu/ContentMenu.h"
#include "panels/content/side/SideHtmlContentManager.h"
#include "panels/popups/PopUpTriggerManager.h"

namespace tomo {

namespace {

void ShowContent(const std::string& id) {
    if (SideHtmlContentManager* side = SideHtmlContentManager::instance()) side->SetStepContent(id);
}

void ShowStep(const TrackStep& step, bool changed) {
    if (changed) ContentMenu::RemoveKnowMoreContent();
    BreadcrumbsMenu::SelectStep(step);
    ShowContent(step.Id());
}

const bool kTrackViewRegistered = [] {
    step_selection_hooks::RegisterTrackView({.showTrack = &BreadcrumbsMenu::SetupStructure,
                                             .showStep = &ShowStep,
                                             .showContent = &ShowContent,
                                             .stepSetUp = &PopUpTriggerManager::StepWasSelected});
    return true;
}();

}  // namespace

}  // namespace tomo
