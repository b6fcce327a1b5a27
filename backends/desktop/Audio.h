#pragma once

#include <functional>
#include <memory>

#include "desktop/AudioDecode.h"
#include "platform/Audio.h"

namespace desktop {

// The audio output. Each voice plays through its own Qt Multimedia player (GStreamer decodes the
// files). Where no output device exists, or a player fails, a voice keeps its position by the engine
// clock instead, so the story's timing is the same with or without sound.
class AudioOutput final : public platform::IAudioOutput {
public:
    // `clock` gives the engine's time in seconds.
    explicit AudioOutput(std::function<double()> clock);
    ~AudioOutput() override;
    std::unique_ptr<platform::IVoice> CreateVoice() override;

    enum class Mode { Unopened, Device, Clock };
    Mode CurrentMode() const { return mode_; }
    // Keeps time by the clock from now on, whatever the device (where no sound may play).
    void UseClock() { mode_ = Mode::Clock; }
    // Decides between the device and the clock on first use.
    Mode Resolve();
    double Now() const { return clock_(); }

private:
    std::function<double()> clock_;
    Mode mode_ = Mode::Unopened;
};

// Samples of a recording clip as a WAV file in memory, for a player to read.
std::vector<unsigned char> WavOf(const platform::AudioClip& clip);

}  // namespace desktop
