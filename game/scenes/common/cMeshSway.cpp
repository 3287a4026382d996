/*
 * Sways a mesh by working out x from a stored copy of its rest vertices at each update, so offsets
 * never add up from frame to frame.
 */
#include "game/scenes/common/cMeshSway.h"

#include <cmath>

#include "engine/gui/cMesh.h"

void cMeshSway::Capture(cMesh* m) {
  mesh = m;
  rest.clear();
  if (!mesh || mesh->GetGridSize() < kRows) {
    mesh = nullptr;
    return;
  }
  rest.reserve(kRows * kRows);
  for (int i = 0; i < kRows; ++i)
    for (int j = 0; j < kRows; ++j) rest.push_back(mesh->GetVertex(i, j));
}

void cMeshSway::Update(float t) {
  if (!mesh) return;
  for (int i = 0; i < kRows; ++i) {
    // Row 0 gives 0 and hangs still; row 16 gives 0.5, so an amplitude of 0.01 shifts x there by 0
    // to 0.01.
    const float depth = float(i) / kRows;
    const float dx = (std::sin(look.rate * t + look.phase * float(i)) + 1.0f) * look.amplitude * depth;
    const float z = std::sin(4.0f * t + 0.15f * float(i)) * 0.024f * depth - 0.05f * depth;
    for (int j = 0; j < kRows; ++j) {
      const Vec3& r = rest[size_t(i * kRows + j)];
      mesh->SetVertex(i, j, r.x - dx, mesh->GetVertex(i, j).y, z);
    }
  }
}
