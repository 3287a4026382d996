/*
 * Runs a leaf effect on a self-renewing timer: activation queues the first event, and handling it
 * starts a fall and queues the next.
 */
#include "game/scenes/common/cFallingLeaves.h"

#include "engine/core/cEventManager.h"
#include "engine/core/Utils.h"
#include "engine/core/cPost.h"
#include "game/scenes/common/SceneEngine.h"

void cFallingLeaves::Setup(int menuId) { SetupSceneLeaves(leaves, menuId, fall.look, Path(L"")); }

void cFallingLeaves::OnActivate() { Post(fall.event).Desc(0).After(fall.firstAfter); }

bool cFallingLeaves::OnEvent(const cEvent& e) {
  if (e.id != fall.event) return false;
  Events().CancelQueued(fall.event);
  leaves.Start();
  // With the defaults (15 and -1) the gap stays 15 seconds.
  const float gap = fall.everyMax > fall.every ? RandomFloat(fall.every, fall.everyMax) : fall.every;
  Post(fall.event).Desc(0).After(gap);
  return true;
}
