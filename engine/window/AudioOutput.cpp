/*
 * Plays the mixer's sound on an SDL device opened in the mixer's own format. Update() does nothing
 * until Open() has succeeded; then it has the mixer follow the scene and renders just the frames
 * that the device's queue lacks. Close() undoes as much as Open() reached, so a failed Open() and
 * the destructor share it, and calling it twice does no harm.
 */
#include "engine/window/AudioOutput.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace eng::window {

AudioOutput::~AudioOutput() { Close(); }

bool AudioOutput::Open() {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No sound: ") + SDL_GetError());
        return false;
    }
    // Kept apart from device_ so that Close() gives the subsystem back even when no device opened.
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = mixer_.format().rate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(mixer_.format().channels);
    want.samples = 1024;
    want.callback = nullptr;  // queued from the main thread
    // No changes allowed: SDL converts our format to the device's.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device_) {
        Log::Info(std::string("No sound: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::Update() {
    if (!device_) return;
    mixer_.SyncScene();
    const MixFormat& f = mixer_.format();
    Uint32 frameBytes = static_cast<Uint32>(sizeof(float)) * static_cast<Uint32>(f.channels);
    int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / frameBytes);
    // At 48000 Hz and 0.08 s the target is 3840 frames: with 3000 still queued, 840 are rendered.
    int wanted = static_cast<int>(aheadSeconds * static_cast<float>(f.rate)) - queued;
    if (wanted <= 0) return;
    block_.resize(static_cast<size_t>(wanted) * static_cast<size_t>(f.channels));
    mixer_.Render(block_.data(), wanted);
    SDL_QueueAudio(device_, block_.data(), static_cast<Uint32>(wanted) * frameBytes);
}

void AudioOutput::Close() {
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}

}  // namespace eng::window
