#include "game/scenes/common/SceneEngine.h"

#include "engine/core/cEventManager.h"
#include "engine/gui/cGUIManager.h"
#include "engine/sound/cSoundEngine.h"

cGUIManager* Gui() { return cGUIManager::GetInstance(); }
cSoundEngine& Sound() { return cSoundEngine::GetInstance(); }
cEventManager& Events() { return cEventManager::GetInstance(); }
