/*
 * Caches the button's image at creation, draws the setting on it before the first frame step, then
 * flips setting, picture, playback and stored value with each tap.
 */
#include "menu/ButtonMusic.h"

#include "appstate/ADS.h"
#include "appstate/SavedState.h"
#include "chat/sound/SoundBar.h"
#include "platform/Element.h"

void ButtonMusic::OnCreated() {
    _button = GetElement().GetComponent<platform::Image>();
}

void ButtonMusic::OnFirstFrame() {
    if (_button) _button->sprite = ADS::music == 1 ? ButtonOn : ButtonOff;
}

void ButtonMusic::onClick() {
    auto sounds = SoundBar::Instance;
    // The switch always clicks, whatever the setting (not the holder's music-dependent click).
    if (sounds && sounds->Click) sounds->Click->Play();
    // Read before the flip, because the picture and playback below depend on the old value: 1
    // becomes 0, ButtonOff, Pause.
    const bool on = ADS::music == 1;
    ADS::music = on ? 0 : 1;
    if (_button) _button->sprite = on ? ButtonOff : ButtonOn;
    if (sounds && sounds->BG_Music) {
        if (on)
            sounds->BG_Music->Pause();
        else
            sounds->BG_Music->Play();
    }
    saved::Set(saved::music, ADS::music);
}
