// Every run starts with English active. The catalogue itself is built once per process: it never
// changes, so a new run may read the one already built.
#include "headless/HeadlessApp.h"
#include "localization/Localizator.h"

namespace {
const bool registered = headless::OnNewRun([] { Localizator::activeLanguage = Localizator::Language::ENG; });
}
