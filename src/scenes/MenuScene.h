#pragma once

namespace scenes {

// Builds the elements of "Menu": the start screen, the consent window, the app-state object and sounds.
void BuildMenuScene();

}  // namespace scenes
