#pragma once

#include <vector>

#include "engine/core/cTimer.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/scenes/common/cSceneRain.h"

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
  void UpdateScene(float t) override;

 private:
  struct cSurface {
    cMesh* mesh = nullptr;
    std::vector<D3DXVECTOR3> rest;  // rows and columns below the grid size, row by row
    // The mesh's vertex stamp right after its rest grid was written into it
    // unmoved (0: not so): while it holds, the grid still lies at rest.
    uint64_t restStamp = 0;
  };

  static const cHandlerRow kHandlers[];
  void BuildMist();
  void ShowCrossOnBoard();
  void DrainDue();
  void Bubble();
  void BubblesGone();
  void StartDrain();
  void DrainSteps(float d);
  void Ripple(float t, float s, float d);
  void WaterClicked();
  void OpenWater();
  void FishTaken();
  void Idle();

  cSceneRain rain;
  cSurface water, wave, refraction;
  bool draining = false;
  cTimer waveClock;  // free-running: every ripple
  cTimer drainClock;
  cTimer swell;      // counts down from 7: the ripples' size while the water sinks
};
