#pragma once

#include <string_view>

#include "platform/Component.h"

// Handles a confirmed decline of the privacy policy: the acceptance is forgotten, then the app quits
// or starts over from the first scene of the build.
class PrivacyPolicyLookWindow : public platform::Component {
public:
    enum class AppBehaviour : int { Quit = 0, Reload = 1 };

    // Scene data.
    AppBehaviour AppBehaviourAfterDenied = AppBehaviour::Quit;

    // Scene binding: the control that confirms the decline.
    void DeniedPolicy();

    std::string_view TypeName() const override { return "PrivacyPolicyLookWindow"; }
};
