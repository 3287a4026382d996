// Hidden-object scene 61 on the real GUI manager and the virtual clock: the
// hunt chosen by the reward id (and a record without one logged), the four
// objects found after their steps, the steps' restores on a revisit, and
// the end of a hunt with its reward.
#include "game/scenes/floor3_west/cScene61.h"

#include <gtest/gtest.h>

#include "engine/gui/cGUITransform.h"
#include "engine/gui/cWindow.h"
#include "game/state/SceneRegistry.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene61;

namespace {

constexpr int kRoom = MENU_SCENE_61;

}  // namespace

class Scene61Test : public SceneTest<cScene61> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    for (const char* name : {"hatu.png", "rabitc.png", "pig.png", "coins.png", "doorc.png"}) Picture(name);
  }
  void EnterWith(int reward) {
    // Has to be in the record before Enter, because the entry chooses the hunt from it.
    profile->GetSceneState(61)->rewardid = reward;
    Enter();
  }
  // A find as the player makes it: a click through the hit test, then the
  // interface's find flag down again.
  void FindByClick(int id) {
    ClickOn(kRoom, id);
    gui->HideMenu(MENU_FLAG_HO_FIND);
  }
  bool ListedNow(int id) { return scene.hoManager.IsActive(id); }
  // How often the log has said that a record had no reward id.
  size_t Complaints() {
    const std::string text = log.Text();
    size_t n = 0;
    // Each search starts one character after the last hit, so the loop moves on and ends at npos.
    // Two complaints in the log give 2, an empty log gives 0.
    for (size_t at = text.find("no reward id"); at != std::string::npos; at = text.find("no reward id", at + 1)) ++n;
    return n;
  }
};

TEST_F(Scene61Test, TheRewardIdChoosesTheHuntAndItsForcedObjects) {
  const struct {
    int reward;
    int game;
    std::array<int, 3> forced;
    bool logged;
  } cases[] = {
      {REWARD_RUBBER_BAND, cScene61::BAND_GAME, {OBJ_GLOVE, OBJ_RUBBER_BAND, OBJ_BALLOON}, false},
      {REWARD_VALVE, cScene61::VALVE_GAME, {OBJ_COINS, OBJ_RABBIT, OBJ_VALVE}, false},
      {-1, cScene61::VALVE_GAME, {OBJ_COINS, OBJ_RABBIT, OBJ_VALVE}, true},
  };
  for (const auto& c : cases) {
    *profile->GetSceneState(61) = cSceneState{};
    // The log keeps the complaints of earlier passes, so only an increase during this entry
    // counts.
    const size_t before = Complaints();
    EnterWith(c.reward);
    EXPECT_EQ(scene.GetGame(), c.game) << c.reward;
    EXPECT_EQ(scene.hoManager.GetActiveCount(), HUNT_SIZE) << c.reward;
    for (int id : c.forced) EXPECT_TRUE(ListedNow(id)) << c.reward << " " << id;
    // Each hunt draws its objects from its own group. A record without a reward id falls back to
    // the valve hunt, so it is checked against that group too.
    const int group = c.game == cScene61::BAND_GAME ? GROUP_BAND_HUNT : GROUP_VALVE_HUNT;
    for (int id : Listed(scene.hoManager)) EXPECT_EQ(Component(kRoom, id)->GetGroup(), group) << id;
    EXPECT_EQ(Complaints() > before, c.logged) << c.reward;
    Leave();
  }
}

TEST_F(Scene61Test, TheRabbitIsFoundOnlyAfterTheHatLetsItOut) {
  EnterWith(REWARD_VALVE);
  EXPECT_FALSE(Shown(kRoom, OBJ_RABBIT));
  FindByClick(OBJ_RABBIT);  // still in the hat: nothing
  EXPECT_TRUE(ListedNow(OBJ_RABBIT));
  ClickOn(kRoom, CMP_HAT);
  EXPECT_TRUE(Bit(BIT_RABBIT_OUT));
  EXPECT_FALSE(Shown(kRoom, CMP_HAT));
  EXPECT_TRUE(Shown(kRoom, OBJ_RABBIT) && Enabled(kRoom, OBJ_RABBIT));
  FindByClick(OBJ_RABBIT);
  EXPECT_FALSE(ListedNow(OBJ_RABBIT));
  EXPECT_TRUE(Shown(kRoom, CMP_EMPTY_HAT));
  // The hat must come back empty and the rabbit must stay away, so the find outlives the visit and
  // not just the opened hat.
  Revisit();
  EXPECT_TRUE(Shown(kRoom, CMP_EMPTY_HAT));
  EXPECT_FALSE(Shown(kRoom, OBJ_RABBIT));
}

TEST_F(Scene61Test, ThePiggyBankSlidesFallsAndBreaksAndOnlyThenTheCoinsAreFound) {
  EnterWith(REWARD_VALVE);
  ClickOn(kRoom, CMP_PIG);
  // The bit is set at the click, before the pig has moved. This is what lets a room left during
  // the fall come back with the pig broken.
  EXPECT_TRUE(Bit(BIT_PIG_BROKEN));
  // The slide and the fall take 0.55 + 0.95 = 1.5 s, so at 1.45 s the pig is still just above its
  // end and a click on the coins must find nothing.
  RunFor(1.45);
  FindByClick(OBJ_COINS);
  EXPECT_TRUE(ListedNow(OBJ_COINS));  // not broken yet
  RunFor(0.15);                        // 1.6 s: 0.55 + 0.95 + 0.05
  EXPECT_TRUE(Enabled(kRoom, OBJ_COINS));
  EXPECT_FLOAT_EQ(Alpha(kRoom, CMP_BROKEN_PIG), 1.0f);
  FindByClick(OBJ_COINS);
  EXPECT_FALSE(ListedNow(OBJ_COINS));
}

TEST_F(Scene61Test, LeftDuringTheFallTheRoomShowsTheBrokenPigWithTheCoinsReady) {
  EnterWith(REWARD_VALVE);
  FindByClick(OBJ_VALVE);  // the hunt goes into the record
  ClickOn(kRoom, CMP_PIG);
  // At 0.8 s the slide of 0.55 s is over and the fall has run for 0.25 of its 0.95 s.
  RunFor(0.8);
  Leave();
  // Leaving must also cancel the queued break, or it would fire after the room is gone.
  EXPECT_FALSE(FiresWithin(EV_SCENE_61_PIG_BREAK, 2.0));
  // A plain Enter is enough, since the reward id is still in the record from the first visit.
  Enter();
  EXPECT_FALSE(Shown(kRoom, CMP_PIG));
  EXPECT_FLOAT_EQ(Alpha(kRoom, CMP_BROKEN_PIG), 1.0f);
  EXPECT_TRUE(Enabled(kRoom, OBJ_COINS));
  EXPECT_EQ(AskHint(&scene).count, 0);  // no hint charge left: no answer
  FindByClick(OBJ_COINS);
  EXPECT_FALSE(ListedNow(OBJ_COINS));
}

TEST_F(Scene61Test, TheGlovePunchesOutOnlyAfterItsButtonAndOnlyInItsHunt) {
  for (const int reward : {REWARD_VALVE, REWARD_RUBBER_BAND}) {
    *profile->GetSceneState(61) = cSceneState{};
    EnterWith(reward);
    // Posts the glove's event directly, past the hit test, so that the handler itself has to
    // refuse a glove that is not out yet or not part of this hunt.
    Post(EV_SCENE_61_GLOVE_CLICK, Component(kRoom, OBJ_GLOVE));
    EXPECT_EQ(Count(EV_HO_OBJECT_FOUND), 0) << reward;
    if (reward == REWARD_VALVE) {
      EXPECT_FALSE(Enabled(kRoom, CMP_BUTTON));
      Leave();
      continue;
    }
    ClickOn(kRoom, CMP_BUTTON);
    EXPECT_TRUE(Bit(BIT_BUTTON_PRESSED));
    EXPECT_FALSE(Enabled(kRoom, CMP_BUTTON));
    // The glove may not be clickable at 0.7 s but must be at 0.9 s, which places the end of its
    // slide between the two.
    RunFor(0.7);
    EXPECT_FALSE(Enabled(kRoom, OBJ_GLOVE));  // still sliding out
    RunFor(0.2);
    EXPECT_TRUE(Enabled(kRoom, OBJ_GLOVE));
    Posted().clear();
    ClickOn(kRoom, OBJ_GLOVE);
    gui->HideMenu(MENU_FLAG_HO_FIND);
    EXPECT_FALSE(ListedNow(OBJ_GLOVE));
    Leave();
  }
}

TEST_F(Scene61Test, FourPumpsBlowTheBalloonUpAndPumpsOfAnEarlierVisitAreLost) {
  EnterWith(REWARD_RUBBER_BAND);
  EXPECT_FALSE(Enabled(kRoom, OBJ_BALLOON));
  // One pump short of the four needed. If the count survived the revisit, a single further pump
  // would fill the balloon.
  for (int pump = 1; pump <= 3; ++pump) {
    Post(EV_SCENE_61_BELLOWS_CLICK, Component(kRoom, CMP_BELLOWS));
    EXPECT_FALSE(Enabled(kRoom, CMP_BELLOWS));
    RunFor(0.55);
    EXPECT_TRUE(Enabled(kRoom, CMP_BELLOWS));
  }
  Revisit();
  EXPECT_EQ(scene.GetPumps(), 0);
  for (int pump = 1; pump <= 4; ++pump) {
    // Clicks through the hit test, unlike the posts above, so every stroke depends on the bellows
    // being enabled again within 0.55 s.
    ClickOn(kRoom, CMP_BELLOWS);
    RunFor(0.55);
  }
  EXPECT_TRUE(Bit(BIT_BALLOON_FULL));
  EXPECT_FALSE(Enabled(kRoom, CMP_BELLOWS));
  EXPECT_TRUE(Enabled(kRoom, OBJ_BALLOON));
  Post(EV_HO_OBJECT_CLICKED, Component(kRoom, OBJ_BALLOON));
  EXPECT_FALSE(ListedNow(OBJ_BALLOON));
}

TEST_F(Scene61Test, TheHuntEndsWhenTheLastFlightLandsWithItsReward) {
  SetBitOf(26, 0);
  profile->GetSceneState(26)->SetMapHO(0);
  EnterWith(REWARD_RUBBER_BAND);
  // The steps are done before any find, as the glove and the balloon cannot be found without them.
  // The four pumps and the wait take 2.7 s, well past the glove's slide of under 0.9 s.
  ClickOn(kRoom, CMP_BUTTON);
  for (int pump = 0; pump < 4; ++pump) {
    Post(EV_SCENE_61_BELLOWS_CLICK, Component(kRoom, CMP_BELLOWS));
    RunFor(0.55);
  }
  RunFor(0.5);
  for (int id : Listed(scene.hoManager)) {
    // The glove is found through an event of its own, the other objects through the common one.
    if (id == OBJ_GLOVE)
      Post(EV_SCENE_61_GLOVE_CLICK, Component(kRoom, OBJ_GLOVE));
    else
      Post(EV_HO_OBJECT_CLICKED, Component(kRoom, id));
    gui->HideMenu(MENU_FLAG_HO_FIND);
  }
  ASSERT_EQ(scene.hoManager.GetActiveCount(), 0);
  EXPECT_FALSE(profile->IsScenePassed(61));  // not before the last flight has landed
  gui->CreateMenu(MENU_FOUND_EFFECTS);
  for (int k = 0; k < 10; ++k)
    gui->AddWindow(MENU_FOUND_EFFECTS)->Create(0, k, nullptr, Vec2(0, 0), Vec2(0, 0))->SetVisible(false);
  // An arrival carries the flight's transform, and the window attached to it names the landed
  // object by its group. Both are built by hand here, so the test decides when the landing
  // happens.
  cWindow copy;
  copy.SetGroup(OBJ_RUBBER_BAND);
  cGUITransform flight;
  flight.Attach(&copy);
  // One arrival is enough although several objects were found, because no object is left on the
  // list by now.
  Post(EV_HO_OBJECT_ARRIVED, &flight);
  EXPECT_TRUE(profile->IsScenePassed(61));
  EXPECT_EQ(profile->GetSceneState(26)->map_ho[0], 0);
  EXPECT_EQ(scenetest::g_rewardItem, REWARD_RUBBER_BAND);
}
