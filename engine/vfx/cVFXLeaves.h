#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/core/cTimer.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/vfx/cLeafState.h"

class cGUIMenu;
class cHotlink;
class iGUIComponent;
class cMesh;

// A handful of leaves that drift down across a screen once: each leaf is a
// mesh that travels along a cubic curve and tumbles in three dimensions
// about an invisible pivot travelling along its own, slightly different
// curve, and may ripple its surface. Leaf k is component first leaf id + k
// of the menu, its pivot first leaf id + k + 1000. Held by value; the owner
// calls Update every frame.
class cVFXLeaves {
 public:
  static constexpr int kMaxLeaves = 100;
  static constexpr int kPivotIdOffset = 1000;

  cVFXLeaves() = default;
  // The fourth argument is accepted for the callers' sake and not read.
  void Setup(int menuId, int firstLeafId, cTexture* texture, const Vec2* unused, const Vec2& jitter, int gridDivisor,
             float waveHeight);
  void SpawnLeaf(cTexture* texture);
  // The first four points of a point-list section become the fall path;
  // silent when the file cannot be read.
  void LoadPath(const wchar_t* file, const wchar_t* beginName, const wchar_t* endName);
  void SetFallDuration(float seconds) { fallDuration = seconds; }
  float GetFallDuration() const { return fallDuration; }
  void SetLeafScale(float factor) { leafScale = factor; }
  void SetLeafColor255(int r, int g, int b);
  void Start();
  void Stop();
  void Update();

  int GetLeafCount() const { return int(leaves.size()); }
  const cLeafState& GetLeaf(int k) const { return leaves[size_t(k)]; }
  const Vec2& GetPathPoint(int i) const { return path[i]; }
  bool IsRunning() const { return running; }
  // The leaf's mesh and pivot as the menu holds them now (null when gone).
  cMesh* GetLeafMesh(int k) const;
  cHotlink* GetLeafPivot(int k) const;

 private:
  cGUIMenu* Menu() const;
  // The menu, when ids are set and it has no component with id yet.
  cGUIMenu* MenuWithFreeId(int id) const;
  void Launch(const cLeafState& leaf);
  // Every leaf's mesh and pivot as the menu holds them now, by leaf (null
  // where gone): the one way the effect finds its components.
  void FindLeaves(cGUIMenu& menu, std::vector<iGUIComponent*>& meshes, std::vector<iGUIComponent*>& pivots) const;
  // Fills meshesNow and pivotsNow, by FindLeaves when the kept ones may
  // have gone stale.
  void FindLeavesKept();
  // `flatStamp`: the mesh's vertex stamp right after this leaf last laid
  // its depths flat (0 when it has not).
  void Wave(cMesh& mesh, float clockPhase, bool laidOutFlat, uint64_t& flatStamp);

  // The sines of the wave's angles this frame by the product row · column
  // (grids have at most nine cells a side).
  static constexpr size_t kWaveSines = 65;

  cTimer animationTimer;
  cTimer waveTimer;
  bool running = false;
  int menuId = -1;
  int firstLeafId = -1;
  Vec2 path[4];
  float fallDuration = 10.0f;
  float leafScale = 1.0f;
  Vec2 jitter{1, 1};
  std::vector<cLeafState> leaves;
  int gridDivisor = 1;
  float waveHeight = 0;
  float animationTime = 0;
  std::array<float, kWaveSines> waveSines{};
  std::array<bool, kWaveSines> sineKnown{};
  // Each leaf's mesh and pivot, by leaf (null where gone), as found at
  // lookup stamp `foundStamp` (0: not found yet) for `foundLeaves` leaves:
  // they hold while the stamp does (see cGUIMenu::GetLookupStamp).
  std::vector<cMesh*> meshesNow;
  std::vector<cHotlink*> pivotsNow;
  unsigned long long foundStamp = 0;
  size_t foundLeaves = 0;
  std::vector<uint64_t> flatStamps;                  // by leaf (Wave)
};
