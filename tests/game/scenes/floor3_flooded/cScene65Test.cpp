// Hidden-object scene 65 on the real GUI manager and the virtual clock: the
// sets by what is owed, in either order of the star and the first hunt, a
// hunt kept across visits, the pin cushion,
// the cobwebs, the glue and the statue's top, the completion that a busy
// find refused (offered again, never lost), and the end with its reward.
#include "game/scenes/floor3_flooded/cScene65.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/FrameworkEvents.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "game/scenes/floor3_flooded/Scene65Layout.h"
#include "game/state/CursorEvents.h"
#include "platform/system/Random.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene65;

namespace {

constexpr int kRoom = MENU_SCENE_65;
constexpr int LyingPin(int k) { return CMP_PIN_LYING_FIRST + 2 * (k - 1); }
constexpr Vec2 kOnTheStatue{0.15f, 0.13f};  // inside the top's target and the glue's

}  // namespace

class Scene65Test : public SceneTest<cScene65> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    plat::SeedRand(65);
    gui->CreateMenu(MENU_FLAG_HO_FIND);
    Record(SCENE_46)->map_ho = {1};
    WritePictures("data/scene65/",
                  {"statue_top_H.png", "statue_top_F.png", "glue_bottle_H.png", "glue_bottle_F.png", "medallion_H.png"});
  }
  // The set of `reward` entered as the player comes to it: the blast room
  // visited; for the archer's set the star in the box's lock and the
  // seahorse had besides.
  void EnterSet(int reward) {
    SetBitOf(shared::kBlastRoomVisited);
    if (reward == ITEM_ARCHER) {
      SetBitOf(shared::kStarInLock);
      profile->AddFoundInvObject(ITEM_SEAHORSE);
    }
    Enter();
    Step();
  }
  // Every listed object found and the last flight landed: the hunt is over.
  void FinishHunt() {
    for (int id : Listed(scene.hoManager)) Find(kRoom, id);
    ASSERT_TRUE(Listed(scene.hoManager).empty());
    LastFlightLands(CMP_STATUE);
  }
  // A piece carried from its place to a point and let go there, as a frame routes it.
  void Carry(int piece, Vec2 to) {
    ClickOn(kRoom, piece);
    Step();
    PointAt(to);
    Step();
    Post(EV_MOUSE_LEFT_UP);
    Step();
  }
};

TEST_F(Scene65Test, TheSetDueChoosesItsThreeObjectsAlwaysDrawn) {
  const struct {
    int reward;
    std::set<int> forced;
    std::set<int> otherSteps;  // the other set's steps take no clicks
  } sets[] = {
      {ITEM_SEAHORSE, {CMP_MEDALLION, CMP_STATUE, CMP_SEAHORSE}, {LyingPin(1), LyingPin(5), CMP_ABACUS_COBWEB_FIRST}},
      {ITEM_ARCHER, {CMP_CUSHION, CMP_ABACUS, CMP_ARCHER}, {CMP_GLUE, CMP_TOP, CMP_MEDALLION_COBWEB_FIRST}},
  };
  for (const auto& s : sets) {
    *Record(65) = cSceneState{};
    EnterSet(s.reward);
    const std::set<int> listed = Listed(scene.hoManager);
    EXPECT_EQ(listed.size(), 12u);
    for (int id : s.forced) EXPECT_TRUE(listed.count(id)) << id;
    for (int id : s.otherSteps) EXPECT_FALSE(Enabled(kRoom, id)) << id;
    Leave();
  }
}

// The hunts follow what the player still needs, whichever comes first: the
// star put into the house front's box (location 38) before the seahorse's
// hunt, or in the middle of it, still leaves that hunt first, with its
// finds. Its end leaves the curiosities open for the archer's hunt, whose
// end closes them.
TEST_F(Scene65Test, EachHuntIsPlayedWhileDueAndOwedWhicheverComesFirst) {
  for (bool starFirst : {true, false}) {
    SCOPED_TRACE(starFirst ? "the star before the seahorse's hunt" : "the star during the seahorse's hunt");
    *Record(65) = cSceneState{};
    Record(shared::kStarInLock.record)->bits = 0;
    Record(SCENE_46)->map_ho = {1};
    profile->foundInvObjects.clear();
    profile->waitingInvItem = -1;  // the last round's reward tip closed
    // The rooms as the player meets them, with what their scripts once
    // wrote into the record.
    SetBitOf(shared::kBlastRoomVisited);
    Record(65)->rewardid = ITEM_SEAHORSE;
    auto starInTheLock = [this] {
      SetBitOf(shared::kStarInLock);
      Record(65)->passed = false;
      Record(65)->rewardid = ITEM_ARCHER;
    };
    if (starFirst) starInTheLock();
    Enter();
    Step();
    EXPECT_EQ(scene.GetGame(), SET_SEAHORSE);
    if (!starFirst) {
      Find(kRoom, *Listed(scene.hoManager).begin());
      const std::set<int> left = Listed(scene.hoManager);
      Leave();
      starInTheLock();
      Enter();
      Step();
      EXPECT_EQ(scene.GetGame(), SET_SEAHORSE);
      EXPECT_EQ(Listed(scene.hoManager), left) << "the finds are kept";
    }
    FinishHunt();
    EXPECT_EQ(scenetest::g_rewardItem, ITEM_SEAHORSE);
    EXPECT_FALSE(profile->IsScenePassed(65)) << "the archer's hunt is still owed";
    EXPECT_EQ(Record(SCENE_46)->map_ho[0], 1);
    profile->AddFoundInvObject(ITEM_SEAHORSE);  // its reward tip closed
    Revisit();
    Step();
    EXPECT_EQ(scene.GetGame(), SET_ARCHER);
    FinishHunt();
    EXPECT_EQ(scenetest::g_rewardItem, ITEM_ARCHER);
    EXPECT_TRUE(profile->IsScenePassed(65));
    EXPECT_EQ(Record(SCENE_46)->map_ho[0], 0);
    Leave();
  }
}

// Leaving after three finds and coming back goes on with the same hunt.
TEST_F(Scene65Test, AHuntGoesOnWhereItWasLeft) {
  EnterSet(ITEM_SEAHORSE);
  const std::set<int> listed = Listed(scene.hoManager);
  std::vector<int> found;
  for (int id : listed)
    if (found.size() < 3 && id != CMP_MEDALLION && id != CMP_STATUE) {
      Find(kRoom, id);
      found.push_back(id);
    }
  Revisit();
  Step();
  const std::set<int> left = Listed(scene.hoManager);
  EXPECT_EQ(left.size(), 9u);
  for (int id : found) {
    EXPECT_FALSE(left.count(id));
    EXPECT_FALSE(Shown(kRoom, id));
  }
}

// Five pins into the cushion, in any order and two at once; the cushion's
// hint goes to the next pin, and the fifth pin's arrival finds the cushion.
TEST_F(Scene65Test, FivePinsFillTheCushionWhichIsFoundByItself) {
  EnterSet(ITEM_ARCHER);
  ClickOn(kRoom, LyingPin(2));
  ClickOn(kRoom, LyingPin(1));
  RunFor(0.3);
  EXPECT_TRUE(BitOf(65, BIT_PIN_FIRST) && BitOf(65, BIT_PIN_FIRST + 1));
  Revisit();
  Step();
  EXPECT_FALSE(Enabled(kRoom, LyingPin(1)));
  EXPECT_TRUE(Shown(kRoom, CMP_PIN_IN_FIRST + 2));
  ASSERT_TRUE(scene.hoManager.FindObject(CMP_CUSHION));
  EXPECT_FLOAT_EQ(scene.hoManager.FindObject(CMP_CUSHION)->GetHintPoint()->x, kPinSpots[2].x);
  Posted().clear();
  for (int k = 3; k <= 5; ++k) ClickOn(kRoom, LyingPin(k));
  RunFor(0.3);
  EXPECT_TRUE(BitOf(65, BIT_CUSHION_FULL));
  EXPECT_FALSE(scene.hoManager.IsActive(CMP_CUSHION));
  EXPECT_EQ(Count(EV_HO_OBJECT_FOUND), 1);
}

// A completion the find refuses (another find's flag still up) is offered
// again until it is taken, and a visit left before never hides an object
// still to find: the freed abacus stays on the list and takes its click.
TEST_F(Scene65Test, ARefusedCompletionIsOfferedAgainAndNeverLost) {
  EnterSet(ITEM_ARCHER);
  gui->ShowMenu(MENU_FLAG_HO_FIND);  // a find's flag is up (it takes the pointer: the clicks come as events)
  for (int k = 1; k <= 5; ++k) PostClick(EV_SCENE_65_PIN_CLICKED, kRoom, LyingPin(k));
  RunFor(0.5);
  EXPECT_TRUE(BitOf(65, BIT_CUSHION_FULL));
  EXPECT_TRUE(scene.hoManager.IsActive(CMP_CUSHION));
  for (int web = 0; web < 3; ++web) {
    PostClick(EV_SCENE_65_ABACUS_COBWEB_CLICKED, kRoom, CMP_ABACUS_COBWEB_FIRST + web);
    Step();
  }
  EXPECT_TRUE(Enabled(kRoom, CMP_ABACUS));
  PostClick(EV_SCENE_65_ABACUS_CLICKED, kRoom, CMP_ABACUS);
  EXPECT_FALSE(BitOf(65, BIT_ABACUS_CLICKED));
  EXPECT_TRUE(scene.hoManager.IsActive(CMP_ABACUS));
  gui->HideMenu(MENU_FLAG_HO_FIND);
  Step();
  EXPECT_FALSE(scene.hoManager.IsActive(CMP_CUSHION));  // taken once the flag went
  gui->HideMenu(MENU_FLAG_HO_FIND);
  Revisit();
  Step();
  EXPECT_TRUE(Shown(kRoom, CMP_ABACUS));
  EXPECT_TRUE(Enabled(kRoom, CMP_ABACUS));
  EXPECT_FALSE(Enabled(kRoom, CMP_ABACUS_COBWEB_FIRST + 2));
  ClickOn(kRoom, CMP_ABACUS);
  EXPECT_TRUE(BitOf(65, BIT_ABACUS_CLICKED));
  EXPECT_FALSE(scene.hoManager.IsActive(CMP_ABACUS));
}

// The top goes back from the statue until the glue is on; the glue goes
// back from anywhere else; on the edge it dabs five times, then the top
// completes the statue, which is found by itself.
TEST_F(Scene65Test, TheGlueThenTheTopMakeTheStatueWhole) {
  EnterSet(ITEM_SEAHORSE);
  Carry(CMP_TOP, kOnTheStatue);
  EXPECT_FALSE(BitOf(65, BIT_STATUE_WHOLE));
  RunFor(0.3);
  EXPECT_TRUE(Shown(kRoom, CMP_TOP));
  Carry(CMP_GLUE, Vec2(-0.6f, 0.4f));
  RunFor(0.3);
  EXPECT_FALSE(BitOf(65, BIT_GLUE_ON));
  EXPECT_TRUE(Enabled(kRoom, CMP_GLUE));
  Posted().clear();
  Carry(CMP_GLUE, kOnTheStatue);
  EXPECT_TRUE(BitOf(65, BIT_GLUE_ON));
  EXPECT_TRUE(scene.IsBusy());
  Find(kRoom, CMP_SEAHORSE);
  EXPECT_TRUE(scene.hoManager.IsActive(CMP_SEAHORSE));  // no find while the glue spreads
  RunFor(1.0);
  EXPECT_FALSE(scene.IsBusy());
  EXPECT_TRUE(WasPosted(EV_RESTORE_CURSOR_OPACITY));  // the pointer given back
  EXPECT_FLOAT_EQ(scene.hoManager.FindObject(CMP_STATUE)->GetHintPoint()->x, kTopSpot.x);
  Carry(CMP_TOP, kOnTheStatue);
  EXPECT_TRUE(BitOf(65, BIT_STATUE_WHOLE));
  EXPECT_FALSE(scene.hoManager.IsActive(CMP_STATUE));
  Revisit();
  EXPECT_FALSE(Shown(kRoom, CMP_GLUE));
  EXPECT_FALSE(Shown(kRoom, CMP_STATUE_BASE));
}

// The last find's flight ends the hunt: passed, emptied, the reward of the
// record, and the entrance's mark gone from the map of location 46.
TEST_F(Scene65Test, TheLastFlightEndsTheHuntWithTheReward) {
  EnterSet(ITEM_SEAHORSE);
  for (int id : Listed(scene.hoManager)) {
    if (id == CMP_MEDALLION || id == CMP_STATUE) continue;
    Find(kRoom, id);
  }
  for (int web = 0; web < 3; ++web) {
    ClickOn(kRoom, CMP_MEDALLION_COBWEB_FIRST + web);
    Step();
  }
  ClickOn(kRoom, CMP_MEDALLION);
  gui->HideMenu(MENU_FLAG_HO_FIND);
  Carry(CMP_GLUE, kOnTheStatue);
  RunFor(1.0);
  Carry(CMP_TOP, kOnTheStatue);
  gui->HideMenu(MENU_FLAG_HO_FIND);
  ASSERT_EQ(scene.hoManager.GetActiveCount(), 0);
  scenetest::g_rewardItem = -1;
  LastFlightLands(CMP_STATUE);
  EXPECT_TRUE(profile->IsScenePassed(65));
  EXPECT_EQ(scenetest::g_rewardItem, ITEM_SEAHORSE);
  EXPECT_EQ(Record(SCENE_46)->map_ho[0], 0);
}
