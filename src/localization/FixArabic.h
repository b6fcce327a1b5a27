#pragma once

#include <string_view>

#include "platform/Component.h"

// Shapes the Arabic-script text that its element's label holds in the scene, once, whatever the
// active language.
class FixArabic : public platform::Component {
public:
    void OnFirstFrame() override;
    std::string_view TypeName() const override { return "FixArabic"; }
};
