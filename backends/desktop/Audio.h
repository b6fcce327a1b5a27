#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <QAudioFormat>

#include "desktop/AudioDecode.h"
#include "platform/Audio.h"

class QAudioSink;

namespace desktop {

class MixerDevice;

// The audio output: every voice is mixed in software into one Qt Multimedia sink, so positions are
// exact to the sample and loops are seamless. The sink is opened on the first Play. With no output
// device (or a sink that fails) voices keep their positions by the engine clock instead, so the
// story's timing is the same with or without sound.
class AudioOutput final : public platform::IAudioOutput {
public:
    // `clock` gives the engine's time in seconds.
    explicit AudioOutput(std::function<double()> clock);
    ~AudioOutput() override;
    std::unique_ptr<platform::IVoice> CreateVoice() override;

    enum class Mode { Unopened, Device, Clock };
    Mode CurrentMode();
    // Keeps time by the clock from now on, whatever the device (used where no sound may play).
    void UseClock();

    struct VoiceState {
        std::shared_ptr<const Pcm> pcm;
        double frame = 0;      // Device: position in clip frames
        double anchorPos = 0;  // Clock: position in seconds at anchorTime
        double anchorTime = 0;
        float length = 0;
        float volume = 1;
        bool loop = false;
        bool playing = false;  // started and not stopped or finished
        bool paused = false;
    };

private:
    friend class Voice;
    friend class MixerDevice;
    void Open();
    void SwitchToClock();
    // Fills `frames` frames of the output format; called by the sink, under the lock.
    void Mix(float* out, long frames);
    double PositionLocked(VoiceState& v);

    std::function<double()> clock_;
    std::mutex mutex_;
    Mode mode_ = Mode::Unopened;
    std::vector<std::shared_ptr<VoiceState>> voices_;
    QAudioFormat format_;
    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<MixerDevice> device_;
};

// The decoded sound of a clip: loaded on first use and kept with the clip; a recording clip's own samples.
std::shared_ptr<const Pcm> PcmOf(platform::AudioClip& clip);

}  // namespace desktop
