/*
 * Applies one authoring operation to the step set-ups of a scene held in memory and saves the
 * result only on request. RunSteps turns the arguments into a Request and checks the operation's
 * name against the Commands table; Run then loads the book, builds the scene's object trees and
 * finds their set-up manager. The chosen table entry edits that manager or checks it, and hands
 * back an AuthoringChanges, whose lines are printed. Errors and warnings go to err and the report
 * to out, so the two can be separated.
 */
#include "apps/tomo/commands/lesson/StepsCommand.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/scenes/SceneFiles.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/JsonRead.h"
#include "engine/io/Book.h"
#include "engine/io/Files.h"
#include "engine/io/SceneWriter.h"
#include "lessons/StepSetupManager.h"
#include "lessons/TrackManager.h"
#include "lessons/authoring/StepAuthoring.h"

namespace tomo::app {
namespace {

// Filled by RunSteps, which lets a request through only if its command is a key of Commands(). Run
// depends on that.
struct Request {
    std::string book, scene, command;
    bool write = false;
};

// The steps of the scene's default track, "default_" + scene, from the book's track file.
bool TrackSteps(const std::string& scene, std::vector<std::string>& steps, std::ostream& err) {
    // The table is read afresh from the book's default tracks file, so the book must be installed
    // first. For a scene "intro" the key is "default_intro", and a key that holds a null track
    // counts as missing.
    TrackTable table;
    TrackManager::ReadFileResource(TrackManager::defaultTracksPath, table);
    auto it = table.find("default_" + scene);
    if (it == table.end() || !it->second) {
        err << "error: the book has no track default_" << scene << "\n";
        return false;
    }
    steps = it->second->GetAllStepIds();
    return true;
}

// Entries whose step is in no track of the book: kept, and named, since their set-ups never run.
void WarnOrphanEntries(const StepSetupManager& m, std::ostream& err) {
    const TrackManager& tracks = TrackManager::instance();
    for (size_t i = 0; i < m.sceneSetup.size(); ++i) {
        const std::string& id = m.sceneSetup[i].stepID;
        if (tracks.HasStepInAnyTrack(id)) continue;
        // The position is a JSON path with a zero-based index: the third entry is reported at
        // /sceneSetup/2/stepID. Nothing is changed here, and the warnings do not affect the exit
        // code.
        err << "warning: " << m.readPlace().At("/sceneSetup/" + std::to_string(i) + "/stepID") << ": entry " << id
            << " names a step of no track: its set-ups never run (kept)\n";
    }
}

using Command = std::function<bool(StepSetupManager&, const AuthoringScene&, const Request&, AuthoringChanges&,
                                   std::ostream& err)>;

// One table serves both the name check in RunSteps and the call in Run, so a new operation needs
// an entry here and a word in Usage. An entry that returns false must have written its own error,
// because Run then just exits with 1.
const std::map<std::string, Command>& Commands() {
    static const std::map<std::string, Command> commands{
        {"fill",
         [](StepSetupManager& m, const AuthoringScene&, const Request& r, AuthoringChanges& c, std::ostream& err) {
             std::vector<std::string> steps;
             if (!TrackSteps(r.scene, steps, err)) return false;
             c = StepAuthoring::FillSteps(m, steps);
             return true;
         }},
        {"make",
         [](StepSetupManager& m, const AuthoringScene& s, const Request&, AuthoringChanges& c, std::ostream&) {
             c = StepAuthoring::MakeObjects(m, s);
             return true;
         }},
        {"purge",
         [](StepSetupManager& m, const AuthoringScene&, const Request&, AuthoringChanges& c, std::ostream& err) {
             // The warnings come before the purge, so their indices match the entries as they were
             // loaded.
             WarnOrphanEntries(m, err);
             c = StepAuthoring::PurgeEmptyCameraTarget(m);
             return true;
         }},
        {"order",
         [](StepSetupManager& m, const AuthoringScene&, const Request&, AuthoringChanges& c, std::ostream&) {
             c = StepAuthoring::CheckCameraOrder(m);
             return true;
         }},
    };
    return commands;
}

// Returns the exit code for a wrong command line, so that callers can print the usage and leave in
// one statement.
int Usage(std::ostream& err) {
    err << "usage: tomo steps BOOK SCENE fill|make|purge|order [--write]\n";
    return 2;
}

int Run(const Request& r, std::ostream& out, std::ostream& err) {
    // This list is shared by the book and the scene build. Problems found in a book that still
    // loads are therefore not lost: they are printed as warnings after the scene is built.
    std::vector<eng::LoadError> errors;
    auto book = eng::Book::Load(r.book, errors);
    if (!book) {
        err << "error: unknown book " << r.book << "\n";
        for (auto& e : errors) err << "  " << e.ToString() << "\n";
        return 2;
    }
    if (std::find(book->scenes.begin(), book->scenes.end(), r.scene) == book->scenes.end()) {
        err << "error: unknown scene " << r.scene << " (not in the build list of " << book->name << ")\n";
        return 2;
    }
    // The engine is declared before the object trees, so it is destroyed after them when the
    // function returns.
    eng::Engine engine;
    book->Install();
    std::filesystem::path file = book->ScenePath(r.scene);
    // The error_code form makes a file system error count as a missing file instead of throwing.
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        err << "error: the file of scene " << r.scene << " is missing: " << file.string() << "\n";
        return 2;
    }
    std::string why;
    // Two checks are needed: why reports text that does not parse, while valid JSON of the wrong
    // shape, such as [1, 2], leaves it empty and is caught by is_object.
    eng::Json document = eng::ParseBookJson(eng::Files::ReadText(file).value_or(""), &why);
    if (!why.empty() || !document.is_object()) {
        err << "error: can't read " << file.string() << ": " << (why.empty() ? "not a scene file" : why) << "\n";
        return 1;
    }
    // Problems in building the objects do not stop the command. They are printed as warnings, and
    // the operation runs on what could be built.
    auto trees = eng::scenefiles::BuildRoots(document, file.string(), errors);
    for (auto& e : errors) err << "warning: " << e.ToString() << "\n";
    // The scene holds plain pointers into trees, which keeps ownership, so trees must stay alive
    // and unchanged in membership while the operation runs.
    AuthoringScene scene;
    for (auto& t : trees) scene.roots.push_back(t.get());
    StepSetupManager* manager = scene.Manager();
    if (!manager) {
        err << "error: scene " << r.scene << " has no StepSetupManager\n";
        return 1;
    }
    AuthoringChanges changes;
    // at() would throw for an unknown name; the check in RunSteps rules that out.
    if (!Commands().at(r.command)(*manager, scene, r, changes, err)) return 1;
    out << "steps " << r.command << " " << r.scene << ": " << changes.lines.size() << " change(s)\n";
    for (auto& line : changes.lines) out << "  " << line << "\n";
    // With no changes the file is left untouched, even when --write was given.
    if (changes.empty()) return 0;
    if (!r.write) {
        out << "not written (add --write to save " << file.string() << ")\n";
        return 0;
    }
    std::vector<std::string> warnings;
    if (!eng::SceneWriter::Write(eng::SceneWriter::Roots(trees), file, &why, &warnings)) {
        err << "error: can't write " << file.string() << ": " << why << "\n";
        return 1;
    }
    for (auto& w : warnings) err << "warning: " << w << "\n";
    out << "wrote " << file.string() << "\n";
    return 0;
}

}  // namespace

// The option --write may stand anywhere among the arguments; the other words are taken in order as
// book, scene and command. Any other word that starts with "--" is refused, so a mistyped --write
// cannot pass for a name.
int RunSteps(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Request r;
    std::vector<std::string> positional;
    for (const auto& a : args) {
        if (a == "--write") r.write = true;
        else if (a.starts_with("--")) {
            err << "error: unknown option " << a << "\n";
            return Usage(err);
        } else positional.push_back(a);
    }
    if (positional.size() != 3) return Usage(err);
    r.book = positional[0];
    r.scene = positional[1];
    r.command = positional[2];
    if (!Commands().count(r.command)) {
        err << "error: unknown steps command " << r.command << "\n";
        return Usage(err);
    }
    return Run(r, out, err);
}

}  // namespace tomo::app
