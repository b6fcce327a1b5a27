#include "desktop/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QAudioDevice>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include "desktop/Log.h"

namespace desktop {

namespace {
struct ClipData {
    std::shared_ptr<const Pcm> pcm;
    bool tried = false;
};

float ClipLength(const platform::AudioClip& clip, const Pcm* pcm) {
    if (clip.length > 0) return clip.length;
    return pcm && pcm->rate > 0 ? static_cast<float>(pcm->Frames()) / static_cast<float>(pcm->rate) : 0.0f;
}
}  // namespace

std::shared_ptr<const Pcm> PcmOf(platform::AudioClip& clip) {
    if (!clip.data.empty() || clip.sourcePath.empty()) {
        // A recording: its samples as they are now.
        auto pcm = std::make_shared<Pcm>();
        pcm->rate = clip.frequency > 0 ? clip.frequency : 16000;
        pcm->channels = std::max(1, clip.channels);
        pcm->samples = clip.data;
        return pcm;
    }
    auto data = std::static_pointer_cast<ClipData>(clip.backendData);
    if (!data) {
        data = std::make_shared<ClipData>();
        clip.backendData = data;
    }
    if (!data->tried) {
        data->tried = true;
        data->pcm = DecodeAudio(clip.sourcePath);
        if (!data->pcm) Log(platform::LogLevel::Warning, "Could not decode the sound " + clip.sourcePath);
    }
    return data->pcm;
}

// Pulled by the sink: mixes the playing voices.
class MixerDevice final : public QIODevice {
public:
    explicit MixerDevice(AudioOutput& out) : out_(out) {}
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 1 << 16; }

protected:
    qint64 readData(char* data, qint64 maxlen) override {
        const QAudioFormat& f = out_.format_;
        const int frameBytes = f.bytesPerFrame();
        const long frames = frameBytes > 0 ? static_cast<long>(maxlen / frameBytes) : 0;
        if (frames <= 0) return 0;
        mix_.assign(static_cast<std::size_t>(frames) * static_cast<std::size_t>(f.channelCount()), 0.0f);
        {
            std::lock_guard lock(out_.mutex_);
            out_.Mix(mix_.data(), frames);
        }
        const std::size_t n = mix_.size();
        switch (f.sampleFormat()) {
            case QAudioFormat::Float: std::memcpy(data, mix_.data(), n * sizeof(float)); break;
            case QAudioFormat::Int16: {
                auto* o = reinterpret_cast<qint16*>(data);
                for (std::size_t i = 0; i < n; ++i) o[i] = static_cast<qint16>(std::clamp(mix_[i], -1.f, 1.f) * 32767);
                break;
            }
            case QAudioFormat::Int32: {
                auto* o = reinterpret_cast<qint32*>(data);
                for (std::size_t i = 0; i < n; ++i)
                    o[i] = static_cast<qint32>(static_cast<double>(std::clamp(mix_[i], -1.f, 1.f)) * 2147483647.0);
                break;
            }
            case QAudioFormat::UInt8: {
                auto* o = reinterpret_cast<quint8*>(data);
                for (std::size_t i = 0; i < n; ++i) o[i] = static_cast<quint8>(128 + std::clamp(mix_[i], -1.f, 1.f) * 127);
                break;
            }
            default: std::memset(data, 0, static_cast<std::size_t>(frames) * static_cast<std::size_t>(frameBytes));
        }
        return static_cast<qint64>(frames) * frameBytes;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    AudioOutput& out_;
    std::vector<float> mix_;
};

class Voice final : public platform::IVoice {
public:
    explicit Voice(AudioOutput& out) : out_(out), state_(std::make_shared<AudioOutput::VoiceState>()) {}
    ~Voice() override {
        std::lock_guard lock(out_.mutex_);
        std::erase(out_.voices_, state_);
    }

    void Play(const std::shared_ptr<platform::AudioClip>& clip, bool loop, float volume) override {
        if (out_.mode_ == AudioOutput::Mode::Unopened) out_.Open();
        auto pcm = clip ? PcmOf(*clip) : nullptr;
        std::lock_guard lock(out_.mutex_);
        auto& v = *state_;
        v.pcm = pcm && pcm->Frames() > 0 ? pcm : nullptr;
        v.length = clip ? ClipLength(*clip, pcm.get()) : 0;
        v.loop = loop;
        v.volume = volume;
        v.frame = 0;
        v.anchorPos = 0;
        v.anchorTime = out_.clock_();
        v.paused = false;
        v.playing = v.length > 0;
        if (std::find(out_.voices_.begin(), out_.voices_.end(), state_) == out_.voices_.end())
            out_.voices_.push_back(state_);
    }
    void Stop() override {
        std::lock_guard lock(out_.mutex_);
        state_->playing = false;
        state_->paused = false;
        state_->frame = 0;
        state_->anchorPos = 0;
    }
    void Pause() override {
        std::lock_guard lock(out_.mutex_);
        auto& v = *state_;
        if (!v.playing || v.paused) return;
        v.anchorPos = out_.PositionLocked(v);
        v.paused = true;
    }
    void Resume() override {
        std::lock_guard lock(out_.mutex_);
        auto& v = *state_;
        if (!v.playing || !v.paused) return;
        v.paused = false;
        v.anchorTime = out_.clock_();
    }
    bool IsPlaying() override {
        std::lock_guard lock(out_.mutex_);
        out_.PositionLocked(*state_);
        return state_->playing && !state_->paused;
    }
    float Position() override {
        std::lock_guard lock(out_.mutex_);
        return static_cast<float>(out_.PositionLocked(*state_));
    }
    void SetVolume(float volume) override {
        std::lock_guard lock(out_.mutex_);
        state_->volume = volume;
    }

private:
    AudioOutput& out_;
    std::shared_ptr<AudioOutput::VoiceState> state_;
};

AudioOutput::AudioOutput(std::function<double()> clock) : clock_(std::move(clock)) {}

AudioOutput::~AudioOutput() {
    if (sink_) sink_->stop();
    sink_.reset();
    device_.reset();
}

std::unique_ptr<platform::IVoice> AudioOutput::CreateVoice() { return std::make_unique<Voice>(*this); }

AudioOutput::Mode AudioOutput::CurrentMode() {
    std::lock_guard lock(mutex_);
    return mode_;
}

void AudioOutput::UseClock() {
    if (mode_ == Mode::Clock) return;
    if (sink_) sink_->stop();
    SwitchToClock();
}

double AudioOutput::PositionLocked(VoiceState& v) {
    if (mode_ == Mode::Device && v.pcm) {
        // A paused voice in device mode keeps its frame; the mixer does not advance it.
        return std::min(static_cast<double>(v.length), v.frame / v.pcm->rate);
    }
    if (!v.playing) return v.paused ? v.anchorPos : (v.anchorPos > 0 ? v.anchorPos : 0);
    if (v.paused) return v.anchorPos;
    double p = v.anchorPos + (clock_() - v.anchorTime);
    if (v.loop && v.length > 0) return std::fmod(p, static_cast<double>(v.length));
    if (p >= v.length) {
        v.playing = false;
        v.anchorPos = v.length;
        return v.length;
    }
    return p;
}

void AudioOutput::Open() {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        LogOnce("no-audio-output", "No audio output device: sounds keep their time by the engine clock");
        SwitchToClock();
        return;
    }
    QAudioFormat f;
    f.setSampleRate(48000);
    f.setChannelCount(2);
    f.setSampleFormat(QAudioFormat::Float);
    if (!device.isFormatSupported(f)) {
        f.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(f)) f = device.preferredFormat();
    }
    format_ = f;
    device_ = std::make_unique<MixerDevice>(*this);
    device_->open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, format_);
    sink_->setBufferSize(format_.bytesForDuration(80000));
    QObject::connect(sink_.get(), &QAudioSink::stateChanged, sink_.get(), [this](QAudio::State state) {
        if (state == QAudio::StoppedState && sink_ && sink_->error() != QAudio::NoError) {
            LogOnce("audio-sink-failed", "The audio output stopped: sounds keep their time by the engine clock");
            SwitchToClock();
        }
    });
    {
        std::lock_guard lock(mutex_);
        mode_ = Mode::Device;
    }
    sink_->start(device_.get());
    if (sink_->error() != QAudio::NoError) {
        LogOnce("audio-sink-failed", "The audio output could not start: sounds keep their time by the engine clock");
        SwitchToClock();
    }
}

void AudioOutput::SwitchToClock() {
    std::lock_guard lock(mutex_);
    const double now = clock_();
    for (auto& v : voices_) {
        if (mode_ == Mode::Device && v->pcm) v->anchorPos = std::min(static_cast<double>(v->length), v->frame / v->pcm->rate);
        v->anchorTime = now;
    }
    mode_ = Mode::Clock;
}

void AudioOutput::Mix(float* out, long frames) {
    if (mode_ != Mode::Device) return;
    const int outChannels = format_.channelCount();
    const double outRate = format_.sampleRate();
    for (auto& vp : voices_) {
        VoiceState& v = *vp;
        if (!v.playing || v.paused || !v.pcm) continue;
        const Pcm& pcm = *v.pcm;
        const long total = pcm.Frames();
        const double step = pcm.rate / outRate;
        const int inChannels = pcm.channels;
        for (long i = 0; i < frames; ++i) {
            if (v.frame >= static_cast<double>(total)) {
                if (v.loop) {
                    v.frame = std::fmod(v.frame, static_cast<double>(total));
                } else {
                    v.playing = false;
                    v.frame = static_cast<double>(total);
                    break;
                }
            }
            const long a = static_cast<long>(v.frame);
            const long b = a + 1 < total ? a + 1 : (v.loop ? 0 : a);
            const float t = static_cast<float>(v.frame - static_cast<double>(a));
            for (int c = 0; c < outChannels; ++c) {
                const int ic = std::min(c, inChannels - 1);
                const float sa = pcm.samples[static_cast<std::size_t>(a * inChannels + ic)];
                const float sb = pcm.samples[static_cast<std::size_t>(b * inChannels + ic)];
                out[i * outChannels + c] += (sa + (sb - sa) * t) * v.volume;
            }
            v.frame += step;
        }
    }
}

}  // namespace desktop
