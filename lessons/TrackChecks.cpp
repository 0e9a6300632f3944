/*
 * Walks a track from lessons to parts to steps and warns of each element that has no message in
 * its scene's translation file. The lookup uses the same file name and id as TrackDisplayName, so
 * it checks the very message that the element's displayName() asks for.
 */
#include "lessons/TrackChecks.h"

#include "shell/files/BookWarnings.h"
#include "shell/language/LanguageManager.h"

namespace tomo {
namespace {

void WarnIfUnnamed(const Track& track, const char* kind, const std::string& id, const std::string& scene,
                   const char* effect) {
    const std::string file = "TrackNames" + scene;
    if (LanguageManager::CheckMessage(file, id, "Translation") == LanguageManager::tokenStatus::tokenFound) return;
    bookwarnings::Once(bookwarnings::TextFile("Translation/" + file) + ": no message \"" + id + "\" for the " + kind +
                       " " + id + " of track " + track.Id() + ": " + effect + "; add <message id=\"" + id + "\">");
}

}  // namespace

void WarnUnnamedElements(const Track& track) {
    for (const TrackLessonPtr& lesson : track.lessons()) {
        WarnIfUnnamed(track, "lesson", lesson->Id(), lesson->SceneId(), "it shows with no name in the index");
        for (const TrackPartPtr& part : lesson->parts()) {
            WarnIfUnnamed(track, "part", part->Id(), part->SceneId(),
                          "it shows with no name in the index and the breadcrumbs");
            // A repeated step is looked up by its suffixed id, so "a@01" needs a message of its
            // own beside "a".
            for (const TrackStepPtr& step : part->steps())
                WarnIfUnnamed(track, "step", step->Id(), step->SceneId(),
                              "it is left out of the menu's index and the breadcrumbs show \"\"");
        }
    }
}

}  // namespace tomo
