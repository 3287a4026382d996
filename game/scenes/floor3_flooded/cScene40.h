#pragma once

#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneRain.h"

// Location 40, the yard before the generator room. Fog drifts, clouds
// move, the grass and a tree sway, a lamp glow flickers and rain falls
// while it rains. The capricorn lies here; the panel beside the door opens
// the balance machine (scene 66) and shows how far it got; the door leads
// to the generator room, with a light behind it once the generator runs.
class cScene40 : public cSceneCartridge {
 public:
  cScene40();

 protected:
  void BuildMenus() override;

 private:
  static const cHandlerRow kHandlers[];
  void PowerComes();
  void ShowPanel(const wchar_t* picture);
  void PanelWithCartridge();
  void PanelSolved();
  void PanelFinished();
  void Idle();

  cSceneRain rain;
};
