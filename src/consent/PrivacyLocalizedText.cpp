#include "consent/PrivacyLocalizedText.h"

#include "consent/PrivacyLocalizator.h"
#include "platform/Element.h"
#include "platform/Object.h"
#include "platform/Ui.h"

void PrivacyLocalizedText::OnCreated() {
    if (key == "") return;
    // The lookup comes first: it fixes the consent language even where no label is there to show it.
    std::string text = PrivacyLocalizator::GetTextValue(key);
    if (auto label = GetElement().GetComponent<platform::Text>(); platform::Alive(label))
        label->text = std::move(text);
}

void PrivacyLocalizedText::setKey(std::string_view newKey) {
    std::string text = PrivacyLocalizator::GetTextValue(newKey);
    if (auto label = GetElement().GetComponent<platform::Text>()) label->text = std::move(text);
}
