#include "menu/StartUI.h"

#include "appstate/ADS.h"
#include "appstate/OutsideLinks.h"
#include "appstate/SavedState.h"
#include "chat/sound/SoundBar.h"
#include "localization/Localizator.h"
#include "menu/DialName.h"
#include "platform/Layout.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/Notifications.h"
#include "platform/Permissions.h"
#include "platform/Scenes.h"
#include "platform/Tween.h"

using namespace platform;

namespace {

constexpr std::string_view kMenuScene = "Menu";
constexpr std::string_view kGameScene = "Game";
constexpr float kBlinkStep = 0.5f;

// Every scene change of the menu goes through the surviving app-state object; "" loads nothing.
void Show(std::string_view scene) {
    if (ADS::Instance) ADS::Instance->Show(scene);
}

}  // namespace

// ---- start sequence ----

void StartUI::OnFirstFrame() {
    RegisterNotificationChannel();
    NewGameNotification();
    if (ADS::music == 1 && SoundBar::Instance && SoundBar::Instance->BG_Music)
        SoundBar::Instance->BG_Music->Play();
    Logo->sprite = Localizator::activeLanguage == Localizator::Language::RUS ? LogoRu : LogoEng;
    if (ADS::isStartPressed) {
        // Back from the chat: open on the chapter screen without a visible slide.
        Show("");
        MenuMove(0);
    }
    UpdateUI();
    if (!saved::Has(saved::selectedLanguage)) {
        FirstLaunchLanguageSelect();
    } else if (saved::Get(saved::privacyPolicyAppear) == 1) {
        LaunchSequence();
    } else {
        CanvasPolicy->SetActive(true);
    }
}

void StartUI::RegisterNotificationChannel() {
    NotificationChannel channel;
    channel.id = std::string(ADS::notificationChannel);
    channel.name = "Morvelina 2 - Messages";
    channel.description = "Messages from Morvelina 2";
    channel.importance = 4;
    channel.canBypassDnd = false;
    channel.canShowBadge = false;
    channel.enableLights = false;
    channel.enableVibration = false;
    channel.vibrationPattern = {};
    channel.lockScreenVisibility = 0;
    Notifications().RegisterChannel(channel);
}

void StartUI::NewGameNotification() {
    const auto opened = Notifications().LastOpened();
    if (!opened || opened->id != saved::Get(saved::newGameNotificationID)) return;
    saved::Set(saved::newGameNotificationID, 0);  // flushed at once by its key
    OnClickPellorwyn();
}

// ---- launch sequence: permission window once, then the blink hint once ----

void StartUI::OnFrame() {
    if (!ADS::Instance || !ADS::Instance->appReady) return;
    LaunchSequence();
    ADS::Instance->appReady = false;
}

void StartUI::LaunchSequence() {
    auto& permissions = Permissions();
    const bool granted =
        permissions.HasPermission(kPermissionCamera) && permissions.HasPermission(kPermissionMicrophone);
    if (granted || saved::Has(saved::permissionAsked)) {
        if (!saved::Has(saved::menuHelpRecieved)) {
            GlowBtn();
            saved::Set(saved::menuHelpRecieved, 1);  // flushed at once by its key
        }
        return;
    }
    saved::Set(saved::permissionAsked, 1);
    PermissionWindow->SetActive(true);
}

void StartUI::PermissionGranted() {
    PermissionWindow->SetActive(false);
    permissionCicle = true;
    Permissions().Request(kPermissionCamera);
    if (ADS::Instance) ADS::Instance->appReady = true;
}

void StartUI::PremissionDeclined() {
    PermissionWindow->SetActive(false);
    if (ADS::Instance) ADS::Instance->appReady = true;
}

void StartUI::OnFocusChanged(bool hasFocus) {
    if (!hasFocus || !permissionCicle) return;
    Permissions().Request(kPermissionMicrophone);
    permissionCicle = false;
}

void StartUI::GlowBtn() {
    // Four fades in a chain, each on the button's own image: settings out and in, then start.
    auto settings = SettingsButton->GetComponent<Image>();
    auto start = StartButton->GetComponent<Image>();
    FadeAlpha(settings, 0, kBlinkStep).SetOnComplete([settings, start] {
        FadeAlpha(settings, 1, kBlinkStep).SetOnComplete([start] {
            FadeAlpha(start, 0, kBlinkStep).SetOnComplete([start] { FadeAlpha(start, 1, kBlinkStep); });
        });
    });
}

// ---- language ----

void StartUI::FirstLaunchLanguageSelect() {
    for (auto& e : hideForLanguageMenu) e->SetActive(false);
    for (auto& e : showForLanguageMenu) e->SetActive(true);
    auto& panel = LanguagePanel->Rect();
    panel.SetOffsetMax({0, 0});
    panel.SetOffsetMin({0, 0});
    auto& heading = ChooseLanguageText->Rect();
    heading.SetOffsetMax({360, 0});
    heading.SetOffsetMin({-360, -171});
    auto grid = LanguagePanel->GetComponent<GridLayout>();
    grid->startAxis = GridAxis::Horizontal;
    grid->spacing = {20, 30};
    grid->padding.top = 220;
}

void StartUI::ChangeLanguage(const std::string& lang) {
    saved::Set(saved::selectedLanguage, lang);  // flushed at once by its key
    // Loaded at once, not through ADS::Show: the new instance of ADS applies the language.
    LoadScene(kMenuScene);
}

// ---- slides ----

void StartUI::MenuMove(float speed) {
    MoveLocalX(firstScreen, -kChapterScreenX, speed);
    MoveLocalX(secondScreen, 0, speed);
}

void StartUI::OnClickBackButton() {
    Show("");
    MoveLocalX(firstScreen, 0, 1);
    MoveLocalX(secondScreen, kChapterScreenX, 1);
}

// ---- chapter browser ----

void StartUI::UpdateUI() {
    const int count = static_cast<int>(chapter.size());
    buttonLeft->SetActive(currentChapter > 0);
    if (saved::Has(saved::lastChapter)) ContinueButton->SetActive(true);  // never hidden here
    buttonRight->SetActive(currentChapter < count - 1);
    if (currentChapter >= 0 && currentChapter < count)
        screenChapter->sprite = chapter[static_cast<std::size_t>(currentChapter)];
    else
        LogError("StartUI: no cover for chapter " + std::to_string(currentChapter));
}

// The arrows test no bound: the refresh hides each arrow at its end.
void StartUI::OnClickRightButton() {
    Show("");
    ++currentChapter;
    UpdateUI();
}

void StartUI::OnClickLeftButton() {
    Show("");
    --currentChapter;
    UpdateUI();
}

void StartUI::OnClickReadButton() {
    // A checkpoint of another chapter is dropped; one of this chapter is resumed by the chat.
    if (saved::Has(saved::lastChapter) && saved::Get(saved::lastChapter) != currentChapter)
        saved::Delete(saved::lastStop);
    Show(kGameScene);
}

void StartUI::OnClickContinueButton() {
    currentChapter = saved::Get(saved::lastChapter);
    Show(kGameScene);
}

// ---- start button and name prompt ----

void StartUI::OnClickStartButton() {
    // The prompt opens once per tap without a name; a tap while it is open slides on regardless.
    if (!saved::Has(saved::playerName) && !nameInput->ActiveSelf()) {
        nameInput->SetActive(true);
        return;
    }
    Show("");
    MenuMove(1);
}

void StartUI::SetPlayerName() {
    auto dial = nameInput->GetComponent<DialName>();
    const std::string name = dial && dial->inputField ? dial->inputField->GetText() : std::string();
    if (name.empty()) return;
    saved::Set(saved::playerName, name);  // exactly as typed: spaces count
    nameInput->SetActive(false);
    Show("");
    MenuMove(1);
}

// ---- links ----

void StartUI::OnClickMorvelina() {
    Links().OpenURL(links::kSeriesFirstStory);
}
void StartUI::OnClickMorvelina4() {
    Links().OpenURL(links::kSeriesFourthStory);
}
void StartUI::OnClickMorvelina5() {
    Links().OpenURL(links::kSeriesFifthStory);
}
void StartUI::OnClickPellorwyn() {
    Links().OpenURL(links::kPellorwynStory);
}
void StartUI::OnClickYselt() {
    Links().OpenURL(links::kYseltStory);
}
void StartUI::OnClickVesk() {
    Links().OpenURL(links::kVeskStory);
}
void StartUI::OnClickOpenVK() {
    Links().OpenURL(links::kProfileVK);
}
void StartUI::OnClickOpenInstg() {
    Links().OpenURL(links::kProfileInstagram);
}
void StartUI::OnClickOpenFB() {
    Links().OpenURL(links::kProfileFacebook);
}
