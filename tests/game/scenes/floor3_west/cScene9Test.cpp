// Location 9 on the real GUI manager and the virtual clock: the cabin at
// either floor, the rides up and down with their timings, the one stuck
// ride, the rain sound held back while riding down, the shake of the
// cabin's layer, and the hints.
#include "game/scenes/floor3_west/cScene9.h"

#include <gtest/gtest.h>

#include "engine/render/cSpriteRenderEngine.h"
#include "game/state/cRemarkDesc.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene9;

namespace {

constexpr int kCabin = MENU_SCENE_9;

}  // namespace

class Scene9Test : public SceneTest<cScene9> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    for (const char* name : {"radio_knob.png", "handleF0.png", "handleF1.png", "door_f0.png", "door_f1.png"})
      Picture(name);
  }
  void EnterFrom(int scene) {
    profile->prevLastScene = scene;
    Enter();
  }
  int MapPage() {
    int answer[2] = {-1, -1};
    Post(EV_QUERY_MAP_LOCATION, answer);
    EXPECT_EQ(answer[0], 9);
    return answer[1];
  }
  float DoorX(int id) { return Component(kCabin, id)->GetPosition()->x; }
  // The cabin's layer as the sprite engine draws it: its scale.
  float CabinScale() {
    int low = 0, high = 0;
    float scale = 1.0f;
    Vec2 offset;
    gui->GetSpriteEngine()->GetDrawRange(&low, &high, &scale, &offset);
    return low == GROUP_CABIN ? scale : 1.0f;
  }
};

TEST_F(Scene9Test, TheCabinStandsAtTheFloorThePlayerCameFrom) {
  EnterFrom(7);
  const float closedLeft = DoorX(CMP_DOOR_F_LEFT);
  EXPECT_FALSE(scene.IsAtFloor3());
  EXPECT_FLOAT_EQ(Alpha(kCabin, CMP_FLOOR2_LAMP), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(kCabin, CMP_FLOOR3_LAMP), 0.0f);
  EXPECT_FALSE(Enabled(kCabin, CMP_EXIT));
  ASSERT_NE(Last(EV_SET_BACK_TARGET), nullptr);
  EXPECT_EQ(Last(EV_SET_BACK_TARGET)->desc, EV_GOTO_SCENE_7);
  EXPECT_EQ(MapPage(), 2);
  Leave();

  Posted().clear();
  EnterFrom(26);
  EXPECT_TRUE(scene.IsAtFloor3());
  EXPECT_FLOAT_EQ(Alpha(kCabin, CMP_FLOOR3_LAMP), 1.0f);
  EXPECT_TRUE(Enabled(kCabin, CMP_EXIT));
  EXPECT_NEAR(DoorX(CMP_DOOR_F_LEFT), closedLeft - 0.2f, 1e-5f);
  EXPECT_TRUE(WasPosted(EV_CLEAR_BACK_TARGET));
  EXPECT_FALSE(WasPosted(EV_SET_BACK_TARGET));
  EXPECT_EQ(MapPage(), 3);
  Posted().clear();
  ClickOn(kCabin, CMP_EXIT);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_26));
}

// A game closed in the lift resumes in it with the lift as the scene
// before it: the cabin stands where it stood, not at floor 2 by default.
TEST_F(Scene9Test, AResumedGameFindsTheCabinWhereItStoodWhenTheGameClosed) {
  EnterFrom(26);
  EXPECT_TRUE(Bit(BIT_AT_FLOOR3));
  Leave();
  EnterFrom(9);
  EXPECT_TRUE(scene.IsAtFloor3());
  EXPECT_TRUE(Enabled(kCabin, CMP_EXIT));
  EXPECT_FLOAT_EQ(Alpha(kCabin, CMP_FLOOR3_LAMP), 1.0f);
  EXPECT_EQ(MapPage(), 3);

  // Down to floor 2 by the handle, then closed there: floor 2 again.
  ClickOn(kCabin, CMP_HANDLE);
  ASSERT_TRUE(RunUntil(EV_GO_BACK, 12.0));
  EXPECT_FALSE(Bit(BIT_AT_FLOOR3));
  Leave();
  EnterFrom(9);
  EXPECT_FALSE(scene.IsAtFloor3());
  EXPECT_FALSE(Enabled(kCabin, CMP_EXIT));
  EXPECT_EQ(MapPage(), 2);

  // Up to floor 3 by the handle, then closed there.
  ClickOn(kCabin, CMP_HANDLE);
  ASSERT_TRUE(RunUntil(EV_SCENE_9_RIDE_ARRIVED, 6.0));
  Leave();
  EnterFrom(9);
  EXPECT_TRUE(scene.IsAtFloor3());
  Leave();

  // Left at floor 3 by its way on, entered again at floor 2 from location
  // 7: a game closed then resumes at floor 2.
  EnterFrom(7);
  Leave();
  EnterFrom(9);
  EXPECT_FALSE(scene.IsAtFloor3());
}

TEST_F(Scene9Test, ARideUpShakesTheCabinThenOpensTheDoorsAndTheWayOn) {
  EnterFrom(7);
  const float closedLeft = DoorX(CMP_DOOR_F_LEFT);
  RunFor(0.1);
  Posted().clear();
  ClickOn(kCabin, CMP_HANDLE);
  EXPECT_TRUE(Bit(BIT_HANDLE_PULLED));
  EXPECT_FALSE(Enabled(kCabin, CMP_HANDLE));
  EXPECT_TRUE(WasPosted(EV_CLEAR_BACK_TARGET));
  float smallest = 1.0f;
  for (double t = 0; t < 2.4; t += 1.0 / 60.0) {
    Step();
    smallest = std::min(smallest, CabinScale());
  }
  EXPECT_LT(smallest, 1.0f);  // the cabin's layer shrinks as it shakes
  EXPECT_GE(smallest, 1.0f - 0.0035f);
  EXPECT_FLOAT_EQ(Alpha(kCabin, CMP_FLOOR3_LAMP), 0.0f);
  RunFor(0.2);  // 2.6 s: the floor lamps change
  EXPECT_FLOAT_EQ(Alpha(kCabin, CMP_FLOOR3_LAMP), 1.0f);
  ASSERT_TRUE(RunUntil(EV_SCENE_9_RIDE_ARRIVED, 2.6));
  EXPECT_TRUE(scene.IsAtFloor3());
  EXPECT_FALSE(Enabled(kCabin, CMP_EXIT));
  RunFor(2.3);
  EXPECT_TRUE(Enabled(kCabin, CMP_EXIT));  // 2.25 s after arrival
  RunFor(2.3);                              // the rear doors open 1.5 s after arrival, for 3 s
  EXPECT_NEAR(DoorX(CMP_DOOR_F_LEFT), closedLeft - 0.2f, 1e-4f);
  EXPECT_TRUE(Enabled(kCabin, CMP_HANDLE));  // ready 4.5 s after arrival
  EXPECT_EQ(MapPage(), 3);
}

TEST_F(Scene9Test, AnOrdinaryRideDownLeavesForLocationSevenWithoutAClick) {
  EnterFrom(26);
  Posted().clear();
  ClickOn(kCabin, CMP_HANDLE);
  EXPECT_FALSE(Enabled(kCabin, CMP_EXIT));
  EXPECT_FALSE(RunUntil(EV_SCENE_9_DESCEND, 4.4));
  ASSERT_TRUE(RunUntil(EV_SCENE_9_DESCEND, 0.2));  // the front doors' 3 s close ends
  EXPECT_FALSE(RunUntil(EV_GO_BACK, 4.9));
  ASSERT_TRUE(RunUntil(EV_GO_BACK, 0.2));
  ASSERT_NE(Last(EV_SET_BACK_TARGET), nullptr);
  EXPECT_EQ(Last(EV_SET_BACK_TARGET)->desc, EV_GOTO_SCENE_7);
  EXPECT_FALSE(scene.IsAtFloor3());
  EXPECT_FALSE(Bit(BIT_STUCK_DONE));
}

TEST_F(Scene9Test, AfterTheLadderRoomTheFirstRideDownStopsHalfwayOnceWithRemarkAndRadio) {
  SetBitOf(shared::kLadderRoomVisited);
  EnterFrom(26);
  ClickOn(kCabin, CMP_HANDLE);
  ASSERT_TRUE(RunUntil(EV_SCENE_9_DESCEND, 4.6));
  ASSERT_TRUE(RunUntil(EV_SCENE_9_STUCK, 2.1));
  const PostedEvent* remark = Last(EV_PLAY_REMARK);
  ASSERT_NE(remark, nullptr);
  ASSERT_NE(remark->data, nullptr);
  const cRemarkDesc& lines = LastRemark();
  EXPECT_TRUE(lines.soundIds[0] == 51 || lines.soundIds[0] == 52);
  EXPECT_EQ(lines.soundIds[1], 57);
  EXPECT_EQ(lines.soundIds[2], 64);
  ASSERT_TRUE(RunUntil(EV_SCENE_9_RADIO_CALL, 3.1));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE_STUCK);
  EXPECT_FALSE(RunUntil(EV_SCENE_9_RESUME_DESCENT, 11.8));
  ASSERT_TRUE(RunUntil(EV_SCENE_9_RESUME_DESCENT, 0.3));  // 15 s after the stop
  EXPECT_TRUE(Bit(BIT_RESUMED));
  ASSERT_TRUE(RunUntil(EV_GO_BACK, 2.6));
  EXPECT_TRUE(Bit(BIT_STUCK_DONE));

  // Every later ride down is an ordinary one.
  Leave();
  EnterFrom(26);
  ClickOn(kCabin, CMP_HANDLE);
  ASSERT_TRUE(RunUntil(EV_SCENE_9_DESCEND, 4.6));
  EXPECT_FALSE(RunUntil(EV_SCENE_9_STUCK, 5.2));
  EXPECT_TRUE(WasPosted(EV_GO_BACK));
}

TEST_F(Scene9Test, WhileRidingDownARainStartDoesNotRestartTheRainSound) {
  EnterFrom(26);
  Posted().clear();
  Post(EV_RAIN_START, nullptr, 30);
  ASSERT_NE(Last(EV_PLAY_RAIN_SOUND), nullptr);
  EXPECT_EQ(Last(EV_PLAY_RAIN_SOUND)->desc, 30);
  ClickOn(kCabin, CMP_HANDLE);
  ASSERT_TRUE(RunUntil(EV_SCENE_9_DESCEND, 4.6));
  Posted().clear();
  Post(EV_RAIN_START, nullptr, 30);
  EXPECT_TRUE(WasPosted(EV_SCENE_9_RAIN_ON));
  EXPECT_FALSE(WasPosted(EV_PLAY_RAIN_SOUND));
}

TEST_F(Scene9Test, LeavingMidRideStopsTheShakeAndGivesTheViewBack) {
  EnterFrom(7);
  ClickOn(kCabin, CMP_HANDLE);
  RunFor(1.0);
  EXPECT_LT(CabinScale(), 1.0f + 1e-6f);
  Leave();
  int low = 0, high = 0;
  float scale = 0.0f;
  Vec2 offset;
  gui->GetSpriteEngine()->GetDrawRange(&low, &high, &scale, &offset);
  EXPECT_NE(low, GROUP_CABIN);
  EXPECT_FLOAT_EQ(scale, 1.0f);
  EXPECT_FALSE(FiresWithin(EV_SCENE_9_SHAKE_TICK, 6.0));
  EXPECT_FALSE(FiresWithin(EV_SCENE_9_RIDE_ARRIVED, 6.0));
}

// The knob lies in the back zone, which leads back to location 7 at floor
// 2: the zone does not react over it until it is taken.
TEST_F(Scene9Test, AtFloorTwoTheBackZoneSparesTheKnobUntilItIsTaken) {
  EnterFrom(7);
  const PostedEvent* block = Last(EV_BLOCK_BACK_ZONE);
  ASSERT_NE(block, nullptr);
  const Rect4f r = *static_cast<const Rect4f*>(block->data);
  const Vec2 knob = SpotOf(kCabin, ITEM_RADIO_KNOB);
  EXPECT_TRUE(r.left < knob.x && knob.x < r.right && r.bottom < knob.y && knob.y < r.top);
  Leave();
  Own({ITEM_RADIO_KNOB});
  Posted().clear();
  EnterFrom(7);
  EXPECT_FALSE(WasPosted(EV_BLOCK_BACK_ZONE));
}

TEST_F(Scene9Test, HintsPointAtTheKnobThenTheHandleUntilItWasPulled) {
  EnterFrom(7);
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, SpotOf(kCabin, ITEM_RADIO_KNOB), "knob");
  Own({ITEM_RADIO_KNOB});
  ExpectHintAt(AskHint(&scene), EV_HINT_ANSWER, SpotOf(kCabin, CMP_HANDLE), "handle");
  SetBits({BIT_HANDLE_PULLED});
  ExpectHint(AskHint(&scene), EV_HINT_ANSWER, std::nullopt, "nothing");
}
