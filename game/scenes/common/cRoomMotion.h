#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/cTimer.h"
#include "engine/gui/GuiSeam.h"
#include "game/scenes/common/SceneRows.h"
#include "game/scenes/common/cMeshWaver.h"

class iGUIComponent;

// The rows a room runs for the whole visit: flickering and pulsing lights,
// swings, drifting textures and mesh waves. The frame adds them as it
// builds the rows, takes the meshes' rest vertices after the build, starts
// the tweens on Activate and drives the lights and waves every frame.
class cRoomMotion {
 public:
  // Looks a component up as the frame does (logged when missing, never null).
  using cFind = std::function<iGUIComponent*(int menu, int id)>;
  // Answers a condition of the scene (a flicker row's `restWhile`).
  using cHolds = std::function<bool(int condition)>;
  explicit cRoomMotion(cFind find, cHolds holds = {}) : find(std::move(find)), holds(std::move(holds)) {}

  void Add(const cFlickerRow& row, int menu);
  void Add(const cPulseRow& row, int menu);
  void Add(const cSwingRow& row, int menu);
  void Add(const cScrollRow& row, int menu);
  void Add(const cMeshWaveRow& row, int menu);
  // The rows of the visit are forgotten (their menus go); the clocks that
  // run across visits stay.
  void Forget();

  void TakeRest();
  void Activate();
  // `visitTime`: the scene's clock, from 0 at Activate.
  void Update(float visitTime);

 private:
  template <class Row>
  struct cPlaced {
    const Row* row;
    int menu;
    float nextAt = 0.0f;  // paced rows: the next new value
  };
  struct cWaving {
    const cMeshWaveRow* row;
    int menu;
    cMeshWaver waver;
  };

  float TimeOf(const void* row, eClock clock, float visitTime);
  void Light(std::span<const cLightTarget> lights, int menu, float value);
  cMesh* MeshOf(int menu, int id);

  bool Holds(int condition) const { return condition >= 0 && holds && holds(condition); }

  cFind find;
  cHolds holds;
  std::vector<cPlaced<cFlickerRow>> flickers;
  std::vector<cPlaced<cPulseRow>> pulses;
  std::vector<cPlaced<cSwingRow>> swings;
  std::vector<cPlaced<cScrollRow>> scrolls;
  std::vector<cWaving> waves;
  std::map<int, std::vector<D3DXVECTOR3>> restGrids;  // by mesh id, taken after the build
  std::map<const void*, cTimer> runClocks;             // per row: clocks that run across visits
};
