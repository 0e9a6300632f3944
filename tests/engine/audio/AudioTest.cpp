/*
 * Checks that sound files decode to float samples and that a playing source keeps correct time.
 * WAV input is built in memory byte by byte, so the expected values are known exactly, while Ogg
 * Vorbis input comes from a tone in the test data, both intact and damaged. Refused files must
 * give no clip and leave a reason in the log. The playback test steps frames of fixed length and
 * compares the source's clock with the sum of those steps.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/io/Files.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

using AudioTest = test::EngineTest;

// A minimal RIFF/WAVE file of 16-bit samples.
std::vector<uint8_t> Wav(const std::vector<int16_t>& samples, int channels, int rate) {
    // Samples are interleaved by channel, and their number should be a multiple of the channel
    // count.
    std::vector<uint8_t> b;
    // RIFF numbers are little-endian; shifting out the low byte first gives that order whatever
    // the host's own byte order is.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { b.push_back(static_cast<uint8_t>(v)), b.push_back(static_cast<uint8_t>(v >> 8)); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i])); };
    uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data chunk's header make 36, plus the samples.
    tag("RIFF"), u32(36 + dataSize), tag("WAVE");
    tag("fmt "), u32(16), u16(1), u16(static_cast<uint16_t>(channels)), u32(static_cast<uint32_t>(rate));
    // Bytes per second, bytes per frame, then bits per sample. Stereo at 8000 Hz gives 32000, 4
    // and 16.
    u32(static_cast<uint32_t>(rate * channels * 2)), u16(static_cast<uint16_t>(channels * 2)), u16(16);
    tag("data"), u32(dataSize);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return b;
}

TEST_F(AudioTest, WavDecodesSamplesChannelsAndLength) {
    std::vector<int16_t> s(8000 * 2, 0);
    // Dividing by 32768 maps 16-bit samples to floats, so 16384 becomes 0.5 and -32768 becomes
    // exactly -1.
    s[0] = 16384;
    s[1] = -32768;
    auto clip = AudioClip::Decode(Wav(s, 2, 8000), "tone");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->frequency, 8000);
    // Counts samples per channel: the 16000 values are 8000 stereo frames, which at 8000 Hz last
    // one second.
    EXPECT_EQ(clip->samples(), 8000);
    EXPECT_FLOAT_EQ(clip->length(), 1);
    EXPECT_FLOAT_EQ(clip->data[0], 0.5f);
    EXPECT_FLOAT_EQ(clip->data[1], -1);
}

TEST_F(AudioTest, BadFilesAreReported) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* message;
    };
    auto noData = Wav({}, 1, 8000);
    // The first 36 bytes are the 12-byte RIFF header and the 24-byte fmt chunk, so parsing gets
    // past both before it finds the data missing.
    noData.resize(36);  // cut before the data chunk
    const Case cases[] = {{{1, 2, 3}, "no RIFF/WAVE header"}, {noData, "no data chunk"},
                          {{'O', 'g', 'g', 'S', 0, 0}, "not a readable Ogg Vorbis file"}};
    for (auto& c : cases) {
        EXPECT_FALSE(AudioClip::Decode(c.bytes, "bad"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.message;
    }
}

// A short Ogg Vorbis tone decodes through the reference decoder.
TEST_F(AudioTest, OggVorbisDecodesToSamplesWithinRange) {
    auto bytes = Files::ReadBytes(test::SourceDir() / "tests/data/audio/tone.ogg");
    ASSERT_TRUE(bytes);
    auto clip = AudioClip::Decode(*bytes, "tone");
    ASSERT_TRUE(clip);
    EXPECT_GE(clip->channels, 1);
    EXPECT_GT(clip->frequency, 0);
    EXPECT_GT(clip->samples(), 0);
    // The data must hold whole frames, with one value for every channel.
    EXPECT_EQ(clip->data.size() % size_t(clip->channels), 0u);
    // Lossy decoding can overshoot full scale slightly, hence the margin of 0.01.
    for (float v : clip->data) ASSERT_TRUE(v >= -1.01f && v <= 1.01f) << v;
}

// Damaged copies of that tone (cut, bytes flipped across the headers and the audio) are refused
// with a reason or decoded within bounds; none may crash or leak (the sanitizer build checks).
TEST_F(AudioTest, DamagedOggFilesAreRefusedOrBounded) {
    auto tone = Files::ReadBytes(test::SourceDir() / "tests/data/audio/tone.ogg");
    ASSERT_TRUE(tone);
    std::vector<std::vector<uint8_t>> damaged;
    // One byte of the setup header changed: the former decoder asked for about 2^64 bytes.
    damaged.push_back(*tone);
    damaged.back()[102] = 51;
    // The cuts range from just past the 4-byte page tag to a file that lacks only its last byte.
    for (size_t cut : {size_t(5), size_t(30), size_t(60), tone->size() / 2, tone->size() - 1})
        damaged.emplace_back(tone->begin(), tone->begin() + long(cut));
    // Starting at 4 keeps the XOR off the "OggS" tag, and the step of 37 spreads the damage over
    // the whole file.
    for (size_t at = 4; at < tone->size(); at += 37) {
        auto copy = *tone;
        copy[at] ^= 0xA5;
        // Sets a second byte elsewhere in the copy; the modulo keeps the index in range.
        copy[(at * 7) % copy.size()] = 0xFF;
        damaged.push_back(std::move(copy));
    }
    for (const auto& bytes : damaged) {
        auto clip = AudioClip::Decode(bytes, "damaged");
        if (!clip) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged: not a readable Ogg Vorbis file"));
            continue;
        }
        EXPECT_GE(clip->channels, 1);
        EXPECT_LE(clip->data.size(), AudioClip::kMaxDecodedSamples);
        EXPECT_EQ(clip->data.size() % size_t(clip->channels), 0u);
    }
}

TEST_F(AudioTest, SourcesKeepTimeAndStopAtTheEndUnlessLooping) {
    auto* src = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    src->clip = AudioClip::Create("beep", 500, 1, 1000);  // 0.5 s
    Frames(1);  // Start: plays on awake
    EXPECT_TRUE(src->isPlaying());
    // 20 steps of 0.02 s on top of the first frame's 1/60 s come to about 0.417 s, still short of
    // the clip's 0.5 s. The five steps after that reach about 0.517 s and end it.
    Frames(20, 0.02f);
    EXPECT_NEAR(src->time(), 1.0f / 60 + 0.4f, 1e-4f);  // the first frame counts too
    Frames(5, 0.02f);
    EXPECT_FALSE(src->isPlaying());
    src->loop = true;
    src->Play();
    // 30 steps make 0.6 s, which wraps at 0.5 s to 0.1 s. That also shows that Play started again
    // from zero.
    Frames(30, 0.02f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.1f, 1e-3f);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    // Stop rewinds as well as halting.
    EXPECT_EQ(src->time(), 0);
}

}  // namespace
}  // namespace eng
