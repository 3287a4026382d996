#pragma once

// Small lookups the interface's feature files share.
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/iGUIComponent.h"
#include "game/ui/UICartridgeLog.h"

namespace uihelp {

// Errors of the interface, with the frame's events: a line of its table, or
// one it numbers itself (the reporting file's __LINE__).
inline void LogError(const cLogLine& at) { LogErrorWithEvents(at); }
inline void LogError(int line) { LogErrorWithEvents(uicartridge_log::kSource, line); }

// A component of a menu, or null when either is missing.
inline iGUIComponent* Find(int menuId, int componentId) {
  cGUIMenu* menu = cGUIManager::GetInstance()->GetMenu(menuId);
  return menu != nullptr ? menu->GetComponent(componentId) : nullptr;
}

inline bool PostedThisFrame(int id) { return cEventManager::GetInstance().WasPostedThisFrame(id); }

}  // namespace uihelp
