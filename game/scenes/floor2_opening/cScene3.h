#pragma once

#include "engine/core/cTimer.h"
#include "game/scenes/common/cSceneCartridge.h"

// Location 3, reached through location 0's far-left door. A rippling cloth
// curtain hangs over the way to location 4; four lamps flicker with dust in
// their light. The mosaic part lies in the room. In the net close-up the two
// fans go into their mounts; running, they fill the belly, and the net can
// be taken.
class cScene3 : public cSceneCartridge {
 public:
  cScene3();

  static constexpr int CART_SCENE_3 = 110003;

  // Bits of record 3.
  enum : int {
    BIT_CURTAIN_OPEN = 0,
    BIT_RIGHT_FAN = 1,  // item 6664060 in the right mount
    BIT_LEFT_FAN = 2,   // item 260 in the left mount
    BIT_NET_TAKEN = 3,
    BIT_RADIO_PLAYED = 10,
    BIT_REMARK_CHANCE = 25,
  };

  enum : int {
    MENU_SCENE_3 = 103056,
    MENU_SCENE_3_NET_ZOOM = 103227,
  };

  static constexpr int kCurtainGrid = 32;

 protected:
  void AfterBuild() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void OnSlotUsed(const cSlotRow& slot, iGUIComponent* target) override;
  void RuleStep(int step) override;

 private:
  void RippleCurtain();
  void FlickerLamps();
  void ShowRoomDust(bool shown);

  cTimer waveClock{0};      // time base of the curtain's ripple
  cTimer flickerA{0};       // paces lamps 12 and 13
  cTimer flickerB{0};       // paces lamps 14 and 16
  cTimer lampPhase{0};      // phase of every lamp; runs across visits, never reset
  float lamp[4] = {};       // the last values of the four flickering lamps
  struct cVertex {
    float x = 0, y = 0, z = 0;
  };
  cVertex rest[kCurtainGrid][kCurtainGrid];  // the curtain's vertices as built
};
