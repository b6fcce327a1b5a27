/*
 * Plays short sounds from the sources the component holds, skipping null ones, and sets one clip
 * by voice language.
 */
#include "chat/sound/SoundBar.h"

#include "appstate/ADS.h"
#include "chat/sound/VoiceLanguage.h"
#include "platform/Resources.h"

using namespace platform;

void SoundBar::OnCreated() {
    // The first live instance stays registered; a later one takes over only once that one is
    // destroyed.
    if (!Alive(Instance)) Instance = std::static_pointer_cast<SoundBar>(shared_from_this());
}

void SoundBar::PlayClick() {
    if (ADS::music == 1 && Click) Click->Play();
}

// Names match exactly, case included, and an unknown name is ignored. Unlike PlayClick, this does
// not consult ADS::music.
void SoundBar::PlaySound(const std::string& trackName) {
    const std::pair<const char*, std::shared_ptr<AudioSource>*> table[] = {
        {"knock", &Knock}, {"lock", &Lock},         {"police", &Police}, {"rustle", &Rustle},
        {"milk", &Milk},   {"goodGirl", &GoodGirl}, {"glass", &Glass},   {"locked", &Locked},
    };
    for (auto& [name, source] : table) {
        if (trackName == name) {
            if (*source) (*source)->Play();
            return;
        }
    }
}

void SoundBar::LoadSounds() {
    const std::string code = saved::VoiceLanguage();
    if (GoodGirl) GoodGirl->clip = Resources().LoadAudioClip("Sounds/good_girl_" + code);
}
