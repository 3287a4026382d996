#pragma once

#include <vector>

#include "engine/core/Vec3.h"

class cMesh;

// A cloth hung from its top edge that sways (a cobweb, a curtain): every
// vertex (row i, column j) of the first 32 rows and columns leaves its rest
// place by
//   x = rest.x - (sin(rate t + phase i) + 1) amplitude i / 32
//   y as it stands
//   z = sin(4 t + 0.15 i) 0.024 i / 32 - 0.05 i / 32
// so the deflection grows row by row; the last row and column of a 33 x 33
// grid stay put.
class cMeshSway {
 public:
  struct cLook {
    float rate = 1.0f;
    float phase = 0.01f;
    float amplitude = 0.01f;
  };

  explicit cMeshSway(const cLook& look) : look(look) {}

  // The mesh as built: its rest vertices are kept. Null forgets the mesh.
  void Capture(cMesh* mesh);
  // The vertices at t seconds; nothing without a mesh.
  void Update(float t);

 private:
  static constexpr int kRows = 32;
  cLook look;
  cMesh* mesh = nullptr;
  std::vector<Vec3> rest;  // row by row, kRows x kRows
};
