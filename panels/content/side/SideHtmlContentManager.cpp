/*
 * Turns a scene's step texts into panel content. Init loads the files of the different languages,
 * parses the current language's text into markup by id, adds the generated index, and then shows
 * the index or has TrackManager select a step. SetStepContent puts an id's markup on the panel: it
 * saves a note being edited, replaces the rows, then refreshes notes, narration and index marks.
 * The parsed markup is held in stepContents for one language at a time, so another language needs
 * the contents read again.
 */
#include "panels/content/side/SideHtmlContentManager.h"

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/io/Prefs.h"
#include "engine/text/Strings.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/layout/RectTransform.h"
#include "lessons/StepSetupManager.h"
#include "lessons/TrackChecks.h"
#include "lessons/TrackManager.h"
#include "panels/content/menu/ContentCreatorFromText.h"
#include "panels/content/menu/ContentMenu.h"
#include "panels/content/side/StepTextCheck.h"
#include "panels/widgets/controls/CopyFontSize.h"
#include "shell/GlobalSettings.h"
#include "shell/files/BookWarnings.h"
#include "shell/interface/InterfaceHooks.h"
#include "shell/interface/StyleManager.h"
#include "shell/language/LanguageManager.h"
#include "shell/scenes/QorResources.h"
#include "shell/scenes/QorSceneManager.h"

namespace tomo {

TOMO_REGISTER(SideHtmlContentManager, eng::Behaviour, fields(shownId, editingNotes, editingNotesStepId, fontSizeIndex),
              methods(Init, SetStepContent, ExecuteUniqueAction, ToggleIndex, IncreaseFontSize, DecreaseFontSize))

namespace {

// "[Tag]" + name + "[/Tag][Action]verb:" + id + "[/Action]\n"; the name and id cannot open tags
// or end the line.
std::string IndexEntry(const char* tag, const std::string& name, const char* verb, const std::string& id) {
    // A lesson "Basics" with id "L1" gives
    // "[IndexLesson]Basics[/IndexLesson][Action]selectLesson:L1[/Action]"; the verb and colon form
    // the marker that ExecuteUniqueAction looks for.
    return std::string("[") + tag + "]" + ContentCreatorFromText::Escape(name) + "[/" + tag + "][Action]" + verb +
           ":" + ContentCreatorFromText::Escape(id) + "[/Action]\n";
}

bool IsDefaultTrack(const std::string& id) { return id.find("default") != std::string::npos; }
bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

std::string Without(std::string text, std::string_view part) { return eng::strings::ReplaceAll(text, part, ""); }

bool FullLandscape() {
    return !interface_hooks::IsVertical() && StyleManager::currentStyle() != StyleManager::Style::SimpleHorizontal;
}

// Empty means no selection; MarkIndexSteps relies on that to mark no row as current.
std::string SelectedStepId() {
    TrackStepPtr step = TrackManager::GetSelectedStep();
    return step ? step->Id() : std::string();
}

}  // namespace

SideHtmlContentManager* SideHtmlContentManager::instance() {
    auto* found = eng::FindOrCreate<SideHtmlContentManager>({.objectName = objectName});
    if (!found) eng::Log::Error("Could not find instance for SideHtmlContentManager!!");
    return found;
}

// ---- Step text files.

std::map<std::string, std::string> SideHtmlContentManager::ReadSections(std::string_view text) {
    std::map<std::string, std::string> sections;
    std::string* current = nullptr;
    // Carriage returns go first, so files with either kind of line end give the same ids and text.
    std::vector<std::string> lines = eng::strings::Split(Without(std::string(text), "\r"), "\n");
    if (!lines.empty() && lines.back().empty()) lines.pop_back();  // the end of the last line
    for (const std::string& raw : lines) {
        // Only a '#' in the first column opens a section; an indented one is kept as text.
        if (!raw.empty() && raw[0] == '#') {
            std::string id = eng::strings::TrimEnd(std::string_view(raw).substr(1));
            // Cleared before the checks, so lines under a rejected or unnamed heading are dropped
            // instead of joining the section before it.
            current = nullptr;
            if (id.empty()) continue;
            if (id == indexKey) {
                eng::Log::Warning("Step text section \"index\" is reserved for the generated index; skipped");
            } else if (sections.count(id)) {
                eng::Log::Warning("Step text section " + id + " appears twice; the first one is kept");
            } else {
                // The pointer stays valid while sections are added, because std::map does not move
                // its elements. The entry exists from here on, so a heading without text still
                // gives an empty section.
                current = &sections[id];
            }
            continue;
        }
        if (current) *current += eng::strings::Trim(raw) + "\n";
    }
    return sections;
}

void SideHtmlContentManager::LoadStepFiles() {
    // Runs parallel to languageSuffixes: both are indexed by language, so a new entry in one needs
    // its match in the other.
    static constexpr const char* codes[] = {"EN", "PT", "ES", "PT_PT"};
    const std::string scene = QorSceneManager::loadedLevelName();
    for (size_t i = 0; i < languageSuffixes.size(); ++i) {
        const std::string path = std::string(stepTextFolder) + scene + languageSuffixes[i];
        textContentForSteps[i] = QorResources::LoadText(path);
        if (textContentForSteps[i]) CheckStepText(*textContentForSteps[i], bookwarnings::TextFile(path, ".txt"));
    }
    // A missing file is an error only for a supported language. The range test comes first because
    // the number indexes the arrays.
    for (int language : GlobalSettings::supportedLanguages()) {
        if (language < 0 || language >= static_cast<int>(languageSuffixes.size()) || textContentForSteps[language])
            continue;
        eng::Log::Error("Supported languages has " + std::to_string(language) + " (" + codes[language] +
                        ") but I could not find " + stepTextFolder + scene + languageSuffixes[language]);
    }
    // Without a stored value the index stays as it is, 3 on a new object.
    if (eng::Prefs::HasKey(fontSizePref)) fontSizeIndex = eng::Prefs::GetInt(fontSizePref);
}

void SideHtmlContentManager::ReadStepContents() {
    // Markup stored earlier through SetContent goes too.
    stepContents.clear();
    const int language = GlobalSettings::languageIndex();
    if (language >= 0 && language < static_cast<int>(textContentForSteps.size()) && textContentForSteps[language])
        stepContents = ReadSections(*textContentForSteps[language]);
    TrackPtr track = TrackManager::GetCurrentTrack();
    if (track) {
        WarnUnnamedElements(*track);
        std::string name = LanguageManager::GetMessage("SDNames_" + GlobalSettings::rawAppName(), track->Id(), "Translation");
        // Added after the sections, because the result of ReadSections replaces the whole map.
        stepContents[indexKey] = CreateIndexStep(*track, false, name);
    }
    if (FullLandscape()) {
        SetStepContent(indexKey);
        return;
    }
    StepSetupManager::Instance().initialStepID = "";
    TrackManager::SelectFirstStep();
}

void SideHtmlContentManager::Init() {
    // The files must come first: the second call parses the texts that the first one stores.
    LoadStepFiles();
    ReadStepContents();
}

void SideHtmlContentManager::SetContent(const std::string& stepId, std::string markup) {
    stepContents[stepId] = std::move(markup);
}

std::string SideHtmlContentManager::CreateIndexStep(const Track& track, bool /*isAtMain*/, const std::string& sdName) {
    std::string out;
    TrackPtr current = TrackManager::GetCurrentTrack();
    // The test looks at the current track, not the one passed in; with no current track a given
    // name is shown.
    if (!sdName.empty() && !(current && IsDefaultTrack(current->Id())))
        out += "[IndexSDName]" + ContentCreatorFromText::Escape(sdName) + "[/IndexSDName]\n[PageBreak]\n";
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

namespace {

// What an author does about a step without a section: a repeated step of a track is named with
// a suffix ("cube@01") that its section must carry too.
std::string MissingContentHint(const std::string& stepId) {
    // The last separator counts: "cube@01" names "cube" as the repeated step. At position 0 no
    // name stands before it, so the plain hint is used.
    const size_t at = stepId.rfind(Track::repetSmb);
    if (at == std::string::npos || at == 0) return " (add a section \"#" + stepId + "\")";
    return " (" + stepId.substr(0, at) + " is in its track more than once, and a repeat is named " + stepId +
           ": add a section \"#" + stepId + "\" or take the repeat out of the track)";
}

}  // namespace

// The step text file of the loaded scene in the current language, for messages.
std::string SideHtmlContentManager::StepTextFileName() {
    const int language = GlobalSettings::languageIndex();
    if (language < 0 || language >= static_cast<int>(languageSuffixes.size())) return "no step text file";
    // Builds the path as LoadStepFiles does, so the message names the file that was looked up.
    const std::string resource = std::string(stepTextFolder) + QorSceneManager::loadedLevelName() + languageSuffixes[language];
    return eng::Resources::ResolveFile(resource, "text").value_or(resource + " (no such file)");
}

// ---- Showing content.

void SideHtmlContentManager::SetStepContent(const std::string& stepId) {
    // Comes before the panel's note text is replaced below, and saves under the step recorded when
    // editing began, because the selection may have moved since.
    if (editingNotes) UpdateStepNotes(editingNotesStepId);
    eng::RectTransform* holder = ContentMenu::GetContentHolder();
    if (holder) {
        // Detaching the child is what lowers the count and ends the loop, whenever the object
        // itself is destroyed.
        while (holder->gameObject()->childCount() > 0) {
            eng::SceneObject* child = holder->gameObject()->GetChild(0);
            child->SetParent(nullptr, false);
            eng::Destroy(child);
        }
    }
    std::string markup;
    // An id containing "OrvQuiz" may lack a section without an error. Any id without one goes on
    // with empty markup, so the former content does not stay.
    if (auto it = stepContents.find(stepId); it != stepContents.end())
        markup = it->second;
    else if (!Contains(stepId, "OrvQuiz"))
        eng::Log::Error("Could not find content for step " + stepId + " in " + StepTextFileName() + MissingContentHint(stepId));
    auto rows = ContentCreatorFromText::GetContentFromText(markup, GetFontSizeReference(), false, nullptr);
    // Without a holder nothing would own the new rows, so they are destroyed.
    for (eng::RectTransform* row : rows) {
        if (holder) row->SetParent(holder, false);
        else eng::Destroy(row->gameObject());
    }
    if (holder && holder->parent())
        if (auto* scroll = holder->parent()->GetComponent<eng::ScrollRect>()) scroll->SetVerticalNormalizedPosition(1);
    ContentMenu::Show();
    ContentMenu::UpdateButtonsAccordingToStep();
    shownId = stepId;
    // The note is the selected step's, not that of stepId, so it stays with that step while the
    // index is showing.
    if (auto note = ReadStepNotes(SelectedStepId()))
        ContentMenu::SetNotesText(*note);
    else
        ContentMenu::SetNotesUnreadable();
    ContentMenu::SetContentTabShowing();
    ShowNarration(stepId);
    // Comes last because the marks go on the rows added above.
    if (stepId == indexKey) MarkIndexSteps();
}

void SideHtmlContentManager::ShowNarration(const std::string& stepId) {
    std::shared_ptr<eng::AudioClip> content, description;
    TrackStepPtr selected = TrackManager::GetSelectedStep();
    // Clips are looked up only for language index 1, the "_PT" texts, and not for the index.
    // Otherwise null is passed on in place of the previous step's clips.
    if (stepId != indexKey && GlobalSettings::languageIndex() == 1) {
        // With scene id "lab" and step "cube" the first clip is "Audios/labcubeTexto_PT"; with no
        // step selected the scene part is empty.
        const std::string base = "Audios/" + (selected ? selected->SceneId() : std::string()) + stepId;
        content = eng::Resources::Load<eng::AudioClip>(base + "Texto_PT");
        description = eng::Resources::Load<eng::AudioClip>(base + "Descricao_PT");
    }
    ContentMenu::SetCurrentStepContentAudio(content);
    ContentMenu::SetCurrentStepDescriptionAudio(description);
}

// The index rows of steps with a note show their "StepHasNotesIndicator", and the selected
// step's row its "CurrentStepIndicator" (when the row template has one), so the reader sees
// where they are.
void SideHtmlContentManager::MarkIndexSteps() {
    static constexpr std::string_view prefix = "ContentIndexStep:";
    eng::RectTransform* holder = ContentMenu::GetContentHolder();
    if (!holder) return;
    const std::string selected = SelectedStepId();
    for (auto* rect : holder->GetComponentsInChildren<eng::RectTransform>(true)) {
        const std::string& name = rect->gameObject()->name;
        if (!eng::strings::StartsWith(name, prefix)) continue;
        const std::string step = name.substr(prefix.size());
        // Asked once per row because it reads the note file, and deletes one that turns out blank.
        const bool notes = StepHasNotes(step);
        const bool current = !selected.empty() && step == selected;
        // Inactive children are included, since the indicators to switch on may be off. None is
        // switched off here: SetStepContent has just built the rows anew.
        for (auto* below : rect->GetComponentsInChildren<eng::RectTransform>(true)) {
            const std::string& part = below->gameObject()->name;
            if ((part == "StepHasNotesIndicator" && notes) || (part == "CurrentStepIndicator" && current))
                below->gameObject()->SetActive(true);
        }
    }
}

void SideHtmlContentManager::ToggleIndex() {
    // Leaving the index leads to the step selected now, which may differ from the one shown
    // before.
    if (shownId != indexKey)
        SetStepContent(indexKey);
    else
        SetStepContent(SelectedStepId());
}

std::string SideHtmlContentManager::DebugState() const {
    return "showing=" + shownId + " font=" + std::to_string(fontSizeIndex) + (editingNotes ? " editing=" + editingNotesStepId : "");
}

}  // namespace tomo
