/*
 * Activates the linked window element on creation, if still alive.
 */
#include "consent/PrivacyWindowControl.h"

#include "platform/Object.h"

void PrivacyWindowControl::OnCreated() {
    if (platform::Alive(PrivacyWindow)) PrivacyWindow->SetActive(true);
}
