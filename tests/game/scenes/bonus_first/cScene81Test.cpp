// Location 81 on the real GUI manager and the virtual clock: the car part,
// the panel's handle, wrenches and rope that open the side door (also after
// a visit cut short), the shooting game won by three hits in a row, by the
// skip, or restarted by a miss, the prize and its radio line, and the hints.
#include "game/scenes/bonus_first/cScene81.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/Utils.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cEmitter.h"
#include "game/scenes/bonus_first/Scene81Ids.h"
#include "game/state/SceneRegistry.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene81;

namespace {
// The centre of each target's hit circle, from the target's centre.
constexpr Vec2 kHitOffset[] = {{0.0564f, -0.1319f}, {-0.0474f, -0.1244f}, {-0.0008f, -0.0998f}};
}  // namespace

class Scene81Test : public SceneTest<cScene81> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/ce/scene81/text.txt", L"hint0=Shut\nhint1=Bolted\nhint2=Empty stand\nhelp=Shoot\n");
    WritePicture("data/ce/scene81/puzzlePiece.png");
    WritePicture("data/ce/scene81/z_handle.png", 16, 128);
  }

  // An atlas of `count` frames of 8 x 8 pixels in a row, with its description.
  void WriteAtlas(const std::string& stem, int count) {
    WritePicture(stem + ".png", 8 * count, 8);
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
    for (int k = 0; k < count; ++k)
      xml += "  <frame index=\"" + std::to_string(k) + "\" rect=\"" + std::to_string(8 * k) +
             ",0,8,8\" origsize=\"8,8\" cut_offset=\"0,0\"/>\n";
    WriteData(stem + ".xml", xml + "</root>\n");
  }
  cAnimatedWindowUV2* Strip(int id) {
    return dynamic_cast<cAnimatedWindowUV2*>(Component(MENU_SCENE_81_TARGET_ZOOM, id));
  }

  // The rifle on its stand and the first target up.
  void ArmTheRifle() {
    ClickOn(MENU_SCENE_81, CMP_TARGET_OPENER);
    ASSERT_EQ(OpenedCloseUp(), MENU_SCENE_81_TARGET_ZOOM);
    Use(ITEM_RIFLE, MENU_SCENE_81_TARGET_ZOOM, CMP_STAND);
    ASSERT_TRUE(Bit(BIT_RIFLE_PLACED));
    RunFor(0.7);
  }
  Vec2 HitCentre(int k) {
    const Vec2 c = CentreOf(MENU_SCENE_81_TARGET_ZOOM, CMP_TARGET_FIRST + 2 * k);
    return {c.x + kHitOffset[k].x, c.y + kHitOffset[k].y};
  }
  // The pointer steered until the swaying sight lies on `spot`, then a shot.
  void ShootAt(Vec2 spot) {
    Vec2 p = spot;
    for (int i = 0; i < 3; ++i) {
      PointAt(p);
      Step();
      const Vec2 sight = CentreOf(MENU_SCENE_81_TARGET_ZOOM, CMP_SIGHT);
      p = {p.x + spot.x - sight.x, p.y + spot.y - sight.y};
    }
    PointAt(p);
    Step();
    ASSERT_TRUE(scene.IsAiming());
    Post(EV_MOUSE_LEFT_UP);
    Step();
  }
  // Shoots the target that is up and waits for the next to stand.
  void HitCurrent() {
    const int k = scene.Series().Current();
    ASSERT_TRUE(scene.Series().IsUp(k)) << k;
    ShootAt(HitCentre(k));
    RunFor(0.75 + 0.6 + 0.7);
  }
};

TEST_F(Scene81Test, TheCarPartIsTakenAndTheDoorStaysShutUntilTheRopeIsPulled) {
  Enter();
  ClickOn(MENU_SCENE_81, ITEM_CAR_PART);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  ClickOn(MENU_SCENE_81, CMP_DOOR);
  ASSERT_NE(Message(), nullptr);
  EXPECT_STREQ(Message(), L"Shut");
  EXPECT_FALSE(WasPosted(EV_GOTO_SCENE_85));
}

// The handle breaks off, the tool's four wrenches take 9.8 s to drop the
// bolts, the panel slides away and the rope opens the side door.
TEST_F(Scene81Test, TheHandleTheWrenchesAndTheRopeOpenTheSideDoor) {
  Enter();
  ClickOn(MENU_SCENE_81, CMP_PANEL_OPENER);
  EXPECT_EQ(OpenedCloseUp(), MENU_SCENE_81_PANEL_ZOOM);
  EXPECT_FALSE(Enabled(MENU_SCENE_81_PANEL_ZOOM, CMP_BOLT_SPOT));
  ClickOn(MENU_SCENE_81_PANEL_ZOOM, CMP_HANDLE);
  EXPECT_TRUE(Bit(BIT_HANDLE_OFF));
  EXPECT_TRUE(Shown(MENU_SCENE_81, CMP_PANEL_NO_HANDLE));
  EXPECT_TRUE(RunUntil(EV_ADD_JOURNAL_ENTRY, 0.8));
  EXPECT_FALSE(WasPosted(EV_SCENE_81_PANEL_OPEN));  // a click pulls the handle only
  EXPECT_TRUE(Enabled(MENU_SCENE_81_PANEL_ZOOM, CMP_BOLT_SPOT));
  ClickOn(MENU_SCENE_81_PANEL_ZOOM, CMP_BOLT_SPOT);
  EXPECT_STREQ(Message(), L"Bolted");
  Use(ITEM_TOOL, MENU_SCENE_81_PANEL_ZOOM, CMP_BOLT_SPOT);
  EXPECT_TRUE(Bit(BIT_BOLTS_OFF));
  EXPECT_FALSE(RunUntil(EV_SCENE_81_BOLTS_FALL, 9.7));
  EXPECT_TRUE(RunUntil(EV_SCENE_81_BOLTS_FALL, 0.2));
  EXPECT_TRUE(RunUntil(EV_SCENE_81_ROPE_READY, 1.8));
  Step();
  ClickOn(MENU_SCENE_81_PANEL_ZOOM, CMP_ROPE_LOOP);
  EXPECT_TRUE(Bit(BIT_DOOR_OPEN));
  EXPECT_FALSE(Enabled(MENU_SCENE_81, CMP_PANEL_OPENER));
  EXPECT_TRUE(RunUntil(EV_SCENE_81_DOOR_OPEN, 1.1));
  Step();
  EXPECT_TRUE(Shown(MENU_SCENE_81, CMP_OPEN_DOOR));
  ClickOn(MENU_SCENE_81, CMP_DOOR);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_85));
}

// A visit cut short during the strokes, then one cut short right after the
// rope: each next visit shows where the panel's steps ended.
TEST_F(Scene81Test, VisitsCutShortShowTheirEndState) {
  Enter();
  ClickOn(MENU_SCENE_81, CMP_PANEL_OPENER);
  ClickOn(MENU_SCENE_81_PANEL_ZOOM, CMP_HANDLE);
  RunFor(0.5);
  Use(ITEM_TOOL, MENU_SCENE_81_PANEL_ZOOM, CMP_BOLT_SPOT);
  RunFor(2.0);
  Revisit();
  Step();
  for (int id : {CMP_BOLT_FIRST, CMP_HANDLE_COVER, CMP_PANEL_ANIM}) EXPECT_FALSE(Shown(MENU_SCENE_81_PANEL_ZOOM, id));
  EXPECT_TRUE(Enabled(MENU_SCENE_81_PANEL_ZOOM, CMP_ROPE_LOOP));
  EXPECT_NE(CaughtSparkle(SPARKLE_ROPE, CMP_ROPE_LOOP), nullptr);
  ClickOn(MENU_SCENE_81, CMP_PANEL_OPENER);
  ClickOn(MENU_SCENE_81_PANEL_ZOOM, CMP_ROPE_LOOP);
  Revisit(0.1);
  Step();
  EXPECT_TRUE(Shown(MENU_SCENE_81, CMP_OPEN_DOOR));
  EXPECT_FALSE(Enabled(MENU_SCENE_81_PANEL_ZOOM, CMP_ROPE_LOOP));
  ClickOn(MENU_SCENE_81, CMP_DOOR);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_85));
}

// Three hits in a row win once; the prize rises, is taken, and its radio
// line plays once, after the reward.
TEST_F(Scene81Test, ThreeHitsWinThePrizeAndItsRadioLine) {
  Enter();
  ArmTheRifle();
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  for (int k = 0; k < 3; ++k) HitCurrent();
  EXPECT_TRUE(Bit(BIT_GAME_WON));
  EXPECT_FALSE(scene.IsAiming());
  EXPECT_TRUE(RunUntil(EV_SCENE_81_PRIZE_READY, 1.2));
  Step();
  EXPECT_TRUE(Enabled(MENU_SCENE_81_TARGET_ZOOM, ITEM_RHOMBUS_PART));
  ClickOn(MENU_SCENE_81_TARGET_ZOOM, ITEM_RHOMBUS_PART);
  EXPECT_TRUE(Bit(BIT_PRIZE_TAKEN));
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_EQ(Record()->map_minigame[0], 0);
  Post(EV_REWARD_CLOSED);
  EXPECT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.7));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
  Revisit();
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 0.7));
  EXPECT_FALSE(Enabled(MENU_SCENE_81, CMP_TARGET_OPENER));
  Revisit();
  Leave();  // the visit's radio check does not outlive it
  EXPECT_FALSE(RunUntil(EV_SCENE_81_RADIO_LINE, 0.7));
  EXPECT_FALSE(Shown(MENU_SCENE_81, CMP_PRIZE_IN_BOX));
}

TEST_F(Scene81Test, WinningPostsTheSolveOnceWhateverFollows) {
  Enter();
  ArmTheRifle();
  Posted().clear();
  for (int k = 0; k < 3; ++k) HitCurrent();
  Post(EV_SKIP_PUZZLE);
  RunFor(1.0);
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
}

// A miss at the second target drops it and starts over with the first; a
// shot near the target sounds as a near miss but resets as well.
TEST_F(Scene81Test, AMissStartsTheSeriesAgain) {
  Enter();
  ArmTheRifle();
  HitCurrent();
  ASSERT_EQ(scene.Series().Current(), 1);
  const Vec2 c = HitCentre(1);
  ShootAt({c.x + 0.02f, c.y});
  EXPECT_TRUE(WasPosted(EV_SCENE_81_MISS) || RunUntil(EV_SCENE_81_MISS, 0.1));
  RunFor(0.6 + 0.6 + 0.7);
  EXPECT_EQ(scene.Series().Current(), 0);
  EXPECT_TRUE(scene.Series().IsUp(0));
  EXPECT_FALSE(Bit(BIT_GAME_WON));
  for (int k = 0; k < 3; ++k) HitCurrent();
  EXPECT_TRUE(Bit(BIT_GAME_WON));
}

// The skip ends the game as a win, and a revisit before the part is taken
// shows the box up with the part ready and sparkling.
TEST_F(Scene81Test, TheSkipWinsAndTheRaisedPrizeWaitsOnTheNextVisit) {
  Enter();
  ArmTheRifle();
  Posted().clear();
  Post(EV_SKIP_PUZZLE);
  RunFor(0.75 + 0.1);
  EXPECT_TRUE(Bit(BIT_GAME_WON));
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  Revisit();
  Step();
  EXPECT_TRUE(Enabled(MENU_SCENE_81_TARGET_ZOOM, ITEM_RHOMBUS_PART));
  EXPECT_NE(CaughtSparkle(SPARKLE_PRIZE, ITEM_RHOMBUS_PART), nullptr);
  EXPECT_FALSE(Enabled(MENU_SCENE_81_TARGET_ZOOM, CMP_STAND));
  EXPECT_TRUE(Shown(MENU_SCENE_81, CMP_RIFLE_ON_STAND));
  EXPECT_FALSE(scene.Series().IsActive());
}

// A visit left during a series starts a fresh one with the first target.
TEST_F(Scene81Test, ASeriesLeftHalfwayStartsAgainFromTheFirstTarget) {
  Enter();
  ArmTheRifle();
  HitCurrent();
  Revisit();
  RunFor(0.7);
  EXPECT_EQ(scene.Series().Current(), 0);
  EXPECT_TRUE(scene.Series().IsUp(0));
  ClickOn(MENU_SCENE_81, CMP_TARGET_OPENER);
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
}

TEST_F(Scene81Test, TheFlickerTheSwayAndTheRifleFrameStayInRange) {
  for (float t = 0.0f; t < 30.0f; t += 0.37f) {
    EXPECT_LE(cScene81::FlickerAlpha(t), 1.0f);
    EXPECT_GE(cScene81::FlickerAlpha(t), 0.5f);
    const Vec2 s = cScene81::Sway(t);
    EXPECT_LE(std::abs(s.x), 0.0101f);
    EXPECT_LE(std::abs(s.y), 0.0101f);
  }
  EXPECT_EQ(cScene81::GunFrame(-0.2594f), 0);
  EXPECT_EQ(cScene81::GunFrame(0.0f), 13);
  EXPECT_EQ(cScene81::GunFrame(5.0f), 27);
}

TEST_F(Scene81Test, HintsFollowThePanelThenTheGame) {
  Enter();
  const std::initializer_list<int> closeUps = {MENU_SCENE_81_PANEL_ZOOM, MENU_SCENE_81_TARGET_ZOOM};
  constexpr int kPanel = MENU_SCENE_81_PANEL_ZOOM;
  constexpr int kTargets = MENU_SCENE_81_TARGET_ZOOM;
  ExpectHints(
      {
          {{}, {}, {}, -1, EV_HINT_ANSWER, 0.6683f},
          {{ITEM_CAR_PART}, {}, {}, -1, EV_FREE_HINT_ANSWER, -0.3255f},
          {{ITEM_CAR_PART}, {}, {}, kPanel, EV_HINT_ANSWER, 0.0188f},
          {{ITEM_CAR_PART, ITEM_TOOL}, {}, {BIT_HANDLE_OFF}, -1, EV_FREE_HINT_ANSWER, -0.3255f},
          {{ITEM_CAR_PART, ITEM_TOOL}, {}, {BIT_HANDLE_OFF}, kPanel, EV_HINT_ANSWER, -0.0834f},
          {{ITEM_CAR_PART, ITEM_TOOL}, {ITEM_TOOL}, {BIT_HANDLE_OFF, BIT_BOLTS_OFF}, kPanel, EV_HINT_ANSWER, 0.0053f},
          {{ITEM_CAR_PART, ITEM_RIFLE}, {}, {BIT_HANDLE_OFF, BIT_DOOR_OPEN}, -1, EV_FREE_HINT_ANSWER, 0.2714f},
          {{ITEM_CAR_PART, ITEM_RIFLE}, {}, {BIT_HANDLE_OFF}, kTargets, EV_HINT_ANSWER, -0.0053f},
          {{ITEM_CAR_PART, ITEM_RIFLE}, {}, {BIT_HANDLE_OFF, BIT_RIFLE_PLACED}, kTargets, EV_HINT_ANSWER, -0.0083f},
          {{ITEM_CAR_PART, ITEM_RIFLE}, {}, {BIT_HANDLE_OFF, BIT_RIFLE_PLACED, BIT_GAME_WON}, kTargets,
           EV_HINT_ANSWER, 0.2443f},
          {{ITEM_CAR_PART, ITEM_RIFLE}, {}, {BIT_HANDLE_OFF, BIT_PRIZE_TAKEN}, -1, EV_HINT_ANSWER, std::nullopt},
      },
      closeUps);
}

// The rifle shows the frame of the pointer's place; a shot leaves both
// smokes at the sight; a hit plays the target's flip from standing to flat.
TEST_F(Scene81Test, AHitFlipsTheTargetOnItsStripAndAShotSmokes) {
  WriteAtlas("data/ce/scene81/targetAnim2", 6);  // target 0
  WriteAtlas("data/ce/scene81/gunAnim", 28);
  Enter();
  ArmTheRifle();
  cAnimatedWindowUV2* target = Strip(CMP_TARGET_FIRST);
  ASSERT_NE(target, nullptr);
  EXPECT_FALSE(target->IsPlaying());
  ShootAt(HitCentre(0));
  Vec2 p;
  GetMouseWorldPos(&p);
  ASSERT_NE(Strip(CMP_RIFLE), nullptr);
  ASSERT_EQ(Strip(CMP_RIFLE)->GetSequence().size(), 1u);
  EXPECT_EQ(Strip(CMP_RIFLE)->GetSequence()[0], cScene81::GunFrame(p.x));
  for (int id : {CMP_SMOKE_PUFF, CMP_SMOKE_LINGER})
    EXPECT_GT(Component(MENU_SCENE_81_TARGET_ZOOM, id)->AsEmitter()->GetParticleCount(), 0) << id;
  EXPECT_TRUE(target->IsPlaying());
  RunFor(0.8);
  EXPECT_EQ(target->GetCurrentFrame(), 0);
}
