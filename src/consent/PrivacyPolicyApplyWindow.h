#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "appstate/SavedState.h"
#include "platform/Component.h"
#include "platform/Ui.h"

// The consent window of "Menu". Until the policy is accepted or the window cancelled it waits on
// screen; once answered it tells the start screen through ADS::Instance->appReady and hides itself.
class PrivacyPolicyApplyWindow : public platform::Component {
public:
    // Scene data: the Accept button, non-interactable until the policy box has been ticked.
    std::shared_ptr<platform::Button> ApplyButton;
    static constexpr std::string_view PrefsKeyAppear = saved::privacyPolicyAppear.name;
    // Scene data: load NextScene once the consent is answered ("" loads nothing).
    bool LoadNextSceneOn = false;
    std::string NextScene;

    void OnCreated() override;
    void OnEnabled() override;

    // Scene bindings: the policy checkbox's change, Accept, and the cancel control.
    void CheckBoxChanged();
    void ApplyPolicy();
    void CancelPolicy();

    std::string_view TypeName() const override { return "PrivacyPolicyApplyWindow"; }

private:
    static constexpr std::string_view PrefsKeyCancel = saved::privacyPolicyCancel.name;
    // Answered: accepted, or cancelled once. Only the value 1 counts for either key.
    static bool Answered();
    void LoadNextScene() const;

    // The window's own record of the checkbox: flipped at every change, never read from the box.
    bool toogleValue = false;
};
