/*
 * Stores markup by step id and copies the chosen entry into the fields that say what is shown.
 * Init adds the generated index under its own key, then shows it or moves on to a step, depending
 * on the layout. Showing an entry also asks ContentMenu to open, which its locks may refuse.
 */
#include "panels/SideHtmlContentManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "lessons/StepSetupManager.h"
#include "lessons/TrackManager.h"
#include "panels/ContentMenu.h"
#include "shell/GlobalSettings.h"
#include "shell/InterfaceInitializer.h"
#include "shell/LanguageManager.h"
#include "shell/StyleManager.h"

namespace tomo {

TOMO_REGISTER(SideHtmlContentManager, eng::Behaviour, fields(shownId))

eng::Ref<SideHtmlContentManager> SideHtmlContentManager::cached;

namespace {

// "[Tag]" + name + "[/Tag][Action]verb:" + id + "[/Action]\n"
std::string IndexEntry(const char* tag, const std::string& name, const char* verb, const std::string& id) {
    return std::string("[") + tag + "]" + name + "[/" + tag + "][Action]" + verb + ":" + id + "[/Action]\n";
}

bool IsDefaultTrack(const std::string& id) { return id.find("default") != std::string::npos; }

}  // namespace

SideHtmlContentManager* SideHtmlContentManager::instance() {
    // A failed search leaves the cache empty, so the next call searches again and logs the error
    // again.
    if (auto* live = cached.get()) return live;
    if (eng::SceneObject* o = eng::SceneObject::FindIncludingInactive(objectName))
        cached = o->GetComponent<SideHtmlContentManager>();
    if (!cached) eng::Log::Error("Could not find instance for SideHtmlContentManager!!");
    return cached.get();
}

std::string SideHtmlContentManager::CreateIndexStep(const Track& track, bool /*forMainMenu*/,
                                                    const std::string& sequenceName) {
    std::string out;
    TrackPtr current = TrackManager::GetCurrentTrack();
    // The test is on the current track, not on the one passed in; with no current track the name
    // is still written.
    if (!sequenceName.empty() && !(current && IsDefaultTrack(current->Id())))
        out += "[IndexSDName]" + sequenceName + "[/IndexSDName]\n[PageBreak]";
    out += "[IndexHeader]\n[PageBreak]\n";
    for (const TrackLessonPtr& lesson : track.lessons()) {
        out += IndexEntry("IndexLesson", lesson->displayName(), "selectLesson", lesson->Id());
        for (const TrackPartPtr& part : lesson->parts()) {
            out += IndexEntry("IndexPart", part->displayName(), "selectPart", part->Id());
            for (const TrackStepPtr& step : part->steps())
                out += IndexEntry("IndexStep", step->displayName(), "selectStep", step->Id());
        }
    }
    return out;
}

void SideHtmlContentManager::Init() {
    if (TrackPtr track = TrackManager::GetCurrentTrack()) {
        // Stays empty for a default track, which makes CreateIndexStep leave out the heading.
        std::string name;
        if (!IsDefaultTrack(track->Id()))
            name = LanguageManager::GetMessage("SDNames_" + GlobalSettings::rawAppName(), track->Id(), "Translation");
        // The key is the same for each track, so a new index replaces the old one.
        contents[indexKey] = CreateIndexStep(*track, false, name);
    }
    bool fullLandscape = !InterfaceInitializer::isVertical() &&
                         StyleManager::currentStyle() != StyleManager::Style::SimpleHorizontal;
    if (fullLandscape) {
        SetStepContent(indexKey);
        return;
    }
    StepSetupManager::Instance().initialStepID = "";
    TrackManager::SelectNextStep();
}

void SideHtmlContentManager::SetContent(const std::string& stepId, std::string markup) {
    contents[stepId] = std::move(markup);
}

void SideHtmlContentManager::SetStepContent(const std::string& stepId) {
    shownId = stepId;
    auto it = contents.find(stepId);
    if (it == contents.end()) {
        // An id containing "OrvQuiz" may lack markup without an error. The shown markup is emptied
        // either way, so the previous step's text does not stay under the new id.
        if (stepId.find("OrvQuiz") == std::string::npos)
            eng::Log::Error("Could not find content for step " + stepId);
        shownMarkup.clear();
    } else {
        shownMarkup = it->second;
    }
    // Runs even when no markup was found.
    ContentMenu::Show();
}

}  // namespace tomo
