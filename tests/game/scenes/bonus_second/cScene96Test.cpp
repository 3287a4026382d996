// Hidden-object scene 96, the junk store, on the real GUI manager and the
// virtual clock: the hunt chosen by what is owed, a hunt kept across
// visits, the robot and the bicycle put together from carried parts, the
// flask filled under the tap, the books onto their stack, finds recorded
// only when accepted, the end with its reward, and the lamp's flicker.
#include "game/scenes/bonus_second/cScene96.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/FrameworkEvents.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "game/state/CursorEvents.h"
#include "platform/system/Random.h"
#include "tests/game/scenes/HOSceneTest.h"

using namespace scene96;

namespace {

constexpr int kRoom = MENU_SCENE_96;
constexpr Vec2 kOnTheRobot{-0.52f, 0.40f};
constexpr Vec2 kOnTheBicycle{0.36f, -0.23f};
constexpr Vec2 kElsewhere{0.0f, 0.30f};
constexpr Vec2 kArmSpot{0.63f, 0.22f};  // inside the arm's hit polygon
constexpr float kTapX = 0.048f;
constexpr Vec2 kOnBook3{-0.1015f, -0.35f};  // inside the third book's slanted hit quad

const char* const kPicturesClicked[] = {
    "deactivator_H", "gas_lamp_H",    "record_H",       "contrabass_H", "scoop_H",       "tape_measure_H",
    "wrench_H",      "wallet_H",      "animal_trap_H",  "ski_H",        "suitcase_H",    "plunger_H",
    "duster_H",      "tent_drawing_H", "milk_bottle_H", "grindstone_H", "shovel_H",      "thermometer_H",
    "umbrella_H",    "rag_H",         "anchor_H",       "pruner_H",     "submarine_H",   "mop_H",
    "crayons_H",     "spider_H",      "brass_cup_H",    "boxing_glove_H", "prize_cup_H", "meter_H",
    "watering_can_H", "meat_grinder_H", "chain",        "kaleidoscope_H", "clothes_hanger", "vest_H",
    "heart_H",       "robot_body_scene", "robot_arm_free", "robot_arm_scene", "robot_leg_free", "robot_leg_scene",
    "bicycle_H",     "bicycle_wheel_front_scene", "bicycle_wheel_rear_scene", "flask_free", "flask_scene",
    "book_1_scene",  "book_2_scene",  "book_3_scene",   "book_1_free",  "book_2_free",   "book_3_free"};

}  // namespace

class Scene96Test : public HOSceneTest<cScene96> {
 protected:
  void SetUp() override {
    HOSceneTest::SetUp();
    plat::SeedRand(96);
    MakeMapMarkers(4);
    Record(LOCATION)->map_ho = {1};
    gui->CreateMenu(MENU_FLAG_HO_FIND);
    for (const char* name : kPicturesClicked) WritePicture(std::string("data/ce/scene96/") + name + ".png");
  }
  void BuildRobot() {
    Carry(SpotOf(kRoom, CMP_LEG_SPOT), kOnTheRobot);
    RunFor(0.2);
    Carry(kArmSpot, kOnTheRobot);
    RunFor(0.2);
  }
  void BuildBicycle() {
    Carry(SpotOf(kRoom, CMP_FRONT_WHEEL_SPOT), kOnTheBicycle);
    RunFor(0.2);
    Carry(SpotOf(kRoom, CMP_REAR_WHEEL_SPOT), kOnTheBicycle);
    RunFor(0.2);
  }
  // The hunt of `reward` entered as the player comes to it: the manhole
  // open; for the deactivator part's, the tool had and the power station
  // visited besides.
  void EnterHunt(int reward) {
    SetBitOf(shared::kPlazaManholeOpen);
    if (reward == ITEM_DEACTIVATOR_PART) {
      SetBitOf(shared::kPowerStationVisited);
      profile->AddFoundInvObject(ITEM_TOOL);
    }
    HOSceneTest::EnterHunt(reward);
  }
  // The flask held under the tap at `height` for `seconds`.
  void HoldFlask(float height, double seconds) {
    Pick(SpotOf(kRoom, CMP_FLASK_SPOT));
    PointAt(Vec2(kTapX, height));
    RunFor(seconds);
  }
};

TEST_F(Scene96Test, TheHuntDueChoosesItsHalfAndItsThreeObjectsAlwaysDrawn) {
  const struct {
    int reward, group;
    std::set<int> forced;
    std::set<int> spotsOn, spotsOff;
  } hunts[] = {
      {ITEM_TOOL, 0, {OBJ_WRENCH, OBJ_ROBOT, OBJ_FLASK}, {CMP_LEG_SPOT, CMP_ARM_SPOT, CMP_FLASK_SPOT},
       {CMP_FRONT_WHEEL_SPOT, CMP_REAR_WHEEL_SPOT, CMP_BOOK_1, CMP_BOOK_3}},
      {ITEM_DEACTIVATOR_PART, 1, {OBJ_DEACTIVATOR, OBJ_BICYCLE, OBJ_BOOKS}, {CMP_FRONT_WHEEL_SPOT, CMP_BOOK_2},
       {CMP_LEG_SPOT, CMP_ARM_SPOT, CMP_FLASK_SPOT}},
  };
  for (const auto& h : hunts) {
    *Record() = cSceneState{};
    EnterHunt(h.reward);
    const std::set<int> listed = SceneFixture::Listed(scene.hoManager);
    EXPECT_EQ(listed.size(), 12u);
    for (int id : listed) EXPECT_EQ(scene.hoManager.FindObject(id)->GetGroup(), h.group) << id;
    for (int id : h.forced) EXPECT_TRUE(listed.count(id)) << id;
    for (int id : h.spotsOn) EXPECT_TRUE(Enabled(kRoom, id)) << id;
    for (int id : h.spotsOff) EXPECT_FALSE(Enabled(kRoom, id)) << id;
    Leave();
  }
}

// Four finds, a visit away: the same list with those four gone from the
// picture; two quick clicks on one object count once.
TEST_F(Scene96Test, AHuntGoesOnWhereItWasLeft) {
  EnterHunt(ITEM_DEACTIVATOR_PART);
  std::vector<int> found;
  for (int id : SceneFixture::Listed(scene.hoManager)) {
    if (found.size() == 4 || id == OBJ_BICYCLE || id == OBJ_BOOKS) continue;
    Posted().clear();
    const Vec2 at = CentreOf(kRoom, id);
    Click(at);
    Click(at);
    Step();
    EXPECT_EQ(Count(EV_HO_OBJECT_FOUND), 1) << id;
    gui->HideMenu(MENU_FLAG_HO_FIND);
    RunFor(0.15);
    found.push_back(id);
  }
  Revisit();
  EXPECT_EQ(scene.hoManager.GetActiveCount(), 8);
  for (int id : found) {
    EXPECT_FALSE(Listed(id));
    EXPECT_FALSE(Shown(kRoom, id));
  }
}

// The tool's hunt under way when the power station is first visited goes
// on with its finds, whatever the record's reward id says; once the tool is
// had, the next visit plays the deactivator part's hunt.
TEST_F(Scene96Test, AHuntUnderWayGoesOnWhenTheOtherFallsDue) {
  EnterHunt(ITEM_TOOL);
  FindAt(CentreOf(kRoom, OBJ_WRENCH));
  const std::set<int> left = SceneFixture::Listed(scene.hoManager);
  Leave();
  SetBitOf(shared::kPowerStationVisited);
  Record()->rewardid = ITEM_DEACTIVATOR_PART;  // as the station's script once wrote
  Enter();
  RunFor(0.2);
  EXPECT_EQ(scene.GetGame(), GAME_TOOL);
  EXPECT_EQ(SceneFixture::Listed(scene.hoManager), left);
  EXPECT_FALSE(Shown(kRoom, OBJ_WRENCH));
  Leave();
  Record()->ClearHiddenObjectLists();  // the hunt ended
  profile->AddFoundInvObject(ITEM_TOOL);
  Enter();
  RunFor(0.2);
  EXPECT_EQ(scene.GetGame(), GAME_DEACTIVATOR);
  EXPECT_EQ(Record()->rewardid, ITEM_DEACTIVATOR_PART);
}

// After a restart the hunt and the robot's leg on its body are read back
// from the profile's file.
TEST_F(Scene96Test, AHuntAndItsStepsSurviveARestart) {
  EnterHunt(ITEM_TOOL);
  Carry(SpotOf(kRoom, CMP_LEG_SPOT), kOnTheRobot);
  RunFor(0.2);
  FindAt(CentreOf(kRoom, OBJ_WRENCH));
  ASSERT_FALSE(Listed(OBJ_WRENCH));
  const std::set<int> listed = SceneFixture::Listed(scene.hoManager);
  Restart();
  EXPECT_EQ(SceneFixture::Listed(scene.hoManager), listed);
  EXPECT_FALSE(Shown(kRoom, OBJ_WRENCH));
  EXPECT_TRUE(Shown(kRoom, CMP_LEG_ATTACHED));
  EXPECT_FALSE(Enabled(kRoom, CMP_LEG_SPOT));
  EXPECT_FLOAT_EQ(HintOf(OBJ_ROBOT).x, 0.6262f);
}

// The arm first, then the leg: the robot's hint moves from the leg to the
// robot, its eyes blink, and its click finds it; the eyes go dark. A click
// on the whole robot that the find refuses records nothing.
TEST_F(Scene96Test, TheRobotPutTogetherIsFoundByItsClick) {
  EnterHunt(ITEM_TOOL);
  EXPECT_FALSE(Enabled(kRoom, OBJ_ROBOT));
  Carry(kArmSpot, kElsewhere);
  RunFor(0.3);
  EXPECT_FALSE(Bit(BIT_ARM_ON));
  EXPECT_TRUE(Enabled(kRoom, CMP_ARM_SPOT));
  Carry(kArmSpot, kOnTheRobot);
  EXPECT_TRUE(Bit(BIT_ARM_ON));
  EXPECT_FLOAT_EQ(HintOf(OBJ_ROBOT).x, -0.5044f);  // still the leg
  RunFor(0.2);
  Carry(SpotOf(kRoom, CMP_LEG_SPOT), kOnTheRobot);
  EXPECT_TRUE(Bit(BIT_LEG_ON));
  EXPECT_TRUE(Enabled(kRoom, OBJ_ROBOT));
  EXPECT_FLOAT_EQ(HintOf(OBJ_ROBOT).x, -0.5255f);
  bool blinked = false;
  for (int frame = 0; frame < 20; ++frame) {
    Step();
    blinked = blinked || !Shown(kRoom, CMP_ROBOT_EYES);
  }
  EXPECT_TRUE(blinked);
  gui->ShowMenu(MENU_FLAG_HO_FIND);
  PostClick(EV_SCENE_96_CLICK_ROBOT, kRoom, OBJ_ROBOT);
  Step();
  EXPECT_FALSE(Bit(BIT_ROBOT_FOUND));
  gui->HideMenu(MENU_FLAG_HO_FIND);
  Revisit();
  EXPECT_TRUE(Enabled(kRoom, OBJ_ROBOT));
  FindAt(CentreOf(kRoom, OBJ_ROBOT));
  EXPECT_TRUE(Bit(BIT_ROBOT_FOUND));
  EXPECT_FALSE(Listed(OBJ_ROBOT));
  RunFor(0.3);
  EXPECT_FALSE(Shown(kRoom, CMP_ROBOT_EYES));
}

// The front wheel first moves the bicycle's hint to the rear wheel; the
// rear wheel first leaves it on the front wheel; both make it clickable.
TEST_F(Scene96Test, BothWheelsOnMakeTheBicycle) {
  const struct {
    int first, second;
    float hintBetween;
  } orders[] = {{CMP_FRONT_WHEEL_SPOT, CMP_REAR_WHEEL_SPOT, 0.5059f},
                {CMP_REAR_WHEEL_SPOT, CMP_FRONT_WHEEL_SPOT, -0.2518f}};
  for (const auto& o : orders) {
    *Record() = cSceneState{};
    EnterHunt(ITEM_DEACTIVATOR_PART);
    Carry(SpotOf(kRoom, o.first), kOnTheBicycle);
    EXPECT_FLOAT_EQ(HintOf(OBJ_BICYCLE).x, o.hintBetween);
    EXPECT_FALSE(Enabled(kRoom, OBJ_BICYCLE));
    RunFor(0.2);
    Carry(SpotOf(kRoom, o.second), kOnTheBicycle);
    EXPECT_TRUE(Enabled(kRoom, OBJ_BICYCLE));
    EXPECT_FLOAT_EQ(HintOf(OBJ_BICYCLE).x, 0.3751f);
    RunFor(0.2);
    FindAt(SpotOf(kRoom, OBJ_BICYCLE));
    EXPECT_TRUE(Bit(BIT_BICYCLE_FOUND));
    EXPECT_FALSE(Shown(kRoom, CMP_FRONT_WHEEL_ON));
    Leave();
  }
}

// Held high the drop falls in fewer frames and sooner; away from the tap it
// takes the whole fall and splashes; the flask taken away cancels a drop
// still falling. Seven drops fill it, the levels showing on the way, and
// it is found where it is held.
TEST_F(Scene96Test, TheFlaskHeldUnderTheTapFillsAndIsFound) {
  EnterHunt(ITEM_TOOL);
  const struct {
    float height;
    size_t frames;
    float seconds;
  } bands[] = {{0.40f, 7, 0.12f}, {-0.13f, 13, 0.48f}};
  for (const auto& b : bands) {
    HoldFlask(b.height, 0.0);
    ASSERT_TRUE(RunUntil(EV_SCENE_96_DRIP, 1.0));
    const int before = scene.GetDropCount();
    cAnimatedWindowUV2* drop = Component(kRoom, CMP_DROP)->AsAnimatedWindowUV2();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->GetSequence().size(), b.frames) << b.height;
    EXPECT_FLOAT_EQ(drop->GetDuration(), b.seconds) << b.height;
    PointAt(kElsewhere);  // away before the drop lands: it is not counted
    Step();
    Post(EV_MOUSE_LEFT_UP);
    RunFor(0.6);
    EXPECT_EQ(scene.GetDropCount(), before) << b.height;
  }
  EXPECT_TRUE(Shown(kRoom, CMP_FLASK_STANDING));
  Posted().clear();
  RunFor(1.5);
  EXPECT_EQ(Count(EV_SCENE_96_DROP_SPLASH), 2);
  EXPECT_EQ(Component(kRoom, CMP_DROP)->AsAnimatedWindowUV2()->GetSequence().size(), 15u);
  HoldFlask(0.0f, 0.1);
  for (int guard = 0; guard < 600 && scene.GetDropCount() < 6; ++guard) Step();
  EXPECT_TRUE(Bit(BIT_WATER_3));
  EXPECT_TRUE(Shown(kRoom, CMP_WATER_3));
  EXPECT_FALSE(Shown(kRoom, CMP_WATER_1));
  RunFor(1.2);
  EXPECT_TRUE(Bit(BIT_FLASK_FULL));
  EXPECT_FALSE(Listed(OBJ_FLASK));
  EXPECT_FALSE(scene.IsBusy());
}

// The books in any order: each flies to the stack, the hint leads to the
// last one still lying (also after a visit away), the third finds the stack.
TEST_F(Scene96Test, ThreeBooksOnTheStackFindIt) {
  EnterHunt(ITEM_DEACTIVATOR_PART);
  Click(kOnBook3);
  RunFor(0.4);
  EXPECT_TRUE(Bit(BIT_BOOK_3));
  EXPECT_TRUE(Shown(kRoom, CMP_STACK_1));
  EXPECT_FLOAT_EQ(HintOf(OBJ_BOOKS).x, -0.0985f);  // book 2
  Revisit();
  EXPECT_FALSE(Shown(kRoom, CMP_BOOK_3));
  EXPECT_TRUE(Shown(kRoom, CMP_STACK_1));
  EXPECT_FLOAT_EQ(HintOf(OBJ_BOOKS).y, 0.1947f);
  Click(CentreOf(kRoom, CMP_BOOK_2));
  RunFor(0.4);
  EXPECT_FLOAT_EQ(HintOf(OBJ_BOOKS).x, 0.2849f);  // book 1
  EXPECT_TRUE(Listed(OBJ_BOOKS));
  Click(CentreOf(kRoom, CMP_BOOK_1));
  RunFor(0.4);
  EXPECT_TRUE(Bit(BIT_BOOK_1));
  EXPECT_TRUE(Bit(BIT_STACK_DONE));
  EXPECT_FALSE(Listed(OBJ_BOOKS));
  EXPECT_FALSE(Shown(kRoom, CMP_STACK_1 + 2));
}

// A part carried over the list at the bottom is let go at once and goes home.
TEST_F(Scene96Test, APartCarriedOverTheListGoesHome) {
  EnterHunt(ITEM_DEACTIVATOR_PART);
  Pick(SpotOf(kRoom, CMP_FRONT_WHEEL_SPOT));
  EXPECT_TRUE(scene.IsBusy());
  PointAt(Vec2(0.0f, -0.40f));
  Step();
  RunFor(0.4);
  EXPECT_FALSE(scene.IsBusy());
  EXPECT_TRUE(Enabled(kRoom, CMP_FRONT_WHEEL_SPOT));
  EXPECT_FALSE(Bit(BIT_FRONT_WHEEL_ON));
  EXPECT_TRUE(WasPosted(EV_RESTORE_CURSOR_OPACITY));
}

// The last flight ends the hunt: passed, the lists empty, the record's
// reward, the plaza's entrance still marked.
TEST_F(Scene96Test, TheLastFlightEndsTheHuntWithTheReward) {
  EnterHunt(ITEM_DEACTIVATOR_PART);
  for (int id : SceneFixture::Listed(scene.hoManager))
    if (id != OBJ_BICYCLE && id != OBJ_BOOKS) FindAt(CentreOf(kRoom, id));
  BuildBicycle();
  FindAt(SpotOf(kRoom, OBJ_BICYCLE));
  for (Vec2 book : {CentreOf(kRoom, CMP_BOOK_1), CentreOf(kRoom, CMP_BOOK_2), kOnBook3}) {
    Click(book);
    RunFor(0.4);
  }
  gui->HideMenu(MENU_FLAG_HO_FIND);
  ASSERT_EQ(scene.hoManager.GetActiveCount(), 0);
  scenetest::g_rewardItem = -1;
  LastFlightLands(OBJ_BOOKS);
  EXPECT_TRUE(profile->IsScenePassed(96));
  EXPECT_TRUE(Record()->activeItems.empty());
  EXPECT_EQ(scenetest::g_rewardItem, ITEM_DEACTIVATOR_PART);
  EXPECT_EQ(Record(LOCATION)->map_ho[0], 1);
}

// The lamp flickers within its band the whole time.
TEST_F(Scene96Test, TheLampFlickersBetweenItsBounds) {
  EnterHunt(ITEM_TOOL);
  float low = 1.0f, high = 0.0f;
  for (int frame = 0; frame < 600; ++frame) {
    Step();
    low = std::min(low, Alpha(kRoom, CMP_LAMP));
    high = std::max(high, Alpha(kRoom, CMP_LAMP));
  }
  EXPECT_GE(low, 0.42f);
  EXPECT_LE(high, 0.7f);
  EXPECT_GT(high - low, 0.05f);
}

