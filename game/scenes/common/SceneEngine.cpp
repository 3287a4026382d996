/*
 * Asks the singleton or profile database anew on each call and keeps no pointer, so a null from an
 * early call is not remembered here.
 */
#include "game/scenes/common/SceneEngine.h"

#include "engine/core/cEventManager.h"
#include "engine/gui/cGUIManager.h"
#include "engine/render/cResourceManager.h"
#include "engine/sound/cSoundEngine.h"
#include "game/state/cPlayerProfileDB.h"

cGUIManager* Gui() { return cGUIManager::GetInstance(); }
cSoundEngine& Sound() { return cSoundEngine::GetInstance(); }
cEventManager& Events() { return cEventManager::GetInstance(); }
cPlayerProfile* CurrentProfile() { return cPlayerProfileDB::GetInstance().GetCurrentProfile(); }
cResourceManager* Resources() { return cResourceManager::GetInstance(); }
