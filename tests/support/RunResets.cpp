// Class-wide state of the system starts afresh in every headless run, as it does in every run of the app.
#include "appstate/ADS.h"
#include "chat/Test.h"
#include "chat/sound/SoundBar.h"
#include "headless/HeadlessApp.h"
#include "localization/Localizator.h"
#include "menu/StartUI.h"

namespace {
const bool registered = headless::OnNewRun([] {
    Test::instance.reset();
    Test::wait = false;
    SoundBar::Instance.reset();
    StartUI::currentChapter = 0;
    ADS::Instance.reset();
    ADS::isStartPressed = false;
    ADS::music = 1;
    ADS::currentScene = "Start";
    ADS::PlayerOut = false;
    Localizator::activeLanguage = Localizator::Language::ENG;
});
}  // namespace
