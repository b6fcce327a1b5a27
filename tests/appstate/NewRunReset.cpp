// The app-state object's class-wide fields start every run with their start values.
#include "appstate/ADS.h"
#include "headless/HeadlessApp.h"

namespace {
const bool registered = headless::OnNewRun([] {
    ADS::Instance.reset();
    ADS::isStartPressed = false;
    ADS::music = 1;
    ADS::currentScene = "Start";
    ADS::PlayerOut = false;
});
}
