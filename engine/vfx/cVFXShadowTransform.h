#pragma once

#include "engine/gui/GuiSeam.h"

class cMesh;

// Makes the shadow of a swinging object sway with it. The shadow is a mesh
// of 3 x 3 vertices; every Update moves one outer edge of the grid by a
// sinusoidal amount and the middle line parallel to it by half that amount,
// always from the shape taken at setup. The modes of the hundred move an
// edge across itself (the shadow stretches), those of the two hundred along
// itself (the shadow leans).
class cVFXShadowTransform {
 public:
  cVFXShadowTransform() = default;
  void SetupMode100(cMesh* mesh, float strength) { Setup(mesh, strength, 100); }
  void SetupMode101(cMesh* mesh, float strength) { Setup(mesh, strength, 101); }
  void SetupMode102(cMesh* mesh, float strength) { Setup(mesh, strength, 102); }
  void SetupMode103(cMesh* mesh, float strength) { Setup(mesh, strength, 103); }
  void SetupMode200(cMesh* mesh, float strength) { Setup(mesh, strength, 200); }
  void SetupMode201(cMesh* mesh, float strength) { Setup(mesh, strength, 201); }
  void SetupMode202(cMesh* mesh, float strength) { Setup(mesh, strength, 202); }
  void SetupMode203(cMesh* mesh, float strength) { Setup(mesh, strength, 203); }
  // False (logged) without a mesh or for a mesh whose grid is not 2 x 2 cells.
  bool CheckMesh(cMesh* mesh);
  // phase: in practice the swinging component's rotation.
  void Update(float phase);
  int GetMode() const { return mode; }

 private:
  void Setup(cMesh* mesh, float strength, int mode);

  float strength = 0;
  cMesh* mesh = nullptr;
  int mode = 0;
  D3DXVECTOR3 rest[9];  // row x 3 + column; row 0 the top edge, column 0 the left
};
