// Script commands for the developer tools: `overlay` (the boxes, buttons and labels of the
// overlay's last repaint), `table FILE lines|field L F|csv L F|find TEXT|min F|max F` (the
// delimited table reader on "TextFiles/FILE"), `strings MESSAGE` (a short message, as
// "planets_EARTH") and `datafiles` (the files of the persistent folder).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>

#include "apps/tomo/Script.h"
#include "engine/io/Paths.h"
#include "engine/math/NumberText.h"
#include "engine/ui/layout/Overlay.h"
#include "shell/devtools/ContentFromText.h"
#include "shell/devtools/FloatText.h"
#include "shell/devtools/MessageStrings.h"

namespace tomo::app {
namespace {

// Keeps a multi-line text on one output line: a line break becomes a backslash and an n, so "A", a
// break and "B" print as A\nB. Other characters, quotes and backslashes included, pass through
// unchanged.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

// The kind's numeric value is the index, so the names must stay in the order of the enum and a new
// kind needs its own entry here.
const char* KindName(eng::ui::OverlayCommand::Kind k) {
    static const char* const names[] = {"box", "label", "button", "area"};
    return names[static_cast<int>(k)];
}

bool Overlay(const Args& a, ScriptContext& ctx) {
    if (!a.empty()) return false;
    const auto& commands = eng::ui::Overlay::commands();
    ctx.out << "overlay: " << commands.size() << " item(s)\n";
    for (const auto& c : commands) {
        ctx.out << "  " << KindName(c.kind) << " ("
                << eng::FixedList({c.rect.x, c.rect.y, c.rect.width, c.rect.height}, 0) << ")";
        if (!c.text.empty()) ctx.out << " \"" << Escaped(c.text) << "\"";
        ctx.out << "\n";
    }
    return true;
}

// The bounds test comes first and short-circuits, so ParseInt never sees an index past the end of
// the arguments.
bool Int(const Args& a, size_t i, int& out, ScriptContext& ctx) { return i < a.size() && ParseInt(a[i], out, ctx); }

// The word count is tested before the numbers are parsed, and an unmatched form ends in false with
// nothing printed by this function. For `table planets field 2 0` the arguments are planets,
// field, 2 and 0: size 4 selects the field branch, x becomes 2 and y becomes 0, and the output
// line repeats them before the quoted field.
bool Table(const Args& a, ScriptContext& ctx) {
    if (a.size() < 2) return false;
    ContentFromText t;
    t.SetFile(a[0]);
    const std::string& what = a[1];
    std::string head = "table " + a[0] + " " + what;
    int x = 0, y = 0;
    if (what == "lines" && a.size() == 2) {
        ctx.out << head << ": " << t.GetLineCount() << "\n";
    } else if ((what == "field" || what == "csv") && a.size() == 4 && Int(a, 2, x, ctx) && Int(a, 3, y, ctx)) {
        ctx.out << head << " " << x << " " << y << ": \"" << (what == "field" ? t.GetField(x, y) : t.ReadAsCSV(x, y))
                << "\"\n";
    } else if (what == "find" && a.size() == 3) {
        ctx.out << head << " " << a[2] << ": " << t.GetLine(a[2]) << "\n";
    } else if ((what == "min" || what == "max") && a.size() == 3 && Int(a, 2, x, ctx)) {
        float v = what == "min" ? t.GetMin(x) : t.GetMax(x);
        ctx.out << head << " " << x << ": " << FloatText(v) << "\n";
    } else {
        return false;
    }
    return true;
}

bool Strings(const Args& a, ScriptContext& ctx) {
    if (a.size() != 1) return false;
    ctx.out << "strings " << a[0] << ": \"" << MessageStrings::ReadMessage(a[0]) << "\"\n";
    return true;
}

bool DataFiles(const Args& a, ScriptContext& ctx) {
    if (!a.empty()) return false;
    std::vector<std::string> names;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty range instead
    // of an exception, and the command then reports 0 file(s).
    for (const auto& e : std::filesystem::directory_iterator(eng::Paths::persistentDataPath(), error))
        if (e.is_regular_file(error)) names.push_back(e.path().filename().string());
    // Directory iteration has no defined order; sorting makes the listing the same from run to
    // run.
    std::sort(names.begin(), names.end());
    ctx.out << "datafiles: " << names.size() << " file(s)\n";
    for (const auto& n : names) ctx.out << "  " << n << "\n";
    return true;
}

// The handlers above are local to this file, so these entries are what ties them to their command
// words.
const CommandRegistrar commands[] = {
    {"overlay", "overlay (the boxes, buttons and labels of the developer overlay's last repaint)", Overlay},
    {"table", "table FILE lines|field LINE FIELD|csv LINE FIELD|find TEXT|min FIELD|max FIELD", Table},
    {"strings", "strings TABLE_KEY (a short message for the current language)", Strings},
    {"datafiles", "datafiles (the files of the persistent folder)", DataFiles},
};

}  // namespace
}  // namespace tomo::app
