/*
 * Loads a voice clip by message key and stored language code, plays it on demand and moves the
 * slider along with it. ShowMsg sets the clip and clears Test::wait at once, without waiting for
 * playback. StartAudio then sets play, and OnFrame follows the position until the clip's length is
 * reached or StopAudio clears the flag.
 */
#include "chat/bubbles/MusicPlayer.h"

#include "chat/bubbles/BubbleCommon.h"
#include "chat/sound/VoiceLanguage.h"
#include "menu/StartUI.h"
#include "platform/Resources.h"

using namespace platform;
using bubbles::ScrollChat;

void MusicPlayer::ShowMsg(const std::string& id) {
    const std::string code = saved::VoiceLanguage();
    auto clip = Resources().LoadAudioClip(id + "_" + code);
    if (audioSource) audioSource->clip = clip;
    if (musicLenght) {
        musicLenght->maxValue = clip ? clip->length : 0.0f;
        musicLenght->SetValue(0);
    }
    // A clip that cannot be loaded leaves a bubble that cannot play.
    if (!clip && StartButton)
        if (auto b = StartButton->GetComponent<Button>()) b->interactable = false;
    ScrollChat();
    Test::wait = false;
}

void MusicPlayer::StartAudio() {
    if (!audioSource || !audioSource->clip) return;
    play = true;
    audioSource->Play();
    if (StartButton) StartButton->SetActive(false);
    if (PauseButton) PauseButton->SetActive(true);
}

void MusicPlayer::StopAudio() {
    play = false;
    if (audioSource) audioSource->Stop();
    if (StartButton) StartButton->SetActive(true);
    if (PauseButton) PauseButton->SetActive(false);
}

void MusicPlayer::OnFrame() {
    if (!play || !audioSource || !audioSource->clip) return;
    const float position = audioSource->Time();
    if (musicLenght) musicLenght->SetValue(position);
    if (position >= audioSource->clip->length) {
        // StopAudio clears play, so the end is handled once per playback, and it brings the start
        // button back for a replay.
        StopAudio();
        if (musicLenght) musicLenght->SetValue(0);
        // The voice message that ends chapter 4 starts its ending when it has played to its end.
        if (StartUI::currentChapter == 4 && Test::instance != nullptr) Test::instance->EndChapter4();
    }
}
