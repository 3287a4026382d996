// The column wave over a mesh: computed from the rest table every frame, so
// it never drifts; one phase per column; the outer vertices stay.
#include "engine/vfx/MeshColumnWave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/gui/cMesh.h"
#include "tests/engine/vfx/VfxFixture.h"

namespace {

class MeshColumnWaveTest : public VfxFixture {
 protected:
  // A grid of n has vertices 0 to n in both directions. The rest tables below hold only n * n of
  // them, leaving out the last row and column.
  cMesh* Mesh(int grid) {
    return gui->AddMesh(1)->Create(0, 1, Filled(&tex, 8, 8, 0xFFFFFFFFu), Vec2(-0.2f, 0.2f), Vec2(0.4f, 0.4f), grid);
  }
  cTexture tex;
};

// Three groups of amplitude, speed and phase step per column. The checks below use the first for x
// with a sine and the third for z with a cosine.
constexpr cColumnWave kWave{0.003f, 11.0f, 2.0f, 0.0025f, 10.0f, 2.0f, 0.005f, 10.0f, 2.0f};

TEST_F(MeshColumnWaveTest, EveryFrameStartsFromRestSoTheMeshReturnsExactlyToIt) {
  cMesh* mesh = Mesh(8);
  std::vector<D3DXVECTOR3> rest(64);
  CopyRestVertices(mesh, rest);
  for (int frame = 0; frame < 600; ++frame) ApplyColumnWave(mesh, rest, kWave, float(frame) / 60.0f);
  ApplyColumnWave(mesh, rest, cColumnWave{}, 10.0f);  // all wave terms zero
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col) {
      const D3DXVECTOR3 v = mesh->GetVertex(row, col);
      const D3DXVECTOR3& r = rest[size_t(row) * 8 + size_t(col)];
      // Compared exactly: if a frame built on the one before, 600 frames of rounding would leave a
      // remainder.
      EXPECT_EQ(v.x, r.x);
      EXPECT_EQ(v.y, r.y);
      EXPECT_EQ(v.z, 0.0f);
    }
}

TEST_F(MeshColumnWaveTest, AColumnSharesItsPhaseAndTheOuterVerticesStay) {
  cMesh* mesh = Mesh(4);
  std::vector<D3DXVECTOR3> rest(16);
  CopyRestVertices(mesh, rest);
  const D3DXVECTOR3 corner = mesh->GetVertex(4, 4);
  const float t = 0.37f;
  ApplyColumnWave(mesh, rest, kWave, t, Vec2(0.1f, -0.1f));
  for (int col = 0; col < 4; ++col) {
    // For column 1 the angle is 11 * 0.37 + 2 = 6.07, whose sine is about -0.212, so dx is about
    // -0.0006 + 0.1 = 0.0994 in every row.
    const float dx = 0.003f * std::sin(11.0f * t + 2.0f * float(col)) + 0.1f;
    const float dz = 0.005f * std::cos(10.0f * t + 2.0f * float(col));
    for (int row = 0; row < 4; ++row) {
      const D3DXVECTOR3 v = mesh->GetVertex(row, col);
      EXPECT_NEAR(v.x - rest[size_t(row) * 4 + size_t(col)].x, dx, 1e-6f);
      EXPECT_NEAR(v.z, dz, 1e-6f);
    }
  }
  EXPECT_EQ(mesh->GetVertex(4, 4).x, corner.x);
  // A table too small for the mesh moves nothing.
  std::vector<D3DXVECTOR3> small(3);
  // This vertex is already displaced, and its entry would fit in the small table, so a partly
  // applied wave would show here.
  const D3DXVECTOR3 before = mesh->GetVertex(0, 0);
  ApplyColumnWave(mesh, small, kWave, 1.0f);
  EXPECT_EQ(mesh->GetVertex(0, 0).x, before.x);
}

}  // namespace
