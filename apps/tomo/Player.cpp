/*
 * Runs one book from loading to shutdown and returns 0, or 1 when the book, script, platform,
 * shots or a script command fails. The options are checked before the log sink and the engine are
 * set up, so a bad one ends the run early. After that, scene 0 is loaded and one frame function
 * does all the stepping, whether a script, a window or a frame count decides how long. Reports,
 * log lines and script output share one stream and so stay in the order of events.
 */
#include "apps/tomo/Player.h"

#include <climits>
#include <fstream>
#include <locale>
#include <ostream>

#include "apps/tomo/Script.h"
#include "apps/tomo/WindowLoop.h"
#include "apps/tomo/commands/scene/RenderCommands.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/scenes/Scene.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/io/Book.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/net/Browser.h"
#include "engine/net/Http.h"

namespace tomo::app {
namespace {

// The headless step is constant, so game time does not depend on how fast the machine runs.
constexpr float kFrameTime = 1.0f / 60.0f;
// Two seconds of game time at kFrameTime.
constexpr int kDefaultFrames = 120;

std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& file) {
    auto text = eng::Files::ReadText(file);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    size_t start = 0;
    // With <= the text after the last newline counts as a line even when empty: "a\nb\n" gives
    // "a", "b" and "", and an empty file gives one empty line.
    while (start <= text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        lines.push_back(text->substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

int RunBook(const PlayerOptions& options, std::ostream& out) {
    // The report reads the same in every locale the process may be given.
    out.imbue(std::locale::classic());
    std::vector<eng::LoadError> errors;
    auto book = eng::Book::Load(options.book, errors);
    for (auto& e : errors) out << (e.warning ? "warning: " : "error: ") << e.ToString() << "\n";
    // Warnings and errors are printed either way; only a missing book stops the run.
    if (!book) return 1;

    std::optional<std::vector<std::string>> script;
    if (options.script) {
        script = ReadLines(*options.script);
        if (!script) {
            out << "error: can't read the script " << options.script->string() << "\n";
            return 1;
        }
    }

    // An empty option keeps the default platform, while an empty PlayerName marks an unknown one.
    if (!options.platform.empty() && eng::Device::PlayerName(options.platform).empty()) {
        out << "error: unknown platform " << options.platform << "\n";
        return 1;
    }

    // Log lines go to the output as they come, in order with the script's echo.
    eng::Log::SetEchoToStderr(false);
    // The sink holds a reference to out, so it must be removed before returning; the early returns
    // above come before it is added.
    int sink = eng::Log::AddSink([&out](const eng::LogEntry& e) {
        out << "  [" << eng::ToString(e.level) << "] " << e.text << "\n";
    });

    int code = 0;
    {
        // The engine lives in this inner block so that it is destroyed while the sink is still
        // there to print what it logs.
        eng::Engine engine;
        engine.developmentBuild = options.development;
        book->Install();
        eng::SystemInfo::ApplyBookSettings();
        // Comes after the book's settings, so the option has the last word.
        if (!options.platform.empty()) {
            eng::Device::SetPlatform(options.platform);
            eng::SystemInfo::platform() = eng::Device::PlayerName(options.platform);
            out << "platform " << options.platform << "\n";
        }
        if (options.dataFolder) eng::Paths::SetPersistentDataPath(*options.dataFolder);
        out << "book " << book->name << " (" << book->scenes.size() << " scenes)\n";

        auto window = options.window ? OpenWindow(book->name, out) : nullptr;
        // Headless, addresses meant for the browser are printed, not opened.
        if (!window) eng::Browser::SetHandler([&out](const std::string& url) { out << "browser: " << url << "\n"; });
        auto frame = [&engine, &window, &out] { window ? WindowFrame(*window, engine, out) : engine.Frame(kFrameTime); };
        // Script waits given in seconds are turned into frames with this value, so it should match
        // the step that frame() takes.
        float frameTime = window ? eng::window::Window::frameTime() : kFrameTime;
        auto runFrames = [&engine, &frame](int n) {
            // A quit request ends the run before n frames are reached.
            for (int i = 0; i < n && !engine.quitRequested; ++i) frame();
        };
        std::unique_ptr<ShotSession> shots;
        if (options.shots) {
            std::string error;
            // A failure is only printed here; the first scene still loads, and the check after it
            // sets the exit code.
            shots = ShotSession::Start(*options.shots, engine, &error);
            if (!shots) out << "error: " << error << "\n";
        }
        auto printLoads = eng::SceneManager::AddSceneLoaded([&out, &engine](const eng::Scene& s) {
            out << "[frame " << engine.time().frameCount << "] scene " << s.buildIndex() << " \"" << s.name()
                << "\" loaded\n";
        });
        eng::SceneManager::LoadScene(0);
        frame();  // the load completes at the end of the first frame

        if (options.shots && !shots) {
            code = 1;  // nothing runs without the shots it was asked for
        } else if (script) {
            ScriptContext ctx{engine, out, runFrames, frameTime, false};
            int failures = RunScript(*script, ctx);
            if (failures) {
                out << failures << " script command(s) failed\n";
                code = 1;
            }
        } else {
            // A window runs until it is closed or the book quits.
            runFrames(options.frames >= 0 ? options.frames : window ? INT_MAX : kDefaultFrames);
        }
        // The callback refers to the engine and out, so it is removed while both still exist.
        eng::SceneManager::RemoveSceneLoaded(printLoads);
        // Shutdown comes before the save, so preferences changed while the book closes are saved
        // too.
        engine.Shutdown();
        eng::Http::CancelAll();
        eng::Prefs::Save();
        out << "[frame " << engine.time().frameCount << "] end\n";
    }
    eng::Log::RemoveSink(sink);
    eng::Log::SetEchoToStderr(true);
    return code;
}

}  // namespace tomo::app
