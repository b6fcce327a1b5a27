#pragma once

#include <string>

#include "appstate/SavedState.h"

namespace saved {
// The language code that names voice resources: the stored code as it is (also an empty or unknown
// one), "eng" when none is stored. Read anew at every use.
inline std::string VoiceLanguage() {
    return Has(selectedLanguage) ? Get(selectedLanguage) : std::string(kVoiceLanguageDefault);
}
}  // namespace saved
