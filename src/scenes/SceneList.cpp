/*
 * Binds the names "Menu" and "Game" to their builder functions and makes MicScript available as a
 * component type by name.
 */
#include "scenes/SceneList.h"

#include "chat/devices/MicScript.h"
#include "platform/Element.h"
#include "platform/Scenes.h"
#include "scenes/GameScene.h"
#include "scenes/MenuScene.h"

namespace scenes {

void RegisterScenes() {
    platform::RegisterScene("Menu", BuildMenuScene);
    platform::RegisterScene("Game", BuildGameScene);
    platform::RegisterComponentType<MicScript>("MicScript");
}

}  // namespace scenes
