#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/io/Resources.h"
#include "engine/scene3d/AssetField.h"

namespace eng {

TOMO_REGISTER(AudioSource, Behaviour, fields(clip, volume, pitch, loop, mute, playOnAwake, spatialBlend),
              methods(Play, Stop, Pause, UnPause))

namespace {

struct ListenerState {
    float volume = 1;
    bool pause = false;
};

ListenerState& Listener() { return Subsystem<ListenerState>(); }

uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

float Sample(const uint8_t* p, int bits, bool isFloat) {
    switch (bits) {
        case 8: return (p[0] - 128) / 128.0f;
        case 16: return static_cast<int16_t>(U16(p)) / 32768.0f;
        case 24: {
            int32_t v = (p[0] << 8) | (p[1] << 16) | (p[2] << 24);
            return static_cast<float>(v >> 8) / 8388608.0f;
        }
        case 32:
            if (isFloat) {
                float f;
                std::memcpy(&f, p, 4);
                return f;
            }
            return static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.0f;
    }
    return 0;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int samples, int channels, int frequency) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->channels = std::max(1, channels);
    c->frequency = std::max(1, frequency);
    c->data.assign(static_cast<size_t>(std::max(0, samples)) * static_cast<size_t>(c->channels), 0.0f);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::DecodeWav(const std::vector<uint8_t>& b, const std::string& name) {
    auto fail = [&](const char* why) {
        Log::Error(name + ": not a readable WAV file: " + why);
        return std::shared_ptr<AudioClip>();
    };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) return fail("no RIFF/WAVE header");
    int format = 0, channels = 0, rate = 0, bits = 0;
    const uint8_t* pcm = nullptr;
    size_t pcmSize = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t size = U32(&b[at + 4]);
        size_t body = at + 8;
        if (size > b.size() - body) size = static_cast<uint32_t>(b.size() - body);  // truncated: use what is there
        if (!std::memcmp(&b[at], "fmt ", 4) && size >= 16) {
            format = U16(&b[body]);
            channels = U16(&b[body + 2]);
            rate = static_cast<int>(U32(&b[body + 4]));
            bits = U16(&b[body + 14]);
            if (format == 0xFFFE && size >= 26) format = U16(&b[body + 24]);  // extensible: the sub-format
        } else if (!std::memcmp(&b[at], "data", 4)) {
            pcm = &b[body];
            pcmSize = size;
        }
        at = body + size + (size & 1);
    }
    if (!channels || !rate) return fail("no format chunk");
    if (!pcm) return fail("no data chunk");
    bool isFloat = format == 3;
    if (!(format == 1 || (isFloat && bits == 32)) || !(bits == 8 || bits == 16 || bits == 24 || bits == 32))
        return fail("unsupported sample format");
    size_t bytesPer = static_cast<size_t>(bits / 8);
    auto clip = Create(name, static_cast<int>(pcmSize / bytesPer / static_cast<size_t>(channels)), channels, rate);
    for (size_t i = 0; i < clip->data.size(); ++i) clip->data[i] = Sample(pcm + i * bytesPer, bits, isFloat);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::DecodeOgg(const std::vector<uint8_t>& b, const std::string& name) {
    int channels = 0, rate = 0;
    short* out = nullptr;
    if (b.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
    int frames = stb_vorbis_decode_memory(b.data(), static_cast<int>(b.size()), &channels, &rate, &out);
    if (frames < 0 || !out || channels <= 0) {
        std::free(out);
        Log::Error(name + ": not a readable Ogg Vorbis file");
        return nullptr;
    }
    auto clip = Create(name, frames, channels, rate);
    for (size_t i = 0; i < clip->data.size(); ++i) clip->data[i] = out[i] / 32768.0f;
    std::free(out);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::vector<uint8_t>& bytes, const std::string& name) {
    if (bytes.size() >= 4 && !std::memcmp(bytes.data(), "OggS", 4)) return DecodeOgg(bytes, name);
    return DecodeWav(bytes, name);
}

void AudioSource::Start() {
    if (playOnAwake && clip && !playing_) Play();
}

void AudioSource::Play() {
    playing_ = clip != nullptr;
    paused_ = false;
    time_ = 0;
}

void AudioSource::Stop() {
    playing_ = paused_ = false;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() { paused_ = playing_; }
void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float) {
    if (oneShot) oneShots_.push_back({std::move(oneShot), 0});
}

void AudioSource::SetTime(float t) {
    float len = clip ? clip->length() : 0;
    time_ = std::clamp(t, 0.0f, len);
}

int AudioSource::timeSamples() const { return clip ? static_cast<int>(time_ * static_cast<float>(clip->frequency)) : 0; }

void AudioSource::Update() {
    float dt = Time::unscaledDeltaTime() * std::max(0.0f, pitch);
    for (auto& s : oneShots_) s.time += dt;
    std::erase_if(oneShots_, [](const Shot& s) { return s.time >= s.clip->length(); });
    if (!playing_ || paused_ || AudioListener::pause()) return;
    float len = clip ? clip->length() : 0;
    time_ += dt;
    if (time_ < len) return;
    if (loop && len > 0) time_ = std::fmod(time_, len);
    else playing_ = false, time_ = 0;
}

std::string AudioSource::DebugState() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%s %s t=%.2f", clip ? clip->name.c_str() : "no clip", isPlaying() ? "playing" : "stopped", time_);
    return buf;
}

namespace {
const bool kRegistered = [] {
    Resources::RegisterKind<AudioClip>({".wav", ".ogg"}, [](const std::vector<uint8_t>& bytes, const std::string& path) {
        return std::static_pointer_cast<void>(AudioClip::Decode(bytes, path));
    });
    return true;
}();
}  // namespace

float& AudioListener::volume() { return Listener().volume; }
bool& AudioListener::pause() { return Listener().pause; }

}  // namespace eng
