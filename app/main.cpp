// The desktop program: the story in a phone-shaped window.
#include "appstate/ADS.h"
#include "desktop/Options.h"
#include "desktop/Window.h"
#include "menu/StartUI.h"
#include "scenes/SceneList.h"

int main(int argc, char** argv) {
    return desktop::RunApp(
        argc, argv, [] { scenes::RegisterScenes(); },
        [] {
            // --chapter N opens the chat on that chapter at once, past the menu.
            const auto chapter = desktop::StartChapter();
            if (!chapter) return 0;
            StartUI::currentChapter = *chapter;
            ADS::ApplyStoredLanguage();  // the menu's app-state object would have done it
            return 1;
        });
}
