#pragma once
// The book player: loads a book, starts build index 0 and runs frames, headless or in a window,
// driven by a script, a frame count or until the book quits (or its window is closed).
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace tomo::app {

struct PlayerOptions {
    std::filesystem::path book;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> dataFolder;
    int frames = -1;  // without a script: frames to run (default 120)
    bool development = false;
    // The platform the book believes it runs on ("iOS"...); "" for the build's own.
    std::string platform;
    // Show the book in a window when a display is available (the command line's default;
    // --headless turns it off).
    bool window = false;
    // Draw every frame off screen; the script's `shot NAME` writes DIR/001-NAME.png and so on.
    std::optional<std::filesystem::path> shots;
};

// Returns the process exit code.
int RunBook(const PlayerOptions& options, std::ostream& out);

}  // namespace tomo::app
