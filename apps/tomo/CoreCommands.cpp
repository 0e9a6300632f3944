// The script commands of the core: waiting, quitting, messages, scene loads and dumps.
#include <charconv>
#include <cmath>
#include <ostream>

#include "apps/tomo/Dump.h"
#include "apps/tomo/Script.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/Scene.h"
#include "engine/core/types/Type.h"

namespace tomo::app {
namespace {

// Runs the frames inside the command, so they are over when it returns. A wrong word count or unit
// gives false without a message of its own.
bool Wait(const Args& a, ScriptContext& ctx) {
    if (a.size() != 2) return false;
    if (a[0] == "frames") {
        int n;
        if (!ParseInt(a[1], n, ctx) || !CheckFrameCount(n, ctx)) return false;
        ctx.runFrames(n);
        return true;
    }
    if (a[0] == "seconds") {
        float s;
        int n;
        // Seconds are counted in the context's frame time, not by the clock: with frames of 1/60
        // s, 2 seconds come to about 120 frames.
        if (!ParseFloat(a[1], s, ctx) || !FramesForSeconds(s, ctx.frameTime, n, ctx)) return false;
        ctx.runFrames(n);
        return true;
    }
    return false;
}

// A number must use up the whole word: "12" becomes an int, "1.5" a float, and "1.5x" stays text.
eng::Value ParseArg(const std::string& word) {
    if (word == "true") return eng::Value(true);
    if (word == "false") return eng::Value(false);
    char* end = nullptr;
    long i = std::strtol(word.c_str(), &end, 10);
    if (end && *end == '\0' && !word.empty()) return eng::Value(static_cast<int>(i));
    float f = 0;
    // Unlike strtof, from_chars takes '.' as the decimal point in every locale.
    auto [last, ec] = std::from_chars(word.data(), word.data() + word.size(), f);
    if (ec == std::errc() && last == word.data() + word.size() && !word.empty()) return eng::Value(f);
    return eng::Value(word);
}

// True when a receiver of the message on the object takes text: the word then goes as it is
// written ("0.75" stays the text "0.75" instead of becoming a number the method refuses).
bool TakesText(const eng::SceneObject& o, const std::string& method) {
    const eng::Name name(method);
    // One receiver that takes a string decides for all, as SendMessage is given a single value for
    // the whole object.
    for (const auto& c : o.components())
        if (const eng::MethodInfo* m = c->GetType().FindMethod(name); m && m->argTypeName == "string") return true;
    return false;
}

bool Send(const Args& a, ScriptContext& ctx) {
    if (a.size() < 2 || a.size() > 3) return false;
    eng::SceneObject* o = ResolvePath(a[0]);
    if (!o) {
        ctx.Fail("no object at '" + a[0] + "'");
        return false;
    }
    eng::Value arg;
    if (a.size() == 3) arg = TakesText(*o, a[1]) ? eng::Value(a[2]) : ParseArg(a[2]);
    o->SendMessage(a[1], arg);
    return true;
}

bool Load(const Args& a, ScriptContext& ctx) {
    if (a.size() != 1) return false;
    int index;
    auto [p, ec] = std::from_chars(a[0].data(), a[0].data() + a[0].size(), index);
    // "2" loads by build index; "2b", or a number too large for an int, is taken as a scene name.
    if (ec == std::errc() && p == a[0].data() + a[0].size())
        eng::SceneManager::LoadScene(index);
    else
        eng::SceneManager::LoadScene(a[0]);
    (void)ctx;
    return true;
}

bool Dump(const Args& a, ScriptContext& ctx) {
    if (a.size() > 1) return false;
    const eng::SceneObject* root = nullptr;
    // DumpTree takes null as the whole scene, so a path that finds nothing must fail here or it
    // would dump everything.
    if (a.size() == 1 && !(root = ResolvePath(a[0]))) {
        ctx.Fail("no object at '" + a[0] + "'");
        return false;
    }
    ctx.out << DumpTree(root);
    return true;
}

bool Print(const Args& a, ScriptContext& ctx) {
    if (a.size() != 1) return false;
    const eng::SceneObject* o = ResolvePath(a[0]);
    if (!o) {
        ctx.Fail("no object at '" + a[0] + "'");
        return false;
    }
    ctx.out << "  " << DumpLine(*o) << "\n";
    return true;
}

// The quit entry sets ctx.quit only when it has no arguments, since && skips the assignment
// otherwise; the assignment's value, true, is then the command's result.
const CommandRegistrar commands[] = {
    {"wait", "wait frames N | wait seconds S", Wait},
    {"quit", "quit", [](const Args& a, ScriptContext& ctx) { return a.empty() && (ctx.quit = true); }},
    {"send", "send PATH MESSAGE [ARG]", Send},
    {"load", "load SCENE (a name or a build index)", Load},
    {"dump", "dump [PATH]", Dump},
    {"print", "print PATH", Print},
};

}  // namespace
}  // namespace tomo::app
