#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Element.h"
#include "platform/Resources.h"
#include "platform/Ui.h"

// The start screen of "Menu", created anew at every load of it: the start sequence with the
// first-launch steps (language chooser, consent, permission window, blink hint), the slide between
// the title screen and the chapter screen, the chapter browser, the name prompt and the links.
class StartUI : public platform::Component {
public:
    // Scene data. The title screen sits at local x 0 and the chapter screen at kChapterScreenX.
    std::shared_ptr<platform::Element> firstScreen;
    std::shared_ptr<platform::Element> secondScreen;
    // The chapter covers in chapter order; their number bounds the browser.
    std::vector<std::shared_ptr<platform::Sprite>> chapter;
    // The chapter browsed in the menu and played in the chat; 0 at the start of a run, never stored.
    static inline int currentChapter = 0;
    std::shared_ptr<platform::Element> buttonLeft;
    std::shared_ptr<platform::Element> buttonRight;
    std::shared_ptr<platform::Element> ContinueButton;
    std::shared_ptr<platform::Element> nameInput;  // carries a DialName
    std::shared_ptr<platform::Element> StartButton;
    std::shared_ptr<platform::Element> SettingsButton;
    std::shared_ptr<platform::Element> LanguagePanel;  // with a grid layout
    std::shared_ptr<platform::Element> CanvasPolicy;
    std::shared_ptr<platform::Element> PermissionWindow;
    std::shared_ptr<platform::Element> ChooseLanguageText;
    std::shared_ptr<platform::Image> screenChapter;
    std::shared_ptr<platform::Sprite> LogoRu;
    std::shared_ptr<platform::Sprite> LogoEng;
    std::shared_ptr<platform::Image> Logo;
    std::vector<std::shared_ptr<platform::Element>> hideForLanguageMenu;
    std::vector<std::shared_ptr<platform::Element>> showForLanguageMenu;

    // Local x of the chapter screen before the slide, and of the title screen after it (negated).
    static constexpr float kChapterScreenX = 780;

    // Start sequence, ready check and the deferred microphone request.
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnFocusChanged(bool hasFocus) override;

    void RegisterNotificationChannel();
    void NewGameNotification();
    void LaunchSequence();
    void GlowBtn();
    void FirstLaunchLanguageSelect();
    void MenuMove(float speed);

    // Scene bindings of the permission window and the language buttons.
    void PermissionGranted();
    void PremissionDeclined();
    void ChangeLanguage(const std::string& lang);

    // Chapter browser, start button, name prompt and back button.
    void UpdateUI();
    void OnClickRightButton();
    void OnClickLeftButton();
    void OnClickReadButton();
    void OnClickContinueButton();
    void OnClickStartButton();
    void SetPlayerName();
    void OnClickBackButton();

    // Links to outside pages.
    void OnClickMorvelina();
    void OnClickMorvelina4();
    void OnClickMorvelina5();
    void OnClickPellorwyn();
    void OnClickYselt();
    void OnClickVesk();
    void OnClickOpenVK();
    void OnClickOpenInstg();
    void OnClickOpenFB();

    std::string_view TypeName() const override { return "StartUI"; }

private:
    // The microphone is asked for at the first focus gain after the camera request.
    bool permissionCicle = false;
};
