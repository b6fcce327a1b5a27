#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Step.h"
#include "platform/Ui.h"

// Text bubble: fills its label after a typing delay of 0.02 s per UTF-16 code unit.
class DialTxt : public platform::Component {
public:
    std::shared_ptr<platform::Text> txtField;

    void ShowMsg(std::string text, bool resume, bool skip);
    std::string_view TypeName() const override { return "DialTxt"; }

    static float Delay(const std::string& text);

private:
    platform::Step _Show(std::string text, bool resume, bool skipDelay);
};
