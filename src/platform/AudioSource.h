#pragma once

#include <memory>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Resources.h"

namespace platform {

// A sound source of the scene: clip, volume and looping are scene data.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    void Play();  // from the beginning, also when already playing
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying();
    float Time();  // playing position in seconds
    std::string_view TypeName() const override { return "AudioSource"; }
    void OnDestroyed() override;

private:
    IVoice& Voice();
    std::unique_ptr<IVoice> voice_;
};

}  // namespace platform
