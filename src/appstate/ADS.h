#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "localization/Localizator.h"
#include "platform/Component.h"
#include "platform/Step.h"

// The app-state object: a component of "Menu" whose first instance survives every scene load. It
// applies the stored language and the music setting at every load of "Menu", holds the state that
// crosses scenes, and changes scenes by name one frame later.
class ADS : public platform::Component {
public:
    // The surviving instance; a destroyed one counts as absent.
    static std::shared_ptr<ADS> Instance;
    // The reader has come back from the chat in this run.
    static bool isStartPressed;
    // 1: music on; anything else off.
    static int music;
    // One-shot signal to the start screen; only the surviving instance's flag is used.
    bool appReady = false;
    // Scene of the pending scene change; "" means none.
    static std::string currentScene;
    // The reader left the chat's end menu for an outside page.
    static bool PlayerOut;

    struct LanguageCode {
        std::string_view code;
        Localizator::Language member;
    };
    // Stored language codes and the text language each selects; codes match ordinally only.
    static constexpr std::array<LanguageCode, 14> languageCodes{{
        {"eng", Localizator::Language::ENG},
        {"rus", Localizator::Language::RUS},
        {"esp", Localizator::Language::ESP},
        {"port", Localizator::Language::PORT},
        {"cze", Localizator::Language::CZE},
        {"ger", Localizator::Language::GER},
        {"fra", Localizator::Language::FRA},
        {"tur", Localizator::Language::TUR},
        {"ita", Localizator::Language::ITA},
        {"fa", Localizator::Language::FA},
        {"pl", Localizator::Language::PL},
        {"id", Localizator::Language::ID},
        {"el", Localizator::Language::EL},
        {"ro", Localizator::Language::RO},
    }};

    // The local-notification channel that the start screen registers and the new-game notice uses.
    static constexpr std::string_view notificationChannel = "velmarine_tarnwick";

    // Sets the text language from the stored language code; an empty or unknown code changes nothing.
    static void ApplyStoredLanguage();

    // Wake-up.
    void OnCreated() override;

    // Loads `scene` one frame later; "" loads nothing. The step reads currentScene when it resumes,
    // so the last call of a frame decides.
    void Show(std::string_view scene);

    // Schedules the new-game notification ten minutes ahead, once per installation.
    void SendNewGameNotification();

    std::string_view TypeName() const override { return "ADS"; }

private:
    void LoadData();
    platform::Step LoadScene();
};
