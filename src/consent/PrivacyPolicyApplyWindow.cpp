#include "consent/PrivacyPolicyApplyWindow.h"

#include "appstate/ADS.h"
#include "platform/Element.h"
#include "platform/Scenes.h"

namespace {
constexpr std::string_view kChildEU = "EU";

void RaiseAppReady() {
    if (ADS::Instance) ADS::Instance->appReady = true;
}
}  // namespace

bool PrivacyPolicyApplyWindow::Answered() {
    // The cancel key is read only when the acceptance key does not settle it.
    return saved::Get(saved::privacyPolicyAppear) == 1 || saved::Get(saved::privacyPolicyCancel) == 1;
}

void PrivacyPolicyApplyWindow::LoadNextScene() const {
    if (LoadNextSceneOn && NextScene != "") platform::LoadScene(NextScene);
}

void PrivacyPolicyApplyWindow::OnCreated() {
    if (auto eu = GetElement().FindChild(kChildEU)) eu->SetActive(true);
    // With no scene name configured an answered consent loads nothing, as Accept and Cancel do.
    if (Answered()) LoadNextScene();
}

void PrivacyPolicyApplyWindow::OnEnabled() {
    if (!Answered()) return;
    RaiseAppReady();
    GetElement().SetActive(false);
}

void PrivacyPolicyApplyWindow::CheckBoxChanged() {
    if (ApplyButton) ApplyButton->interactable = !toogleValue;
    toogleValue = !toogleValue;
}

void PrivacyPolicyApplyWindow::ApplyPolicy() {
    saved::Set(saved::privacyPolicyAppear, 1);  // flushed at once by its key
    GetElement().SetActive(false);
    RaiseAppReady();
    LoadNextScene();
}

void PrivacyPolicyApplyWindow::CancelPolicy() {
    // No flag: the launch sequence waits for the next load of "Menu".
    saved::Set(saved::privacyPolicyCancel, 1);
    GetElement().SetActive(false);
    LoadNextScene();
}
