#pragma once

#include "consent/PrivacyLocalizator.h"

// The consent language is chosen once per run; each headless run starts with it not yet chosen.
struct PrivacyLocalizatorProbe {
    static void NewRun() {
        PrivacyLocalizator::activeLanguage = PrivacyLocalizator::Language::English;
        PrivacyLocalizator::LanguageDefined = false;
    }
    static bool LanguageDefined() { return PrivacyLocalizator::LanguageDefined; }
};
