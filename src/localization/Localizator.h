#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace localization {
struct Catalogue;
}

// The text catalogue of the story and the interface in fourteen languages, and the lookup by key.
// Only the class-wide members are used; nothing creates an instance.
class Localizator : public platform::Component {
public:
    enum class Language : int {
        ENG = 0,
        RUS = 1,
        ESP = 2,
        PORT = 3,
        CZE = 4,
        GER = 5,
        FRA = 6,
        TUR = 7,
        ITA = 8,
        FA = 9,
        PL = 10,
        ID = 11,
        EL = 12,
        RO = 13,
    };

    // The language of every lookup. Written only by the app-state object's wake-up.
    static Language activeLanguage;

    // The text of `key` in the active language, else the English text with a warning; Persian texts
    // come shaped for display. A key in neither table gives the key itself, so a label never breaks.
    static std::string GetTextValue(std::string_view key);

    std::string_view TypeName() const override { return "Localizator"; }

private:
    static const localization::Catalogue& Texts();

    // Built from the embedded content at the first lookup, then read-only for the rest of the process.
    static std::unique_ptr<const localization::Catalogue> _localizedTexts;
};
