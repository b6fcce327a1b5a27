/*
 * Simulates playback without sound: a voice works out its position from the World's clock when
 * asked, so it needs no call per frame. offset_ holds the seconds played before the current
 * stretch, and startedAt_ the time that stretch began. The end of a clip is noticed late, by
 * SettleEnd, which the methods that depend on it call before they trust playing_.
 */
#include "headless/HeadlessAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"

namespace headless {

namespace {
double Now() {
    auto* w = engine::World::CurrentOrNull();
    return w ? w->Now() : 0.0;
}
}  // namespace

std::string HeadlessVoice::ClipName() const {
    return clip_ ? clip_->name : std::string("(none)");
}

double HeadlessVoice::Elapsed() const {
    // Played from 10, paused at 12 and resumed at 20, a voice at 21 has 2 + (21 - 20) = 3 seconds.
    return offset_ + (playing_ && !paused_ ? Now() - startedAt_ : 0.0);
}

void HeadlessVoice::SettleEnd() {
    if (!playing_ || loop_ || !clip_) return;
    if (Elapsed() >= clip_->length) {
        playing_ = paused_ = false;
        offset_ = clip_->length;
    }
}

void HeadlessVoice::Play(const std::shared_ptr<platform::AudioClip>& clip, bool loop, float volume) {
    clip_ = clip;
    loop_ = loop;
    volume_ = volume;
    // A null clip is recorded as "(none)" but leaves the voice silent.
    playing_ = clip != nullptr;
    paused_ = false;
    offset_ = 0;
    startedAt_ = Now();
    rec_.Add("audio.play " + ClipName());
}

void HeadlessVoice::Stop() {
    SettleEnd();
    // Taken after SettleEnd, so stopping a clip that already ran out records nothing.
    const bool changes = playing_;
    playing_ = paused_ = false;
    offset_ = 0;
    if (changes) rec_.Add("audio.stop " + ClipName());
}

void HeadlessVoice::Pause() {
    SettleEnd();
    if (!playing_ || paused_) return;
    // Must come before paused_ is set, because Elapsed leaves out the running stretch of a paused
    // voice.
    offset_ = Elapsed();
    paused_ = true;
    rec_.Add("audio.pause " + ClipName());
}

void HeadlessVoice::Resume() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    startedAt_ = Now();
    rec_.Add("audio.resume " + ClipName());
}

bool HeadlessVoice::IsPlaying() {
    SettleEnd();
    return playing_ && !paused_;
}

float HeadlessVoice::Position() {
    if (!clip_) return 0;
    SettleEnd();
    const double elapsed = Elapsed();
    const double length = clip_->length;
    // A 2-second loop is at 1 after 5 seconds; a zero length is kept out because fmod would give
    // NaN.
    if (loop_ && length > 0) return static_cast<float>(std::fmod(elapsed, length));
    if (!playing_ && offset_ >= length) return clip_->length;  // exactly the length, not a rounding of it
    return static_cast<float>(std::min(elapsed, length));
}

std::unique_ptr<platform::IVoice> HeadlessAudio::CreateVoice() {
    // The output keeps a weak handle so that tests can list voices; the source owns the voice.
    auto shared = std::make_shared<HeadlessVoice>(rec_);
    voices_.push_back(shared);
    // The caller gets a unique_ptr, so this wrapper holds the only lasting strong reference;
    // destroying it expires the handle in voices_.
    struct Owner final : platform::IVoice {
        std::shared_ptr<HeadlessVoice> v;
        void Play(const std::shared_ptr<platform::AudioClip>& c, bool l, float vol) override {
            v->Play(c, l, vol);
        }
        void Stop() override { v->Stop(); }
        void Pause() override { v->Pause(); }
        void Resume() override { v->Resume(); }
        bool IsPlaying() override { return v->IsPlaying(); }
        float Position() override { return v->Position(); }
        void SetVolume(float vol) override { v->SetVolume(vol); }
    };
    auto owner = std::make_unique<Owner>();
    owner->v = std::move(shared);
    return owner;
}

std::vector<HeadlessVoice*> HeadlessAudio::Voices() {
    // Dropping expired handles first keeps null out of the result; the raw pointers last only as
    // long as their owners.
    std::erase_if(voices_, [](auto& w) { return w.expired(); });
    std::vector<HeadlessVoice*> out;
    for (auto& w : voices_) out.push_back(w.lock().get());
    return out;
}

std::vector<std::string> HeadlessAudio::PlayingClips() {
    std::vector<std::string> out;
    for (auto* v : Voices())
        if (v->IsPlaying() && v->Clip()) out.push_back(v->Clip()->name);
    return out;
}

}  // namespace headless
