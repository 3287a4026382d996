/*
 * Answers idle ticks with a remark unless a quiet menu is shown.
 */
#include "game/scenes/common/cIdleRemark.h"

#include "engine/gui/cGUIManager.h"
#include "game/scenes/common/SceneEngine.h"
#include "game/scenes/common/ScenePayloads.h"
#include "game/state/SceneEvents.h"

bool cIdleRemark::OnEvent(const cEvent& e) {
  if (e.id != EV_IDLE_TICK) return false;
  cGUIManager* gui = Gui();
  // Without a GUI manager, any quiet menu set counts as shown.
  for (int menu : quietMenus)
    if (menu >= 0 && (!gui || gui->IsMenuShown(menu))) return true;
  AnswerIdleTick();
  return true;
}
