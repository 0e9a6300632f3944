// The sound mix, without a device: voices summed and clamped, looping, resampling, and the
// mixer following AudioSources.
#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/window/Mixer.h"
#include "tests/support/TestSupport.h"

namespace eng::window {
namespace {

// Samples are interleaved, so the length in frames is the sample count divided by the channels:
// four stereo samples make two frames. The size has to be read before the vector is moved from.
std::shared_ptr<AudioClip> Clip(std::vector<float> frames, int channels = 1, int rate = 48000) {
    auto c = AudioClip::Create("clip", static_cast<int>(frames.size()) / channels, channels, rate);
    c->data = std::move(frames);
    return c;
}

// `step` is how many clip frames the cursor advances for each output frame, and `cursor` is the
// clip frame to start from.
Voice V(std::shared_ptr<AudioClip> clip, double step = 1, float gain = 1, bool loop = false, double cursor = 0) {
    Voice v;
    v.clip = std::move(clip);
    v.step = step;
    v.gain = gain;
    v.loop = loop;
    v.cursor = cursor;
    return v;
}

void ExpectNear(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << "sample " << i;
}

std::vector<float> Mix(std::vector<Voice*> voices, int frames, MixFormat format = {48000, 1}) {
    // The buffer is filled with 9, a value no clamped mix can produce, so a sample left unwritten
    // or merely added to shows up. Voices are passed by pointer, so their cursors carry over from
    // one call to the next.
    std::vector<float> out(static_cast<size_t>(frames * format.channels), 9.0f);
    MixVoices(voices, format, out.data(), frames);
    return out;
}

TEST(MixVoices, SumsVoicesWithTheirGainAndClamps) {
    Voice a = V(Clip({0.25f, 0.25f, -0.75f}));
    Voice b = V(Clip({0.5f, 1.0f, -0.75f}), 1, 0.5f);
    // Clamping applies to the sum: the last frame is -0.75 - 0.75 * 0.5 = -1.125, cut to -1.
    ExpectNear(Mix({&a, &b}, 3), {0.5f, 0.75f, -1.0f});
    Voice loud = V(Clip({0.9f, -0.9f}), 1, 2);
    Voice other = V(Clip({0.9f, -0.9f}));
    ExpectNear(Mix({&loud, &other}, 2), {1.0f, -1.0f});
}

TEST(MixVoices, LoopingWrapsAndAClipThatEndsLeavesSilence) {
    Voice looped = V(Clip({0, 0.1f, 0.2f}), 1, 1, true);
    ExpectNear(Mix({&looped}, 7), {0, 0.1f, 0.2f, 0, 0.1f, 0.2f, 0});
    EXPECT_FALSE(looped.ended);
    Voice once = V(Clip({0.3f, 0.2f, 0.1f}), 1, 1, false, 1);
    // Starting at frame 1 leaves two frames to play; the rest of the buffer must be zeros, and the
    // ended voice stays silent in the next mix.
    ExpectNear(Mix({&once}, 4), {0.2f, 0.1f, 0, 0});
    EXPECT_TRUE(once.ended);
    ExpectNear(Mix({&once}, 2), {0, 0});
}

TEST(MixVoices, ResamplesLinearlyAndKeepsStereoChannels) {
    Voice slow = V(Clip({0, 1}), 0.5);
    // The cursor visits 0, 0.5, 1, 1.5 and 2. At 1.5 there is no later frame to blend with, so the
    // last one is held; at 2 the clip is over.
    ExpectNear(Mix({&slow}, 5), {0, 0.5f, 1, 1, 0});
    Voice stereo = V(Clip({0.1f, -0.1f, 0.2f, -0.2f}, 2));
    Voice mono = V(Clip({0.5f, 0.5f}));
    // A mono voice goes to both channels: 0.1 + 0.5 = 0.6 on the left and -0.1 + 0.5 = 0.4 on the
    // right.
    ExpectNear(Mix({&stereo, &mono}, 2, {48000, 2}), {0.6f, 0.4f, 0.7f, 0.3f});
}

class MixerTest : public test::EngineTest {
protected:
    AudioSource* Source(std::shared_ptr<AudioClip> clip) {
        auto* s = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = std::move(clip);
        return s;
    }
    std::vector<float> Render(int frames) {
        std::vector<float> out(static_cast<size_t>(frames));
        mixer.Render(out.data(), frames);
        return out;
    }
    // At 1000 Hz one output frame is a millisecond, so frame counts read directly as times.
    Mixer mixer{{1000, 1}};
};

TEST_F(MixerTest, FollowsPlayingSourcesWithVolumeMuteAndListener) {
    auto* s = Source(Clip({0.5f, 0.5f, 0.5f, 0.5f}, 1, 1000));
    mixer.SyncScene();
    EXPECT_EQ(mixer.voiceCount(), 0);  // not playing
    s->Play();
    s->volume = 0.5f;
    mixer.SyncScene();
    EXPECT_EQ(mixer.voiceCount(), 1);
    EXPECT_EQ(Render(1), std::vector<float>{0.25f});
    AudioListener::volume() = 0.5f;
    mixer.SyncScene();
    // Source and listener volumes multiply: 0.5 * 0.5 * 0.5 = 0.125.
    EXPECT_EQ(Render(1), std::vector<float>{0.125f});
    s->mute = true;
    mixer.SyncScene();
    EXPECT_EQ(Render(1), std::vector<float>{0});
    s->mute = false;
    AudioListener::pause() = true;
    mixer.SyncScene();
    EXPECT_EQ(Render(1), std::vector<float>{0});
    s->Stop();
    mixer.SyncScene();
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST_F(MixerTest, PitchAndClipRateSetTheStep) {
    auto* s = Source(Clip({0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f}, 1, 2000));
    s->pitch = 0.5f;  // 2000 Hz at half speed into 1000 Hz: one clip frame per output frame
    s->Play();
    mixer.SyncScene();
    ExpectNear(Render(3), {0, 0.1f, 0.2f});
}

TEST_F(MixerTest, JumpsToTheSourceWhenItRestartsOrSeeks) {
    std::vector<float> ramp(1000);
    // At 1000 Hz a sample's value equals its time in seconds, so one rendered sample tells where
    // the voice stands.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
    auto* s = Source(Clip(ramp, 1, 1000));
    s->Play();
    mixer.SyncScene();
    Render(100);  // the mix runs a little ahead of the source's own time: no jump
    mixer.SyncScene();
    // 0.1 is frame 100, right after the block just rendered; a jump back to the source's time
    // would give a value nearer 0.
    EXPECT_FLOAT_EQ(Render(1)[0], 0.1f);
    s->SetTime(0.6f);
    mixer.SyncScene();
    EXPECT_FLOAT_EQ(Render(1)[0], 0.6f);
    s->Play();  // from the start again
    mixer.SyncScene();
    EXPECT_FLOAT_EQ(Render(1)[0], 0.0f);
    s->clip = Clip({0.9f}, 1, 1000);  // another clip starts at the source's time
    mixer.SyncScene();
    EXPECT_FLOAT_EQ(Render(1)[0], 0.9f);
}

}  // namespace
}  // namespace eng::window
