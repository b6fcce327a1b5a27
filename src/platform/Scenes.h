#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Scene data: a function that creates the scene's top-level elements. Scenes are registered with
// their build index (their place in the list).
using SceneBuilder = std::function<void()>;
void RegisterScene(std::string name, SceneBuilder builder);

// Loads are carried out at the start of the next frame; the last request of a frame wins.
void LoadScene(std::string_view name);
void LoadScene(int buildIndex);
std::string ActiveSceneName();

}  // namespace platform
