/*
 * Turns WAV and Ogg Vorbis bytes into interleaved float samples and keeps the play position of
 * audio sources. The loader registered near the end hands file bytes to Decode(), which picks a
 * decoder by signature; both decoders build their clip through Create() and return null after
 * logging a failure. A source only counts time here: Start() or Play() sets its state and Update()
 * moves it on, so playing reads no samples. The listener's values live in an engine subsystem and
 * need a current engine.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <vorbis/vorbisfile.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/io/Resources.h"
#include "engine/math/NumberText.h"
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

// Scales one little-endian sample to -1..1 by dividing by half the range of its width. 8-bit
// samples are unsigned around 128, so 0 gives -1, 128 gives 0 and 255 gives about 0.99; the wider
// ones are signed. A width not listed gives silence.
float Sample(const uint8_t* p, int bits, bool isFloat) {
    switch (bits) {
        case 8: return (p[0] - 128) / 128.0f;
        case 16: return static_cast<int16_t>(U16(p)) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that the sample's sign lands in bit
            // 31; the shift back by 8 then copies it down. FF FF FF becomes 0xFFFFFF00, then -1.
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
        // The loop condition keeps body within b.size(), so the subtraction cannot wrap.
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
        // Chunks are padded to an even length: a 5-byte chunk at 12 has its body at 20, and the
        // next one starts at 26, not 25.
        at = body + size + (size & 1);
    }
    if (!channels || !rate) return fail("no format chunk");
    if (!pcm) return fail("no data chunk");
    bool isFloat = format == 3;
    if (!(format == 1 || (isFloat && bits == 32)) || !(bits == 8 || bits == 16 || bits == 24 || bits == 32))
        return fail("unsupported sample format");
    size_t bytesPer = static_cast<size_t>(bits / 8);
    // Bytes that do not fill a whole frame are dropped: 10 bytes of 16-bit stereo make 10 / 2 / 2
    // = 2 frames, and the last 2 bytes go unread.
    auto clip = Create(name, static_cast<int>(pcmSize / bytesPer / static_cast<size_t>(channels)), channels, rate);
    for (size_t i = 0; i < clip->data.size(); ++i) clip->data[i] = Sample(pcm + i * bytesPer, bits, isFloat);
    return clip;
}

namespace {

// Ogg Vorbis bytes read through the reference decoder's callbacks, from memory.
struct OggMemory {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
};

size_t OggRead(void* out, size_t size, size_t count, void* source) {
    auto* m = static_cast<OggMemory*>(source);
    if (size == 0) return 0;
    size_t n = std::min(count, (m->size - m->pos) / size);
    std::memcpy(out, m->data + m->pos, n * size);
    m->pos += n * size;
    return n;
}

int OggSeek(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<OggMemory*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(m->pos) : ogg_int64_t(m->size);
    // The offset is bounded before it is added to base, so the sum cannot overflow; a target
    // outside 0..size is refused and pos stays as it was.
    if (offset > ogg_int64_t(m->size) || offset < -ogg_int64_t(m->size)) return -1;
    ogg_int64_t to = base + offset;
    if (to < 0 || to > ogg_int64_t(m->size)) return -1;
    m->pos = size_t(to);
    return 0;
}

long OggTell(void* source) { return static_cast<long>(static_cast<OggMemory*>(source)->pos); }

// Reads every sample into `out` (interleaved); an error text when the stream is bad or too long.
std::string ReadOggSamples(OggVorbis_File& vf, int channels, std::vector<float>& out) {
    for (;;) {
        float** pcm = nullptr;
        int link = 0;
        long frames = ov_read_float(&vf, &pcm, 4096, &link);
        if (frames == 0) return "";
        if (frames == OV_HOLE) continue;  // a gap in the data: the decoder goes on after it
        if (frames < 0) return "damaged audio data";
        const vorbis_info* info = ov_info(&vf, link);
        // The samples are interleaved with one channel count for the whole clip, so a chained
        // stream with another count cannot be appended.
        if (!info || info->channels != channels) return "its chained streams change their channel count";
        // Checked before the block is appended, so `out` never grows past the cap: 2^26 samples
        // are 33,554,432 stereo frames.
        if (out.size() + size_t(frames) * size_t(channels) > AudioClip::kMaxDecodedSamples)
            return "it decodes to more than " + std::to_string(AudioClip::kMaxDecodedSamples) + " samples";
        for (long f = 0; f < frames; ++f)
            for (int c = 0; c < channels; ++c) out.push_back(pcm[c][f]);
    }
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::DecodeOgg(const std::vector<uint8_t>& b, const std::string& name) {
    auto fail = [&](const std::string& why) {
        Log::Error(name + ": not a readable Ogg Vorbis file" + (why.empty() ? "" : ": " + why));
        return std::shared_ptr<AudioClip>();
    };
    OggMemory memory{b.data(), b.size()};
    OggVorbis_File vf;
    // There is no close callback: `memory` only borrows the bytes of b, and both outlive vf.
    ov_callbacks callbacks{OggRead, OggSeek, nullptr, OggTell};
    if (ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks) < 0) return fail("");
    const vorbis_info* info = ov_info(&vf, -1);
    int channels = info ? info->channels : 0;
    long rate = info ? info->rate : 0;
    std::vector<float> samples;
    std::string error = channels > 0 && rate > 0 && rate <= INT32_MAX ? ReadOggSamples(vf, channels, samples)
                                                                      : "no channels or no sample rate";
    // Runs before the error is looked at, so that a failed read frees the decoder's state too.
    ov_clear(&vf);
    if (!error.empty()) return fail(error);
    auto clip = Create(name, 0, channels, static_cast<int>(rate));
    clip->data = std::move(samples);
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
    // Without a clip the source ends up stopped; a playing or paused one starts again from 0.
    // One-shots are left alone.
    playing_ = clip != nullptr;
    paused_ = false;
    time_ = 0;
}

void AudioSource::Stop() {
    playing_ = paused_ = false;
    time_ = 0;
    oneShots_.clear();
}

// A stopped source is not marked paused, and UnPause() does not start one.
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
    // One-shots age before the return below because they play without the main clip running; they
    // follow the source's current pitch.
    for (auto& s : oneShots_) s.time += dt;
    std::erase_if(oneShots_, [](const Shot& s) { return s.time >= s.clip->length(); });
    if (!playing_ || paused_ || AudioListener::pause()) return;
    float len = clip ? clip->length() : 0;
    time_ += dt;
    if (time_ < len) return;
    // fmod keeps the overshoot: a 2 s clip at 2.2 s goes on at 0.2 s. The test of len keeps an
    // empty clip from dividing by zero.
    if (loop && len > 0) time_ = std::fmod(time_, len);
    else playing_ = false, time_ = 0;
}

std::string AudioSource::DebugState() const {
    return (clip ? clip->name : std::string("no clip")) + (isPlaying() ? " playing" : " stopped") + " t=" +
           FixedText(time_, 2);
}

namespace {
// The constant exists for its initialiser, which registers the two extensions during static
// initialisation. A failed decode is passed on as a null pointer.
const bool kRegistered = [] {
    Resources::RegisterKind<AudioClip>({".wav", ".ogg"}, [](const std::vector<uint8_t>& bytes, const std::string& path) {
        return std::static_pointer_cast<void>(AudioClip::Decode(bytes, path));
    });
    return true;
}();
}  // namespace

// Gives a reference into the engine's state, so callers set the volume by assigning to the call.
float& AudioListener::volume() { return Listener().volume; }
bool& AudioListener::pause() { return Listener().pause; }

}  // namespace eng
