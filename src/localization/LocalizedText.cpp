/*
 * Fills the label from the catalogue on the first frame and sets its font for Russian; SetKey
 * later replaces only the text.
 */
#include "localization/LocalizedText.h"

#include "localization/Localizator.h"
#include "platform/Element.h"
#include "platform/Resources.h"
#include "platform/Ui.h"

namespace {
constexpr std::string_view kCyrillicFont = "Fonts/Cyrilic";
}

void LocalizedText::OnFirstFrame() {
    auto label = GetElement().GetComponent<platform::Text>();
    if (!label) return;
    if (key != "") label->text = Localizator::GetTextValue(key);
    if (Localizator::activeLanguage == Localizator::Language::RUS) {
        // A missing font resource leaves the scene's font: the label still draws.
        if (auto font = platform::Resources().LoadFont(kCyrillicFont)) label->font = std::move(font);
    }
}

void LocalizedText::SetKey(std::string_view newKey) {
    // An empty newKey is looked up too, unlike in OnFirstFrame, which overwrites an earlier SetKey
    // if `key` is not empty.
    if (auto label = GetElement().GetComponent<platform::Text>())
        label->text = Localizator::GetTextValue(newKey);
}
