#pragma once

// Small lookups the interface's feature files share.
#include "engine/core/cEventManager.h"
#include "engine/core/cLog.h"
#include "engine/core/cTextTable.h"
#include "engine/gui/cComponentRef.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/iGUIComponent.h"
#include "engine/render/cTexture.h"
#include "engine/render/cTextureList.h"
#include "engine/sound/cSoundEngine.h"
#include "game/ui/UICartridgeLog.h"
#include "game/ui/UIIds.h"

namespace uihelp {

// Errors of the interface, with the frame's events: a line of its table, or
// one it numbers itself (the reporting file's __LINE__).
inline void LogError(const cLogLine& at) { LogErrorWithEvents(at); }
inline void LogError(int line) { LogErrorWithEvents(uicartridge_log::kSource, line); }

// A component of a menu, or null when either is missing.
inline iGUIComponent* Find(int menuId, int componentId) { return FindKept(menuId, componentId); }
inline iGUIComponent* Panel(int componentId) { return Find(MENU_UI_PANEL, componentId); }

inline bool PostedThisFrame(int id) { return cEventManager::GetInstance().WasPostedThisFrame(id); }

// A picture the main menu preloaded. A missing one is logged and answers
// the null texture, so that the piece is still built and works.
inline cTexture* Picture(const wchar_t* file) {
  cTexture* texture = FindTexture(file);
  if (texture == GetNullTexture()) cLog::GetInstance().LogText(L"Interface picture not loaded: ", file);
  return texture;
}

// A text of the interface's table (the main menu loads "data/Text/ui.txt"),
// empty when the key is missing.
inline const wchar_t* Text(const wchar_t* key) {
  const wchar_t* text = cTextTable::FindInAll(key);
  return text != nullptr ? text : L"";
}

// A picture drawn mirrored left to right: left and right swap on every corner.
inline void MirrorLeftRight(iGUIComponent* c) {
  for (int corner = 0; corner < 4; ++corner) {
    Vec2 uv;
    c->GetTexCoord(corner, &uv);
    c->SetTexCoord(corner, Vec2(1.0f - uv.x, uv.y));
  }
}

// Interface sounds are restarted rather than played: a sound that still
// plays ignores a play, and a second request must start it again.
inline void RestartSound(int id, float volume = 1.0f) {
  cSoundEngine& sound = cSoundEngine::GetInstance();
  sound.StopSoundNow(id);
  sound.PlaySound(id, volume, 0.0f, 0.0f, 0, false);
}

}  // namespace uihelp
