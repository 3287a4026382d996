/*
 * Checks the state a GUI component keeps and the answers it derives from it: hit tests, rotation,
 * colour, events, saved state and blend states. The tests set up components directly, often as the
 * box from MakeBox, change one property and ask again, so many of them pin down how one setter
 * affects what another has set. The matrix tests hold shortcuts against the full D3DX products bit
 * by bit. The last test leaves the fixture out on purpose, to have no graphics device.
 */
#include "engine/gui/iGUIComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "tests/engine/gui/GuiFixture.h"

namespace {

// Components turn in the plane facing the graphics device's camera, and
// pixel tests read the device textures' pixels: both need the device.
class iGUIComponentTest : public GuiFixture {};

// A 0.4 x 0.2 box with its top-left corner at (0, 0).
iGUIComponent* MakeBox(iGUIComponent* c) {
  // The position is the top-left corner and y grows upwards, so the box covers x from 0 to 0.4 and
  // y from 0 down to -0.2.
  c->SetPosition(Vec2(0, 0));
  c->SetSize(Vec2(0.4f, 0.2f));
  return c;
}

TEST_F(iGUIComponentTest, NewComponentHasTheDocumentedDefaults) {
  iGUIComponent c;
  // An event of -1 means that the handler has nothing to report.
  for (int event : {c.OnHover(0, 0), c.OnLButtonUp(0, 0), c.OnLButtonHeld(0, 0), c.OnLButtonDown(0, 0),
                    c.OnRButtonUp(0, 0), c.OnRButtonHeld(0, 0), c.OnRButtonDown(0, 0), c.OnChar(L'a'), c.OnKeyUp(13)})
    EXPECT_EQ(event, -1);
  EXPECT_TRUE(c.IsVisible());
  EXPECT_TRUE(c.IsEnabled());
  EXPECT_EQ(c.GetId(), 1);
  EXPECT_EQ(c.GetGroup(), 1);
  EXPECT_EQ(*c.GetSize(), Vec2(0.1f, 0.1f));
  EXPECT_EQ(*c.GetPosition(), Vec2(0, 0));
  EXPECT_EQ(c.GetInputChannel(), -1);
  // Peeking does not make a controller, whereas GetTransform does.
  EXPECT_EQ(c.PeekTransform(), nullptr);
}

TEST_F(iGUIComponentTest, BoxClipAndPolygonHitTestsCountTheirEdges) {
  iGUIComponent c;
  MakeBox(&c);
  // Two opposite corners and the centre are hits, while points 0.01 beyond the right and top edges
  // are not.
  struct Case { float x, y; bool hit; } box[] = {
      {0, 0, true}, {0.4f, -0.2f, true}, {0.2f, -0.1f, true}, {0.41f, -0.1f, false}, {0.2f, 0.01f, false}};
  for (const Case& k : box) EXPECT_EQ(c.HitTest(k.x, k.y), k.hit) << k.x << "," << k.y;

  // The order is left, top, right, bottom, with top the larger y. The last point tested lies
  // inside the box but left of the clip, so the clip narrows the hit area.
  c.SetClipRect(Rect4f{0.1f, -0.05f, 0.2f, -0.15f}, false);
  EXPECT_TRUE(c.HitTest(0.1f, -0.05f));
  EXPECT_TRUE(c.HitTest(0.2f, -0.15f));
  EXPECT_FALSE(c.HitTest(0.05f, -0.1f));

  // The slanted edge runs from (0.4, 0) to (0, -0.2). For (0.35, -0.15) the sum 0.35/0.4 +
  // 0.15/0.2 = 1.625 is above 1, so the point is beyond that edge though inside the box. For
  // (0.05, -0.05) it is 0.375.
  c.SetHitTriangle(Vec2(0, 0), Vec2(0.4f, 0), Vec2(0, -0.2f), false);
  EXPECT_FALSE(c.IsClipOn());
  EXPECT_TRUE(c.HitTest(0.05f, -0.05f));
  EXPECT_FALSE(c.HitTest(0.35f, -0.15f));
}

TEST_F(iGUIComponentTest, RelativeShapesFollowThePositionAbsoluteOnesStay) {
  iGUIComponent rel, abs;
  for (iGUIComponent* c : {&rel, &abs}) MakeBox(c);
  // The last argument makes the points relative to the position. After the move to x = 0.5 this
  // quad covers 0.5 to 0.6, while the absolute one stays at 0 to 0.1.
  rel.SetHitQuad(Vec2(0, 0), Vec2(0.1f, 0), Vec2(0.1f, -0.1f), Vec2(0, -0.1f), true);
  abs.SetHitQuad(Vec2(0, 0), Vec2(0.1f, 0), Vec2(0.1f, -0.1f), Vec2(0, -0.1f), false);
  for (iGUIComponent* c : {&rel, &abs}) c->SetPosition(Vec2(0.5f, 0));
  EXPECT_TRUE(rel.HitTest(0.55f, -0.05f));
  EXPECT_FALSE(rel.HitTest(0.05f, -0.05f));
  EXPECT_TRUE(abs.HitTest(0.05f, -0.05f));
  // The draw offset moves both kinds.
  abs.SetOffset(Vec2(0.2f, 0), false);
  EXPECT_TRUE(abs.HitTest(0.25f, -0.05f));
  EXPECT_FALSE(abs.HitTest(0.05f, -0.05f));
}

TEST_F(iGUIComponentTest, SettingOneHitShapeClearsTheOthers) {
  iGUIComponent c;
  MakeBox(&c);
  c.SetClipRect(Rect4f{0, 0, 0.1f, -0.1f}, false);
  c.SetPixelHitTest(true, 0.5f);
  EXPECT_FALSE(c.IsClipOn());
  c.AddHitPoint(Vec2(0, 0), false);
  EXPECT_FALSE(c.IsPixelHitTest());
  c.SetClipRect(Rect4f{0, 0, 0.1f, -0.1f}, false);
  EXPECT_FALSE(c.HasHitPolygon());
}

TEST_F(iGUIComponentTest, PixelTestMissesTransparentTexels) {
  cTexture tex;
  // Left half opaque, right half transparent.
  tex.SetPixels(2, 1, {0xFF000000u, 0x00000000u});
  cWindow w;
  w.Create(1, 1, &tex, Vec2(0, 0), Vec2(0.4f, 0.2f));
  w.SetPixelHitTest(true, 0.5f);
  EXPECT_TRUE(w.HitTest(0.1f, -0.1f));
  EXPECT_FALSE(w.HitTest(0.3f, -0.1f));
  // A window without a picture never passes the pixel test.
  w.SetTexture(GetNullTexture());
  EXPECT_FALSE(w.HitTest(0.1f, -0.1f));
}

TEST_F(iGUIComponentTest, RotatedBoxIsHitWhereItIsDrawn) {
  iGUIComponent c;
  MakeBox(&c);  // centre (0.2, -0.1)
  // The turned box covers x from 0.1 to 0.3 and y from -0.3 to 0.1. The first point tested is a
  // hit only because of the turn, and the second was inside the box before it.
  c.SetRotation(float(M_PI / 2));
  EXPECT_NEAR(c.GetRotation(), float(M_PI / 2), 1e-6);
  // Turned a quarter about its centre the box stands 0.2 wide and 0.4 high.
  EXPECT_TRUE(c.HitTest(0.2f, 0.08f));
  EXPECT_FALSE(c.HitTest(0.38f, -0.1f));
  float x = 0.4f, y = -0.1f;
  // The point starts 0.2 to the right of the centre (0.2, -0.1), and a quarter turn puts it 0.2
  // above.
  c.RotatePoint(&x, &y, false);
  EXPECT_NEAR(x, 0.2f, 1e-5);
  EXPECT_NEAR(y, 0.1f, 1e-5);

  // An angle this close to zero is stored as exactly 0, so the component counts as not rotated.
  c.SetRotation(0.000005f);
  EXPECT_EQ(c.GetRotation(), 0.0f);
  EXPECT_FALSE(c.IsRotated());
  // The pivot is recorded even when the angle is 0.
  c.SetRotationAbout(0, Vec2(1, 1));
  EXPECT_TRUE(c.GetState().pivotSet);
}

TEST_F(iGUIComponentTest, ColourAboveOneIsReadAsBytes) {
  iGUIComponent c;
  D3DXVECTOR3 rgb;
  c.SetColor(255, 128, 0);
  c.GetColor(&rgb);
  EXPECT_FLOAT_EQ(rgb.x, 1);
  EXPECT_NEAR(rgb.y, 0.502f, 0.001f);
  // One component above 1 switches all three to bytes. The 0.5 then becomes byte 0, not half
  // intensity.
  c.SetColor(0.5f, 2, 0);
  c.GetColor(&rgb);
  EXPECT_EQ(rgb.x, 0);
  EXPECT_FLOAT_EQ(rgb.y, 2.0f / 255);
}

TEST_F(iGUIComponentTest, HotkeysKeepTheFirstBinding) {
  iGUIComponent c;
  c.AddHotkey(32, 100);
  // The second binding is dropped rather than queued: once the key is removed, 200 does not come
  // forward and the answer is -1.
  c.AddHotkey(32, 200);
  EXPECT_EQ(c.OnKeyUp(32), 100);
  EXPECT_EQ(c.OnKeyUp(33), -1);
  c.RemoveHotkey(32);
  EXPECT_EQ(c.OnKeyUp(32), -1);
}

TEST_F(iGUIComponentTest, RestoreStateBringsBackEverySavedField) {
  cWindow w;
  w.RestoreState();  // nothing saved: no change, no crash
  w.Create(3, 4, nullptr, Vec2(0.1f, 0.2f), Vec2(0.3f, 0.3f));
  w.SetBillboard(false)->SetRightPressEvent(77);
  w.SetUserFlag(5, true);
  w.SaveState();
  w.SetPosition(Vec2(-0.5f, -0.5f));
  w.SetBillboard(true)->SetRightPressEvent(1);
  w.SetAlpha(0.2f);
  // User flags are part of the saved state, so RestoreState has to bring this one back.
  // CopyStateFrom, tested below, leaves them alone.
  w.SetUserFlag(5, false);
  w.RestoreState();
  EXPECT_EQ(*w.GetPosition(), Vec2(0.1f, 0.2f));
  EXPECT_FALSE(w.GetState().billboard);
  EXPECT_EQ(w.OnRButtonDown(0, 0), 77);
  EXPECT_EQ(w.GetAlpha(), 1.0f);
  EXPECT_TRUE(w.HasUserFlag(5));
}

TEST_F(iGUIComponentTest, CopyStateFromKeepsTheUserFlags) {
  iGUIComponent a, b;
  a.SetPosition(Vec2(0.3f, 0.3f));
  a.SetUserFlag(1, true);
  b.SetUserFlag(2, true);
  b.CopyStateFrom(a);
  EXPECT_EQ(*b.GetPosition(), Vec2(0.3f, 0.3f));
  EXPECT_TRUE(b.HasUserFlag(2));
  EXPECT_FALSE(b.HasUserFlag(1));
}

TEST_F(iGUIComponentTest, DowncastToAnotherKindIsNull) {
  cWindow w;
  iGUIComponent* c = &w;
  EXPECT_EQ(c->AsWindow(), &w);
  EXPECT_EQ(c->AsButton(), nullptr);
  EXPECT_EQ(c->AsText(), nullptr);
}

TEST_F(iGUIComponentTest, BlendModesSetTheirRowOfStates) {
  cWindow w;
  struct Case { bool wrap, add, screen, mul; int address, src, dest; } cases[] = {
      {false, false, false, false, 3, 5, 6}, {true, true, false, false, 1, 5, 2},
      {false, false, true, false, 3, 10, 2}, {false, true, false, true, 3, 1, 3}};
  for (const Case& k : cases) {
    // The same window serves all rows, so each call must overwrite whatever the row before has
    // set. In the last row add and mul are both on, and the result 1 and 3 differs from the 5 and
    // 2 that add gives in the second row: mul goes before add.
    w.SetBlendMode(k.wrap, k.add, k.screen, k.mul);
    EXPECT_EQ(w.GetSprite().addressMode, k.address);
    EXPECT_EQ(w.GetSprite().srcBlend, k.src);
    EXPECT_EQ(w.GetSprite().destBlend, k.dest);
    EXPECT_EQ(w.GetSprite().colourOp, 4);
  }
}

TEST_F(iGUIComponentTest, PermanentOffsetMovesPositionPivotAndClip) {
  iGUIComponent c;
  MakeBox(&c);
  c.SetClipRect(Rect4f{0, 0, 0.1f, -0.1f}, false);
  // With true, the offset is folded into the position and the clip, and the stored offset returns
  // to zero, so it is not applied twice.
  c.SetOffset(Vec2(0.5f, 0), true);
  EXPECT_EQ(*c.GetPosition(), Vec2(0.5f, 0));
  EXPECT_EQ(*c.GetOffset(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(c.GetClipRect()->left, 0.5f);
}

TEST_F(iGUIComponentTest, CornersAndToLocalUVIgnoreRotations) {
  iGUIComponent c;
  MakeBox(&c);
  c.SetRotation3D(0.3f, 0, 0, D3DXVECTOR3(0, 0, 0));
  Vec2 uv;
  // The answer is a fraction of the unturned box: 0.1 / 0.4 and 0.05 / 0.2 are both 0.25.
  c.ToLocalUV(&uv, 0.1f, -0.05f);
  EXPECT_FLOAT_EQ(uv.x, 0.25f);
  EXPECT_FLOAT_EQ(uv.y, 0.25f);
  EXPECT_TRUE(c.HitTest(0.1f, -0.05f));
  D3DXVECTOR3 c0, c1, c2, c3;
  c.GetCorners(&c0, &c1, &c2, &c3);
  EXPECT_FLOAT_EQ(c0.x, 0.4f);
  EXPECT_FLOAT_EQ(c3.y, -0.2f);
}

// Every row of four drawn from signed zeros, ordinary values and the
// non-finite ones, against the product with the identity.
TEST(iGUIComponentMatrix, AsTimesIdentityGivesTheProductsBitsForEveryRow) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, -3e-39f, 7e30f, inf, nan};
  const D3DXMATRIX identity;
  constexpr int kValues = int(std::size(values));
  for (int row = 0; row < kValues * kValues * kValues * kValues; ++row) {
    D3DXMATRIX m;
    // The row number is read as four digits in base 9, one for each column, which runs through all
    // 6561 combinations.
    for (int k = 0, code = row; k < 4; ++k, code /= kValues) {
      // The row under test in row 1; the others hold the row's values turned about.
      for (int i = 0; i < 4; ++i) m.At(i, (k + i) % 4) = values[code % kValues];
    }
    D3DXMATRIX product, quick = m;
    D3DXMatrixMultiply(&product, &m, &identity);
    iGUIComponent::AsTimesIdentity(&quick);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        const float p = product.At(i, j), q = quick.At(i, j);
        // Only being NaN is compared, since NaN values may differ in their bits.
        if (std::isnan(p)) {
          EXPECT_TRUE(std::isnan(q)) << "row " << row << " (" << i << "," << j << ")";
        } else {
          EXPECT_EQ(std::memcmp(&p, &q, sizeof p), 0) << "row " << row << " (" << i << "," << j << ") " << p << " " << q;
        }
      }
  }
}

// The 3-D turn, made from the terms that can be other than zero, is the
// one the three full products with the identity first make: for signed
// zero angles, angles whose sines are subnormal or round to 0 or 1, large
// and non-finite ones, and angles drawn at random.
TEST_F(iGUIComponentTest, TurnIn3DIsTheThreeProductsToTheBit) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> angles = {0.0f,   -0.0f,       0.3f,   -0.3f,   1.5707964f, -3.1415927f, 100.0f,
                               -1e-20f, 1e-40f,     -1e-44f, 3e38f,   -2.5e7f,    inf,         nan};
  // The fixed seed makes each run draw the same angles. The unsigned arithmetic wraps around by
  // design.
  uint32_t dice = 2024;
  for (int k = 0; k < 12; ++k) {
    dice = dice * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly and are spread over -10 to 10.
    angles.push_back((float(dice >> 8) / float(1u << 24) - 0.5f) * 20.0f);
  }
  const auto same = [](const D3DXMATRIX& a, const D3DXMATRIX& b) {
    for (int i = 0; i < 16; ++i) {
      const float p = a.Values()[size_t(i)], q = b.Values()[size_t(i)];
      if (std::isnan(p) ? !std::isnan(q) : std::memcmp(&p, &q, sizeof p) != 0) return false;
    }
    return true;
  };
  // The 14 listed and 12 drawn angles give 26 * 26 * 26 = 17576 turns.
  for (float x : angles)
    for (float y : angles)
      for (float z : angles) {
        iGUIComponent c;
        c.SetRotation3D(x, y, z, D3DXVECTOR3(0.1f, -0.2f, 0));
        D3DXMATRIX m, r;
        D3DXMatrixIdentity(&m);
        D3DXMatrixRotationX(&r, x);
        // Each new turn goes in on the left, so the result is Z * Y * X. With D3DX row vectors,
        // the turn about z acts first.
        D3DXMatrixMultiply(&m, &r, &m);
        D3DXMatrixRotationY(&r, y);
        D3DXMatrixMultiply(&m, &r, &m);
        D3DXMatrixRotationZ(&r, z);
        D3DXMatrixMultiply(&m, &r, &m);
        EXPECT_TRUE(same(c.GetState().rotation3D, m)) << x << " " << y << " " << z;
      }
  // The tumbling leaves' turn (none about y) over many more angles.
  for (int k = 0; k < 20000; ++k) {
    dice = dice * 1664525u + 1013904223u;
    // Small angles up to 20 alternate with huge ones up to 2 million. The z angle changes range on
    // every third step, so the ranges meet in all pairings.
    const float x = (float(dice >> 8) / float(1u << 24) - 0.5f) * (k % 2 == 0 ? 40.0f : 4e6f);
    dice = dice * 1664525u + 1013904223u;
    const float z = (float(dice >> 8) / float(1u << 24) - 0.5f) * (k % 3 == 0 ? 4e6f : 40.0f);
    D3DXMATRIX quick, m, r;
    iGUIComponent::TurnAboutZThenX(&quick, x, z);
    D3DXMatrixIdentity(&m);
    D3DXMatrixRotationX(&r, x);
    D3DXMatrixMultiply(&m, &r, &m);
    // The turn by zero stays in the reference because even this product can change the sign of a
    // zero.
    D3DXMatrixRotationY(&r, 0.0f);
    D3DXMatrixMultiply(&m, &r, &m);
    D3DXMatrixRotationZ(&r, z);
    D3DXMatrixMultiply(&m, &r, &m);
    // Stops at the first difference instead of reporting thousands.
    ASSERT_TRUE(same(quick, m)) << x << " " << z;
  }
}

class ComponentWithManager : public GuiFixture {};

TEST_F(ComponentWithManager, GetTransformMakesOneControllerOnce) {
  cWindow* w = gui->AddWindow(gui->CreateMenu(1)->GetId());
  cGUITransform* t = w->GetTransform();
  ASSERT_NE(t, nullptr);
  // A second call must return the same controller, and the manager's count of 1 shows that no
  // other was registered.
  EXPECT_EQ(w->GetTransform(), t);
  EXPECT_EQ(t->GetComponent(), w);
  EXPECT_EQ(gui->GetTransformCount(), 1);
}

TEST(iGUIComponentWithoutDeviceTest, RotationWaitsForTheCamera) {
  iGUIComponent c;
  MakeBox(&c);
  c.SetRotation(1.0f);  // no graphics device: no view to turn in
  // The angle is not kept for later either: it still reads as 0.
  EXPECT_FALSE(c.IsRotated());
  EXPECT_EQ(c.GetRotation(), 0.0f);
}

}  // namespace
