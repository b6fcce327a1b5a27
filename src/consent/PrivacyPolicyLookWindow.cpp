#include "consent/PrivacyPolicyLookWindow.h"

#include "appstate/SavedState.h"
#include "platform/App.h"
#include "platform/Scenes.h"

void PrivacyPolicyLookWindow::DeniedPolicy() {
    // Not flushed here; a cancel stays recorded.
    saved::Delete(saved::privacyPolicyAppear);
    // Any other value forgets the acceptance and does nothing more.
    if (AppBehaviourAfterDenied == AppBehaviour::Reload)
        platform::LoadScene(0);
    else if (AppBehaviourAfterDenied == AppBehaviour::Quit)
        platform::QuitApp();
}
