// Chapter endings, the microphone ending and the return from an outside page.
#include "appstate/ADS.h"
#include "chat/Test.h"
#include "chat/TestParts.h"
#include "chat/sound/SoundBar.h"
#include "menu/StartUI.h"
#include "platform/Scenes.h"
#include "platform/Tween.h"
#include "platform/Vibration.h"

using namespace platform;
using chat::ImageOf;

// Shows the black overlay and fades it in; the chapter's menu, if it has one, opens when the fade
// completes.
void Test::BlackScreenInverseEnd(float duration) {
    if (BlackScreenInverse) BlackScreenInverse->SetActive(true);
    // A weak reference keeps the fade from holding the chat alive; the callback also tests
    // IsDestroyed, since a destroyed chat may still be referenced elsewhere.
    std::weak_ptr<Test> self = std::static_pointer_cast<Test>(shared_from_this());
    FadeAlpha(ImageOf(BlackScreenInverse), 1.0f, duration).SetOnComplete([self] {
        auto t = self.lock();
        if (!t || t->IsDestroyed()) return;
        if (StartUI::currentChapter == 5 && t->ReviewMenu) t->ReviewMenu->SetActive(true);
        if (StartUI::currentChapter == 6 && t->FinalMenu) t->FinalMenu->SetActive(true);
    });
    // Chapter 6 gets no timed return, so its final menu stays up for the reader's choice.
    if (StartUI::currentChapter != 6) StartStep(Wait(duration));
}

void Test::WhiteScreenInverseEnd() {
    if (WhiteScreenInverse) WhiteScreenInverse->SetActive(true);
    std::weak_ptr<Test> self = std::static_pointer_cast<Test>(shared_from_this());
    FadeAlpha(ImageOf(WhiteScreenInverse), 1.0f, 7.1f).SetOnComplete([self] {
        // The wait starts only after the fade, so "Menu" loads about 7.1 + 3 = 10.1 seconds after
        // the call.
        if (auto t = self.lock(); t && !t->IsDestroyed()) t->StartStep(t->Wait(3));
    });
}

Step Test::Wait(float duration) {
    co_await Seconds(duration);
    if (BrokenScreen && BrokenScreen->ActiveSelf()) BrokenScreen->SetActive(false);
    ADS::isStartPressed = true;
    LoadScene("Menu");
}

void Test::EndChapter1() {
    if (BlackScreenInverse) BlackScreenInverse->SetActive(true);
    FadeAlpha(ImageOf(BlackScreenInverse), 1.0f, 0.2f);
    if (goodGirl) StartStep(_GoodGirl());
    // Runs alongside _GoodGirl: the sound starts after one second and the scene changes after
    // five.
    StartStep(Wait(5));
}

Step Test::_GoodGirl() {
    co_await Seconds(1);
    soundPlay("goodGirl");
}

void Test::MicInputRecieved() {
    goodGirl = true;
    if (MicListener) MicListener->Destroy();
    MicListener.reset();
    // One past the last entry marks the chapter as read: with 40 entries txtID becomes 40, and
    // OnDestroyed then deletes the checkpoint instead of saving it.
    txtID = static_cast<int>(WhoSayCh.size());
    EndChapter1();
}

void Test::EndChapter2() {
    Vibration().Vibrate();
    if (BrokenScreen) BrokenScreen->SetActive(true);
    if (Alive(SoundBar::Instance) && SoundBar::Instance->Glass) SoundBar::Instance->Glass->Play();
    BlackScreenInverseEnd(5);
}

void Test::EndChapter4() {
    // Makes OnTap ignore taps while the screen fades.
    wait = true;
    BlackScreenInverseEnd(5);
}

// Acts on the first focus change after a button set PlayerOut, whether focus was lost or gained;
// clearing the flag keeps later changes from loading "Menu" again.
void Test::OnFocusChanged(bool /*hasFocus*/) {
    if (!ADS::PlayerOut) return;
    ADS::PlayerOut = false;
    LoadScene("Menu");
}
