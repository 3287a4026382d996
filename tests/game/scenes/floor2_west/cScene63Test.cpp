// Hidden-object scene 63 on the real GUI manager and the virtual clock: the
// two rounds chosen by the reward id, the cabinet door, the tools carried in
// the hand and let go, the razor, the bubble and the origami, a round resumed
// after leaving, the end with its reward, and the hints.
#include "game/scenes/floor2_west/cScene63.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/FrameworkEvents.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "platform/system/Random.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

using namespace scene63;

constexpr int kRoom = MENU_SCENE_63;

constexpr int kFirstGroup[] = {11, 16, 17, 19, 21, 23, 25, 31, 33, 36, 39, 41, 46, 48, 4630};
constexpr int kSecondGroup[] = {10, 12, 14, 15, 18, 20, 22, 24, 30, 32, 38, 40, 42, 45, 49, 4631};


}  // namespace

class Scene63Test : public SceneTest<cScene63> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    PlayCloseUps();
    MakeMapMarkers(4);
    plat::SeedRand(63);
    gui->CreateMenu(MENU_FLAG_HO_FIND);
    Record(HOST)->map_ho = {1};
    WritePicture("data/scene63/door_animation.png", 3072, 1024);
    PointAt(Vec2(0.0f, 0.2f));
  }
  void EnterRound(int reward) {
    Record(63)->rewardid = reward;
    Enter();
    Step();
  }
  void OpenDoor() {
    PostClick(EV_SCENE_63_DOOR_CLICKED, kRoom, CMP_DOOR);
    RunFor(0.8);
  }
};

TEST_F(Scene63Test, TheRewardIdChoosesTheRoundItsObjectsAndItsSteps) {
  const struct {
    int reward;
    bool first;
    std::set<int> group;
    std::set<int> forced;
    std::set<int> outOfReach;  // the other round's steps
  } rounds[] = {
      {4630, true, {std::begin(kFirstGroup), std::end(kFirstGroup)}, {36, 25, 4630}, {44, 14}},
      {-1, true, {std::begin(kFirstGroup), std::end(kFirstGroup)}, {36, 25, 4630}, {44, 14}},
      {4631, false, {std::begin(kSecondGroup), std::end(kSecondGroup)}, {42, 14, 4631}, {13, 25, 36}},
  };
  for (const auto& round : rounds) {
    *Record(63) = cSceneState{};
    EnterRound(round.reward);
    EXPECT_EQ(scene.IsFirstRound(), round.first);
    const std::set<int> listed = Listed(scene.hoManager);
    EXPECT_EQ(listed.size(), 12u);
    for (int id : listed) EXPECT_TRUE(round.group.count(id)) << id;
    for (int id : round.forced) EXPECT_TRUE(listed.count(id)) << id;
    for (int id : round.outOfReach) EXPECT_FALSE(Component(kRoom, id)->IsEnabled()) << id;
    // Behind the shut door nothing reacts.
    for (int id : {12, 15, 20, 22, 33, 46, 18, 10}) EXPECT_FALSE(Component(kRoom, id)->IsEnabled()) << id;
    EXPECT_TRUE(WasPosted(EV_SHOW_HO_LIST));
    Leave();
  }
}

TEST_F(Scene63Test, TheFirstRoundRunsThroughItsStepsToTheSuctionCup) {
  EnterRound(4630);
  // Objects of the other round, or behind the door, are not found.
  Find(kRoom, OBJ_CLEAN_TOOTH);
  PostClick(EV_SCENE_63_PIPETTE_CLICKED, kRoom, OBJ_PIPETTE);
  EXPECT_FALSE(WasPosted(EV_HO_OBJECT_FOUND));

  // The door opens; the pipette counts only once the door has come to rest.
  PostClick(EV_SCENE_63_DOOR_CLICKED, kRoom, CMP_DOOR);
  EXPECT_TRUE(Bit(63, BIT_DOOR_OPEN));
  EXPECT_FALSE(Component(kRoom, OBJ_PIPETTE)->IsEnabled());  // the next queue pass
  Step();
  EXPECT_TRUE(Component(kRoom, OBJ_PIPETTE)->IsEnabled());
  const bool pipetteListed = scene.hoManager.IsActive(OBJ_PIPETTE);
  PostClick(EV_SCENE_63_PIPETTE_CLICKED, kRoom, OBJ_PIPETTE);
  EXPECT_TRUE(scene.hoManager.IsActive(OBJ_PIPETTE) == pipetteListed);
  RunFor(0.8);
  Posted().clear();
  PostClick(EV_SCENE_63_PIPETTE_CLICKED, kRoom, OBJ_PIPETTE);
  gui->HideMenu(MENU_FLAG_HO_FIND);
  EXPECT_FALSE(scene.hoManager.IsActive(OBJ_PIPETTE));
  EXPECT_EQ(WasPosted(EV_HO_OBJECT_FOUND), pipetteListed);

  // The batteries in the hand hide the cursor and keep the objects away...
  PointAt(Vec2(0.45f, -0.18f));
  Posted().clear();
  PostClick(EV_SCENE_63_RAZOR_CLICKED, kRoom, OBJ_RAZOR);  // nothing in the hand: nothing happens
  EXPECT_FALSE(Bit(63, BIT_RAZOR_LOADED));
  PostClick(EV_SCENE_63_BATTERIES_PICKED, kRoom, CMP_BATTERIES);
  Step();
  EXPECT_TRUE(scene.AreBatteriesHeld());
  ASSERT_NE(Last(EV_SET_CURSOR_OPACITY), nullptr);
  EXPECT_EQ(Last(EV_SET_CURSOR_OPACITY)->desc, 0);
  Find(kRoom, OBJ_SUCKER);
  EXPECT_TRUE(scene.hoManager.IsActive(OBJ_SUCKER));
  // ...a press away from the razor lets them go back to their place...
  Post(EV_MOUSE_LEFT_PRESSED);
  EXPECT_FALSE(scene.AreBatteriesHeld());
  RunFor(0.3);
  EXPECT_TRUE(Component(kRoom, CMP_BATTERIES)->IsVisible());
  EXPECT_TRUE(Component(kRoom, CMP_BATTERIES)->IsEnabled());
  // ...and the razor takes them: it buzzes and shakes, and can be found.
  PostClick(EV_SCENE_63_BATTERIES_PICKED, kRoom, CMP_BATTERIES);
  PointAt(Vec2(0.65f, 0.28f));
  Post(EV_MOUSE_LEFT_PRESSED);  // on the razor: kept
  PostClick(EV_SCENE_63_RAZOR_CLICKED, kRoom, OBJ_RAZOR);
  EXPECT_TRUE(Bit(63, BIT_RAZOR_LOADED));
  EXPECT_FALSE(Component(kRoom, CMP_BATTERIES)->IsVisible());
  EXPECT_TRUE(RunUntil(EV_SCENE_63_RAZOR_SHAKE_LEFT, 0.4));
  Find(kRoom, OBJ_RAZOR);
  EXPECT_TRUE(Bit(63, BIT_RAZOR_FOUND));

  // Four clicks fold the origami, which can then be found.
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(Bit(63, BIT_ORIGAMI_FOLDED));
    PostClick(EV_SCENE_63_ORIGAMI_CLICKED, kRoom, OBJ_ORIGAMI);
  }
  EXPECT_TRUE(Bit(63, BIT_ORIGAMI_FOLDED));
  EXPECT_TRUE(Component(kRoom, OBJ_ORIGAMI)->IsVisible());
  Find(kRoom, OBJ_ORIGAMI);
  EXPECT_FALSE(scene.hoManager.IsActive(OBJ_ORIGAMI));

  // The rest, then the last flight: passed, marker off, the suction cup.
  for (int id : Listed(scene.hoManager)) Find(kRoom, id);
  ASSERT_EQ(scene.hoManager.GetActiveCount(), 0);
  LastFlightLands(OBJ_SUCKER);
  EXPECT_TRUE(profile->IsScenePassed(63));
  EXPECT_EQ(Record(HOST)->map_ho[0], 0);
  EXPECT_EQ(scenetest::g_rewardItem, OBJ_SUCKER);
}

TEST_F(Scene63Test, TheSecondRoundBrushesTheToothAndReleasesTheBubble) {
  SetSceneBit(63, BIT_DOOR_OPEN);
  EnterRound(REWARD_SECOND_ROUND);
  EXPECT_FALSE(Component(kRoom, CMP_DOOR)->IsEnabled());
  EXPECT_FALSE(Component(kRoom, OBJ_CLEAN_TOOTH)->IsEnabled());

  // The brush carried below the shelf's edge falls back at once.
  PostClick(EV_SCENE_63_BRUSH_PICKED, kRoom, CMP_BRUSH);
  EXPECT_TRUE(scene.IsBrushHeld());
  EXPECT_TRUE(Component(kRoom, CMP_BRUSH_HELD)->IsVisible());
  Posted().clear();
  PointAt(Vec2(0.0f, -0.4f));
  Step();
  EXPECT_FALSE(scene.IsBrushHeld());
  EXPECT_TRUE(WasPosted(EV_SCENE_63_BRUSH_DROPPED));
  RunFor(0.3);
  EXPECT_TRUE(Component(kRoom, CMP_BRUSH)->IsEnabled());

  // A press on the tooth keeps it; the tooth's press scrubs it clean.
  PointAt(Vec2(0.05f, 0.06f));
  PostClick(EV_SCENE_63_TOOTH_PRESSED, kRoom, CMP_DIRTY_TOOTH);  // without the brush: nothing
  EXPECT_FALSE(Bit(63, BIT_TOOTH_BRUSHED));
  PostClick(EV_SCENE_63_BRUSH_PICKED, kRoom, CMP_BRUSH);
  PointAt(Vec2(-0.12f, 0.0f));
  Step();
  Post(EV_MOUSE_LEFT_PRESSED);
  EXPECT_TRUE(scene.IsBrushHeld());
  PostClick(EV_SCENE_63_TOOTH_PRESSED, kRoom, CMP_DIRTY_TOOTH);
  EXPECT_TRUE(Bit(63, BIT_TOOTH_BRUSHED));
  EXPECT_FALSE(scene.IsBrushHeld());
  RunFor(2.4);
  EXPECT_FALSE(Component(kRoom, OBJ_CLEAN_TOOTH)->IsEnabled());
  RunFor(0.4);
  EXPECT_TRUE(Component(kRoom, OBJ_CLEAN_TOOTH)->IsEnabled());
  Find(kRoom, OBJ_CLEAN_TOOTH);
  EXPECT_FALSE(scene.hoManager.IsActive(OBJ_CLEAN_TOOTH));

  // The bubble: released, then found.
  PostClick(EV_SCENE_63_BUBBLE_CLICKED, kRoom, OBJ_BUBBLE);
  EXPECT_TRUE(Bit(63, BIT_BUBBLE_RELEASED));
  RunFor(0.3);
  Find(kRoom, OBJ_BUBBLE);
  EXPECT_FALSE(scene.hoManager.IsActive(OBJ_BUBBLE));

  for (int id : Listed(scene.hoManager)) Find(kRoom, id);
  LastFlightLands(OBJ_TOILET_MAN);
  EXPECT_EQ(scenetest::g_rewardItem, OBJ_TOILET_MAN);
  EXPECT_TRUE(profile->IsScenePassed(63));
}

TEST_F(Scene63Test, ARoundResumedKeepsItsFindsTheBuzzButNotAHalfFoldedOrigami) {
  EnterRound(4630);
  OpenDoor();
  PostClick(EV_SCENE_63_BATTERIES_PICKED, kRoom, CMP_BATTERIES);
  PointAt(Vec2(0.65f, 0.28f));
  PostClick(EV_SCENE_63_RAZOR_CLICKED, kRoom, OBJ_RAZOR);
  PostClick(EV_SCENE_63_ORIGAMI_CLICKED, kRoom, OBJ_ORIGAMI);
  PostClick(EV_SCENE_63_ORIGAMI_CLICKED, kRoom, OBJ_ORIGAMI);
  EXPECT_EQ(scene.GetOrigamiStep(), 2);
  std::set<int> found;
  for (int id : Listed(scene.hoManager)) {
    if (id == OBJ_RAZOR || id == OBJ_ORIGAMI || found.size() == 4) continue;
    Find(kRoom, id);
    found.insert(id);
  }
  const std::set<int> left = Listed(scene.hoManager);
  Leave();

  Posted().clear();
  EnterRound(4630);
  EXPECT_EQ(Listed(scene.hoManager), left);
  for (int id : found) EXPECT_FALSE(Component(kRoom, id)->IsVisible()) << id;
  EXPECT_EQ(scene.GetOrigamiStep(), 0);
  EXPECT_TRUE(Component(kRoom, CMP_ORIGAMI_STEP)->IsVisible());
  EXPECT_FALSE(Component(kRoom, CMP_DOOR)->IsEnabled());
  EXPECT_TRUE(WasPosted(EV_SCENE_63_RAZOR_SHAKE_LEFT));  // the razor buzzes again at once
  Find(kRoom, OBJ_RAZOR);
  EXPECT_TRUE(Bit(63, BIT_RAZOR_FOUND));
}

TEST_F(Scene63Test, HintsNeedAChargeAndAToolLeftInTheHandGivesTheCursorBack) {
  EnterRound(4630);
  profile->hints = 0;
  EXPECT_EQ(Hint(), -1);  // no charge: no answer
  profile->hints = 3;
  Posted().clear();
  Post(EV_HINT_REQUEST, Component(kRoom, CMP_HINT_BUTTON));  // asks as the hint button
  EXPECT_TRUE(WasPosted(EV_HO_HINT_PICK));

  OpenDoor();
  PointAt(Vec2(0.45f, -0.18f));
  PostClick(EV_SCENE_63_BATTERIES_PICKED, kRoom, CMP_BATTERIES);
  Step();
  Posted().clear();
  Leave();
  EXPECT_TRUE(WasPosted(EV_RESTORE_CURSOR_OPACITY));
}

TEST_F(Scene63Test, ADoorWithoutItsStripStillOpensOnThePipetteAndTheScissors) {
  std::filesystem::remove(folder.File("data/scene63/door_animation.png"));
  EnterRound(4630);
  OpenDoor();
  for (int id : {OBJ_PIPETTE, OBJ_SCISSORS}) {
    const bool listed = scene.hoManager.IsActive(id);
    PostClick(id == OBJ_PIPETTE ? EV_SCENE_63_PIPETTE_CLICKED : EV_SCENE_63_SCISSORS_CLICKED, kRoom, id);
    gui->HideMenu(MENU_FLAG_HO_FIND);
    EXPECT_FALSE(scene.hoManager.IsActive(id));
    if (listed) {
      EXPECT_FALSE(Component(kRoom, id)->IsVisible());
    }
  }
}
