#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/gui/GuiSeam.h"
#include "game/scenes/common/SceneRows.h"

class cMesh;

// Moves the vertices of a mesh from rest vertices by the three waves of a
// cMeshWaveRow (cloths, curtains, grass): rows and columns 0 .. n − 1 of a
// grid of n cells, every frame from the rest table, so that no error builds
// up. What depends on the row alone (its weight, and a sine without a
// column term) is worked out once per row, a sine without a row term once
// per column; the weights once at Setup.
class cMeshWaver {
 public:
  // `rest` holds (n + 1) x (n + 1) vertices row by row (RestOf); it is
  // shared, not copied. False (and Apply does nothing) when the mesh is
  // missing or the table does not fit its grid.
  bool Setup(cMesh* mesh, std::span<const D3DXVECTOR3> rest, const cMeshWaveRow& row);
  // `like`, a waver applied before this one in the same frame, lends the
  // sines of an axis whose wave, grid size and clock angle are this one's,
  // bit for bit (meshes waved alike, such as a water and its lights); and
  // when it waves from the same rest table with the same waves at the same
  // time, and its mesh's vertices are still as it left them, the moved
  // values themselves, copied instead of worked out again.
  void Apply(float t, const cMeshWaver* like = nullptr);
  bool IsSet() const { return mesh != nullptr; }

  // The mesh's vertices as they are now, row by row.
  static std::vector<D3DXVECTOR3> RestOf(const cMesh& mesh);

 private:
  struct cAxis {
    cWave wave;
    bool on = false;
    std::vector<float> rowWeight;     // (i / n)^rowPower or ((n − i) / n)^rowPower
    std::vector<float> columnWeight;  // (j / n)^columnPower or ((n − j) / n)^columnPower
    std::vector<float> columnLift;    // this frame's (sine + lift) · amplitude + bias of each column
    std::vector<float> rowLift;       // the same of each row, for a wave without a column term
    // The clock's angle the lifts above were worked out for, while haveLifts.
    float liftClock = 0;
    bool haveLifts = false;
  };
  void Prepare(cAxis& axis, const cWave& wave) const;
  // Whether `other`'s lifts are the ones `axis` would work out at `clock`.
  bool CanTake(const cAxis& axis, const cMeshWaver& other, size_t coordinate, float clock) const;
  // Moves one coordinate (0 x, 1 y, 2 z) of rows and columns 0 .. n − 1 by
  // the axis's wave; answers whether any value of x or y changed (for depth,
  // which is no part of the shape, true without comparing).
  bool Move(cAxis& axis, size_t coordinate, float t, std::span<D3DXVECTOR3> places, const cMeshWaver* like) const;
  // Whether `other`'s mesh holds, right now, the values this waver would
  // give its own at time t.
  bool CanCopy(const cMeshWaver& other, float t) const;
  // Copies the moved coordinates from `other`'s mesh (CanCopy), with its
  // axes' lifts; answers whether any value of x or y changed.
  bool CopyFrom(const cMeshWaver& other, std::span<D3DXVECTOR3> places);

  cMesh* mesh = nullptr;
  std::span<const D3DXVECTOR3> rest;
  int n = 0;
  std::array<cAxis, 3> axes;
  // The time of the last Apply that moved the mesh, and the mesh's vertex
  // stamp right after it, while `applied`.
  float appliedAt = 0;
  uint64_t appliedStamp = 0;
  bool applied = false;
};
