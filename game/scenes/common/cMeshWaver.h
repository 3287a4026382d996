#pragma once

#include <array>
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
  void Apply(float t);
  bool IsSet() const { return mesh != nullptr; }

  // The mesh's vertices as they are now, row by row.
  static std::vector<D3DXVECTOR3> RestOf(const cMesh& mesh);

 private:
  struct cAxis {
    cWave wave;
    bool on = false;
    std::vector<float> rowWeight;     // (i / n)^rowPower or ((n − i) / n)^rowPower
    std::vector<float> columnWeight;  // (j / n)^columnPower or ((n − j) / n)^columnPower
    std::vector<float> columnSine;    // this frame's sine of each column (a wave with no row term)
  };
  void Prepare(cAxis& axis, const cWave& wave) const;
  static float Value(const cAxis& axis, float rest, float sine, int i, int j);

  cMesh* mesh = nullptr;
  std::span<const D3DXVECTOR3> rest;
  int n = 0;
  std::array<cAxis, 3> axes;
};
