#pragma once
// The side panel's content manager (on the scene object "HtmlManager"): the markup of each step
// of the scene and of the generated index, and which of them the panel shows.
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "lessons/Track.h"

namespace tomo {

class SideHtmlContentManager : public eng::Behaviour {
    TOMO_COMPONENT(SideHtmlContentManager)

    static constexpr const char* objectName = "HtmlManager";
    static constexpr const char* indexKey = "index";

    // Markup by step id ("index" for the generated index).
    std::map<std::string, std::string> contents;
    // The id shown last ("" before any) and its markup ("" when it had none).
    std::string shownId;
    std::string shownMarkup;

    // The component on "HtmlManager"; null (with an error) when there is none.
    static SideHtmlContentManager* instance();

    // Stores the current track's index; shows it in the full landscape layout, otherwise
    // selects the first step.
    void Init();
    // Replaces the panel's content with the step's markup and opens the panel.
    void SetStepContent(const std::string& stepId);
    void SetContent(const std::string& stepId, std::string markup);

    // The index markup of a track, with the didactic sequence's name heading it when given
    // and the current track is not a default track.
    static std::string CreateIndexStep(const Track& track, bool forMainMenu, const std::string& sequenceName);

private:
    static eng::Ref<SideHtmlContentManager> cached;
};

}  // namespace tomo
