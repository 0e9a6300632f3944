#pragma once
// The headless player's scripts: one command a line, '#' for comments. Commands are registered
// by name, so each module of the player adds its own in its own file:
//
//   static tomo::app::CommandRegistrar wheel("wheel", "wheel DELTA",
//       [](const tomo::app::Args& a, tomo::app::ScriptContext& ctx) { ...; return true; });
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Vector2.h"

namespace tomo::app {

using Args = std::vector<std::string>;  // the words after the command name

struct ScriptContext {
    eng::Engine& engine;
    std::ostream& out;
    std::function<void(int frames)> runFrames;  // advances the engine by whole frames
    float frameTime = 1.0f / 60.0f;
    bool quit = false;
    // Prints an error for the current command; handlers return false after it.
    void Fail(const std::string& message);
};

// Returns false when the command failed (it has printed why).
using CommandHandler = std::function<bool(const Args& args, ScriptContext& ctx)>;

struct Command {
    std::string name;
    std::string usage;
    CommandHandler handler;
};

void RegisterCommand(std::string name, std::string usage, CommandHandler handler);
const Command* FindCommand(const std::string& name);
std::vector<const Command*> AllCommands();

struct CommandRegistrar {
    CommandRegistrar(std::string name, std::string usage, CommandHandler handler) {
        RegisterCommand(std::move(name), std::move(usage), std::move(handler));
    }
};

// Splits a line into words; "double quotes" keep spaces. Empty for blank lines and comments.
Args SplitWords(const std::string& line);

// Parses a number argument; false (with a message) when it is not one.
bool ParseInt(const std::string& word, int& out, ScriptContext& ctx);
bool ParseFloat(const std::string& word, float& out, ScriptContext& ctx);

// The longest wait or drag a script may ask for, in frames (an hour at 60 frames a second):
// a hostile count must not hold the player for days.
constexpr int kMaxScriptFrames = 60 * 60 * 60;

// Whole frames covering a wait of that many seconds; false (with a message) when the time is
// negative or longer than kMaxScriptFrames frames.
bool FramesForSeconds(float seconds, float frameTime, int& frames, ScriptContext& ctx);
// False (with a message) when a frame count is negative or more than kMaxScriptFrames.
bool CheckFrameCount(int frames, ScriptContext& ctx);

// Runs every line of a script. Returns the number of failed commands.
int RunScript(const std::vector<std::string>& lines, ScriptContext& ctx);

// An object of the active scene (or the kept ones) by path "Root/Child", inactive ones included.
eng::SceneObject* ResolvePath(const std::string& path);

// The screen point at the centre of an interface object, after a layout pass; false off a canvas.
bool ScreenCentre(eng::SceneObject& o, eng::Vector2& point);
// A click at a screen point, as the `click` command does it.
bool ClickAt(eng::Vector2 point, ScriptContext& ctx);
// The same for an interface object's point, which a pupil could not press off the screen: such a
// point is refused, nothing clicked.
bool PressAt(eng::Vector2 point, ScriptContext& ctx);

}  // namespace tomo::app
