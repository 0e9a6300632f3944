// The script commands of the side panel: what its content tab shows, its links, the index and
// the step note, written and deleted through the notes editor's buttons.
#include <ostream>

#include "apps/tomo/Script.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/text/Strings.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "lessons/TrackManager.h"
#include "panels/content/menu/ContentMenu.h"
#include "panels/content/side/SideHtmlContentManager.h"

namespace tomo::app {
namespace {

// A row's text on one line: lines joined by spaces, rich-text tags kept.
std::string OneLine(const std::string& text) {
    return eng::strings::Trim(eng::strings::ReplaceAll(eng::strings::Trim(text), "\n", " "));
}

std::vector<eng::SceneObject*> Rows() {
    std::vector<eng::SceneObject*> rows;
    if (eng::RectTransform* holder = ContentMenu::GetContentHolder())
        for (eng::SceneObject* row : holder->gameObject()->children()) rows.push_back(row);
    return rows;
}

std::string RowText(eng::SceneObject* row) {
    auto* text = row->GetComponentInChildren<eng::Text>(true);
    return text ? OneLine(text->text) : std::string();
}

SideHtmlContentManager* Manager(ScriptContext& ctx) {
    SideHtmlContentManager* m = SideHtmlContentManager::instance();
    if (!m) ctx.Fail("the scene has no step content manager");
    return m;
}

// "content": the shown id, the first text row (the title) and the next one (first paragraph).
bool PrintContent(ScriptContext& ctx) {
    SideHtmlContentManager* m = Manager(ctx);
    if (!m) return false;
    std::vector<std::string> texts;
    for (eng::SceneObject* row : Rows())
        if (std::string t = RowText(row); !t.empty()) texts.push_back(t);
    const std::string& id = m->GetStepShowingID();
    eng::SceneObject* narration = ContentMenu::instance().contentAudioButton.get();
    ctx.out << "content " << id << " rows=" << Rows().size()
            << " narration=" << (narration && narration->activeSelf() ? "shown" : "hidden") << "\n";
    if (texts.size() > 0) ctx.out << "content " << id << " title: " << texts[0] << "\n";
    if (texts.size() > 1) ctx.out << "content " << id << " text: " << texts[1] << "\n";
    return true;
}

// "content link TEXT": clicks the first row with a link whose text contains TEXT.
bool FollowLink(const std::string& wanted, ScriptContext& ctx) {
    for (eng::SceneObject* row : Rows()) {
        auto* button = row->GetComponent<eng::Button>();
        if (!button || RowText(row).find(wanted) == std::string::npos) continue;
        ctx.out << "content link: " << RowText(row) << "\n";
        button->Press();
        return true;
    }
    ctx.Fail("no link row with '" + wanted + "'");
    return false;
}

bool Content(const Args& a, ScriptContext& ctx) {
    if (a.empty()) return PrintContent(ctx);
    if (a.size() == 2 && a[0] == "link") return FollowLink(a[1], ctx);
    if (a.size() == 1 && a[0] == "index") {
        if (SideHtmlContentManager* m = Manager(ctx)) m->ToggleIndex();
        return true;
    }
    return false;
}

// Presses a notes panel button by name when it is there (the template's bindings run).
bool PressNotesButton(const char* name) {
    eng::RectTransform* notes = ContentMenu::GetNotesHolder();
    eng::SceneObject* o = notes ? notes->gameObject()->FindDescendant(name, true, false) : nullptr;
    auto* button = o ? o->GetComponent<eng::Button>() : nullptr;
    if (!button || !o->activeInHierarchy()) return false;
    button->Press();
    return true;
}

// Edits the selected step's note as a user would: edit (or add), type, save.
bool WriteNote(const std::string& text, ScriptContext& ctx) {
    if (!Manager(ctx)) return false;
    if (!PressNotesButton("EditBtn") && !PressNotesButton("AddNotesBtn")) SideHtmlContentManager::EditingNotes();
    eng::InputField* editor = ContentMenu::instance().notesEditor.get();
    if (!editor) {
        ctx.Fail("the side panel has no notes editor");
        return false;
    }
    editor->SetText(text);
    if (!PressNotesButton("SaveBtn")) SideHtmlContentManager::UpdateStepNotes("");
    return true;
}

bool PrintNote(ScriptContext& ctx) {
    TrackStepPtr step = TrackManager::GetSelectedStep();
    if (!step) {
        ctx.Fail("no step is selected");
        return false;
    }
    eng::Text* shown = ContentMenu::instance().notesText.get();
    ctx.out << "note " << step->Id() << ": \"" << SideHtmlContentManager::GetStepNotes(step->Id()) << "\" has="
            << (SideHtmlContentManager::StepHasNotes(step->Id()) ? "yes" : "no") << " shown: "
            << (shown ? OneLine(shown->text) : std::string("-")) << "\n";
    return true;
}

bool Note(const Args& a, ScriptContext& ctx) {
    if (a.empty()) return PrintNote(ctx);
    if (a.size() == 1 && a[0] == "delete") return WriteNote("", ctx);
    std::string text;
    for (const std::string& word : a) text += (text.empty() ? "" : " ") + word;
    return WriteNote(text, ctx);
}

const CommandRegistrar commands[] = {
    {"content", "content | content link TEXT | content index", Content},
    {"note", "note | note TEXT | note delete", Note},
};

}  // namespace
}  // namespace tomo::app
