// The script command of off-screen drawing: `shot NAME`.
#include "apps/tomo/commands/scene/RenderCommands.h"

#include <cstdio>
#include <ostream>
#include <system_error>

#include "apps/tomo/Script.h"
#include "engine/codec/Bitmap.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/render/OffscreenFrames.h"

namespace tomo::app {
namespace {

// The session of the engine it draws for.
struct CurrentShots {
    // Not owned: Start sets it and the session's destructor clears it.
    ShotSession* session = nullptr;
};

// Null without a current engine; otherwise the session inside may still be null.
CurrentShots* Current() {
    eng::Engine* engine = eng::Engine::Current();
    return engine ? &engine->Subsystem<CurrentShots>() : nullptr;
}

bool Shot(const Args& a, ScriptContext& ctx) {
    if (a.size() != 1) return false;
    ShotSession* session = ShotSession::current();
    // Succeeds without a session, so the same script runs with or without --shots.
    if (!session) {
        ctx.out << "shot " << a[0] << " skipped: the player runs without --shots\n";
        return true;
    }
    std::string error;
    std::filesystem::path file = session->Write(a[0], &error);
    if (file.empty()) {
        ctx.Fail(error);
        return false;
    }
    ctx.out << "shot " << file.filename().string() << "\n";
    return true;
}

const CommandRegistrar commands[] = {
    {"shot", "shot NAME (with --shots DIR: the last frame to DIR/NNN-NAME.png)", Shot},
};

}  // namespace

std::unique_ptr<ShotSession> ShotSession::Start(const std::filesystem::path& folder, eng::Engine& engine,
                                                std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that already exists is no error; the second test catches a path that is not a
    // folder.
    if (ec || !std::filesystem::is_directory(folder)) {
        if (error) *error = "can't make the shots folder " + folder.string();
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<ShotSession> s(new ShotSession());
    s->folder_ = folder;
    std::string why;
    s->frames_ = eng::render::OffscreenFrames::Create(&why);
    if (!s->frames_) {
        if (error) *error = "no off-screen drawing: " + why;
        return nullptr;
    }
    // Done only after the frames exist, so a failed start leaves the engine unchanged.
    s->frames_->Install(engine);
    // A plain pointer is stored, so the caller must keep the returned session alive while shots
    // are wanted.
    engine.Subsystem<CurrentShots>().session = s.get();
    return s;
}

ShotSession::~ShotSession() {
    eng::Engine* engine = eng::Engine::Current();
    CurrentShots* shots = engine ? engine->FindSubsystem<CurrentShots>() : nullptr;
    // Compares with this, so destroying an old session does not clear a newer one.
    if (shots && shots->session == this) shots->session = nullptr;
}

ShotSession* ShotSession::current() {
    CurrentShots* shots = Current();
    return shots ? shots->session : nullptr;
}

std::filesystem::path ShotSession::Write(const std::string& name, std::string* error) {
    std::string safe = eng::Files::SafeFileName(name);  // script words never leave the folder
    char number[16];
    // Raised before the write, so a failed shot still uses up its number. The first shot gets
    // "001-"; the width is a minimum, so the thousandth gets "1000-".
    std::snprintf(number, sizeof number, "%03d-", ++count_);
    std::filesystem::path file = folder_ / (number + safe + ".png");
    std::vector<uint8_t> png = eng::EncodePng(frames_->Capture());
    // An empty encoding and a failed write are both reported as the same error.
    if (png.empty() || !eng::Files::WriteBytes(file, png)) {
        if (error) *error = "shot: can't write " + file.string();
        return {};
    }
    return file;
}

}  // namespace tomo::app
