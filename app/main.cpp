// The desktop program: the story in a phone-shaped window.
#include "desktop/Window.h"
#include "scenes/SceneList.h"

int main(int argc, char** argv) { return desktop::RunApp(argc, argv, [] { scenes::RegisterScenes(); }); }
