/*
 * Handles the end-menu buttons: each plays a click when music is on, then either loads "Menu" or
 * opens an outside page. For outside pages it raises ADS::PlayerOut, which the chat's focus
 * handler consumes.
 */
#include "chat/Bttn_Control.h"

#include "appstate/ADS.h"
#include "appstate/OutsideLinks.h"
#include "chat/sound/SoundBar.h"
#include "platform/Links.h"
#include "platform/Scenes.h"

using namespace platform;

namespace {
bool MusicOn() {
    return ADS::music == 1;
}
std::shared_ptr<SoundBar> Sounds() {
    return Alive(SoundBar::Instance) ? SoundBar::Instance : nullptr;
}
}  // namespace

void Bttn_Control::OnClickBackToMenuButton() {
    ADS::isStartPressed = true;
    if (MusicOn())
        if (auto s = Sounds()) s->PlayClick();
    LoadScene("Menu");
}

void Bttn_Control::OnClickYes() {
    // Set before the page opens, so the focus change it causes already finds the flag.
    ADS::PlayerOut = true;
    if (MusicOn())
        if (auto s = Sounds(); s && s->Click) s->Click->Play();
    Links().OpenURL(links::kThisAppStorePage);
}

void Bttn_Control::OnClickNo() {
    if (MusicOn())
        if (auto s = Sounds()) s->PlayClick();
    LoadScene("Menu");
}

void Bttn_Control::OnClickNext() {
    ADS::PlayerOut = true;
    if (MusicOn())
        if (auto s = Sounds(); s && s->Click) s->Click->Play();
    Links().OpenURL(links::kYseltStory);
}
