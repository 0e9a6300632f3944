#pragma once
// Sound: clips decoded to float samples (WAV: 8, 16, 24 and 32-bit PCM and 32-bit float; Ogg
// Vorbis through stb_vorbis) and sources that play them. Headless there is no output device: a
// playing source only keeps time (unscaled, times its pitch) and stops at the clip's end unless
// it loops. The window backend will read the same state to mix.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/scene3d/Asset.h"

namespace eng {

class AudioClip : public Asset {
public:
    static constexpr const char* kAssetKind = "AudioClip";
    // Decoding stops past this many samples (all channels): 256 MiB of floats, about twelve
    // minutes of stereo at 48 kHz.
    static constexpr size_t kMaxDecodedSamples = size_t(1) << 26;
    int channels = 0;
    int frequency = 0;
    std::vector<float> data;  // interleaved, -1..1

    int samples() const { return channels > 0 ? static_cast<int>(data.size() / static_cast<size_t>(channels)) : 0; }
    float length() const { return frequency > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency) : 0; }

    // WAV or Ogg bytes by their signature; errors are logged with the name, null returned.
    static std::shared_ptr<AudioClip> Decode(const std::vector<uint8_t>& bytes, const std::string& name);
    static std::shared_ptr<AudioClip> DecodeWav(const std::vector<uint8_t>& bytes, const std::string& name);
    static std::shared_ptr<AudioClip> DecodeOgg(const std::vector<uint8_t>& bytes, const std::string& name);
    // A clip of silence (or made by code): `samples` frames of `channels` channels.
    static std::shared_ptr<AudioClip> Create(std::string name, int samples, int channels, int frequency);
};

class AudioSource : public Behaviour {
    TOMO_COMPONENT(AudioSource)

    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float spatialBlend = 0;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    bool isPlaying() const { return playing_ && !paused_; }
    float time() const { return time_; }
    void SetTime(float t);
    int timeSamples() const;
    std::string DebugState() const override;

protected:
    void Start() override;
    void Update() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    struct Shot {
        std::shared_ptr<AudioClip> clip;
        float time;
    };
    std::vector<Shot> oneShots_;
};

// The listener's master volume and pause (read by the mixing backend), kept per engine.
struct AudioListener {
    static float& volume();
    static bool& pause();
};

}  // namespace eng
