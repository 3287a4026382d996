// The kit's mesh wave: its sines worked out once a row or once a column give
// the very vertices the wave's formula gives vertex by vertex.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cMesh.h"
#include "engine/render/cTexture.h"
#include "game/scenes/common/cMeshWaver.h"
#include "platform/system/Backend.h"

namespace {

class cMeshWaverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetHeadless(true);
    picture.SetPixels(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu));
    cGUIManager::GetInstance()->CreateMenu(1);
  }
  void TearDown() override { cGUIManager::ResetInstance(); }

  cMesh* Mesh(int grid) {
    return cGUIManager::GetInstance()->AddMesh(1)->Create(0, nextId++, &picture, Vec2(-0.4f, 0.3f), Vec2(0.8f, 0.6f),
                                                          grid);
  }

  // One axis of the wave at vertex (i, j) of an n-cell grid, the sine of
  // the whole angle worked out at the vertex.
  static float Expected(const cWave& w, float rest, float t, int i, int j, int n) {
    const auto weight = [n](float power, bool fromLast, int k) {
      const float at = fromLast ? float(n - k) / float(n) : float(k) / float(n);
      return power == 0.0f ? 1.0f : std::pow(at, power);
    };
    if (w.amplitude == 0.0f && w.bias == 0.0f) return rest;
    const float sine = std::sin(WrappedPhase(w.rate, t) + w.perRow * float(i) + w.perColumn * float(j) + w.phase);
    const float scale = weight(w.rowPower, w.fromLastRow, i) * weight(w.columnPower, w.fromLastColumn, j);
    return rest + ((sine + w.lift) * w.amplitude + w.bias) * scale;
  }

  cTexture picture;
  int nextId = 1;
};

TEST_F(cMeshWaverTest, RowAndColumnTablesGiveTheVertexByVertexWave) {
  // A water's sway along its columns, a curtain's lean by its rows, and a
  // wave with both terms (worked out at each vertex).
  const cMeshWaveRow rows[] = {
      {.id = 1, .x = {.amplitude = 0.002f, .rate = 3.0f, .perColumn = 1.4f, .rowPower = 0.0f},
       .y = {.amplitude = 0.001f, .rate = 4.0f, .perColumn = 2.5f, .phase = 0.3f, .columnPower = 0.5f}},
      {.id = 1, .x = {.amplitude = 0.01f, .rate = 1.0f, .perRow = 0.05f, .lift = 1.0f},
       .z = {.amplitude = 0.05f, .rate = 3.0f, .perRow = 0.1f, .bias = 0.05f, .fromLastRow = true}},
      {.id = 1, .x = {.amplitude = 0.003f, .rate = 2.0f, .perRow = 0.7f, .perColumn = 1.1f, .columnPower = 1.0f}},
  };
  // 12: a block of eight columns and four more; 32: the rooms' grid.
  for (const int grid : {12, 32}) {
    for (const cMeshWaveRow& row : rows) {
      cMesh* mesh = Mesh(grid);
      const std::vector<D3DXVECTOR3> rest = cMeshWaver::RestOf(*mesh);
      cMeshWaver waver;
      ASSERT_TRUE(waver.Setup(mesh, rest, row));
      for (float t : {0.0f, 0.75f, 123.5f, 5000.25f}) {
        waver.Apply(t);
        for (int i = 0; i <= grid; ++i) {
          for (int j = 0; j <= grid; ++j) {
            const D3DXVECTOR3 v = mesh->GetVertex(i, j);
            const D3DXVECTOR3& r = rest[size_t(i) * (grid + 1) + size_t(j)];
            if (i == grid || j == grid) {  // the last row and column stay
              ASSERT_EQ(v, r) << i << "," << j;
              continue;
            }
            ASSERT_EQ(v.x, Expected(row.x, r.x, t, i, j, grid)) << i << "," << j << " at " << t;
            ASSERT_EQ(v.y, Expected(row.y, r.y, t, i, j, grid)) << i << "," << j << " at " << t;
            ASSERT_EQ(v.z, Expected(row.z, r.z, t, i, j, grid)) << i << "," << j << " at " << t;
          }
        }
      }
    }
  }
}

// Wavers applied one after another take the sines of the one before only
// where they are their own: the same wave at the same time. A different
// rate, a different time and a wave with both terms work theirs out.
TEST_F(cMeshWaverTest, AWaverTakesTheSinesBeforeItOnlyWhereTheyAreItsOwn) {
  constexpr int kGrid = 8;
  constexpr cWave kSway{.amplitude = 0.002f, .rate = 3.0f, .perColumn = 1.4f, .rowPower = 0.0f};
  constexpr cWave kLean{.amplitude = 0.002f, .rate = 4.0f, .perRow = 1.4f, .phase = 0.5f, .rowPower = 0.1f};
  constexpr cWave kFaster{.amplitude = 0.002f, .rate = 4.5f, .perRow = 1.4f, .phase = 0.5f, .rowPower = 0.1f};
  constexpr cWave kBoth{.amplitude = 0.003f, .rate = 2.0f, .perRow = 0.7f, .perColumn = 1.1f};
  const struct {
    cMeshWaveRow row;
    float lateBy;  // applied this much later than the waver before it
  } chain[] = {
      {{.id = 1, .x = kSway, .y = kLean}, 0.0f},
      {{.id = 1, .x = kSway, .y = kLean}, 0.0f},
      {{.id = 1, .x = kSway, .y = kFaster}, 0.0f},
      {{.id = 1, .x = kSway, .y = kFaster}, 0.25f},
      {{.id = 1, .x = kBoth, .y = kFaster}, 0.0f},
  };
  cMesh* first = Mesh(kGrid);
  const std::vector<D3DXVECTOR3> rest = cMeshWaver::RestOf(*first);
  std::vector<cMesh*> meshes;
  std::vector<cMeshWaver> wavers(std::size(chain));
  for (size_t k = 0; k < std::size(chain); ++k) {
    meshes.push_back(k == 0 ? first : Mesh(kGrid));
    ASSERT_TRUE(wavers[k].Setup(meshes[k], rest, chain[k].row));
  }
  for (float start : {0.5f, 77.25f}) {
    float t = start;
    for (size_t k = 0; k < std::size(chain); ++k) {
      t += chain[k].lateBy;
      wavers[k].Apply(t, k > 0 ? &wavers[k - 1] : nullptr);
      for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j) {
          const D3DXVECTOR3 v = meshes[k]->GetVertex(i, j);
          const D3DXVECTOR3& r = rest[size_t(i) * (kGrid + 1) + size_t(j)];
          ASSERT_EQ(v.x, Expected(chain[k].row.x, r.x, t, i, j, kGrid)) << k << ": " << i << "," << j;
          ASSERT_EQ(v.y, Expected(chain[k].row.y, r.y, t, i, j, kGrid)) << k << ": " << i << "," << j;
        }
    }
  }
}

// A waver after one with the same rest table, waves and time copies that
// mesh's moved values; it works its own out when the mesh before it was
// changed since, or waved from another table, and never touches a
// coordinate it does not wave (each mesh keeps its own depth).
TEST_F(cMeshWaverTest, AWaverCopiesTheMeshBeforeItOnlyWhileItHoldsItsOwnValues) {
  constexpr int kGrid = 12;  // a block of eight columns and four more
  const cMeshWaveRow row{.id = 1,
                         .x = {.amplitude = 0.002f, .rate = 3.0f, .perColumn = 1.4f, .rowPower = 0.0f},
                         .y = {.amplitude = 0.002f, .rate = 4.0f, .perRow = 1.4f, .phase = 0.5f, .rowPower = 0.1f}};
  const struct {
    const char* name;
    bool ownTable;                  // the second waver's rest lies elsewhere, a little to the right
    void (*meddle)(cMesh* before);  // done to the first mesh between the two Apply calls
  } cases[] = {
      {"alike", false, nullptr},
      {"its own table", true, nullptr},
      {"the first moved a vertex since", false, [](cMesh* m) { m->SetVertex(2, 3, 5.0f, 6.0f, 0.0f); }},
      {"the first laid out again", false, [](cMesh* m) { m->SetPosition(Vec2(0.2f, 0.1f)); }},
  };
  for (const auto& c : cases) {
    cMesh* first = Mesh(kGrid);
    cMesh* second = Mesh(kGrid);
    second->SetZ(0.25f);
    const std::vector<D3DXVECTOR3> rest = cMeshWaver::RestOf(*first);
    std::vector<D3DXVECTOR3> shifted = rest;
    for (D3DXVECTOR3& v : shifted) v.x += 0.125f;
    const std::vector<D3DXVECTOR3>& table = c.ownTable ? shifted : rest;
    cMeshWaver a, b;
    ASSERT_TRUE(a.Setup(first, rest, row));
    ASSERT_TRUE(b.Setup(second, table, row));
    for (float t : {0.5f, 3.25f}) {
      a.Apply(t);
      if (c.meddle) c.meddle(first);
      const uint64_t stamp = second->GetShapeStamp();
      b.Apply(t, &a);
      EXPECT_NE(second->GetShapeStamp(), stamp) << c.name;
      for (int i = 0; i <= kGrid; ++i)
        for (int j = 0; j <= kGrid; ++j) {
          const D3DXVECTOR3 v = second->GetVertex(i, j);
          const D3DXVECTOR3& r = table[size_t(i) * (kGrid + 1) + size_t(j)];
          if (i == kGrid || j == kGrid) continue;  // the last row and column are not waved
          ASSERT_EQ(v.x, Expected(row.x, r.x, t, i, j, kGrid)) << c.name << ": " << i << "," << j;
          ASSERT_EQ(v.y, Expected(row.y, r.y, t, i, j, kGrid)) << c.name << ": " << i << "," << j;
          ASSERT_EQ(v.z, 0.25f) << c.name << ": " << i << "," << j;
        }
    }
  }
}

// The mesh's shape stamp moves when a wave moved any vertex in x or y, a
// vertex far down the grid as much as the first, and stays when nothing
// moved or only depths did.
TEST_F(cMeshWaverTest, TheShapeStampMovesOnlyWhenAVertexMovedInXOrY) {
  const struct {
    const char* name;
    cMeshWaveRow row;
    float from, to;
    bool moves;
  } cases[] = {
      {"x along columns", {.id = 1, .x = {.amplitude = 0.002f, .rate = 3.0f, .perColumn = 1.4f}}, 0.5f, 0.75f, true},
      // Row 0's weight is 0: only the rows below it move.
      {"y, the first row still", {.id = 1, .y = {.amplitude = 0.01f, .rate = 1.0f, .perRow = 0.3f, .rowPower = 2.0f}},
       0.5f, 0.75f, true},
      {"the same time again", {.id = 1, .x = {.amplitude = 0.002f, .rate = 3.0f, .perColumn = 1.4f}}, 0.5f, 0.5f,
       false},
      {"depth only", {.id = 1, .z = {.amplitude = 0.05f, .rate = 3.0f, .perRow = 0.1f}}, 0.5f, 0.75f, false},
  };
  for (const auto& c : cases) {
    cMesh* mesh = Mesh(8);
    const std::vector<D3DXVECTOR3> rest = cMeshWaver::RestOf(*mesh);
    cMeshWaver waver;
    ASSERT_TRUE(waver.Setup(mesh, rest, c.row));
    waver.Apply(c.from);
    const uint64_t stamp = mesh->GetShapeStamp();
    waver.Apply(c.to);
    EXPECT_EQ(mesh->GetShapeStamp() != stamp, c.moves) << c.name;
  }
}

// A vertex that something else moved is put back by the next frame's wave,
// at the same time as the last, and the shape stamp moves: wherever it
// lies in a row (inside a block of eight, or among the last ones) and
// whichever row.
TEST_F(cMeshWaverTest, AWavePutsBackAVertexMovedByAnythingElse) {
  constexpr int kGrid = 12;
  const cMeshWaveRow row{.id = 1,
                         .x = {.amplitude = 0.002f, .rate = 3.0f, .perColumn = 1.4f, .rowPower = 0.0f},
                         .y = {.amplitude = 0.002f, .rate = 4.0f, .perRow = 1.4f, .phase = 0.5f, .rowPower = 0.1f}};
  const struct {
    int i, j;
    bool x;  // moved in x, else in y
  } moved[] = {{0, 6, true}, {0, 11, false}, {5, 2, false}, {11, 9, true}};
  for (const auto& m : moved) {
    cMesh* mesh = Mesh(kGrid);
    const std::vector<D3DXVECTOR3> rest = cMeshWaver::RestOf(*mesh);
    cMeshWaver waver;
    ASSERT_TRUE(waver.Setup(mesh, rest, row));
    waver.Apply(1.5f);
    const D3DXVECTOR3 waved = mesh->GetVertex(m.i, m.j);
    mesh->SetVertex(m.i, m.j, waved.x + (m.x ? 0.5f : 0.0f), waved.y + (m.x ? 0.0f : 0.5f), waved.z);
    const uint64_t stamp = mesh->GetShapeStamp();
    waver.Apply(1.5f);
    EXPECT_NE(mesh->GetShapeStamp(), stamp) << m.i << "," << m.j;
    EXPECT_EQ(mesh->GetVertex(m.i, m.j), waved) << m.i << "," << m.j;
  }
}

}  // namespace
