#pragma once

#include <vector>

#include "engine/core/cTimer.h"
#include "engine/gui/GuiSeam.h"
#include "engine/vfx/cVFXRain.h"
#include "game/scenes/common/cSceneCartridge.h"

class cMesh;

// Location 40, the yard before the generator room. Fog drifts, clouds
// move, the grass and a tree sway, a lamp glow flickers and rain falls
// while it rains. The capricorn lies here; the panel beside the door opens
// the balance machine (scene 66) and shows how far it got; the door leads
// to the generator room, with a light behind it once the generator runs.
class cScene40 : public cSceneCartridge {
 public:
  cScene40();

  // The light's clock, shared by every visit: its flicker goes on where it was.
  float GetFlickerTime() const { return flickerClock.GetTime(); }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;

 private:
  struct cSway {
    cMesh* mesh = nullptr;
    cTimer clock;
    std::vector<D3DXVECTOR3> rest;  // 32 x 32, row by row
  };

  void ShowPanelProgress();
  void SwayGrass();
  void SwayTree();
  void UpdateLights();

  cVFXRain rain;
  cSway grass, tree;
  cTimer flickerClock;
  bool flickerStarted = false;
  cTimer glowStep;
};
