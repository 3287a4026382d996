// Hidden-object scene 67, the kitchen's refrigerator: the two sets by what
// is owed, in either order of the rooms that make them due, click shields
// that hold across visits, the ice tray into the freezer,
// the canape (its find offered again after a refusal, and after a revisit),
// the bowl's covers, the whipped cream, and the end with the reward.
#include "game/scenes/floor1_kitchen/cScene67.h"

#include <set>
#include <string>

#include "engine/core/FrameworkEvents.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "game/state/CursorEvents.h"
#include "platform/system/Random.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene67;

namespace {

constexpr int kRoom = MENU_SCENE_67;

class Scene67Test : public SceneTest<cScene67> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    settleOnEnter = 0.05;
    plat::SeedRand(67);
    gui->CreateMenu(MENU_FLAG_HO_FIND);
    Record(HOST)->map_ho = {1};
    for (const char* name :
         {"wafer_1_H", "straw_1_H", "onion_1_H", "sushka_1_H", "fish_1_H", "foil_1_H", "chicken_1_H", "olives_1_H",
          "butter_1_H", "ice_cream_1_H", "ginger_man_1_H", "pumpkin_1_H", "carrot_1_H", "beer_1_H", "kiwi_1_H",
          "cabbage_1_H", "wick_1_H", "strawberry_1_H", "pear_1_H", "chocolate_1_H", "garlic_press_1_H", "pudding_1_H",
          "eggs_1_H", "jam_1_H", "corn_1", "plum_H", "pomegranate_H", "honey_H", "cucumber_H", "icecubes0",
          "icecubes2", "kanape_stick", "kanape_combo_all", "dolphin_F", "cream_whipper_H", "cream_cup_0_F",
          "door_left_closed", "door_right_closed"})
      WritePicture(std::string("data/scene67/") + name + ".png");
    WriteText("data/scene67/text.txt", L"traymiss=miss\ntrayshut=shut\nwhippermiss=whipper\n");
    PointAt(Vec2(0.0f, -0.2f));
  }
  // The set of `reward` entered as the player comes to it: the colour
  // blocks solved; for the fuse's set the dolphin had and the blast room
  // visited besides.
  void EnterSet(int reward) {
    SetBitOf(shared::kColourBlocksSolved);
    if (reward == REWARD_FUSE) {
      SetBitOf(shared::kBlastRoomVisited);
      profile->AddFoundInvObject(REWARD_DOLPHIN);
    }
    Enter();
  }
  // Every listed object found and the last flight landed: the set is over.
  void FinishSet() {
    for (int id : Listed()) Find(kRoom, id);
    ASSERT_TRUE(Listed().empty());
    LastFlightLands(OBJ_WAFER);
  }
  // The piece in the hand let go over a point.
  void ReleaseAt(Vec2 p) {
    PointAt(p);
    Step();
    Post(EV_MOUSE_LEFT_UP);
  }
  void Pick(int component) {
    ClickOn(kRoom, component);
    Step();
  }
  std::set<int> Listed() { return SceneFixture::Listed(scene.hoManager); }
  bool FoundNow(int id) {
    const PostedEvent* found = Last(EV_HO_OBJECT_FOUND);
    return found && found->data == Component(kRoom, id);
  }
};

}  // namespace

TEST_F(Scene67Test, TheSetDueChoosesItsForcedObjectsAndTheDoors) {
  EnterSet(REWARD_DOLPHIN);
  std::set<int> listed = Listed();
  EXPECT_EQ(listed.size(), size_t(LIST_LENGTH));
  EXPECT_TRUE(listed.count(OBJ_ICE_CUBES) && listed.count(OBJ_DOLPHIN));
  EXPECT_TRUE(Shown(kRoom, CMP_LEFT_DOOR_CLOSED));
  EXPECT_FALSE(Bit(67, BIT_LEFT_DOOR));
  EXPECT_FALSE(Enabled(kRoom, CMP_STICK));  // the other set's steps take no clicks
  EXPECT_FALSE(Enabled(kRoom, CMP_WHIPPER));
  EXPECT_TRUE(WasPosted(EV_HO_BACK_TARGET));
  EXPECT_EQ(Last(EV_HO_BACK_TARGET)->desc, EV_GOTO_SCENE_51);
  int answer[2] = {-1, -1};
  Post(EV_QUERY_MAP_LOCATION, answer);
  EXPECT_EQ(answer[0], HOST);
  EXPECT_EQ(answer[1], 1);

  Leave();
  Record(67)->activeItems.clear();
  EnterSet(REWARD_FUSE);
  listed = Listed();
  EXPECT_TRUE(listed.count(OBJ_CANAPE) && listed.count(OBJ_WHIPPED_CREAM) && listed.count(OBJ_WICK));
  EXPECT_FALSE(listed.count(OBJ_DOLPHIN));
  EXPECT_TRUE(Bit(67, BIT_LEFT_DOOR) && Bit(67, BIT_RIGHT_DOOR));
  EXPECT_FALSE(Shown(kRoom, CMP_LEFT_DOOR_CLOSED));
  EXPECT_TRUE(Component(kRoom, CMP_VAPOUR)->AsParticleEmitter()->IsRunning());
  EXPECT_FALSE(Enabled(kRoom, CMP_TRAY));
  EXPECT_FALSE(Enabled(kRoom, CMP_COVER_TOP));
}

// The sets follow what the player still needs, whichever room comes first:
// the blast room (45) visited before the colour blocks are solved still
// gets the dolphin's set first; visited in the middle of the dolphin's set,
// it leaves that set and its finds alone. Either way the dolphin's end
// leaves the fridge open for the fuse's set, whose end closes it.
TEST_F(Scene67Test, EachSetIsPlayedWhileDueAndOwedWhicheverRoomComesFirst) {
  for (bool blastRoomFirst : {true, false}) {
    SCOPED_TRACE(blastRoomFirst ? "the blast room first" : "the blast room during the dolphin's set");
    *Record(67) = cSceneState{};
    Record(70)->bits = Record(45)->bits = 0;
    Record(HOST)->map_ho = {1};
    profile->foundInvObjects.clear();
    profile->waitingInvItem = -1;  // the last round's reward tip closed
    // What the rooms' scripts once wrote into the record, in the player's order.
    auto blastRoomVisited = [this] {
      SetBitOf(shared::kBlastRoomVisited);
      Record(67)->rewardid = REWARD_FUSE;
    };
    if (blastRoomFirst) blastRoomVisited();
    SetBitOf(shared::kColourBlocksSolved);
    Record(67)->rewardid = REWARD_DOLPHIN;
    Enter();
    EXPECT_EQ(scene.GetGame(), SET_DOLPHIN);
    if (!blastRoomFirst) {
      const int first = *Listed().begin();
      Find(kRoom, first);
      const std::set<int> left = Listed();
      Leave();
      blastRoomVisited();
      Enter();
      EXPECT_EQ(scene.GetGame(), SET_DOLPHIN);
      EXPECT_EQ(Listed(), left) << "the finds are kept";
    }
    FinishSet();
    EXPECT_EQ(scenetest::g_rewardItem, REWARD_DOLPHIN);
    EXPECT_FALSE(profile->IsScenePassed(67)) << "the fuse's set is still owed";
    EXPECT_EQ(Record(HOST)->map_ho[0], 1);
    profile->AddFoundInvObject(REWARD_DOLPHIN);  // its reward tip closed
    Leave();
    Enter();
    EXPECT_EQ(scene.GetGame(), SET_FUSE);
    FinishSet();
    EXPECT_EQ(scenetest::g_rewardItem, REWARD_FUSE);
    EXPECT_TRUE(profile->IsScenePassed(67));
    EXPECT_EQ(Record(HOST)->map_ho[0], 0);
    Leave();
  }
}

TEST_F(Scene67Test, AClickOnAnObjectOverAnotherReachesOnlyTheTopOneAlsoAfterARevisit) {
  EnterSet(REWARD_DOLPHIN);
  for (int visit = 0; visit < 2; ++visit) {
    ASSERT_TRUE(Enabled(kRoom, OBJ_FISH)) << visit;
    Posted().clear();
    Click(Vec2(-0.545f, 0.16f));  // where the foil lies over the fish
    EXPECT_FALSE(Enabled(kRoom, OBJ_FISH)) << visit;
    EXPECT_FALSE(FoundNow(OBJ_FISH)) << visit;
    Step();
    EXPECT_TRUE(Enabled(kRoom, OBJ_FISH)) << visit;
    Revisit();
  }
}

TEST_F(Scene67Test, TheTrayGoesIntoTheFreezerOnlyOnceItsDoorIsOpen) {
  EnterSet(REWARD_DOLPHIN);
  const Vec2 freezer(-0.3f, 0.45f);
  // A hint at the ice cubes goes to the tray until it lies in the freezer.
  const auto iceHintFrom = [this](int id) {
    const Vec2 hint = *scene.hoManager.FindObject(OBJ_ICE_CUBES)->GetHintPoint(), at = CentreOf(kRoom, id);
    return Vec2Distance(&hint, &at);
  };
  EXPECT_LT(iceHintFrom(CMP_TRAY), 0.03f);
  Pick(CMP_TRAY);  // behind the fridge's door: the click opens the door
  EXPECT_FALSE(scene.IsTrayCarried());
  EXPECT_TRUE(Bit(67, BIT_RIGHT_DOOR));
  Step();
  Pick(CMP_TRAY);
  ASSERT_TRUE(scene.IsTrayCarried());
  ReleaseAt(freezer);
  EXPECT_FALSE(Bit(67, BIT_TRAY_PLACED));
  EXPECT_TRUE(RunUntil(EV_SCENE_67_TRAY_RETURNED, 0.4));
  EXPECT_TRUE(Enabled(kRoom, CMP_TRAY));

  ClickOn(kRoom, CMP_LEFT_DOOR_CLOSED);
  EXPECT_TRUE(Bit(67, BIT_LEFT_DOOR));
  EXPECT_TRUE(Component(kRoom, CMP_VAPOUR)->AsParticleEmitter()->IsRunning());
  Pick(CMP_TRAY);
  ReleaseAt(freezer);
  EXPECT_TRUE(Bit(67, BIT_TRAY_PLACED));
  EXPECT_FALSE(Shown(kRoom, CMP_TRAY));
  EXPECT_TRUE(Shown(kRoom, CMP_FREEZER_ICE));
  EXPECT_LT(iceHintFrom(CMP_FREEZER_ICE), 0.03f);
  EXPECT_FALSE(Enabled(kRoom, OBJ_ICE_CUBES));
  ASSERT_TRUE(RunUntil(EV_SCENE_67_ICE_SHOWN, 1.1));
  // A find refused while another is still being taken records nothing.
  gui->ShowMenu(MENU_FLAG_HO_FIND);
  ClickOn(kRoom, OBJ_ICE_CUBES);
  EXPECT_FALSE(Bit(67, BIT_ICE_CLICKED));
  EXPECT_TRUE(Shown(kRoom, CMP_FREEZER_ICE));
  gui->HideMenu(MENU_FLAG_HO_FIND);
  ClickOn(kRoom, OBJ_ICE_CUBES);
  EXPECT_TRUE(FoundNow(OBJ_ICE_CUBES));
  EXPECT_TRUE(Bit(67, BIT_ICE_CLICKED));
  EXPECT_FALSE(Shown(kRoom, CMP_FREEZER_ICE));
}

// The tray in the hand looks like an item taken from the bar: the pointer
// goes to its idle picture and is hidden, so that nothing but the tray
// shows where it is. A release that sends it home says why: over the shut
// freezer, that it is shut; anywhere else, where the tray goes. The drop
// line lets it go without a word.
TEST_F(Scene67Test, TheTrayInTheHandHidesThePointerAndAWrongDropSaysWhy) {
  SetSceneBit(67, BIT_RIGHT_DOOR);
  EnterSet(REWARD_DOLPHIN);
  Posted().clear();
  Pick(CMP_TRAY);
  ASSERT_TRUE(scene.IsTrayCarried());
  ASSERT_NE(Last(EV_CURSOR_DEFAULT), nullptr);
  ASSERT_NE(Last(EV_SET_CURSOR_OPACITY), nullptr);
  EXPECT_EQ(Last(EV_SET_CURSOR_OPACITY)->desc, 0);
  const struct {
    Vec2 at;
    const wchar_t* says;
  } drops[] = {{{-0.3f, 0.45f}, L"shut"}, {{0.3f, 0.0f}, L"miss"}};
  for (const auto& drop : drops) {
    Posted().clear();
    ReleaseAt(drop.at);
    EXPECT_TRUE(MessageIs(drop.says));
    ASSERT_TRUE(RunUntil(EV_SCENE_67_TRAY_RETURNED, 0.4));
    Step();
    Pick(CMP_TRAY);
  }
  Posted().clear();
  PointAt(Vec2(0.0f, -0.4f));  // below the drop line
  Step();
  EXPECT_FALSE(scene.IsTrayCarried());
  EXPECT_EQ(Message(), nullptr);
}

TEST_F(Scene67Test, ACarriedPieceLetGoLowDownOrOverNothingGoesHome) {
  SetSceneBit(67, BIT_RIGHT_DOOR);
  EnterSet(REWARD_DOLPHIN);
  Pick(CMP_TRAY);
  PointAt(Vec2(0.0f, -0.4f));  // below the drop line
  Step();
  EXPECT_FALSE(scene.IsTrayCarried());
  EXPECT_TRUE(RunUntil(EV_SCENE_67_TRAY_RETURNED, 0.4));
  // A door click while a piece is carried only shields.
  Pick(CMP_TRAY);
  ASSERT_TRUE(scene.IsTrayCarried());
  ClickOn(kRoom, CMP_LEFT_DOOR_CLOSED);
  EXPECT_FALSE(Bit(67, BIT_LEFT_DOOR));
  ReleaseAt(Vec2(0.3f, 0.0f));
  EXPECT_TRUE(RunUntil(EV_SCENE_67_TRAY_RETURNED, 0.4));
}

TEST_F(Scene67Test, TheCanapeIsSpearedInOneCarryAndFoundEvenAfterARefusal) {
  EnterSet(REWARD_FUSE);
  // One piece, then a release elsewhere: all back on the table.
  Pick(CMP_STICK);
  ASSERT_TRUE(scene.IsStickCarried());
  ReleaseAt(Vec2(0.25f, 0.13f));  // the tomato
  EXPECT_TRUE(Bit(67, BIT_TOMATO));
  EXPECT_TRUE(scene.IsStickCarried());
  ReleaseAt(Vec2(0.0f, 0.0f));
  EXPECT_FALSE(scene.IsStickCarried());
  ASSERT_TRUE(RunUntil(EV_SCENE_67_STICK_RETURNED, 0.4));
  EXPECT_FALSE(Bit(67, BIT_TOMATO));
  EXPECT_TRUE(Shown(kRoom, CMP_TOMATO));
  EXPECT_TRUE(Enabled(kRoom, CMP_STICK));

  // All three in one carry, while another find is still being taken.
  Pick(CMP_STICK);
  ReleaseAt(Vec2(-0.47f, 0.43f));  // the salami, in the open freezer
  ReleaseAt(Vec2(0.25f, 0.13f));
  gui->ShowMenu(MENU_FLAG_HO_FIND);
  Posted().clear();
  ReleaseAt(Vec2(-0.25f, -0.24f));  // the cheese
  EXPECT_TRUE(Bit(67, BIT_CANAPE_READY));
  EXPECT_FALSE(FoundNow(OBJ_CANAPE));
  EXPECT_TRUE(Shown(kRoom, OBJ_CANAPE));
  RunFor(0.5);
  EXPECT_TRUE(scene.hoManager.IsActive(OBJ_CANAPE));
  gui->HideMenu(MENU_FLAG_HO_FIND);
  Step();
  EXPECT_TRUE(FoundNow(OBJ_CANAPE));
  EXPECT_FALSE(scene.hoManager.IsActive(OBJ_CANAPE));
}

TEST_F(Scene67Test, ACanapeAssembledButNotTakenWaitsAtTheStickOnTheNextVisit) {
  EnterSet(REWARD_FUSE);
  Pick(CMP_STICK);
  gui->ShowMenu(MENU_FLAG_HO_FIND);  // another find still being taken
  for (Vec2 p : {Vec2(-0.47f, 0.43f), Vec2(0.25f, 0.13f), Vec2(-0.25f, -0.24f)}) ReleaseAt(p);
  ASSERT_TRUE(Bit(67, BIT_CANAPE_READY));
  // The game is kept from its first find on: one other find first.
  scene.hoManager.FoundObject(OBJ_WICK);
  scene.hoManager.SaveToSceneState(Record(67));
  Leave();
  gui->HideMenu(MENU_FLAG_HO_FIND);
  Posted().clear();
  Enter();
  ASSERT_TRUE(FoundNow(OBJ_CANAPE));
  EXPECT_FALSE(Shown(kRoom, CMP_STICK));
  EXPECT_FALSE(Shown(kRoom, CMP_SALAMI));
}

TEST_F(Scene67Test, TheCoversComeOffTopDownOnlyWhileTheDolphinIsListed) {
  EnterSet(REWARD_FUSE);
  Post(EV_SCENE_67_BOWL_CLICKED, Component(kRoom, CMP_COVER_TOP));
  EXPECT_FALSE(Bit(67, BIT_TOP_COVER));
  Leave();
  Record(67)->activeItems.clear();
  Record(67)->bits = 0;
  profile->foundInvObjects.clear();  // the dolphin owed again: its set comes first
  EnterSet(REWARD_DOLPHIN);
  for (int cover : {int(BIT_TOP_COVER), int(BIT_MIDDLE_COVER), int(BIT_BOTTOM_COVER)}) {
    Posted().clear();
    ClickOn(kRoom, CMP_COVER_TOP - (cover - BIT_TOP_COVER));
    EXPECT_TRUE(Bit(67, cover)) << cover;
    EXPECT_FALSE(FoundNow(OBJ_DOLPHIN)) << cover;  // the covers shield it
    Step();
  }
  ClickOn(kRoom, OBJ_DOLPHIN);
  EXPECT_TRUE(FoundNow(OBJ_DOLPHIN));
  Revisit();
  EXPECT_FALSE(Shown(kRoom, CMP_COVER_TOP));
  EXPECT_FALSE(Shown(kRoom, CMP_COVER_BOTTOM));
}

TEST_F(Scene67Test, TheCreamIsWhippedOverTheCupAndTakenOnlyOnceTheFoamHasRisen) {
  EnterSet(REWARD_FUSE);
  ClickOn(kRoom, OBJ_WHIPPED_CREAM);
  EXPECT_FALSE(FoundNow(OBJ_WHIPPED_CREAM));
  Pick(CMP_WHIPPER);
  ASSERT_TRUE(scene.IsWhipperCarried());
  EXPECT_FALSE(Shown(kRoom, CMP_WHIPPER));
  ReleaseAt(Vec2(0.51f, 0.02f));  // over the cup
  EXPECT_FALSE(scene.IsWhipperCarried());
  EXPECT_TRUE(Shown(kRoom, CMP_FOAM));
  ASSERT_TRUE(RunUntil(EV_SCENE_67_FOAM_DONE, 3.1));
  EXPECT_FALSE(Bit(67, BIT_CREAM_WHIPPED));
  ASSERT_TRUE(RunUntil(EV_SCENE_67_WHIPPER_FADED, 0.6));
  EXPECT_TRUE(Bit(67, BIT_CREAM_WHIPPED));
  EXPECT_FALSE(Shown(kRoom, CMP_FOAM));
  ClickOn(kRoom, OBJ_WHIPPED_CREAM);
  EXPECT_TRUE(FoundNow(OBJ_WHIPPED_CREAM));
  EXPECT_TRUE(Bit(67, BIT_CREAM_CLICKED));
  EXPECT_FALSE(Shown(kRoom, CMP_EMPTY_CUP));
}

TEST_F(Scene67Test, TheLastFindEndsTheGameWithTheRewardOfTheRecord) {
  EnterSet(REWARD_DOLPHIN);
  for (int id : Listed()) {
    Find(kRoom, id);
  }
  EXPECT_TRUE(Listed().empty());
  gui->CreateMenu(MENU_FOUND_EFFECTS);
  for (int slot = 0; slot < 10; ++slot)
    gui->AddWindow(MENU_FOUND_EFFECTS)->Create(0, slot, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f))->SetVisible(false);
  cWindow copy;
  copy.SetGroup(OBJ_DOLPHIN);
  cGUITransform flight;
  flight.Attach(&copy);
  Post(EV_HO_OBJECT_ARRIVED, &flight);
  EXPECT_TRUE(profile->IsScenePassed(67));
  EXPECT_EQ(scenetest::g_rewardItem, REWARD_DOLPHIN);
  EXPECT_EQ(Record(HOST)->map_ho[0], 0);
}
