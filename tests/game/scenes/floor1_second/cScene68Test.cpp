// Hidden-object scene 68, the study, on the real GUI manager and the
// virtual clock: the games by what is owed, in either order of the pool
// and the first game, a game kept across visits and a restart, the five step objects and their carried pieces,
// finds recorded only when accepted, and the end with its reward.
#include "game/scenes/floor1_second/cScene68.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/FrameworkEvents.h"
#include "game/state/CursorEvents.h"
#include "platform/system/Random.h"
#include "tests/game/scenes/HOSceneTest.h"

using namespace scene68;

namespace {

constexpr int kRoom = MENU_SCENE_68;
constexpr Vec2 kInTheGlass{-0.57f, 0.21f};
constexpr Vec2 kInTheLamp{-0.43f, 0.35f};
constexpr Vec2 kInTheSharpener{0.62f, 0.15f};
constexpr Vec2 kElsewhere{0.0f, 0.45f};

const char* const kPictures[] = {
    "slippers_H", "fan_H", "boat_H", "calendar_H", "clothes_brush_H", "eyeglasses_H", "playing_cards_H", "gong_H",
    "magnifying_glass_H", "alarm_clock_H", "whisky_glass_H", "whisky_glass_F", "whisky_bottle_H", "whisky_bottle_F",
    "ruler_H", "scissors_H", "lamp_cord_out", "lamp_cord_in", "lamp_base", "lamp_F", "bulb_down_H", "bulb_down_F",
    "hole_punch_H", "candle_H", "theater_ticket_H", "paperclip_H", "sharp_pencil_H", "sharp_pencil_F", "inkwell_H",
    "hair_brush_H", "wallet_H", "compass_H", "seal_H", "chess_piece_H", "eraser_H", "dice_H", "ashtray_H",
    "thermometer_H", "leo", "pump_H"};

constexpr int kStepObjects[] = {OBJ_WHISKY_SODA, OBJ_DESK_LAMP, OBJ_SHARP_PENCIL, OBJ_ALARM_CLOCK, OBJ_THERMOMETER};

}  // namespace

class Scene68Test : public HOSceneTest<cScene68> {
 protected:
  void SetUp() override {
    HOSceneTest::SetUp();
    plat::SeedRand(68);
    MakeMapMarkers(4);
    Record(HOST)->map_ho = {1};
    gui->CreateMenu(MENU_FLAG_HO_FIND);
    for (const char* name : kPictures) WritePicture(std::string("data/scene68/") + name + ".png");
  }
  // The game of `reward` entered as the player comes to it: the blast room
  // visited; for the leo's game the pool solved and the pump had besides.
  void EnterHunt(int reward) {
    SetBitOf(shared::kBlastRoomVisited);
    if (reward == ITEM_LEO) {
      SetBitOf(shared::kFountainSolved);
      profile->AddFoundInvObject(ITEM_PUMP);
    }
    HOSceneTest::EnterHunt(reward);
  }
  // Every listed object found and the last flight landed: the game is over.
  void FinishGame() {
    for (int id : SceneFixture::Listed(scene.hoManager)) Find(kRoom, id);
    ASSERT_TRUE(SceneFixture::Listed(scene.hoManager).empty());
    LastFlightLands(OBJ_PUMP);
  }
  void PourWhisky() {
    Carry(SpotOf(kRoom, CMP_BOTTLE), kInTheGlass);
    RunFor(2.5);
  }
  void LightLamp(bool cordFirst) {
    if (cordFirst) FindAt(CentreOf(kRoom, CMP_CORD_OUT));
    Carry(CentreOf(kRoom, CMP_BULB), kInTheLamp);
    if (!cordFirst) FindAt(CentreOf(kRoom, CMP_CORD_OUT));
    RunFor(0.3);
  }
  void SharpenPencil() {
    Carry(CentreOf(kRoom, CMP_PENCIL), kInTheSharpener);
    RunFor(2.5);
  }
  void WindClock() {
    FindAt(CentreOf(kRoom, OBJ_ALARM_CLOCK));
    RunFor(3.0);
  }
  void OpenCase() { FindAt(CentreOf(kRoom, CMP_CASE_SPOT)); }
  // Every step of the game done and every listed object clicked.
  void PlayToTheEnd() {
    if (GetGame() == GAME_PUMP) {
      PourWhisky();
      LightLamp(true);
    } else {
      SharpenPencil();
      WindClock();
      if (Listed(OBJ_THERMOMETER)) OpenCase();
    }
    for (int id : SceneFixture::Listed(scene.hoManager)) FindAt(CentreOf(kRoom, id));
  }
  int GetGame() { return scene.GetGame(); }
};

TEST_F(Scene68Test, TheGameDueChoosesItsForcedObjectsAndItsSteps) {
  const struct {
    int reward, group;
    std::set<int> forced;
    int hidden;
    std::set<int> stepsOn, stepsOff;  // the other game's steps take no clicks
  } games[] = {
      {ITEM_PUMP, GAME_PUMP, {OBJ_WHISKY_SODA, OBJ_DESK_LAMP, OBJ_PUMP}, OBJ_LEO, {CMP_BOTTLE, CMP_BULB, CMP_CORD_OUT},
       {OBJ_ALARM_CLOCK, CMP_PENCIL, CMP_CASE_SPOT}},
      {ITEM_LEO, GAME_LEO, {OBJ_ALARM_CLOCK, OBJ_SHARP_PENCIL, OBJ_LEO}, OBJ_PUMP, {OBJ_ALARM_CLOCK, CMP_PENCIL},
       {CMP_BOTTLE, CMP_BULB, CMP_CORD_OUT}},
  };
  for (const auto& g : games) {
    *Record() = cSceneState{};
    EnterHunt(g.reward);
    const std::set<int> listed = SceneFixture::Listed(scene.hoManager);
    EXPECT_EQ(listed.size(), 12u);
    for (int id : listed) EXPECT_EQ(scene.hoManager.FindObject(id)->GetGroup(), g.group) << id;
    for (int id : g.forced) EXPECT_TRUE(listed.count(id)) << id;
    EXPECT_FALSE(Shown(kRoom, g.hidden));
    for (int id : g.stepsOn) EXPECT_TRUE(Enabled(kRoom, id)) << id;
    for (int id : g.stepsOff) EXPECT_FALSE(Enabled(kRoom, id)) << id;
    Leave();
  }
}

// The games follow what the player still needs, whichever comes first: the
// pool (location 71) solved before the pump's game, or in the middle of it,
// still leaves that game first, with its finds. Its end leaves the study
// open for the leo's game, whose end closes it.
TEST_F(Scene68Test, EachGameIsPlayedWhileDueAndOwedWhicheverComesFirst) {
  for (bool poolFirst : {true, false}) {
    SCOPED_TRACE(poolFirst ? "the pool before the pump's game" : "the pool during the pump's game");
    *Record() = cSceneState{};
    Record(shared::kFountainSolved.record)->bits = 0;
    Record(HOST)->map_ho = {1};
    profile->foundInvObjects.clear();
    profile->waitingInvItem = -1;  // the last round's reward tip closed
    // The rooms as the player meets them, with what their scripts once
    // wrote into the record.
    SetBitOf(shared::kBlastRoomVisited);
    Record()->rewardid = ITEM_PUMP;
    auto poolSolved = [this] {
      SetBitOf(shared::kFountainSolved);
      Record()->passed = false;
      Record()->rewardid = ITEM_LEO;
    };
    if (poolFirst) poolSolved();
    Enter();
    RunFor(0.2);
    EXPECT_EQ(GetGame(), GAME_PUMP);
    if (!poolFirst) {
      Find(kRoom, *SceneFixture::Listed(scene.hoManager).begin());
      const std::set<int> left = SceneFixture::Listed(scene.hoManager);
      Leave();
      poolSolved();
      Enter();
      RunFor(0.2);
      EXPECT_EQ(GetGame(), GAME_PUMP);
      EXPECT_EQ(SceneFixture::Listed(scene.hoManager), left) << "the finds are kept";
    }
    FinishGame();
    EXPECT_EQ(scenetest::g_rewardItem, ITEM_PUMP);
    EXPECT_FALSE(profile->IsScenePassed(68)) << "the leo's game is still owed";
    EXPECT_EQ(Record(HOST)->map_ho[0], 1);
    profile->AddFoundInvObject(ITEM_PUMP);  // its reward tip closed
    Revisit();
    EXPECT_EQ(GetGame(), GAME_LEO);
    FinishGame();
    EXPECT_EQ(scenetest::g_rewardItem, ITEM_LEO);
    EXPECT_TRUE(profile->IsScenePassed(68));
    EXPECT_EQ(Record(HOST)->map_ho[0], 0);
    Leave();
  }
}

// Finds and steps survive a visit away and a restart; leaving before the
// first find draws a new selection.
TEST_F(Scene68Test, AGameGoesOnWhereItWasLeftAcrossVisitsAndARestart) {
  EnterHunt(ITEM_LEO);
  const std::set<int> first = SceneFixture::Listed(scene.hoManager);
  Revisit();
  EXPECT_NE(SceneFixture::Listed(scene.hoManager), first);
  int found = -1;
  for (int id : SceneFixture::Listed(scene.hoManager))
    if (found < 0 && std::find(std::begin(kStepObjects), std::end(kStepObjects), id) == std::end(kStepObjects))
      found = id;
  FindAt(CentreOf(kRoom, found));
  SharpenPencil();
  const std::set<int> listed = SceneFixture::Listed(scene.hoManager);
  Restart();
  EXPECT_EQ(SceneFixture::Listed(scene.hoManager), listed);
  EXPECT_FALSE(Shown(kRoom, found));
  EXPECT_EQ(scene.GetPencilState(), 4);
  EXPECT_FALSE(Shown(kRoom, CMP_PENCIL));
  EXPECT_TRUE(Shown(kRoom, OBJ_SHARP_PENCIL));
  EXPECT_TRUE(Enabled(kRoom, OBJ_SHARP_PENCIL));
  EXPECT_FLOAT_EQ(HintOf(OBJ_SHARP_PENCIL).x, 0.5976f);
  FindAt(CentreOf(kRoom, OBJ_SHARP_PENCIL));
  EXPECT_FALSE(Listed(OBJ_SHARP_PENCIL));
  EXPECT_TRUE(Bit(BIT_PENCIL_FOUND));
}

// The bottle let go elsewhere glides home; over the glass it pours, the
// pointer hidden until the glass is filled, and the glass is found.
TEST_F(Scene68Test, TheBottlePoursIntoTheGlassWhichIsThenFound) {
  EnterHunt(ITEM_PUMP);
  Carry(SpotOf(kRoom, CMP_BOTTLE), kElsewhere);
  EXPECT_TRUE(scene.IsBusy());
  RunFor(0.3);
  EXPECT_FALSE(scene.IsBusy());
  EXPECT_EQ(scene.GetWhiskyState(), 0);
  EXPECT_TRUE(Shown(kRoom, CMP_BOTTLE));
  Carry(SpotOf(kRoom, CMP_BOTTLE), kInTheGlass);
  RunFor(1.0);
  EXPECT_FALSE(Enabled(kRoom, OBJ_WHISKY_SODA));
  Posted().clear();
  RunFor(1.5);
  EXPECT_TRUE(WasPosted(EV_RESTORE_CURSOR_OPACITY));
  EXPECT_EQ(scene.GetWhiskyState(), 6);
  EXPECT_TRUE(Bit(BIT_POURED));
  EXPECT_TRUE(Enabled(kRoom, OBJ_WHISKY_SODA));
  EXPECT_FLOAT_EQ(HintOf(OBJ_WHISKY_SODA).x, -0.6608f);
  FindAt(CentreOf(kRoom, OBJ_WHISKY_SODA));
  EXPECT_FALSE(Listed(OBJ_WHISKY_SODA));
  EXPECT_TRUE(Bit(BIT_GLASS_FOUND));
  Revisit();
  EXPECT_FALSE(Shown(kRoom, CMP_GLASS_EMPTY));
  EXPECT_FALSE(Enabled(kRoom, CMP_BOTTLE));
}

// The bottle takes its clicks in its rectangle on the shelf, not wherever
// its picture is opaque.
TEST_F(Scene68Test, TheBottleIsPickedUpInItsRectangleOnly) {
  EnterHunt(ITEM_PUMP);
  Pick(CentreOf(kRoom, CMP_BOTTLE));  // the picture's middle, beside the rectangle
  EXPECT_FALSE(scene.Piece(PIECE_BOTTLE).IsCarried());
  Pick(Vec2(0.505f, 0.52f));  // the rectangle's top right corner, beyond the picture
  EXPECT_TRUE(scene.Piece(PIECE_BOTTLE).IsCarried());
}

// The cord and the bulb in either order light the lamp, which can be taken
// once its glow has faded in; a visit later it stands lit.
TEST_F(Scene68Test, TheLampLightsWithCordAndBulbInEitherOrder) {
  for (bool cordFirst : {true, false}) {
    *Record() = cSceneState{};
    EnterHunt(ITEM_PUMP);
    LightLamp(cordFirst);
    EXPECT_TRUE(Bit(BIT_CORD_IN) && Bit(BIT_BULB_IN)) << cordFirst;
    EXPECT_TRUE(Shown(kRoom, CMP_LAMP_GLOW));
    EXPECT_TRUE(Enabled(kRoom, OBJ_DESK_LAMP));
    Revisit();
    EXPECT_TRUE(Enabled(kRoom, OBJ_DESK_LAMP));
    EXPECT_FALSE(Shown(kRoom, CMP_BULB));
    EXPECT_FLOAT_EQ(HintOf(OBJ_DESK_LAMP).x, -0.4533f);
    FindAt(CentreOf(kRoom, OBJ_DESK_LAMP));
    EXPECT_FALSE(Listed(OBJ_DESK_LAMP));
    EXPECT_FALSE(Shown(kRoom, CMP_LAMP_BASE));
    Leave();
  }
}

// A last click that the find refuses records nothing: the step object
// stays listed and clickable, on this visit and the next, and is found then.
TEST_F(Scene68Test, ARefusedFindOfAStepObjectNeverLeavesTheGameUnfinishable) {
  EnterHunt(ITEM_LEO);
  WindClock();
  EXPECT_TRUE(Bit(BIT_CLOCK_WOUND));
  SharpenPencil();
  gui->ShowMenu(MENU_FLAG_HO_FIND);  // another find still being taken
  for (int id : {int(OBJ_ALARM_CLOCK), int(OBJ_SHARP_PENCIL)}) {
    Click(CentreOf(kRoom, id));
    Step();
  }
  gui->HideMenu(MENU_FLAG_HO_FIND);
  EXPECT_FALSE(Bit(BIT_CLOCK_FOUND) || Bit(BIT_PENCIL_FOUND));
  EXPECT_TRUE(Listed(OBJ_ALARM_CLOCK) && Listed(OBJ_SHARP_PENCIL));
  Revisit();
  EXPECT_TRUE(Enabled(kRoom, OBJ_ALARM_CLOCK));
  EXPECT_TRUE(Enabled(kRoom, OBJ_SHARP_PENCIL));
  WindClock();  // wound anew, since it was not taken while it rang
  FindAt(CentreOf(kRoom, OBJ_ALARM_CLOCK));
  FindAt(CentreOf(kRoom, OBJ_SHARP_PENCIL));
  EXPECT_FALSE(Listed(OBJ_ALARM_CLOCK) || Listed(OBJ_SHARP_PENCIL));
  EXPECT_TRUE(Bit(BIT_CLOCK_FOUND) && Bit(BIT_PENCIL_FOUND));
}

// Leaving with a piece in the hand gives the pointer back.
TEST_F(Scene68Test, LeavingWithTheBulbInTheHandGivesThePointerBack) {
  EnterHunt(ITEM_PUMP);
  Pick(CentreOf(kRoom, CMP_BULB));
  EXPECT_EQ(scene.GetBulbState(), 1);
  Posted().clear();
  Leave();
  EXPECT_TRUE(WasPosted(EV_RESTORE_CURSOR_OPACITY));
}

// The last flight ends the game: passed, the reward of the record, the
// bottle tree's marker cleared; once the pool is solved the next visit
// plays the second game.
TEST_F(Scene68Test, TheLastFlightEndsTheGameWithItsReward) {
  EnterHunt(ITEM_PUMP);
  PlayToTheEnd();
  ASSERT_EQ(scene.hoManager.GetActiveCount(), 0);
  LastFlightLands(OBJ_PUMP);
  EXPECT_TRUE(profile->IsScenePassed(68));
  EXPECT_EQ(scenetest::g_rewardItem, ITEM_PUMP);
  EXPECT_EQ(Record(HOST)->map_ho[0], 0);
  Leave();
  profile->AddFoundInvObject(ITEM_PUMP);
  SetBitOf(shared::kFountainSolved);
  Record()->passed = false;  // as the pool's solve opens the study again
  Enter();
  RunFor(0.2);
  EXPECT_TRUE(Listed(OBJ_LEO));
  EXPECT_TRUE(Shown(kRoom, CMP_LAMP_BASE));  // the first game's steps stay out of the second
  PlayToTheEnd();
  EXPECT_EQ(scene.hoManager.GetActiveCount(), 0);
}
