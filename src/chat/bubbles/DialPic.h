#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Element.h"
#include "platform/Resources.h"
#include "platform/Ui.h"

// Picture bubble: a picture by message key, or the reader's photo; opens full screen on a tap.
class DialPic : public platform::Component {
public:
    std::shared_ptr<platform::Image> imgField;

    void ShowMsg(const std::string& id);
    void ShowMsg(std::shared_ptr<platform::Sprite> photo);
    void ZoomIn();
    void ZoomOut();
    std::string_view TypeName() const override { return "DialPic"; }

    std::shared_ptr<platform::Element> Panel() const { return panel; }

private:
    std::shared_ptr<platform::Element> panel;
};
