/*
 * Keeps the table of script commands and runs scripts against it. RunScript splits a line with
 * SplitWords, echoes it, looks up the first word and hands the rest to that command's handler. A
 * handler reports trouble through Fail and returns false; the false result, not the message, is
 * what gets counted. The number and range helpers print their own message, so a handler can return
 * false straight after one. A script goes on after a failed command and ends early on a quit.
 */
#include "apps/tomo/Script.h"

#include <charconv>
#include <cmath>
#include <map>
#include <ostream>

#include "engine/core/objects/SceneObject.h"
#include "engine/math/NumberText.h"

namespace tomo::app {
namespace {

// The command table is filled by the commands' static registrars before main and only read
// after, so it is one registration for the process rather than engine state.
std::map<std::string, Command>& Commands() {
    // Built on the first call, so registrars in other source files can run in any order during
    // static initialisation and still find a constructed map.
    static std::map<std::string, Command> commands;
    return commands;
}

}  // namespace

void ScriptContext::Fail(const std::string& message) { out << "  error: " << message << "\n"; }

void RegisterCommand(std::string name, std::string usage, CommandHandler handler) {
    // The name is copied, not moved, because it is also the key. Registering a name again replaces
    // the earlier command.
    Commands()[name] = Command{name, std::move(usage), std::move(handler)};
}

const Command* FindCommand(const std::string& name) {
    auto it = Commands().find(name);
    return it == Commands().end() ? nullptr : &it->second;
}

std::vector<const Command*> AllCommands() {
    std::vector<const Command*> out;
    for (auto& [n, c] : Commands()) out.push_back(&c);
    return out;
}

Args SplitWords(const std::string& line) {
    Args words;
    std::string word;
    // The flag any marks that a word has begun, even an empty one: "" gives an empty argument, and
    // a"b c"d gives the single word ab cd.
    bool quoted = false, any = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (!quoted && c == '#' && !any && words.empty()) break;  // a comment line
        if (c == '"') {
            quoted = !quoted;
            any = true;
            continue;
        }
        if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
            continue;
        }
        word += c;
        any = true;
    }
    if (any) words.push_back(word);
    return words;
}

bool ParseInt(const std::string& word, int& out, ScriptContext& ctx) {
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    if (ec == std::errc() && p == word.data() + word.size()) return true;
    ctx.Fail("'" + word + "' is not a whole number");
    return false;
}

bool ParseFloat(const std::string& word, float& out, ScriptContext& ctx) {
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    // from_chars also accepts inf and nan, so the finite test keeps them from the handlers.
    if (ec == std::errc() && p == word.data() + word.size() && std::isfinite(out)) return true;
    ctx.Fail("'" + word + "' is not a number");
    return false;
}

// Rounds up to whole frames after taking off a ten-thousandth of a frame, so float error adds no
// extra one: a quotient of 30.00001 gives 30, while 30.5 gives 31.
bool FramesForSeconds(float seconds, float frameTime, int& frames, ScriptContext& ctx) {
    // In double and checked before the conversion: a float past int's range makes it undefined.
    const double count = std::ceil(static_cast<double>(seconds) / frameTime - 1e-4);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(count >= 0 && count <= kMaxScriptFrames)) {
        ctx.Fail("a wait of " + eng::FixedText(seconds, 6) + " seconds is out of range (0 to " +
                 std::to_string(kMaxScriptFrames) + " frames)");
        return false;
    }
    frames = static_cast<int>(count);
    return true;
}

bool CheckFrameCount(int frames, ScriptContext& ctx) {
    if (frames >= 0 && frames <= kMaxScriptFrames) return true;
    ctx.Fail(std::to_string(frames) + " frames is out of range (0 to " + std::to_string(kMaxScriptFrames) + ")");
    return false;
}

int RunScript(const std::vector<std::string>& lines, ScriptContext& ctx) {
    int failures = 0;
    for (size_t i = 0; i < lines.size() && !ctx.quit; ++i) {
        Args words = SplitWords(lines[i]);
        if (words.empty()) continue;
        ctx.out << "[frame " << ctx.engine.time().frameCount << "] ";
        for (size_t w = 0; w < words.size(); ++w) ctx.out << (w ? " " : "") << words[w];
        ctx.out << "\n";
        const Command* cmd = FindCommand(words[0]);
        if (!cmd) {
            ctx.Fail("unknown command '" + words[0] + "' (line " + std::to_string(i + 1) + ")");
            ++failures;
            continue;
        }
        Args args(words.begin() + 1, words.end());
        if (!cmd->handler(args, ctx)) {
            ctx.out << "  usage: " << cmd->usage << "\n";
            ++failures;
        }
        if (ctx.engine.quitRequested) ctx.quit = true;
    }
    return failures;
}

// Roots may share a name: when the rest of the path is not found under one, the search goes on to
// the next. For "A/B/C", FindChild is given "B/C".
eng::SceneObject* ResolvePath(const std::string& path) {
    std::string first = path.substr(0, path.find('/'));
    std::string rest = path.size() > first.size() ? path.substr(first.size() + 1) : "";
    for (eng::SceneObject* root : eng::AllRootObjects())
        if (root->name == first) {
            if (rest.empty()) return root;
            if (auto* o = root->FindChild(rest)) return o;
        }
    return nullptr;
}

}  // namespace tomo::app
