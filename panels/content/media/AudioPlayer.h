#pragma once
// A narration button of the side panel: plays or stops one clip on its audio source and shows
// the play face while the source is silent and the pause face while it plays.
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace tomo {

class AudioPlayer : public eng::Behaviour {
    TOMO_COMPONENT(AudioPlayer)

    eng::Ref<eng::SceneObject> playButton, pauseButton;
    eng::Ref<eng::AudioSource> mySource;

    // Gives the source the clip (or none) and stops it.
    void SetAudioSource(std::shared_ptr<eng::AudioClip> clip);
    void Play();
    // Stops the source: the next Play starts the clip from its beginning.
    void Pause();
    std::string DebugState() const override;

protected:
    void OnEnable() override { Stop(); }
    void OnDisable() override { Stop(); }
    void Update() override;

private:
    void Stop();
};

}  // namespace tomo
