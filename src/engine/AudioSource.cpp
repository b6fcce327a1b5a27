/*
 * Backs an audio source with a voice that is created at the first Play that has a clip. The other
 * calls act only on an existing voice, so stopping or querying a source that never played creates
 * nothing.
 */
#include "platform/AudioSource.h"

#include "engine/World.h"

namespace platform {

namespace {
// Used when the backend has no audio output: keeps nothing and plays nothing.
class SilentVoice final : public IVoice {
public:
    void Play(const std::shared_ptr<AudioClip>&, bool, float) override {}
    void Stop() override {}
    void Pause() override {}
    void Resume() override {}
    bool IsPlaying() override { return false; }
    float Position() override { return 0; }
    void SetVolume(float) override {}
};
}  // namespace

IVoice& AudioSource::Voice() {
    if (!voice_) {
        auto* out = engine::World::Current().Svc().audio;
        voice_ = out ? out->CreateVoice() : nullptr;
        // Covers both a missing audio output and one that returns no voice, so the dereference
        // below is valid. The silent voice is then kept by this source.
        if (!voice_) voice_ = std::make_unique<SilentVoice>();
    }
    return *voice_;
}

void AudioSource::Play() {
    // Refusing a destroyed source keeps sound from starting again after OnDestroyed has stopped
    // it.
    if (IsDestroyed() || !clip) return;
    Voice().SetVolume(volume);
    Voice().Play(clip, loop, volume);
}
void AudioSource::Stop() {
    if (voice_) voice_->Stop();
}
void AudioSource::Pause() {
    if (voice_) voice_->Pause();
}
void AudioSource::UnPause() {
    if (voice_) voice_->Resume();
}
bool AudioSource::IsPlaying() {
    return voice_ && voice_->IsPlaying();
}
float AudioSource::Time() {
    return voice_ ? voice_->Position() : 0.0f;
}
void AudioSource::OnDestroyed() {
    if (voice_) voice_->Stop();
}

}  // namespace platform
