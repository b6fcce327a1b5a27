#pragma once

#include <memory>
#include <string_view>

#include "platform/Component.h"
#include "platform/Element.h"

// Sits on the consent canvas: activating the canvas brings up the consent window.
class PrivacyWindowControl : public platform::Component {
public:
    // Scene data: the element of the consent window.
    std::shared_ptr<platform::Element> PrivacyWindow;

    void OnCreated() override;

    std::string_view TypeName() const override { return "PrivacyWindowControl"; }
};
