// The depth wave from a centre: its table of per-vertex phases gives the
// depths the plain per-vertex formula gives, and follows the mesh's shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/gui/cMesh.h"
#include "engine/vfx/MeshWave.h"
#include "tests/engine/vfx/VfxFixture.h"

namespace {

class MeshWaveTest : public VfxFixture {
 protected:
  cMesh* Mesh(int grid) {
    return gui->AddMesh(1)->Create(0, nextId++, Filled(&tex, 8, 8, 0xFFFFFFFFu), Vec2(-0.3f, 0.25f),
                                   Vec2(0.6f, 0.5f), grid);
  }

  // The wave worked out vertex by vertex from the vertex's place, with the
  // sine of the whole angle: what the table must reproduce.
  static float Expected(const D3DXVECTOR3& v, const MeshWaveParams& w, MeshWaveKind kind, float t) {
    const float dx = v.x - w.centre.x, dy = v.y - w.centre.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float weaken = std::max(d, 0.1f) * w.falloff;
    const float phase = kind == MeshWaveKind::Bulge ? w.phaseScale * weaken : w.phaseScale * d / 10;
    return float(std::sin(double(WrappedPhase(w.speed, t)) + double(phase))) * 0.035f * w.amplitude / weaken;
  }

  // Every inner vertex against Expected, the border ones left at `rest`.
  void ExpectWave(const cMesh& m, const MeshWaveParams& w, MeshWaveKind kind, float t, float rest = 0.0f) {
    const int n = m.GetGridSize();
    for (int k = 0; k <= n; ++k) {
      for (int l = 0; l <= n; ++l) {
        const D3DXVECTOR3 v = m.GetVertex(k, l);
        const bool inner = k >= w.border && k < n - w.border && l >= w.border && l < n - w.border;
        if (!inner) {
          ASSERT_EQ(v.z, rest) << k << "," << l;
          continue;
        }
        const float want = Expected(v, w, kind, t);
        // The sum of angles is worked out in a different order; a few
        // units of the last place of the amplitude.
        const float scale = 0.035f * w.amplitude / (0.1f * w.falloff);  // the largest depth
        ASSERT_NEAR(v.z, want, 2e-6f * scale + 1e-7f) << k << "," << l << " at " << t;
      }
    }
  }

  cTexture tex;
  int nextId = 1;
};

TEST_F(MeshWaveTest, TableGivesThePerVertexDepthsForBothKindsAndLongRuns) {
  struct cCase {
    MeshWaveKind kind;
    MeshWaveParams params;
  };
  // The rooms' ripples (a phase scale of 2048 makes angles in the hundreds)
  // and a bulge off the mesh's centre with a border.
  const cCase cases[] = {
      {MeshWaveKind::Ripple, {Vec2(-0.05f, -0.3f), 2048.0f, 3.0f, 0.05f, 1.0f, 1}},
      {MeshWaveKind::Bulge, {Vec2(0.1f, 0.05f), 12.0f, 2.0f, 1.0f, 0.7f, 3}},
      {MeshWaveKind::Ripple, {Vec2(0.0f, 0.0f), 3.0f, 2.0f, 1.0f, 1.0f, 0}},
  };
  for (const cCase& c : cases) {
    cMesh* m = Mesh(16);
    cMeshWave wave;
    wave.Setup(m, c.params, c.kind);
    // Times from the start to an hour and more of play, where an unwrapped
    // angle would have lost its fraction.
    for (float t : {0.0f, 0.5f, 7.25f, 1000.0f / 60.0f, 3600.5f, 40000.0f}) {
      wave.Apply(t);
      ExpectWave(*m, c.params, c.kind, t);
    }
  }
}

// The depths are the table's sum itself, to the bit: (sin a · cos p +
// cos a · sin p) · scale for the clock's angle a and each vertex's phase p,
// however many points (blocks of eight and the last few) the grid has.
TEST_F(MeshWaveTest, DepthsAreTheTablesSumToTheBit) {
  const MeshWaveParams w{Vec2(-0.05f, -0.3f), 2048.0f, 3.0f, 0.05f, 1.0f, 1};
  for (int grid : {5, 32}) {
    cMesh* m = Mesh(grid);
    cMeshWave wave;
    wave.Setup(m, w, MeshWaveKind::Ripple);
    for (float t : {0.5f, 3600.5f}) {
      wave.Apply(t);
      const double clock = WrappedPhase(w.speed, t);
      const float s = float(std::sin(clock)), c = float(std::cos(clock));
      for (int k = 1; k < grid - 1; ++k) {
        for (int l = 1; l < grid - 1; ++l) {
          const D3DXVECTOR3 v = m->GetVertex(k, l);
          const float dx = v.x - w.centre.x, dy = v.y - w.centre.y;
          const float d = std::sqrt(dx * dx + dy * dy);
          const float weaken = std::max(d, 0.1f) * w.falloff;
          const float phase = w.phaseScale * d / 10;
          const float want = (s * float(std::cos(double(phase))) + c * float(std::sin(double(phase)))) *
                             (0.035f * w.amplitude / weaken);
          ASSERT_EQ(v.z, want) << grid << ": " << k << "," << l << " at " << t;
        }
      }
    }
  }
}

TEST_F(MeshWaveTest, FollowsTheMeshWhenItMovesAndRestsWhileHidden) {
  const MeshWaveParams params{Vec2(0.0f, 0.0f), 40.0f, 3.0f, 1.0f, 1.0f, 1};
  cMesh* m = Mesh(8);
  cMeshWave wave;
  wave.Setup(m, params, MeshWaveKind::Ripple);
  wave.Apply(1.0f);
  ExpectWave(*m, params, MeshWaveKind::Ripple, 1.0f);

  // Moved as a whole (laid out flat again at z 0.2), then one vertex moved
  // by hand: the distances are worked out from the new places.
  m->SetPosition(Vec2(0.1f, 0.3f));
  m->SetZ(0.2f);
  wave.Apply(2.0f);
  ExpectWave(*m, params, MeshWaveKind::Ripple, 2.0f, 0.2f);
  const D3DXVECTOR3 v = m->GetVertex(3, 4);
  m->SetVertex(3, 4, v.x + 0.05f, v.y - 0.02f, v.z);
  wave.Apply(2.5f);
  ExpectWave(*m, params, MeshWaveKind::Ripple, 2.5f, 0.2f);

  // Hidden: left as it is; shown: right again at once.
  const float before = m->GetVertex(4, 4).z;
  m->SetVisible(false);
  wave.Apply(3.0f);
  EXPECT_EQ(m->GetVertex(4, 4).z, before);
  m->SetVisible(true);
  wave.Apply(3.5f);
  ExpectWave(*m, params, MeshWaveKind::Ripple, 3.5f, 0.2f);
}

// Waves offered another's depths take them only where they would work out
// the same bits themselves: meshes on one another share (down a chain of
// three, and the first works its own out again when it needs them), a mesh
// elsewhere, a mesh moved since, and a wave whose depths are from another
// time do not.
TEST_F(MeshWaveTest, AWaveTakesAnothersDepthsOnlyWhereTheyAreItsOwn) {
  const MeshWaveParams params{Vec2(-0.05f, -0.3f), 2048.0f, 3.0f, 0.05f, 1.0f, 1};
  cMesh* first = Mesh(16);
  cMesh* same = Mesh(16);
  cMesh* third = Mesh(16);
  cMesh* apart = Mesh(16);
  apart->SetPosition(Vec2(-0.2f, 0.3f));
  cMeshWave a, b, d, c;
  a.Setup(first, params, MeshWaveKind::Ripple);
  b.Setup(same, params, MeshWaveKind::Ripple);
  d.Setup(third, params, MeshWaveKind::Ripple);
  c.Setup(apart, params, MeshWaveKind::Ripple);
  // Depths as a wave of its own on a mesh of its own works them out.
  const auto alone = [&](const cMesh& like, float t) {
    cMesh* m = Mesh(16);
    m->SetPosition(*like.GetPosition());
    cMeshWave w;
    w.Setup(m, params, MeshWaveKind::Ripple);
    w.Apply(t);
    return m;
  };
  const auto expectSameDepths = [](const cMesh& m, const cMesh& want) {
    const int n = m.GetGridSize();
    for (int k = 0; k <= n; ++k)
      for (int l = 0; l <= n; ++l) {
        const float z = m.GetVertex(k, l).z, wantZ = want.GetVertex(k, l).z;
        ASSERT_EQ(std::memcmp(&z, &wantZ, sizeof z), 0) << k << "," << l << ": " << z << " " << wantZ;
      }
  };

  for (float t : {0.5f, 7.25f, 3600.5f}) {
    a.Apply(t);
    b.Apply(t, &a);
    d.Apply(t, &b);
    c.Apply(t, &d);
    expectSameDepths(*same, *alone(*same, t));
    expectSameDepths(*third, *alone(*third, t));
    expectSameDepths(*apart, *alone(*apart, t));
    ExpectWave(*apart, params, MeshWaveKind::Ripple, t);
    first->SetVertexDepth(3, 3, 5.0f);
    a.Apply(t);
    expectSameDepths(*first, *alone(*first, t));
  }

  // The first hidden keeps the depths of its last frame: not the time of
  // the next one.
  first->SetVisible(false);
  a.Apply(9.0f);
  b.Apply(9.0f, &a);
  expectSameDepths(*same, *alone(*same, 9.0f));

  // Moved after the meshes were found to match: worked out again.
  first->SetVisible(true);
  same->SetPosition(Vec2(0.1f, 0.2f));
  a.Apply(10.0f);
  b.Apply(10.0f, &a);
  expectSameDepths(*same, *alone(*same, 10.0f));
  ExpectWave(*same, params, MeshWaveKind::Ripple, 10.0f);
}

// The depths go into the runs' z and nowhere else, the same bits eight
// vertices at a time as one at a time: runs shorter than eight, of eight,
// and longer with every remainder, at any place in the grid.
TEST(MeshWaveRuns, DepthsGoIntoTheRunsAloneTheSameBitsEitherWay) {
  const cVertexRun runs[] = {{0, 1}, {2, 7}, {10, 8}, {19, 9}, {29, 15}, {45, 16}, {62, 23}, {86, 30}, {117, 0}};
  std::vector<Vec3> places(150);
  for (size_t k = 0; k < places.size(); ++k) places[k] = Vec3(float(k), -float(k), 1000.0f + float(k));
  std::vector<float> depths;
  for (const cVertexRun& run : runs)
    for (uint32_t k = 0; k < run.count; ++k) depths.push_back(-0.5f - float(depths.size()));
  std::vector<Vec3> plain = places, wide = places;
  WriteRunDepths(plain, runs, depths.data(), false);
  WriteRunDepths(wide, runs, depths.data(), true);
  std::vector<Vec3> want = places;
  size_t next = 0;
  for (const cVertexRun& run : runs)
    for (uint32_t k = 0; k < run.count; ++k) want[run.first + k].z = depths[next++];
  for (size_t k = 0; k < places.size(); ++k) {
    ASSERT_EQ(std::memcmp(&plain[k], &want[k], sizeof(Vec3)), 0) << k;
    ASSERT_EQ(std::memcmp(&wide[k], &want[k], sizeof(Vec3)), 0) << k;
  }
}

}  // namespace
