#pragma once
// Off-screen shots for the headless player: with `--shots DIR` every frame is drawn off screen
// (and screen captures return it), and the script's `shot NAME` writes the last frame to
// DIR/001-NAME.png, DIR/002-..., numbered in order.
#include <filesystem>
#include <memory>
#include <string>

namespace eng {
class Engine;
}
namespace eng::render {
class OffscreenFrames;
}

namespace tomo::app {

class ShotSession {
public:
    // Null with a reason when the folder cannot be made or no off-screen context exists.
    static std::unique_ptr<ShotSession> Start(const std::filesystem::path& folder, eng::Engine& engine,
                                              std::string* error);
    ~ShotSession();
    // The session the `shot` command writes to, or null.
    static ShotSession* current();

    // Writes the last drawn frame; returns the file written, or an empty path with `error`.
    std::filesystem::path Write(const std::string& name, std::string* error);

private:
    ShotSession() = default;
    std::filesystem::path folder_;
    std::unique_ptr<eng::render::OffscreenFrames> frames_;
    int count_ = 0;
};

}  // namespace tomo::app
