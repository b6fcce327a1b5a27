#pragma once

#include <memory>
#include <string_view>

#include "platform/Component.h"
#include "platform/Ui.h"

// The name prompt of the menu: whenever it is shown, its input field takes the keyboard focus.
class DialName : public platform::Component {
public:
    // Scene data: the field in which the reader types the name.
    std::shared_ptr<platform::InputField> inputField;

    void OnEnabled() override;

    std::string_view TypeName() const override { return "DialName"; }
};
