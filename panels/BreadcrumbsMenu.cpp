/*
 * Keeps a flat outline of a track for a breadcrumb bar, with the ids of the selected lesson, part
 * and step. SetupStructure finds or creates the bar, rebuilds the outline and clears the
 * selection; SelectStep then fills the selection from a step and its parents. Both do nothing in a
 * vertical interface.
 */
#include "panels/BreadcrumbsMenu.h"

#include "engine/core/SceneObject.h"
#include "shell/InterfaceInitializer.h"
#include "shell/StyleManager.h"

namespace tomo {

TOMO_REGISTER(BreadcrumbsMenu, eng::Behaviour, fields(trackId, selectedLesson, selectedPart, selectedStep))

eng::Ref<BreadcrumbsMenu> BreadcrumbsMenu::cached;

BreadcrumbsMenu* BreadcrumbsMenu::instance() {
    // The search below runs only while the cached reference has no live object.
    if (auto* live = cached.get()) return live;
    cached = eng::SceneObject::FindObjectOfType<BreadcrumbsMenu>(true);
    return cached.get();
}

void BreadcrumbsMenu::SetupStructure(const Track& track) {
    if (InterfaceInitializer::isVertical()) return;
    BreadcrumbsMenu* bar = instance();
    if (!bar) cached = bar = eng::SceneObject::Create(objectName)->AddComponent<BreadcrumbsMenu>();
    bar->trackId = track.Id();
    bar->elements.clear();
    bar->selectedLesson = bar->selectedPart = bar->selectedStep = "";
    int lessonNumber = 0;
    // Entries hold depth, number and id, parents before children, and numbers restart under each
    // parent. A lesson with one part of two steps gives 0/1, 1/1, 2/1, 2/2, and the next lesson
    // 0/2.
    for (const TrackLessonPtr& lesson : track.lessons()) {
        bar->elements.push_back({0, ++lessonNumber, lesson->Id()});
        int partNumber = 0;
        for (const TrackPartPtr& part : lesson->parts()) {
            bar->elements.push_back({1, ++partNumber, part->Id()});
            int stepNumber = 0;
            for (const TrackStepPtr& step : part->steps()) bar->elements.push_back({2, ++stepNumber, step->Id()});
        }
    }
}

void BreadcrumbsMenu::SelectStep(const TrackStep& step) {
    if (InterfaceInitializer::isVertical() || StyleManager::currentStyle() == StyleManager::Style::SimpleHorizontal)
        return;
    BreadcrumbsMenu* bar = instance();
    if (!bar) return;
    TrackPartPtr part = step.parent();
    TrackLessonPtr lesson = part ? part->parent() : nullptr;
    bar->selectedStep = step.Id();
    // A missing part or lesson empties its id, so none stays from the earlier selection.
    bar->selectedPart = part ? part->Id() : "";
    bar->selectedLesson = lesson ? lesson->Id() : "";
}

std::string BreadcrumbsMenu::DebugState() const {
    return "track=" + trackId + " elements=" + std::to_string(elements.size()) + " step=" + selectedStep;
}

}  // namespace tomo
