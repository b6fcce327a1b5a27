#include "consent/PrivacyPolicyLookWindow.h"

#include "appstate/SavedState.h"
#include "platform/App.h"
#include "platform/Scenes.h"

void PrivacyPolicyLookWindow::DeniedPolicy() {
    // Not flushed here; a cancel stays recorded.
    saved::Delete(saved::privacyPolicyAppear);
    switch (AppBehaviourAfterDenied) {
        case AppBehaviour::Reload: platform::LoadScene(0); break;
        case AppBehaviour::Quit: platform::QuitApp(); break;
    }
}
