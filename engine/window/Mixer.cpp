/*
 * Turns playing sources into sound in two steps. Sync() pairs sources with voices, carries their
 * cursors over from the last call and copies in loop, gain and step. Render() then reads the clips
 * from those cursors, moves them on and sums the voices. Sync() therefore comes before Render(),
 * which sees changes to a source's volume or pitch only through it.
 */
#include "engine/window/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/objects/SceneObject.h"

namespace eng::window {
namespace {

// The clip's sample of one channel at a fractional frame, joined linearly to the next frame
// (the first frame again for a looping clip, the last one held otherwise).
float SampleAt(const AudioClip& clip, double cursor, int channel, bool loop) {
    // The cursor must lie in 0 to frames, the end excluded; AddVoice() sees to that before it
    // reads.
    int frames = clip.samples();
    int i = static_cast<int>(cursor);
    float t = static_cast<float>(cursor - i);
    // In a looping clip of 4 frames, cursor 3.25 gives three quarters of frame 3 and one quarter
    // of frame 0.
    int next = i + 1 < frames ? i + 1 : (loop ? 0 : frames - 1);
    // Output channels beyond the clip's own repeat its last one, so a mono clip sounds on both
    // sides.
    size_t ch = static_cast<size_t>(std::min(channel, clip.channels - 1));
    size_t stride = static_cast<size_t>(clip.channels);
    float a = clip.data[static_cast<size_t>(i) * stride + ch];
    float b = clip.data[static_cast<size_t>(next) * stride + ch];
    return a + (b - a) * t;
}

void AddVoice(Voice& v, const MixFormat& format, float* out, int frames) {
    const AudioClip& clip = *v.clip;
    double length = clip.samples();
    if (length <= 0 || clip.channels <= 0) {
        v.ended = true;
        return;
    }
    for (int f = 0; f < frames; ++f) {
        if (v.cursor >= length) {
            if (!v.loop) {
                v.ended = true;
                return;
            }
            // The overshoot is kept so that the loop stays in time: in a clip of 100 frames,
            // cursor 101.5 becomes 1.5.
            v.cursor = std::fmod(v.cursor, length);
        }
        float* frame = out + static_cast<size_t>(f) * static_cast<size_t>(format.channels);
        for (int c = 0; c < format.channels; ++c) frame[c] += v.gain * SampleAt(clip, v.cursor, c, v.loop);
        v.cursor += v.step;
    }
}

// The distance between two positions in a clip, the short way round for a looping clip.
double Distance(double a, double b, double length, bool loop) {
    double d = std::abs(a - b);
    if (loop && length > 0) {
        // In a loop of 1000 frames, 990 and 10 are 20 apart, not 980, so a voice and a source on
        // either side of the seam still agree.
        d = std::fmod(d, length);
        d = std::min(d, length - d);
    }
    return d;
}

}  // namespace

void MixVoices(std::vector<Voice*>& voices, const MixFormat& format, float* out, int frames) {
    if (frames <= 0 || format.channels <= 0) return;
    std::fill(out, out + static_cast<size_t>(frames) * static_cast<size_t>(format.channels), 0.0f);
    for (Voice* v : voices)
        if (v && v->clip && !v->ended) AddVoice(*v, format, out, frames);
    // Clamped after the whole sum: 0.8 + 0.8 - 0.7 gives 0.9, where clamping after each voice
    // would give 0.3.
    for (size_t i = 0; i < static_cast<size_t>(frames) * static_cast<size_t>(format.channels); ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::Update(Follow& f, const AudioSource& s) const {
    Voice& v = f.voice;
    const AudioClip& clip = *s.clip;
    double position = static_cast<double>(s.time()) * clip.frequency;
    // At 44100 Hz and 0.25 s the voice may drift 11025 frames before it jumps. An ended voice
    // stays silent until this test passes, since ended is cleared nowhere else.
    bool restart = v.clip != s.clip ||
                   Distance(v.cursor, position, clip.samples(), s.loop) > resyncSeconds * clip.frequency;
    if (restart) {
        v.clip = s.clip;
        v.cursor = position;
        v.ended = false;
    }
    v.loop = s.loop;
    v.gain = s.mute ? 0.0f : std::max(0.0f, s.volume) * std::max(0.0f, AudioListener::volume());
    // A 44100 Hz clip at pitch 1 moves 0.91875 clip frames per output frame at 48000 Hz. A
    // negative pitch counts as 0 and holds the cursor.
    v.step = static_cast<double>(clip.frequency) * std::max(0.0f, s.pitch) / format_.rate;
}

void Mixer::Sync(const std::vector<AudioSource*>& sources) {
    // Built afresh in the order of the sources; voices not carried over go away with the old list.
    std::vector<Follow> next;
    next.reserve(sources.size());
    for (AudioSource* s : sources) {
        if (!s || !s->isPlaying() || !s->clip || s->clip->samples() <= 0) continue;
        auto it = std::find_if(voices_.begin(), voices_.end(), [s](const Follow& f) { return f.source == s; });
        Follow f = it != voices_.end() ? std::move(*it) : Follow{Ref<AudioSource>(s), Voice{}};
        Update(f, *s);
        next.push_back(std::move(f));
    }
    voices_ = std::move(next);
}

void Mixer::SyncScene() { Sync(SceneObject::FindObjectsOfType<AudioSource>()); }

void Mixer::Render(float* out, int frames) {
    std::vector<Voice*> voices;
    // While paused the list stays empty: MixVoices() still fills the block with zeros, and no
    // cursor moves.
    if (!AudioListener::pause())
        for (Follow& f : voices_) voices.push_back(&f.voice);
    MixVoices(voices, format_, out, frames);
}

}  // namespace eng::window
