#pragma once
// Mixes the clips of the playing AudioSources into interleaved float frames for an output
// device. Everything runs on the main thread: each frame Sync() reads the sources' state and
// Render() produces the next block of sound, which the device output queues.
//
// A voice follows one source with its own read position in the clip (in clip frames, resampled
// to the output rate by the source's pitch with linear interpolation). The source keeps its own
// time headless-style; when the two disagree by more than `resyncSeconds` (a Play that restarted
// the clip, SetTime, a different clip) the voice jumps to the source's time. Voices are summed
// with the source's volume (zero when muted) times AudioListener::volume() and clamped to -1..1.
// AudioListener::pause() gives silence and holds every voice where it is.
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/objects/Object.h"

namespace eng::window {

struct MixFormat {
    int rate = 48000;
    int channels = 2;
};

// One clip being read.
struct Voice {
    std::shared_ptr<AudioClip> clip;
    double cursor = 0;   // clip frames
    double step = 1;     // clip frames per output frame
    float gain = 1;
    bool loop = false;
    bool ended = false;  // a clip that does not loop was read to its end
};

// Adds `frames` output frames of every voice into `out` (interleaved, format.channels per frame),
// advancing them, then clamps the sums to -1..1. `out` is overwritten, not accumulated.
void MixVoices(std::vector<Voice*>& voices, const MixFormat& format, float* out, int frames);

class Mixer {
public:
    explicit Mixer(MixFormat format = {}) : format_(format) {}
    const MixFormat& format() const { return format_; }
    float resyncSeconds = 0.25f;

    // Follows these sources: voices for the ones playing, none for the others.
    void Sync(const std::vector<AudioSource*>& sources);
    // Sync() with every AudioSource of the running scenes.
    void SyncScene();
    // The next `frames` output frames into `out` (interleaved).
    void Render(float* out, int frames);

    int voiceCount() const { return static_cast<int>(voices_.size()); }

private:
    struct Follow {
        Ref<AudioSource> source;
        Voice voice;
    };
    void Update(Follow& f, const AudioSource& s) const;
    MixFormat format_;
    std::vector<Follow> voices_;
};

}  // namespace eng::window
