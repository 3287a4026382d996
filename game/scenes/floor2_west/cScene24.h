#pragma once

#include <vector>

#include "engine/core/cTimer.h"
#include "engine/gui/GuiSeam.h"
#include "game/scenes/common/cSceneCartridge.h"

class cMesh;

// Location 24, the bedroom. The wall mosaic lacks seven parts found all
// over the house; dropped into its close-up in any order they open the
// safe in the wall, which holds the steel rose. A curtain and two scarves
// sway, the ceiling light and the lamp flicker, the door to location 25
// shows open under the pointer.
class cScene24 : public cSceneCartridge {
 public:
  cScene24();

  static constexpr int CART_SCENE_24 = 110024;

  // Bits of record 24.
  enum : int {
    BIT_MOSAIC_COMPLETE = 0,
    BIT_RADIO_PLAYED = 10,
  };

  enum : int {
    MENU_SCENE_24 = 103120,
    MENU_SCENE_24_MOSAIC_ZOOM = 103226,
  };

  float GetLightTime() const { return lightClock.GetTime(); }

 protected:
  void BuildMenus() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void RuleStep(int step) override;

 private:
  struct cCloth {
    cMesh* mesh = nullptr;
    cTimer clock;
    std::vector<D3DXVECTOR3> rest;  // 32 x 32, row by row
  };

  void DoorHover();
  void DropPart();
  void PartPlaced();
  void SafeOpens();
  void UpdateCloth(cCloth& cloth, int kind);
  void UpdateLights();

  cCloth curtain, secondScarf, firstScarf;
  // The ceiling light and the lamp run on one clock for the whole run: it
  // starts with the first frame of the room and is never reset, so their
  // flicker goes on where the last visit left it.
  cTimer lightClock;
  bool lightClockStarted = false;
  cTimer lampStep;
};
