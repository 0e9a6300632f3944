#pragma once
// The breadcrumbs bar: the numbered lessons, parts and steps of the current track, with the
// selected step, its part and its lesson marked.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "lessons/Track.h"

namespace tomo {

class BreadcrumbsMenu : public eng::Behaviour {
    TOMO_COMPONENT(BreadcrumbsMenu)

    static constexpr const char* objectName = "BreadcrumbsMenu";

    // One element of the bar: its level (0 lesson, 1 part, 2 step), number and id.
    struct Element {
        int level = 0;
        int number = 0;
        std::string id;
    };

    std::string trackId;
    std::vector<Element> elements;
    std::string selectedLesson, selectedPart, selectedStep;

    // Builds the bar for the track; nothing in the vertical layout.
    static void SetupStructure(const Track& track);
    // Marks the step, its part and its lesson; nothing in the vertical layout or the simplified
    // horizontal style.
    static void SelectStep(const TrackStep& step);
    // The scene's bar, or null before SetupStructure.
    static BreadcrumbsMenu* instance();

    std::string DebugState() const override;

private:
    static eng::Ref<BreadcrumbsMenu> cached;
};

}  // namespace tomo
