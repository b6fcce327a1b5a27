/*
 * Plays clips through Qt Multimedia players, or only counts their time where no player can be
 * used. AudioOutput hands out voices and settles between device and clock; a voice asks for that
 * choice when Play starts. From then on it reports its position from its player or from the engine
 * clock, and a player error moves it from the first to the second in mid-clip. Voices hold a
 * reference to the AudioOutput that made them, so it must outlive them. Clips without a source
 * path reach the player as WAV bytes built in memory.
 */
#include "desktop/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include "desktop/Log.h"

namespace desktop {

std::vector<unsigned char> WavOf(const platform::AudioClip& clip) {
    // A missing channel count is taken as mono and a missing rate as 16000, the same defaults
    // ClipLength uses, so the header and the computed length agree.
    const auto channels = static_cast<std::uint32_t>(std::max(1, clip.channels));
    const auto rate = static_cast<std::uint32_t>(clip.frequency > 0 ? clip.frequency : 16000);
    const auto bytes = static_cast<std::uint32_t>(clip.data.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + bytes);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint32_t v) {
        out.push_back(static_cast<unsigned char>(v));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out the first 8 bytes of the file, so the 44-byte header adds 36. One
    // second of mono at 16000 Hz has 32000 sample bytes: 32036 goes here and 32000 into the data
    // chunk.
    u32(36 + bytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    // Format 1 is integer PCM, matching the 16-bit samples written below.
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * channels * 2);
    u16(channels * 2);
    u16(16);
    tag("data");
    u32(bytes);
    // Clamping comes first, because a float outside the int16 range has no defined conversion. 0.5
    // becomes 16383 and -1 becomes -32767.
    for (float s : clip.data)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(s, -1.f, 1.f) * 32767)));
    return out;
}

namespace {

// A length stored in the clip wins. Otherwise it is computed from the data, which holds the
// samples of all channels together: 48000 values in stereo at 16000 Hz last 1.5 seconds.
float ClipLength(const platform::AudioClip& clip) {
    if (clip.length > 0) return clip.length;
    const int rate = clip.frequency > 0 ? clip.frequency : 16000;
    return clip.data.empty()
               ? 0.0f
               : static_cast<float>(clip.data.size()) / static_cast<float>(rate * std::max(1, clip.channels));
}

class Voice final : public platform::IVoice {
public:
    explicit Voice(AudioOutput& out) : out_(out) {}
    ~Voice() override {
        if (player_) player_->stop();
    }

    void Play(const std::shared_ptr<platform::AudioClip>& clip, bool loop, float volume) override {
        loop_ = loop;
        volume_ = volume;
        length_ = clip ? ClipLength(*clip) : 0;
        paused_ = false;
        finished_ = false;
        anchorPos_ = 0;
        anchorTime_ = out_.Now();
        // length_ is above zero whenever playing_ is true, so the fmod in Position never divides
        // by zero.
        playing_ = length_ > 0;
        if (!playing_) return;
        // Asked anew for each clip that has a length, so a voice that fell back to the clock after
        // an error tries its player again.
        byClock_ = out_.Resolve() == AudioOutput::Mode::Clock;
        if (byClock_) return;
        if (!player_) Create();
        if (clip != clip_) {
            clip_ = clip;
            if (!clip->sourcePath.empty()) {
                player_->setSource(QUrl::fromLocalFile(QString::fromStdString(clip->sourcePath)));
            } else {
                // A recording: its samples as they are now, from memory.
                const auto wav = WavOf(*clip);
                auto buffer = std::make_unique<QBuffer>();
                buffer->setData(reinterpret_cast<const char*>(wav.data()),
                                static_cast<qsizetype>(wav.size()));
                buffer->open(QIODevice::ReadOnly);
                // The player must move to the new buffer before buffer_ is assigned, since that
                // assignment destroys the buffer it was reading until now. The URL names no real
                // file; it only hints at the format.
                player_->setSourceDevice(buffer.get(), QUrl(QStringLiteral("recording.wav")));
                buffer_ = std::move(buffer);
            }
        }
        output_->setVolume(volume);
        player_->setLoops(loop ? QMediaPlayer::Infinite : 1);
        player_->setPosition(0);
        player_->play();
    }

    void Stop() override {
        playing_ = paused_ = finished_ = false;
        anchorPos_ = 0;
        if (player_) player_->stop();
    }

    void Pause() override {
        if (!playing_ || paused_) return;
        // Taken before paused_ is set: a paused voice on the clock answers with anchorPos_ itself,
        // which would still be the old anchor.
        anchorPos_ = Position();
        paused_ = true;
        if (player_ && !byClock_) player_->pause();
    }

    void Resume() override {
        if (!playing_ || !paused_) return;
        paused_ = false;
        // A new anchor time keeps the pause out of the count: paused at 2 s and resumed 10 s
        // later, the voice goes on from 2 s.
        anchorTime_ = out_.Now();
        if (player_ && !byClock_) player_->play();
    }

    bool IsPlaying() override {
        Position();  // a clock-kept voice finds its end here
        return playing_ && !paused_;
    }

    float Position() override {
        if (finished_) return length_;
        if (!playing_) return 0;
        // The player counts in milliseconds. The cap keeps its answer within the clip's own
        // length.
        if (!byClock_ && player_) return std::min(length_, static_cast<float>(player_->position()) / 1000.0f);
        if (paused_) return static_cast<float>(anchorPos_);
        const double p = anchorPos_ + (out_.Now() - anchorTime_);
        // With a 3 s loop, 7.5 s after the start gives position 1.5.
        if (loop_) return static_cast<float>(std::fmod(p, static_cast<double>(length_)));
        // No signal marks the end of a clip kept by the clock, so the state changes here, when
        // someone asks for the position.
        if (p >= length_) {
            playing_ = false;
            finished_ = true;
            return length_;
        }
        return static_cast<float>(p);
    }

    void SetVolume(float volume) override {
        volume_ = volume;
        if (output_) output_->setVolume(volume);
    }

private:
    void Create() {
        player_ = std::make_unique<QMediaPlayer>();
        output_ = std::make_unique<QAudioOutput>();
        player_->setAudioOutput(output_.get());
        QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, player_.get(),
                         [this](QMediaPlayer::MediaStatus status) {
                             // The check of playing_ keeps an end reported after Stop from marking
                             // the voice finished, which would make Position return the full
                             // length instead of 0.
                             if (status == QMediaPlayer::EndOfMedia && playing_ && !loop_) {
                                 playing_ = false;
                                 finished_ = true;
                             }
                         });
        QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
                         [this](QMediaPlayer::Error, const QString& text) {
                             LogOnce("player-error", "A sound could not play (" + text.toStdString() +
                                                         "): it keeps its time by the engine clock");
                             // Goes on by the clock from where the player was.
                             anchorPos_ = player_ ? player_->position() / 1000.0 : 0;
                             anchorTime_ = out_.Now();
                             byClock_ = true;
                         });
    }

    AudioOutput& out_;
    std::unique_ptr<QMediaPlayer> player_;
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QBuffer> buffer_;
    std::shared_ptr<platform::AudioClip> clip_;
    float length_ = 0;
    float volume_ = 1;
    bool loop_ = false;
    bool playing_ = false;  // started, and neither stopped nor at its end
    bool paused_ = false;
    bool finished_ = false;  // played to its end
    bool byClock_ = true;    // keeps time by the engine clock, not by a player
    double anchorPos_ = 0;   // clock: position at anchorTime_, in seconds
    double anchorTime_ = 0;
};

}  // namespace

AudioOutput::AudioOutput(std::function<double()> clock) : clock_(std::move(clock)) {}
AudioOutput::~AudioOutput() = default;

std::unique_ptr<platform::IVoice> AudioOutput::CreateVoice() {
    return std::make_unique<Voice>(*this);
}

AudioOutput::Mode AudioOutput::Resolve() {
    if (mode_ == Mode::Unopened) {
        // Asked once, at the first sound: a start without sounds does not wait for the sound server.
        if (QMediaDevices::audioOutputs().isEmpty()) {
            LogOnce("no-audio-output", "No audio output device: sounds keep their time by the engine clock");
            mode_ = Mode::Clock;
        } else {
            mode_ = Mode::Device;
        }
    }
    return mode_;
}

}  // namespace desktop
