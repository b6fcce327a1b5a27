#pragma once

#include <memory>
#include <string>
#include <vector>

#include "headless/Recorder.h"
#include "platform/Audio.h"

namespace headless {

// A voice on the engine's clock: its position is the engine time it has spent playing. Without looping
// it stops at the clip's end and then reports exactly the clip's length. Records "audio.play <clip>",
// and "audio.stop", "audio.pause", "audio.resume" when they change what the voice does.
class HeadlessVoice : public platform::IVoice {
public:
    explicit HeadlessVoice(Recorder& recorder) : rec_(recorder) {}

    void Play(const std::shared_ptr<platform::AudioClip>& clip, bool loop, float volume) override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    bool IsPlaying() override;
    float Position() override;
    void SetVolume(float volume) override { volume_ = volume; }

    const std::shared_ptr<platform::AudioClip>& Clip() const { return clip_; }
    float Volume() const { return volume_; }
    bool Loop() const { return loop_; }
    bool Paused() const { return playing_ && paused_; }

private:
    double Elapsed() const;
    // A voice without looping that has reached the clip's end stops there.
    void SettleEnd();
    std::string ClipName() const;

    Recorder& rec_;
    std::shared_ptr<platform::AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    double startedAt_ = 0;  // engine time of the last play or resume
    double offset_ = 0;     // seconds played before that
};

class HeadlessAudio : public platform::IAudioOutput {
public:
    explicit HeadlessAudio(Recorder& recorder) : rec_(recorder) {}
    std::unique_ptr<platform::IVoice> CreateVoice() override;

    // Names of the clips that voices still alive are playing now.
    std::vector<std::string> PlayingClips();
    // Every voice still alive, oldest first.
    std::vector<HeadlessVoice*> Voices();

private:
    Recorder& rec_;
    std::vector<std::weak_ptr<HeadlessVoice>> voices_;
};

}  // namespace headless
