#pragma once

namespace scenes {

// Registers the app's scenes in build order ("Menu" first) and its component types by name.
void RegisterScenes();

}  // namespace scenes
