#pragma once

#include "platform/Component.h"

// The buttons of the chat's end menus.
class Bttn_Control : public platform::Component {
public:
    void OnClickBackToMenuButton();
    void OnClickYes();
    void OnClickNo();
    void OnClickNext();
    std::string_view TypeName() const override { return "Bttn_Control"; }
};
