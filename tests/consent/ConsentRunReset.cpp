// The consent texts' class-wide state starts afresh in every headless run, as in every run of the app.
#include "consent/PrivacyProbe.h"
#include "headless/HeadlessApp.h"

namespace {
const bool registered = headless::OnNewRun([] { PrivacyLocalizatorProbe::NewRun(); });
}  // namespace
