// The step content manager's notes: one text file per scene and step in the persistent folder.
#include <set>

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

// The note files of this run that did not read, each said once.
struct UnreadNotes {
    std::set<std::filesystem::path> said;
};

// The note in the file: "" when there is none; none when a file is there but does not read.
std::optional<std::string> ReadNote(const std::filesystem::path& path) {
    std::error_code error;
    auto text = eng::Files::ReadText(path, error);
    if (text || error == std::errc::no_such_file_or_directory) return text.value_or("");
    if (eng::Subsystem<UnreadNotes>().said.insert(path).second)
        eng::Log::Error("The note file " + path.string() + " does not read (" + error.message() +
                        "): it is kept as it is and not shown");
    return std::nullopt;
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

std::optional<std::string> SideHtmlContentManager::ReadStepNotes(const std::string& stepId) {
    auto path = NotesPath(stepId);
    return path ? ReadNote(*path) : std::string();
}

std::string SideHtmlContentManager::GetStepNotes(const std::string& stepId) { return ReadStepNotes(stepId).value_or(""); }

bool SideHtmlContentManager::StepHasNotes(const std::string& stepId) {
    auto path = NotesPath(stepId);
    auto note = path ? ReadNote(*path) : std::nullopt;
    if (!note) return false;  // no file for the step, or one that does not read: kept
    if (!Blank(*note)) return true;
    if (eng::Files::IsFile(*path)) eng::Files::Delete(*path);  // read and found blank: no note
    return false;
}

bool SideHtmlContentManager::CreateStepNotes(const std::string& notes, const std::string& stepId) {
    auto path = NotesPath(stepId);
    if (!path) {
        eng::Log::Error("Step " + stepId + " cannot have a notes file");
        return false;
    }
    // Only a note that was read is replaced or deleted.
    if (!ReadNote(*path)) {
        eng::Log::Error("The note of step " + stepId + " is not saved: its file does not read");
        return false;
    }
    eng::Files::CreateDirectories(path->parent_path());
    if (Blank(notes)) {
        if (eng::Files::Exists(*path)) eng::Files::Delete(*path);
        return true;
    }
    std::error_code error;
    if (eng::Files::WriteText(*path, notes, error)) return true;
    eng::Log::Error("Could not write the notes of step " + stepId + " to " + path->string() + ": " + error.message());
    return false;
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
    // A blank note is no note: the panel shows the empty face, as it will after a reload. A
    // note file that does not read stays, and the panel shows it as it did.
    if (CreateStepNotes(note, stepId) || ReadStepNotes(stepId))
        ContentMenu::SetNotesText(Blank(note) ? std::string() : note);
    else
        ContentMenu::SetNotesUnreadable();
    if (SideHtmlContentManager* manager = instance()) manager->editingNotes = false;
    BreadcrumbsMenu::IndicateStepsWithNotes();
}

}  // namespace tomo
