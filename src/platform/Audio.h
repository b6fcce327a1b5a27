#pragma once

#include <memory>

#include "platform/Resources.h"

namespace platform {

// One playing voice of the audio output. Position is in seconds; a voice that has played a clip to
// its end (without looping) reports the clip's length and is no longer playing.
class IVoice {
public:
    virtual ~IVoice() = default;
    virtual void Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) = 0;  // from the start
    virtual void Stop() = 0;  // the next Play starts from the beginning
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual bool IsPlaying() = 0;
    virtual float Position() = 0;
    virtual void SetVolume(float volume) = 0;
};

class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    virtual std::unique_ptr<IVoice> CreateVoice() = 0;
};

}  // namespace platform
