/*
 * Selects the input field again at each activation, if one is set.
 */
#include "menu/DialName.h"

void DialName::OnEnabled() {
    if (inputField) inputField->Select();
}
