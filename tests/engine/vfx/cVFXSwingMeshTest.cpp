// The swing, the mesh bulge and ripple, and the shadow sway.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gui/cMesh.h"
#include "engine/vfx/cVFXMeshBulge.h"
#include "engine/vfx/cVFXMeshRipple.h"
#include "engine/vfx/cVFXShadowTransform.h"
#include "engine/vfx/cVFXSwing.h"
#include "tests/engine/vfx/VfxFixture.h"

namespace {

// Checks the shapes four effects give their targets, comparing rotations and vertex positions with
// values worked out by hand. A Start or Setup call binds an effect to a window or mesh, and Update
// then writes the new pose, which the tests read back from the target itself. The swing, ripple
// and bulge follow the fixture's clock, so Advance comes before an Update that should show
// movement; the shadow takes its time as an argument instead.
class cVFXSwingMeshTest : public VfxFixture {
 protected:
  // Each call takes a new id, because a menu refuses one already in use, so a test can hold
  // several meshes at once. They all share one texture.
  cMesh* Mesh(int grid, float z = 0) {
    cMesh* m = gui->AddMesh(1)->Create(0, nextId++, Filled(&tex, 8, 8, 0xFFFFFFFFu), Vec2(0, 0), Vec2(0.4f, 0.4f), grid);
    m->SetZ(z);
    return m;
  }
  cTexture tex;
  int nextId = 1;
};

TEST_F(cVFXSwingMeshTest, SwingStartsPartWayIntoItsCycle) {
  cWindow* w = gui->AddWindow(1);
  cVFXSwing swing;
  swing.Update();  // no target: nothing
  swing.Start(w, Vec2(1, 2), -0.1f, 0.1f, 2, 0);
  swing.Update();
  // No time has passed since Start, so the phase is 2 * (0 + 3) = 6 and the rotation is already
  // about -0.028, not the midpoint 0.
  EXPECT_NEAR(w->GetRotation(), 0.1f * std::sin(6.0f), 1e-5f);
  EXPECT_EQ(*w->GetRotationPivot(), (Vec2{1, 2}));
  // 2 (t + 3) = pi/2 + 2 pi k: the upper limit.
  double t = (M_PI / 2 + 4 * M_PI) / 2 - 3;
  // With k = 2, t is about 4.07 seconds, and 2 * (4.07 + 3) gives 14.14, which is 4.5 pi, where
  // the sine is 1.
  Advance(t);
  swing.Update();
  EXPECT_NEAR(w->GetRotation(), 0.1f, 1e-4f);
  cVFXSwing still;
  // Equal limits leave the sine no range, so the rotation must hold at 0.3 whatever the time.
  still.Start(w, Vec2(0, 0), 0.3f, 0.3f, 5, 0);
  for (int i = 0; i < 3; ++i) {
    Advance(0.1);
    still.Update();
    EXPECT_FLOAT_EQ(w->GetRotation(), 0.3f);
  }
}

TEST_F(cVFXSwingMeshTest, RippleMovesTheInnerVerticesAndBulgeRespectsTheBorder) {
  cMesh* m = Mesh(4);
  cVFXMeshRipple ripple;
  ripple.Update();  // before Setup: nothing
  ripple.Setup(m, Vec2(0.2f, -0.2f), 3, 2, 1, 1, 1);
  Advance(0.5);
  ripple.Update();
  for (int k = 0; k <= 4; ++k)
    for (int l = 0; l <= 4; ++l) {
      // A border of 1 on a grid of 4 admits 1 <= k < 3, so row and column 3 stay flat as well as
      // the outer edge.
      bool inner = k >= 1 && k <= 2 && l >= 1 && l <= 2;
      if (!inner) {
        EXPECT_EQ(m->GetVertex(k, l).z, 0.0f) << k << "," << l;
      }
    }
  // The vertex at the centre: distance 0, weakening distance 0.1 x falloff.
  D3DXVECTOR3 c = m->GetVertex(2, 2);
  EXPECT_NEAR(c.z, std::sin(0.5f * 2) * 0.035f / 0.1f, 1e-4f);
  D3DXVECTOR3 v = m->GetVertex(1, 1);
  // Grid steps are 0.1, so vertex (1, 1) lies one step from the centre on both axes: d is about
  // 0.141 and the expected depth about 0.214.
  float d = std::sqrt(0.1f * 0.1f * 2);
  EXPECT_NEAR(v.z, std::sin(0.5f * 2 + 3 * d / 10) * 0.035f / d, 1e-4f);

  cMesh* flat = Mesh(4);
  cVFXMeshBulge bulge;
  bulge.Setup(flat, Vec2(0, 0), 1, 1, 1, 1, 2);  // 2 <= 2 < 2 fails
  Advance(0.3);
  bulge.Update();
  for (int k = 0; k <= 4; ++k)
    for (int l = 0; l <= 4; ++l) EXPECT_EQ(flat->GetVertex(k, l).z, 0.0f);
  bulge.Setup(flat, Vec2(0.2f, -0.2f), 1, 1, 1, 0, 0);  // no falloff: logged, left flat
  bulge.Update();
  EXPECT_EQ(flat->GetVertex(2, 2).z, 0.0f);
  EXPECT_FALSE(std::isnan(flat->GetVertex(1, 1).z));
}

TEST_F(cVFXSwingMeshTest, ShadowModesMoveTheirEdgeAndMiddleLine) {
  // Modes 100 to 103 move an edge across its own line, modes 200 to 203 slide it along that line;
  // x tells which coordinate changes.
  struct Case {
    void (cVFXShadowTransform::*setup)(cMesh*, float);
    bool x;
    int edge[3][2];
    int middle[3][2];
  } cases[] = {
      {&cVFXShadowTransform::SetupMode100, true, {{0, 0}, {1, 0}, {2, 0}}, {{0, 1}, {1, 1}, {2, 1}}},
      {&cVFXShadowTransform::SetupMode101, true, {{0, 2}, {1, 2}, {2, 2}}, {{0, 1}, {1, 1}, {2, 1}}},
      {&cVFXShadowTransform::SetupMode102, false, {{0, 0}, {0, 1}, {0, 2}}, {{1, 0}, {1, 1}, {1, 2}}},
      {&cVFXShadowTransform::SetupMode103, false, {{2, 0}, {2, 1}, {2, 2}}, {{1, 0}, {1, 1}, {1, 2}}},
      {&cVFXShadowTransform::SetupMode200, true, {{0, 0}, {0, 1}, {0, 2}}, {{1, 0}, {1, 1}, {1, 2}}},
      {&cVFXShadowTransform::SetupMode201, true, {{2, 0}, {2, 1}, {2, 2}}, {{1, 0}, {1, 1}, {1, 2}}},
      {&cVFXShadowTransform::SetupMode202, false, {{0, 0}, {1, 0}, {2, 0}}, {{0, 1}, {1, 1}, {2, 1}}},
      {&cVFXShadowTransform::SetupMode203, false, {{0, 2}, {1, 2}, {2, 2}}, {{0, 1}, {1, 1}, {2, 1}}},
  };
  for (const Case& c : cases) {
    // A fresh mesh per mode keeps offsets from adding up, and the depth of 0.5 would expose an
    // Update that wrote 0.
    cMesh* m = Mesh(2, 0.5f);
    D3DXVECTOR3 rest[3][3];
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) rest[r][k] = m->GetVertex(r, k);
    cVFXShadowTransform shadow;
    (shadow.*c.setup)(m, 0.08f);
    shadow.Update(0);  // s = 0: the edge at strength / 2, the middle line at strength / 4
    const auto moved = [&](const int (&cells)[3][2], float amount) {
      for (const auto& rc : cells) {
        D3DXVECTOR3 v = m->GetVertex(rc[0], rc[1]), r = rest[rc[0]][rc[1]];
        EXPECT_NEAR(v.x - r.x, c.x ? amount : 0, 1e-6f);
        EXPECT_NEAR(v.y - r.y, c.x ? 0 : amount, 1e-6f);
        EXPECT_FLOAT_EQ(v.z, 0.5f);  // the mesh's own depth
      }
    };
    moved(c.edge, 0.04f);
    moved(c.middle, 0.02f);
  }
}

TEST_F(cVFXSwingMeshTest, ShadowRestsAtOneEndOfItsSwayAndRefusesOtherGrids) {
  cMesh* m = Mesh(2);
  D3DXVECTOR3 top = m->GetVertex(0, 1), middle = m->GetVertex(1, 1);
  cVFXShadowTransform shadow;
  shadow.SetupMode102(m, 0.1f);
  // The edge moves by strength * (s + 1) / 2 and the middle line by half that: 0 at s = -1, then
  // 0.1 and 0.05 at s = 1.
  shadow.Update(1.0f / 16);  // s = -1: the rest shape
  EXPECT_NEAR(m->GetVertex(0, 1).y, top.y, 1e-6f);
  shadow.Update(-1.0f / 16);  // s = 1: the top row up by the strength
  EXPECT_NEAR(m->GetVertex(0, 1).y, top.y + 0.1f, 1e-6f);
  EXPECT_NEAR(m->GetVertex(1, 1).y, middle.y + 0.05f, 1e-6f);

  cVFXShadowTransform refused;
  // The sway accepts a grid of 2 only, the three by three vertices its edge and middle lines are
  // made of.
  refused.SetupMode100(Mesh(3), 1);
  refused.SetupMode100(nullptr, 1);
  EXPECT_EQ(refused.GetMode(), 0);
  refused.Update(0.3f);  // still nothing bound
  shadow.SetupMode100(Mesh(3), 1);  // a failed setup keeps the earlier binding
  EXPECT_EQ(shadow.GetMode(), 102);
}

}  // namespace
