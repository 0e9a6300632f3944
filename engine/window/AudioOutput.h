#pragma once
// The sound device: an SDL audio device fed from the main thread. Each frame Update() follows
// the scene's sources and tops the device's queue up to `aheadSeconds` of mixed sound, so no
// engine state is read from SDL's audio thread. Without a device (no sound server, a virtual
// display) Open() logs one line and the book goes on silently.
#include <vector>

#include "engine/window/Mixer.h"

namespace eng::window {

class AudioOutput {
public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    float aheadSeconds = 0.08f;

    // Opens the default device; false (after one log line) when there is none.
    bool Open();
    bool isOpen() const { return device_ != 0; }
    void Update();
    void Close();

private:
    unsigned device_ = 0;
    bool subsystem_ = false;
    Mixer mixer_;
    std::vector<float> block_;
};

}  // namespace eng::window
