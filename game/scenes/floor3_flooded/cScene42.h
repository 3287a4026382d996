#pragma once

#include <vector>

#include "engine/core/cTimer.h"
#include "engine/gui/GuiSeam.h"
#include "engine/vfx/cVFXRain.h"
#include "game/scenes/common/cSceneCartridge.h"

class cMesh;

// Location 42, a pond before a shut door. The water ripples, bubbles rise,
// clouds drift, branches sway and the lamps' glow pulses; it rains when it
// rains. The fish is taken in the water's close-up; the element board
// beside the door leads to the symbol tiles (scene 69). Back from the
// solved board, the pond drains in five seconds: the water sinks and goes,
// mist follows the waterline, the door slides down, and a puddle is left
// that leads on to location 43.
class cScene42 : public cSceneCartridge {
 public:
  cScene42();

  bool IsDraining() const { return draining; }

 protected:
  void BuildMenus() override;
  void ResetVisitState() override;
  void ActivateScene() override;
  void UpdateScene(float t) override;
  void HandleEvent(int id, void* extraData, int extraDesc) override;
  void OnPickedUp(const cPickupRow& pickup, iGUIComponent* item) override;

 private:
  struct cSurface {
    cMesh* mesh = nullptr;
    std::vector<D3DXVECTOR3> rest;  // rows and columns below the grid size, row by row
  };

  void ShowBoard();
  void DrainedLook();
  void StartDrain();
  void Ripple(float t, float s, float d);
  void DrainSteps(float d);
  void RippleCloseUp(float t);
  void PulseGlows();

  cVFXRain rain;
  cSurface water, wave, refraction, closeUpWater;
  bool draining = false;
  cTimer waveClock;  // free-running: every ripple
  cTimer drainClock;
  cTimer swell;      // counts down from 7: the ripples' size while the water sinks
  cTimer glowClock;  // runs across visits
  bool glowStarted = false;
};
