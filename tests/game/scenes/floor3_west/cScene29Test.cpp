// Location 29 on the real GUI manager and the virtual clock: the first
// visit's script, the door, the four digs (and the dig spot retired for
// good), the radio line after the sledgehammer, the fire put out and the
// arbour emptied in either order, the revisit after the fire, the hints.
#include "game/scenes/floor3_west/cScene29.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "tests/game/scenes/SceneFixture.h"

using namespace scene29;

namespace {

constexpr int kGarden = MENU_SCENE_29;
constexpr int kHole = MENU_SCENE_29_HOLE_ZOOM;
constexpr int kArbour = MENU_SCENE_29_ARBOUR_ZOOM;

}  // namespace

// SetUp prepares only files and pictures; each test calls Enter() itself, so it can first set the
// bits and profile values that the scene must find on entry.
class Scene29Test : public SceneTest<cScene29> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene29/text.txt", L"hint0=Hard ground\nhint1=Too hot\n");
    // The script's values for location 61: not passed, reward 291. The first test gives the
    // profile different ones beforehand, so that both changes show.
    WriteData("data/scripts/29.xml",
              "<profilestate><record><index>61</index><passed>0</passed><rewardid>291</rewardid></record>"
              "</profilestate>");
    for (const char* name : {"door_0.png", "ball1.png", "medallion.png", "sledgeHammer_cut.png"}) Picture(name);
  }
  // Drop() follows even when the item was used up, so the next click is made with an empty hand.
  void Use(int item, int menu, int id) {
    Hold(item);
    ClickOn(menu, id);
    Drop();
  }
  // A take as the interface answers it: the item found and its picture gone.
  void Take(int menu, int item) {
    // The click has to come first: once the picture is disabled it takes no clicks.
    ClickOn(menu, item);
    Component(menu, item)->SetVisible(false)->SetEnabled(false);
    profile->AddFoundInvObject(item);
  }
  // Clicks in the hole's close-up, so open that first. The shovel stays in hand for the whole run
  // of clicks.
  void Digs(int count) {
    Hold(ITEM_SHOVEL);
    for (int i = 0; i < count; ++i) ClickOn(kHole, CMP_DIG_SPOT);
    Drop();
  }
};

TEST_F(Scene29Test, TheFirstVisitAppliesTheScriptOnceAndTheDoorOpensWithAClick) {
  // Both values are set against the script, 261 for its 291 and passed for its not passed;
  // otherwise the checks below would hold even if the script were never applied.
  profile->GetSceneState(61)->rewardid = 261;
  profile->SetScenePassed(61);
  Enter();
  EXPECT_TRUE(Bit(BIT_SCRIPT_APPLIED));
  EXPECT_EQ(profile->GetSceneState(61)->rewardid, 291);
  EXPECT_FALSE(profile->IsScenePassed(61));
  EXPECT_EQ(profile->GetSceneState(FIRST_VISIT_HOST)->map_ho[0], 1);
  // A marker the script does not contain: a second run of the script on the revisit would turn the
  // 7 back into 291.
  profile->GetSceneState(61)->rewardid = 7;
  Revisit();
  EXPECT_EQ(profile->GetSceneState(61)->rewardid, 7);  // once per profile

  EXPECT_FALSE(Enabled(kGarden, CMP_EXIT));
  ClickOn(kGarden, CMP_DOOR_CLOSED);
  EXPECT_TRUE(Shown(kGarden, CMP_DOOR_OPEN));
  EXPECT_FALSE(Shown(kGarden, CMP_DOOR_CLOSED));
  Posted().clear();
  ClickOn(kGarden, CMP_EXIT);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_30));
}

TEST_F(Scene29Test, DigsMadeBeforeLeavingAreLostAndTheFourthUsesTheShovelUpForGood) {
  Enter();
  ClickOn(kGarden, CMP_HOLE_SPOT);
  ASSERT_EQ(scenetest::g_shownCloseUp, kHole);
  EXPECT_EQ(profile->GetSceneState(29)->map_minigame[MINIGAME_HOLE], 1);
  // An empty-handed click only brings the message and is no dig. If it counted, the third shovel
  // click below would be the fourth dig and use the shovel up.
  ClickOn(kHole, CMP_DIG_SPOT);
  EXPECT_STREQ(MessageText(), L"Hard ground");
  Posted().clear();
  Digs(3);
  EXPECT_FALSE(WasPosted(EV_HELD_ITEM_USED));
  EXPECT_TRUE(Shown(kHole, CMP_STAGE_FIRST + 2));
  EXPECT_TRUE(Shown(kGarden, CMP_HOLE));
  Revisit();
  EXPECT_FALSE(Shown(kHole, CMP_STAGE_FIRST));
  EXPECT_FALSE(Shown(kGarden, CMP_HOLE));
  // The count stands at 1 with nothing dug, not at 0: three more digs still leave the hole
  // unfinished, and only the next one sets BIT_DUG_OUT.
  EXPECT_EQ(scene.GetDigs(), 1);
  ClickOn(kGarden, CMP_HOLE_SPOT);
  Digs(3);
  EXPECT_FALSE(Bit(BIT_DUG_OUT));
  Posted().clear();
  // The shovel was put down after the third dig and is taken up again here; within one visit the
  // digs add up across separate holds.
  Digs(1);
  EXPECT_TRUE(WasPosted(EV_HELD_ITEM_USED));
  EXPECT_TRUE(Bit(BIT_DUG_OUT));
  EXPECT_TRUE(Shown(kHole, ITEM_SLEDGEHAMMER) && Enabled(kHole, ITEM_SLEDGEHAMMER));
  EXPECT_FALSE(Enabled(kHole, CMP_DIG_SPOT));

  // A revisit with the hole dug out: the sledgehammer sparkles; the used
  // dig spot takes no clicks and so sparkles no more.
  Posted().clear();
  Revisit();
  EXPECT_TRUE(Shown(kHole, ITEM_SLEDGEHAMMER));
  EXPECT_TRUE(Shown(kHole, CMP_STAGE_FIRST + 2));
  EXPECT_FALSE(Enabled(kHole, CMP_DIG_SPOT));
  EXPECT_TRUE(WasPosted(EV_ADD_SPARKLE));
}

TEST_F(Scene29Test, TheRadioLinePlaysOnceAfterTheSledgehammerIsTakenNeverBefore) {
  SetBits({BIT_DUG_OUT, BIT_RADIO_DUE});
  Enter();
  RunFor(0.1);
  // A line id of -1 means that no radio line has been asked for since the last reset.
  // BIT_RADIO_DUE alone must not start the line.
  EXPECT_EQ(RadioRequest().lineId, -1);  // dug out, but not taken
  ClickOn(kGarden, CMP_HOLE_SPOT);
  Take(kHole, ITEM_SLEDGEHAMMER);
  EXPECT_EQ(scenetest::g_shownCloseUp, -1);
  EXPECT_FALSE(Enabled(kGarden, CMP_HOLE_SPOT));
  EXPECT_EQ(profile->GetSceneState(29)->map_minigame[MINIGAME_HOLE], 0);
  // The line comes only after the reward window's closing is reported, so the test posts that
  // event itself.
  Post(EV_REWARD_CLOSED);
  RunFor(0.6);
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE_HAMMER);
  // Forgetting the request brings the id back to -1, so a repeat after a second closing or after a
  // revisit would show.
  ForgetRadioRequest();
  Post(EV_REWARD_CLOSED);
  RunFor(0.6);
  Revisit();
  RunFor(0.1);
  EXPECT_EQ(RadioRequest().lineId, -1);
}

TEST_F(Scene29Test, TheWaterPutsTheFireOutAndFreesTheMedallion) {
  Enter();
  ClickOn(kGarden, CMP_ARBOUR_SPOT);
  ASSERT_EQ(scenetest::g_shownCloseUp, kArbour);
  ClickOn(kArbour, CMP_FIRE_SPOT);
  EXPECT_STREQ(MessageText(), L"Too hot");
  Take(kArbour, ITEM_BALL_1);
  EXPECT_EQ(scenetest::g_shownCloseUp, kArbour);  // the medallion still lies in the fire
  Posted().clear();
  Use(ITEM_BUCKET_WATER, kArbour, CMP_FIRE_SPOT);
  EXPECT_TRUE(Bit(BIT_FIRE_OUT));
  EXPECT_TRUE(WasPosted(EV_HELD_ITEM_USED));
  EXPECT_FALSE(Shown(kGarden, CMP_FIRE));
  // BIT_FIRE_OUT is set by the click itself, but in this visit the medallion stays locked until
  // EV_SCENE_29_FIRE_OUT arrives, within 0.7 s.
  EXPECT_FALSE(Enabled(kArbour, ITEM_MEDALLION));
  EXPECT_TRUE(RunUntil(EV_SCENE_29_FIRE_OUT, 0.7));
  EXPECT_TRUE(Enabled(kArbour, ITEM_MEDALLION));
  EXPECT_TRUE(RunUntil(EV_SCENE_29_SMOKE_STOP, 3.1));
  // In the same visit the small flames take over from the arbour's light.
  EXPECT_GT(Alpha(kArbour, CMP_SMALL_FLAME_FIRST), 0.4f);
  EXPECT_NEAR(Alpha(kArbour, CMP_ARBOUR_LIGHT), 0.0f, 1e-4f);
  Take(kArbour, ITEM_MEDALLION);
  EXPECT_TRUE(Bit(BIT_MEDALLION_TAKEN));
  EXPECT_EQ(scenetest::g_shownCloseUp, -1);
  EXPECT_FALSE(Enabled(kGarden, CMP_ARBOUR_SPOT));
}

TEST_F(Scene29Test, WithTheMedallionTakenFirstTheArbourStaysOpenForTheBall) {
  // With the bit set before Enter(), the scene has to build the state after the fire directly: the
  // medallion is free at once, with no water used and no event awaited.
  SetBits({BIT_FIRE_OUT});
  Enter();
  EXPECT_FALSE(Shown(kGarden, CMP_FIRE));
  EXPECT_TRUE(Enabled(kArbour, ITEM_MEDALLION));
  EXPECT_FALSE(Enabled(kArbour, CMP_FIRE_SPOT));
  RunFor(0.3);  // the arbour's flame gone, the small flames in
  EXPECT_NEAR(Alpha(kArbour, CMP_ARBOUR_FIRE), 0.0f, 1e-4f);
  EXPECT_GT(Alpha(kArbour, CMP_SMALL_FLAME_FIRST), 0.4f);
  ClickOn(kGarden, CMP_ARBOUR_SPOT);
  // The reverse of the order in the test before: the arbour closes and its spot goes dead only
  // when both the ball and the medallion are gone, whichever is taken last.
  Take(kArbour, ITEM_MEDALLION);
  EXPECT_EQ(scenetest::g_shownCloseUp, kArbour);
  EXPECT_TRUE(Enabled(kGarden, CMP_ARBOUR_SPOT));
  Take(kArbour, ITEM_BALL_1);
  EXPECT_EQ(scenetest::g_shownCloseUp, -1);
  EXPECT_FALSE(Enabled(kGarden, CMP_ARBOUR_SPOT));
}

TEST_F(Scene29Test, HintsFollowTheShovelTheSledgehammerTheBallTheWaterAndTheMedallion) {
  Enter();
  // The cases build on one another: each `set` adds to what the earlier ones left, so their order
  // matters. An empty `set` asks again in the same state from another menu. Pointing from the
  // garden to a close-up's spot is a free hint; a target inside a close-up is a charged one, and
  // so is the answer when nothing is left.
  const struct {
    const char* state;
    std::function<void()> set;
    int menu;
    int event;
    std::optional<int> target;
  } cases[] = {
      {"the ball: the arbour", [] {}, kGarden, EV_FREE_HINT_ANSWER, CMP_ARBOUR_SPOT},
      {"the shovel: the hole", [&] { Own({ITEM_SHOVEL}); }, kGarden, EV_FREE_HINT_ANSWER, CMP_HOLE_SPOT},
      {"the shovel: the dig", [] {}, kHole, EV_HINT_ANSWER, CMP_DIG_SPOT},
      {"the sledgehammer", [&] { OwnUsed({ITEM_SHOVEL}); }, kHole, EV_HINT_ANSWER, ITEM_SLEDGEHAMMER},
      {"the ball inside", [&] { Own({ITEM_SLEDGEHAMMER}); }, kArbour, EV_HINT_ANSWER, ITEM_BALL_1},
      {"the water", [&] { Own({ITEM_BALL_1, ITEM_BUCKET_WATER}); }, kArbour, EV_HINT_ANSWER, CMP_FIRE_SPOT},
      {"the medallion", [&] { OwnUsed({ITEM_BUCKET_WATER}); }, kArbour, EV_HINT_ANSWER, ITEM_MEDALLION},
      {"nothing left", [&] { Own({ITEM_MEDALLION}); }, kGarden, EV_HINT_ANSWER, std::nullopt},
  };
  for (const auto& c : cases) {
    c.set();
    // The close-up is opened directly rather than by a click on its spot, since the spot may
    // already be dead in that state.
    if (c.menu != kGarden) gui->ShowMenu(c.menu);
    const scenetest::cHintAnswer answer = AskHint(&scene);
    ExpectHint(answer, c.event, c.target ? std::optional(SpotOf(c.menu, *c.target).x) : std::nullopt, c.state);
    // Hidden again so that a following garden case is asked with no close-up in front.
    if (c.menu != kGarden) gui->HideMenu(c.menu);
  }
}
