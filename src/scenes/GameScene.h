#pragma once

namespace scenes {

// Builds the elements of "Game": the chat screen with its templates, overlays, end menus and sounds.
void BuildGameScene();

}  // namespace scenes
