// The step content manager's notes: one text file per scene and step in the persistent folder.
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/text/Strings.h"
#include "lessons/TrackManager.h"
#include "panels/bars/BreadcrumbsMenu.h"
#include "panels/content/menu/ContentMenu.h"
#include "panels/content/side/SideHtmlContentManager.h"
#include "shell/scenes/QorSceneManager.h"

namespace tomo {
namespace {

bool Blank(const std::string& text) { return eng::strings::Trim(text).empty(); }

std::string SelectedStepId() {
    TrackStepPtr step = TrackManager::GetSelectedStep();
    return step ? step->Id() : std::string();
}

}  // namespace

// Step ids may come from imported track files: each of the scene name and the step id becomes
// one file name, so the note stays inside the scene's notes folder whatever the id holds. The
// names are escaped one-to-one, so two steps (or scenes) never share a notes file.
std::optional<std::filesystem::path> SideHtmlContentManager::NotesPath(const std::string& stepId) {
    auto folder = eng::Files::SafeJoinResolved(eng::Paths::persistentDataPath(),
                                               eng::Files::EscapedFileName(QorSceneManager::loadedLevelName()));
    if (!folder) return std::nullopt;
    return eng::Files::SafeJoinResolved(*folder, eng::Files::EscapedFileName(stepId, "_notes.txt"));
}

std::string SideHtmlContentManager::GetStepNotes(const std::string& stepId) {
    auto path = NotesPath(stepId);
    if (!path) return {};
    return eng::Files::ReadText(*path).value_or("");
}

bool SideHtmlContentManager::StepHasNotes(const std::string& stepId) {
    auto path = NotesPath(stepId);
    if (!path || !eng::Files::IsFile(*path)) return false;
    if (!Blank(eng::Files::ReadText(*path).value_or(""))) return true;
    eng::Files::Delete(*path);
    return false;
}

void SideHtmlContentManager::CreateStepNotes(const std::string& notes, const std::string& stepId) {
    auto path = NotesPath(stepId);
    if (!path) {
        eng::Log::Error("Step " + stepId + " cannot have a notes file");
        return;
    }
    eng::Files::CreateDirectories(path->parent_path());
    if (Blank(notes)) {
        if (eng::Files::Exists(*path)) eng::Files::Delete(*path);
        return;
    }
    std::error_code error;
    if (!eng::Files::WriteText(*path, notes, error))
        eng::Log::Error("Could not write the notes of step " + stepId + " to " + path->string() + ": " +
                        error.message());
}

void SideHtmlContentManager::EditingNotes() {
    SideHtmlContentManager* manager = instance();
    if (!manager) return;
    manager->editingNotes = true;
    manager->editingNotesStepId = SelectedStepId();
}

void SideHtmlContentManager::UpdateStepNotes(const std::string& id) {
    const std::string stepId = id.empty() ? SelectedStepId() : id;
    const std::string note = ContentMenu::GetStepNotesFromEditor();
    // A blank note is no note: the panel shows the empty face, as it will after a reload.
    ContentMenu::SetNotesText(Blank(note) ? std::string() : note);
    CreateStepNotes(note, stepId);
    if (SideHtmlContentManager* manager = instance()) manager->editingNotes = false;
    BreadcrumbsMenu::IndicateStepsWithNotes();
}

}  // namespace tomo
