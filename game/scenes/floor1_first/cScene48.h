#pragma once

#include "engine/core/cTimer.h"
#include "game/scenes/common/cMeshSway.h"
#include "game/scenes/common/cSceneCartridge.h"

// Location 48, the servants' room behind location 47: clouds drift past the
// window, the curtain sways, two lights pulse over the dust. The gemini sign
// lies in the room; the cabinet's lock takes the cabinet key, the skeleton
// inside moves and drops a cord, which gives the puzzle element.
class cScene48 : public cSceneCartridge {
 public:
  cScene48();

 protected:
  void BuildMenus() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void OnSlotUsed(const cSlotRow& slot, iGUIComponent* target) override;

 private:
  void OpenCabinet();
  void SwingCord(float from, float to, float seconds, int endEvent);
  void TakeCord();

  cMeshSway curtain;
  cTimer curtainClock;
  cTimer lightClock;  // never reset: the lights pulse on across visits
};
