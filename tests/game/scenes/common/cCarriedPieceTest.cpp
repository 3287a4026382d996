// A carried piece on a menu of its own: picked up it follows the pointer
// with the pointer's picture hidden; a drop on its target places it, one
// elsewhere (or below the drop line) sends it gliding home, where it rests
// again; the pointer and the input come back whenever the carrying ends.
#include "game/scenes/common/cCarriedPiece.h"

#include <gtest/gtest.h>

#include "engine/core/FrameworkEvents.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/state/CursorEvents.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

enum : int {
  kMenu = 990500,
  CMP_REST = 1,  // the piece at rest
  CMP_CARRIED = 2,
  CMP_SHADOW = 3,  // carried with it
  CMP_OTHER = 4,   // drawn over them at rest
  EV_PLACED = 990501,
  EV_DROPPED = 990502,
  EV_RETURNED = 990503,
};

constexpr Rect4f kTarget{0.3f, 0.5f, 0.6f, 0.2f};
constexpr Vec2 kTriangle[] = {{-0.6f, 0.5f}, {-0.3f, 0.5f}, {-0.45f, 0.2f}};
constexpr Vec2 kHome{-0.5f, -0.1f};

constexpr cSceneValues kValues{.scene = 60, .mainMenu = kMenu, .hasTexts = false, .sourceName = "cPieceTest"};
constexpr cCarriedPieceRow kRow{.menu = kMenu, .pieces = {CMP_CARRIED, CMP_SHADOW}, .rest = CMP_REST,
                                .offset = {0.05f, 0.0f}, .target = kTarget, .dropBelow = -0.3f,
                                .returnedEvent = EV_RETURNED, .placedEvent = EV_PLACED, .droppedEvent = EV_DROPPED};

class cCarriedPieceTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    gui->CreateMenu(kMenu);
    gui->ShowMenu(kMenu);
    for (int id : {CMP_REST, CMP_CARRIED, CMP_SHADOW, CMP_OTHER}) {
      cWindow* w = gui->AddWindow(kMenu)->Create(0, id, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
      w->SetCenter(kHome);
      w->SetVisible(id != CMP_CARRIED && id != CMP_SHADOW);
    }
    PointAt(Vec2(0.0f, 0.0f));
  }
  int Top() const { return gui->GetMenu(kMenu)->GetComponentAt(gui->GetMenu(kMenu)->GetComponentCount() - 1)->GetId(); }
  // What the pointer was last told: hidden (0), given back (100), nothing (-1).
  static int Pointer() {
    for (auto it = Posted().rbegin(); it != Posted().rend(); ++it) {
      if (it->id == EV_RESTORE_CURSOR_OPACITY) return 100;
      if (it->id == EV_SET_CURSOR_OPACITY) return it->desc;
    }
    return -1;
  }
  // Frames until the glide's end event, which goes to the piece.
  bool GlideHome(cCarriedPiece& piece) {
    for (int frame = 0; frame < 60; ++frame) {
      Posted().clear();
      Step();
      if (const PostedEvent* end = Last(EV_RETURNED)) return piece.HandleEvent(end->id, end->data);
    }
    return false;
  }

  cSceneCartridge scene{kValues};  // the pieces' owner, never loaded
};

TEST_F(cCarriedPieceTest, APickedPieceFollowsThePointerAndIsPlacedOnItsTarget) {
  cCarriedPiece piece(scene, kRow);
  ASSERT_TRUE(piece.Pick());
  EXPECT_FALSE(piece.Pick()) << "a piece in the hand is not picked again";
  EXPECT_FALSE(Shown(kMenu, CMP_REST));
  EXPECT_FALSE(Enabled(kMenu, CMP_REST));
  EXPECT_TRUE(Shown(kMenu, CMP_CARRIED));
  EXPECT_EQ(Top(), CMP_SHADOW);  // both above what lay over them
  Step();
  EXPECT_EQ(Pointer(), 0);

  const Vec2 p = PointAt(Vec2(0.45f, 0.35f));
  piece.Follow();
  for (int id : {CMP_CARRIED, CMP_SHADOW}) {
    EXPECT_FLOAT_EQ(CentreOf(kMenu, id).x, p.x + 0.05f);
    EXPECT_FLOAT_EQ(CentreOf(kMenu, id).y, p.y);
  }
  Posted().clear();
  EXPECT_TRUE(piece.Release());
  EXPECT_TRUE(WasPosted(EV_PLACED));
  EXPECT_EQ(Pointer(), 100);
  EXPECT_EQ(piece.State(), cCarriedPiece::eState::Placed);
  EXPECT_FALSE(piece.IsBusy());
  EXPECT_EQ(Top(), CMP_OTHER) << "the drawing order back";
}

// Let go elsewhere, or carried below the drop line, it glides home and
// rests there again: its picture in place, the carried ones hidden.
TEST_F(cCarriedPieceTest, APieceLetGoElsewhereGlidesHomeAndRests) {
  for (bool belowTheLine : {false, true}) {
    cCarriedPiece piece(scene, kRow);
    ASSERT_TRUE(piece.Pick());
    PointAt(belowTheLine ? Vec2(0.45f, -0.4f) : Vec2(0.0f, 0.0f));
    Posted().clear();
    piece.Follow();
    if (!belowTheLine) {
      EXPECT_EQ(piece.State(), cCarriedPiece::eState::Carried);
      EXPECT_FALSE(piece.Release());
    }
    EXPECT_EQ(piece.State(), cCarriedPiece::eState::Gliding);
    EXPECT_TRUE(piece.IsBusy());
    EXPECT_TRUE(WasPosted(EV_DROPPED));
    EXPECT_EQ(Pointer(), 100);
    ASSERT_TRUE(GlideHome(piece));
    EXPECT_EQ(piece.State(), cCarriedPiece::eState::Resting);
    EXPECT_NEAR(CentreOf(kMenu, CMP_CARRIED).x, kHome.x, 1e-4f);
    EXPECT_TRUE(Shown(kMenu, CMP_REST));
    EXPECT_TRUE(Enabled(kMenu, CMP_REST));
    EXPECT_FALSE(Shown(kMenu, CMP_CARRIED));
    EXPECT_FALSE(Shown(kMenu, CMP_SHADOW));
  }
}

TEST_F(cCarriedPieceTest, TargetsAndTheWaysAPieceStaysOnIt) {
  // A polygon target, and a drop the scene refuses.
  cCarriedPieceRow polygon = kRow;
  polygon.polygon = kTriangle;
  cCarriedPiece onPolygon(scene, polygon);
  onPolygon.Pick();
  PointAt(Vec2(0.45f, 0.35f));  // in the rectangle, not the polygon
  EXPECT_FALSE(onPolygon.OnTarget());
  PointAt(Vec2(-0.45f, 0.4f));
  EXPECT_TRUE(onPolygon.OnTarget());
  EXPECT_FALSE(onPolygon.Release(false)) << "refused: home";
  EXPECT_EQ(onPolygon.State(), cCarriedPiece::eState::Gliding);

  // Held on its target: the pointer stays hidden until the work is done.
  cCarriedPieceRow hold = kRow;
  hold.holdOnPlace = true;
  cCarriedPiece holding(scene, hold);
  GlideHome(onPolygon);
  holding.Pick();
  PointAt(Vec2(0.45f, 0.35f));
  Step();
  EXPECT_TRUE(holding.Release());
  EXPECT_TRUE(holding.IsBusy());
  EXPECT_EQ(Pointer(), 0);
  holding.Finish();
  EXPECT_EQ(Pointer(), 100);
  EXPECT_FALSE(holding.IsBusy());

  // Kept on its target: the target's own event uses it.
  cCarriedPieceRow keep = kRow;
  keep.keepOnTarget = true;
  cCarriedPiece kept(scene, keep);
  kept.Pick();
  EXPECT_FALSE(kept.Release());
  EXPECT_TRUE(kept.IsCarried());
  kept.Place();
  EXPECT_EQ(kept.State(), cCarriedPiece::eState::Placed);
}

// A scene left with the piece in the hand gives the pointer and the input
// back; a piece that took neither gives back nothing.
TEST_F(cCarriedPieceTest, ResetGivesBackThePointerAndTheInputItTook) {
  cCarriedPieceRow blocking = kRow;
  blocking.blockInput = true;
  cCarriedPiece piece(scene, blocking);
  piece.Pick();
  EXPECT_FALSE(gui->IsInsideInputRect(0.0f, 0.0f));
  Posted().clear();
  piece.Reset();
  EXPECT_EQ(Pointer(), 100);
  EXPECT_TRUE(gui->IsInsideInputRect(0.0f, 0.0f));
  EXPECT_EQ(piece.State(), cCarriedPiece::eState::Resting);
  Posted().clear();
  piece.Reset();
  EXPECT_EQ(Pointer(), -1);
}

}  // namespace
