/*
 * Drives one audio source and the two faces of its button. Play() and Pause() touch only the
 * source; Update() reads whether it is playing and sets the faces, so they also change back when a
 * clip runs out.
 */
#include "panels/content/media/AudioPlayer.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(AudioPlayer, eng::Behaviour, fields(playButton, pauseButton, mySource), methods(Play, Pause))

void AudioPlayer::Stop() {
    if (auto* source = mySource.get()) source->Stop();
}

void AudioPlayer::SetAudioSource(std::shared_ptr<eng::AudioClip> clip) {
    if (auto* source = mySource.get()) source->clip = std::move(clip);
    // Stopping after the swap leaves the new clip waiting for Play().
    Stop();
}

void AudioPlayer::Play() {
    if (auto* source = mySource.get()) source->Play();
}

void AudioPlayer::Pause() { Stop(); }

void AudioPlayer::Update() {
    const bool playing = mySource && mySource->isPlaying();
    if (auto* play = playButton.get()) play->SetActive(!playing);
    if (auto* pause = pauseButton.get()) pause->SetActive(playing);
}

std::string AudioPlayer::DebugState() const {
    auto* source = mySource.get();
    if (!source || !source->clip) return "no clip";
    return (source->isPlaying() ? "playing " : "stopped ") + source->clip->name;
}

}  // namespace tomo
