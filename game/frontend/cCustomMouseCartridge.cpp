#include "game/frontend/cCustomMouseCartridge.h"

#include "engine/core/FrameworkEvents.h"
#include "engine/core/FrameworkSeams.h"

void cCustomMouseCartridge::Load() { FrameworkGui().CreateMenu(MENU_CURSOR); }

void cCustomMouseCartridge::Unload() { FrameworkGui().QueueDeleteMenu(MENU_CURSOR); }
