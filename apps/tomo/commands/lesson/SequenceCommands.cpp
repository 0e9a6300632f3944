// Script commands of the didactic sequences: focus changes, files left in the import folder,
// stored preferences (the URL hand-off's) and a print of the loader, the tracks and the picker.
#include <ostream>
#include <string>

#include "apps/tomo/Script.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/io/Book.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "lessons/TrackManager.h"
#include "lessons/sequences/SDImport.h"
#include "lessons/sequences/SDLoader.h"

namespace tomo::app {
namespace {

// A file of the book's "imports" folder, by plain name.
std::optional<std::filesystem::path> BookImport(const std::string& name, ScriptContext& ctx) {
    // Without an open book the lookup counts as a missing file, so both cases end in the one
    // failure below. Callers get nullopt only after ctx.Fail has run and need not report again.
    const eng::Book* book = eng::CurrentBook();
    auto path = book ? eng::Files::SafeJoin(book->folder / "imports", name) : std::nullopt;
    if (!path || !eng::Files::IsFile(*path)) {
        ctx.Fail("no file " + name + " in the book's imports folder");
        return std::nullopt;
    }
    return path;
}

// Tells the book it gained or lost focus, and how many import checks that ran.
bool Focus(const Args& a, ScriptContext& ctx) {
    // A plain false with no ctx.Fail means the words were wrong. The other commands here follow
    // the same rule and call ctx.Fail when the words were right but the work failed.
    if (a.size() != 1 || (a[0] != "gained" && a[0] != "lost")) return false;
    // The capture has to exist before the focus change is sent, because the count is taken from
    // what is logged during that call.
    eng::LogCapture log;
    ctx.engine.SendApplicationFocus(a[0] == "gained");
    int checks = 0;
    // The comparison adds 1 for a match and 0 otherwise. It needs the exact log text, so rewording
    // that message where it is logged would turn the count to 0 without an error.
    for (const auto& e : log.entries()) checks += e.text == "Sequence import check";
    ctx.out << "focus " << a[0] << ": " << checks << (checks == 1 ? " import check" : " import checks") << "\n";
    return true;
}

// Leaves a copy of a file of the book's imports folder in the import folder, as another app would.
bool Import(const Args& a, ScriptContext& ctx) {
    if (a.size() != 1) return false;
    auto source = BookImport(a[0], ctx);
    if (!source) return false;
    auto folder = SDImport::ImportFolder();
    if (!folder) {
        ctx.Fail("this platform has no import folder");
        return false;
    }
    // Only the last part of the source path names the copy, so it lands directly in the import
    // folder even if the source came from a subfolder.
    if (!eng::Files::Copy(*source, *folder / source->filename(), true)) {
        ctx.Fail("could not copy " + a[0] + " to " + folder->string());
        return false;
    }
    ctx.out << "import " << source->filename().string() << " left in the import folder\n";
    return true;
}

// Drops the one line break an editor leaves at the end of a file.
std::string WithoutFinalLineBreak(std::string text) {
    // The line feed has to go before the carriage return: "abc\r\n" becomes "abc\r" and then
    // "abc". At most one break is removed, so "abc\n\n" keeps its first line feed. Empty text
    // passes through unchanged.
    if (text.ends_with("\n")) text.pop_back();
    if (text.ends_with("\r")) text.pop_back();
    return text;
}

// Both "set" and "file" store text under the key and print nothing; only "get" prints. The "file"
// form suits values that are awkward to write as one script argument, such as text with several
// lines.
bool Pref(const Args& a, ScriptContext& ctx) {
    if (a.size() == 3 && a[0] == "set") {
        eng::Prefs::SetString(a[1], a[2]);
    } else if (a.size() == 3 && a[0] == "file") {
        auto path = BookImport(a[2], ctx);
        if (!path) return false;
        eng::Prefs::SetString(a[1], WithoutFinalLineBreak(eng::Files::ReadText(*path).value_or("")));
    } else if (a.size() == 2 && a[0] == "get") {
        // HasKey is asked first so that a key stored with empty text prints as = "" and a missing
        // one as "absent". The parentheses are needed because << binds more tightly than the
        // conditional operator.
        ctx.out << "pref " << a[1] << (eng::Prefs::HasKey(a[1]) ? " = \"" + eng::Prefs::GetString(a[1]) + "\"" : " absent")
                << "\n";
    } else {
        return false;
    }
    return true;
}

// Reads the object's own active flag and not its parents', so an active child of a hidden panel
// still reads "shown".
std::string Shown(const eng::SceneObject* o) { return !o ? "none" : o->activeSelf() ? "shown" : "hidden"; }

// The lookups include inactive objects, which lets a closed picker print as "hidden" and keeps
// "none" for a scene that has no such object.
void PrintPicker(ScriptContext& ctx) {
    eng::SceneObject* panel = eng::SceneObject::FindIncludingInactive("SDPickerPopUp");
    ctx.out << "picker button=" << Shown(eng::SceneObject::FindIncludingInactive("LoadSDButton"))
            << " panel=" << Shown(panel) << "\n";
    // Without a panel or its list the report ends after the picker line, which is not treated as a
    // failure.
    eng::SceneObject* list = panel ? panel->FindDescendant("Sds", true) : nullptr;
    if (!list) return;
    for (eng::SceneObject* row : list->children()) {
        if (!row->activeSelf()) continue;
        auto* text = row->GetComponentInChildren<eng::Text>(true);
        // The row's own Button component decides its kind: rows with one print as "sd", rows
        // without one as "scene". The text is looked up among inactive children too, and a row
        // without text prints empty quotes.
        const bool button = row->GetComponent<eng::Button>() != nullptr;
        ctx.out << (button ? "    sd " : "  scene ") << row->name << " \"" << (text ? text->text : "") << "\"\n";
    }
}

// The files of the persistent folder other than the preferences and the external content folder.
std::string FilesOutsideExt() {
    const auto root = eng::Paths::persistentDataPath();
    std::error_code ec;
    std::string list;
    // The error_code forms keep a missing or unreadable folder from throwing. An error ends the
    // walk, and what was found so far is returned, or "none" if that is nothing.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string relative = it->path().lexically_relative(root).generic_string();
        // The slash in "ext/" matters: a file "extra.txt" beside the folder is still listed. The
        // preferences test is a bare prefix, so "prefs.json.bak" is left out as well. Skipping an
        // entry does not stop the walk from going down into ext.
        if (relative == "ext" || relative.starts_with("ext/") || relative.starts_with("prefs.json")) continue;
        if (!it->is_directory()) list += (list.empty() ? "" : ", ") + relative;
    }
    return list.empty() ? "none" : list;
}

// A read-only report. A missing loader or current track is printed as "no" or "none", so the
// command also works before a sequence has been loaded.
bool Sequence(const Args& a, ScriptContext& ctx) {
    if (!a.empty()) return false;
    TrackManager& m = TrackManager::instance();
    SDLoader* loader = SDLoader::myInstance();
    ctx.out << "sequence loader=" << (loader ? "yes" : "no") << " block=" << (SDLoader::ShouldIgnoreClicksOnHtml() ? "yes" : "no")
            << " trackToUse=\"" << TrackManager::trackToUse() << "\" current="
            << (m.currentTrack ? m.currentTrack->Id() : "none") << "\n";
    for (const auto& [id, track] : m.GetAllTracks())
        ctx.out << "  track " << id << " v" << track->version << " start " << track->GetStartingScene() << " ("
                << track->GetAllSteps().size() << " steps)\n";
    PrintPicker(ctx);
    ctx.out << "data files outside ext: " << FilesOutsideExt() << "\n";
    return true;
}

// Each entry ties the word used in a script to its usage text and its function. The functions sit
// in an unnamed namespace, so this table is the only way to reach them from outside.
const CommandRegistrar commands[] = {
    {"focus", "focus gained|lost (the application gains or loses focus)", Focus},
    {"import", "import FILE (leaves the book's imports/FILE in the sequence import folder)", Import},
    {"pref", "pref set KEY TEXT | pref file KEY FILE (the text of imports/FILE) | pref get KEY", Pref},
    {"sequence", "sequence (the sequence loader, its click block, the track to use, every track and the picker)",
     Sequence},
};

}  // namespace
}  // namespace tomo::app
