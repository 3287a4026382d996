// Wander steering.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gui/cGUIMenu.h"
#include "engine/vfx/cWanderSteering.h"
#include "tests/engine/vfx/VfxFixture.h"

namespace {

class cWanderSteeringTest : public VfxFixture {
 protected:
  void Make(const Rect4f& area, bool wander, bool move, bool turn) {
    Vec2 pos{0, 0}, size{0.1f, 0.05f};
    steer.Create(1, 500, &pos, &size, 0.1f, 0.1f, 0.05f, 0.2f, 0.5f, &area, wander, move, turn);
  }
  // The clock moves before Update, so that each call sees a step of one sixtieth of a second;
  // sixty calls make one second.
  void Frame() {
    Advance(1.0 / 60.0);
    steer.Update();
  }
  cWanderSteering steer;
};

TEST_F(cWanderSteeringTest, DotProduct) {
  Vec2 a{1, 2}, b{3, 4};
  // 1 x 3 + 2 x 4 = 11, which a float holds exactly, so no tolerance is needed.
  EXPECT_EQ(Vec2Dot(&a, &b), 11.0f);
}

TEST_F(cWanderSteeringTest, BuildsItsComponentsWithTheDebugViewHidden) {
  Make(Rect4f{-1, 1, 1, -1}, true, true, true);
  cGUIMenu* menu = gui->GetMenu(1);
  EXPECT_EQ(menu->GetComponentCount(), 13);  // the mover, 8 debug parts, the area, 3 markers
  EXPECT_TRUE(menu->GetComponent(500)->IsVisible());
  for (int id = 501; id <= 508; ++id) EXPECT_FALSE(menu->GetComponent(id)->IsVisible()) << id;
  // With the mover at the origin and heading 0, the centre lies 1.4142 x 0.1 = 0.1414 straight up,
  // and the target another 0.1 beyond it, at 0.2414.
  EXPECT_NEAR(steer.GetWanderCentre().y, std::sqrt(2.0f) * 0.1f, 1e-6f);
  EXPECT_NEAR(steer.GetTarget().y, (std::sqrt(2.0f) + 1) * 0.1f, 1e-6f);
  steer.SetDebugView(true);
  for (int id = 501; id <= 508; ++id) EXPECT_TRUE(menu->GetComponent(id)->IsVisible()) << id;
  EXPECT_TRUE(menu->GetComponent(504)->GetState().explicitCorners);
  cWanderSteering unbound;
  unbound.AddMoverFrame(nullptr);  // no base id: logged, nothing added
  unbound.Start();
  EXPECT_FALSE(unbound.IsRunning());
}

// Wandering is off, so the heading can be compared with exactly 0 after 30 frames, half a second.
TEST_F(cWanderSteeringTest, TheTargetStraightAheadKeepsTheHeading) {
  Make(Rect4f{-1, 1, 1, -1}, false, true, true);
  steer.Start();
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(steer.GetHeading(), 0.0f);
  EXPECT_GT(steer.GetMoverCentre().y, 0.1f);  // straight up at full pace
  EXPECT_NEAR(steer.GetMoverCentre().x, 0, 1e-6f);
  EXPECT_EQ(steer.GetMode(), 0);
}

TEST_F(cWanderSteeringTest, ARefusedMoveDoublesTheTurnAndJumpsToOneSide) {
  Make(Rect4f{-1, 0.01f, 1, -1}, true, true, true);  // the area ends just above the mover
  steer.Start();
  for (int i = 0; i < 60; ++i) {
    Frame();
    // Angles from frames in other modes are not judged, and zero is skipped, so what the check
    // demands in mode 2 is a negative angle.
    if (steer.GetMode() == 2 && steer.GetJitterAngle() != 0) {
      EXPECT_LE(steer.GetJitterAngle(), 0.0f);
    }
  }
  // Read after the full second, so the refusal must still be in force then.
  EXPECT_EQ(steer.GetMode(), 2);
  EXPECT_EQ(steer.GetTurnFactor(), 2.0f);
  EXPECT_LE(steer.GetMoverCentre().y, 0.01f);
  // Jumps go to one side only, so the mover turns towards it.
  EXPECT_NE(steer.GetHeading(), 0.0f);
}

}  // namespace
