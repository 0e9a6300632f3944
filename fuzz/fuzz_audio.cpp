// Any bytes through the audio clip loaders (WAV, or Ogg Vorbis by its signature): a clip whose
// samples fit its channels, or a logged refusal.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::SetEchoToStderr(false);
    eng::Engine engine;
    std::vector<uint8_t> bytes(data, data + size);
    auto clip = eng::AudioClip::Decode(bytes, "fuzz");
    if (clip && (clip->channels < 1 || clip->data.size() % size_t(clip->channels) != 0)) __builtin_trap();
    return 0;
}
