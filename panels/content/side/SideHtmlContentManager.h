#pragma once
// The step content manager of a lesson scene (on the scene object "HtmlManager"): the markup of
// every step read from the scene's step text files, the generated index of the current track,
// which of them the side panel shows, the link actions of clicked rows, the user's notes on
// steps (one file per scene and step in the persistent folder) and the panel's font size step.
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "lessons/Track.h"

namespace eng {
class RectTransform;
}

namespace tomo {

class SideHtmlContentManager : public eng::Behaviour {
    TOMO_COMPONENT(SideHtmlContentManager)

    static constexpr const char* objectName = "HtmlManager";
    static constexpr const char* indexKey = "index";
    static constexpr const char* fontSizePref = "FontSizeIndex";
    static constexpr const char* stepTextFolder = "htmls/steps/";
    // Language suffixes of the step text files by language index (EN, PT, ES, PT_PT).
    static constexpr std::array<const char*, 4> languageSuffixes{"_EN", "_PT", "_ES", "_PT_PT"};

    // Markup by step id, plus "index" for the generated index.
    std::map<std::string, std::string> stepContents;
    // The step text files of the active scene by language index (none when missing).
    std::array<std::optional<std::string>, 4> textContentForSteps;
    // The id whose content the panel shows.
    std::string shownId = indexKey;
    bool editingNotes = false;
    std::string editingNotesStepId;
    // Index into the panel's font size references.
    int fontSizeIndex = 3;

    // The component on "HtmlManager"; null (with an error) when there is none.
    static SideHtmlContentManager* instance();

    // Reads the step text files and the contents; shows the index in the full landscape layout,
    // otherwise selects the track's next (at start: first) step.
    void Init();
    // Replaces the panel's content with the id's markup (a step id or "index") and opens it.
    void SetStepContent(const std::string& stepId);
    // Stores the markup of an id (as a step text section would).
    void SetContent(const std::string& stepId, std::string markup);
    // Runs a link action of a clicked content row.
    void ExecuteUniqueAction(const std::string& action);
    // The index when something else is showing, else the selected step.
    void ToggleIndex();
    void IncreaseFontSize();
    void DecreaseFontSize();
    // The panel's font size reference at fontSizeIndex (null without a panel or references).
    eng::RectTransform* GetFontSizeReference() const;
    const std::string& GetStepShowingID() const { return shownId; }

    // The index markup of a track, with the didactic sequence's name heading it when given and
    // the current track is not a default track. Names are escaped so that they stay text.
    static std::string CreateIndexStep(const Track& track, bool isAtMain, const std::string& sdName);

    // The sections of a step text file: markup by step id. Lines before the first "#" line and
    // sections without an id are dropped; a repeated id keeps its first section and a section
    // named "index" is dropped (both logged as warnings).
    static std::map<std::string, std::string> ReadSections(std::string_view text);

    // ---- Notes (one file per scene and step).
    // The notes file of a step in the loaded scene; none when the id cannot name a file there.
    static std::optional<std::filesystem::path> NotesPath(const std::string& stepId);
    // A notes file that is there but does not read is never replaced nor deleted: the log names
    // it once with the reason, it has no mark, and the panel shows nothing for it and offers no
    // editor over it (ContentMenu::SetNotesUnreadable).
    // Whether the step's note reads and is not blank; a file read and found blank is deleted.
    static bool StepHasNotes(const std::string& stepId);
    // Saves the panel's notes input as the note of `id` ("" for the selected step).
    static void UpdateStepNotes(const std::string& id);
    // Marks the selected step's note as being edited.
    static void EditingNotes();
    // Writes the note (atomically) or, when it is blank, deletes the step's notes file. False
    // (logged) when the step cannot have a file, its file does not read, or the write fails.
    static bool CreateStepNotes(const std::string& notes, const std::string& stepId);
    // The step's note: "" when it has none; none when its file does not read.
    static std::optional<std::string> ReadStepNotes(const std::string& stepId);
    // The step's note, or "" (none, or unreadable).
    static std::string GetStepNotes(const std::string& stepId);

    std::string DebugState() const override;

private:
    static std::string StepTextFileName();
    void LoadStepFiles();
    void ReadStepContents();
    void ApplyFontSize();
    void ShowNarration(const std::string& stepId);
    void MarkIndexSteps();
};

}  // namespace tomo
