#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"

// Shows the consent text of `key` on the text label of its element, once, when it is created. It sets
// no font and shapes nothing: right-to-left texts are handed over as the catalogue holds them.
class PrivacyLocalizedText : public platform::Component {
public:
    // Scene data; empty: the label keeps the text set in the scene and no lookup is made.
    std::string key;

    void OnCreated() override;
    // Shows the text of `newKey` at once; the field `key` keeps its value.
    void setKey(std::string_view newKey);

    std::string_view TypeName() const override { return "PrivacyLocalizedText"; }
};
