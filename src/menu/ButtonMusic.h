#pragma once

#include <memory>
#include <string_view>

#include "platform/Component.h"
#include "platform/Resources.h"
#include "platform/Ui.h"

// The music switch of the menu: pauses and resumes the background music, shows the setting and
// stores it for the next run.
class ButtonMusic : public platform::Component {
public:
    // Scene data: the pictures for music on and off.
    std::shared_ptr<platform::Sprite> ButtonOn;
    std::shared_ptr<platform::Sprite> ButtonOff;

    void OnCreated() override;
    void OnFirstFrame() override;
    // Scene binding: the button's tap.
    void onClick();

    std::string_view TypeName() const override { return "ButtonMusic"; }

private:
    std::shared_ptr<platform::Image> _button;  // the image of the button's own element
};
