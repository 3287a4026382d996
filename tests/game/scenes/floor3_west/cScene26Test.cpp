// Location 26 on the real GUI manager and the virtual clock: the padlock
// chain under a locked mouse and the cellar it opens, the well taking the
// bucket and the rope in either order, the lowering and four turns of the
// winch, the revisits, the first look, the rain and the hints.
#include "game/scenes/floor3_west/cScene26.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/gui/iParticleEmitter.h"
#include "game/scenes/common/cEntranceSparkles.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene26;

namespace {

constexpr int kYard = MENU_SCENE_26;
constexpr int kZoom = MENU_SCENE_26_LOCK_ZOOM;

}  // namespace

// Each test seeds the profile, enters the scene, and then moves the clock by hand with RunFor. A
// check placed straight after a click therefore covers what the click does itself, and one placed
// after RunFor covers what an animation or timer does.
class Scene26Test : public SceneTest<cScene26> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The four texts differ so that a message tells which state the scene saw: hint0 the locked
    // padlock, hint1 the untouched well, hint2 a well with only the rope, hint3 a well with only
    // the bucket.
    WriteText("data/scene26/text.txt", L"hint0=Locked\nhint1=A deep well\nhint2=Needs a bucket\nhint3=Needs a rope\n");
    for (const char* name : {"shovel.png", "wellF0.png", "wellF6.png", "bucketWet.png"}) Picture(name);
  }
  bool SparklesRunning() {
    return Component(kYard, cEntranceSparkles::EMIT_HO_ENTRANCE_SMOKE)->AsParticleEmitter()->IsRunning();
  }
  int Marker(int entry) { return profile->GetSceneState(26)->map_minigame[size_t(entry)]; }
  int HoMarker() { return profile->GetSceneState(26)->map_ho[0]; }
  // Drop runs after the click whether or not the scene used the item, so the next plain click is
  // made with an empty hand.
  void Use(int item, int menu, int id) {
    Hold(item);
    ClickOn(menu, id);
    Drop();
  }
  // The well with bucket and rope, lowered; the winch ready to turn.
  void LowerTheBucket() {
    // Both bits are set before Enter, so the visit starts with a complete well and its next click
    // lowers the bucket.
    SetBits({BIT_BUCKET_HUNG, BIT_ROPE_FIXED});
    Enter();
    ClickOn(kYard, CMP_WELL);
    // A failed ASSERT leaves only this helper, not the test that called it; the caller's own
    // checks still run.
    ASSERT_TRUE(Bit(BIT_BUCKET_LOWERED));
    // Callers use the winch straight away, so the lowering has to be over when this returns.
    RunFor(1.1);
  }
};

TEST_F(Scene26Test, TheKeyOpensThePadlockUnderALockedMouseAndTheCellarLeadsToTheHunt) {
  Enter();
  ClickOn(kYard, CMP_CELLAR);
  EXPECT_EQ(scenetest::g_shownCloseUp, kZoom);
  EXPECT_EQ(Marker(MINIGAME_PADLOCK), 1);
  ClickOn(kZoom, CMP_PADLOCK);
  EXPECT_STREQ(MessageText(), L"Locked");

  // The log is emptied so that the event found below can only come from using the key.
  Posted().clear();
  Use(ITEM_KEY, kZoom, CMP_PADLOCK);
  // The bit, the used key and the cleared marker are checked before the clock runs on, so the
  // progress must be stored by the click and not at the end of the animation.
  EXPECT_TRUE(Bit(BIT_PADLOCK_OPEN));
  EXPECT_TRUE(WasPosted(EV_USE_HELD_ITEM));
  EXPECT_EQ(Marker(MINIGAME_PADLOCK), 0);
  EXPECT_TRUE(InputLocked());
  EXPECT_TRUE(Shown(kZoom, CMP_LOCK_KEY));
  RunFor(0.8);
  EXPECT_TRUE(Shown(kZoom, CMP_LOCK_OPENED));
  EXPECT_FALSE(Shown(kZoom, CMP_LOCK_CLOSED));
  RunFor(2.0);  // 2.8 s: the padlock has fallen, the close-up still open
  EXPECT_TRUE(InputLocked());
  EXPECT_EQ(scenetest::g_shownCloseUp, kZoom);
  RunFor(0.2);  // 3.0 s: closed, the mouse back
  EXPECT_EQ(scenetest::g_shownCloseUp, -1);
  EXPECT_FALSE(InputLocked());
  // The close-up is gone at 3.0 s but the entrance does not sparkle yet; that comes with the door,
  // checked at 3.5 s.
  EXPECT_FALSE(SparklesRunning());
  RunFor(0.5);  // the cellar door opens
  EXPECT_TRUE(SparklesRunning());
  EXPECT_EQ(HoMarker(), 1);

  Posted().clear();
  ClickOn(kYard, CMP_CELLAR);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_61));
}

TEST_F(Scene26Test, OnceTheHuntIsPassedTheCellarStaysOpenButLeadsNowhere) {
  SetBits({BIT_PADLOCK_OPEN});
  Enter();
  EXPECT_TRUE(SparklesRunning());
  EXPECT_TRUE(Enabled(kYard, CMP_CELLAR));
  Leave();
  // The pass is set between two visits, so the second Enter must work out the closed entrance from
  // the profile, with the padlock bit still set.
  profile->SetScenePassed(HIDDEN_OBJECT_SCENE);
  Enter();
  EXPECT_FALSE(SparklesRunning());
  EXPECT_FALSE(Enabled(kYard, CMP_CELLAR));
  EXPECT_EQ(HoMarker(), 0);
}

TEST_F(Scene26Test, TheWellTakesTheBucketAndTheRopeInEitherOrder) {
  for (const bool ropeFirst : {false, true}) {
    Enter();
    ClickOn(kYard, CMP_WELL);
    EXPECT_STREQ(MessageText(), L"A deep well") << ropeFirst;
    EXPECT_EQ(Marker(MINIGAME_WELL), 1);
    Use(ropeFirst ? ITEM_ROPE : ITEM_BUCKET, kYard, CMP_WELL);
    // Exactly one of the two parts shows after the first item: the bare rope when ropeFirst is
    // true, the hung bucket when it is false.
    EXPECT_EQ(Shown(kYard, CMP_BARE_ROPE), ropeFirst);
    EXPECT_EQ(Shown(kYard, CMP_HUNG_BUCKET), !ropeFirst);
    ClickOn(kYard, CMP_WELL);
    EXPECT_STREQ(MessageText(), ropeFirst ? L"Needs a bucket" : L"Needs a rope");
    Use(ropeFirst ? ITEM_BUCKET : ITEM_ROPE, kYard, CMP_WELL);
    EXPECT_TRUE(Bit(BIT_BUCKET_HUNG) && Bit(BIT_ROPE_FIXED));
    EXPECT_FALSE(Shown(kYard, CMP_BARE_ROPE)) << ropeFirst;
    EXPECT_TRUE(Shown(kYard, CMP_ROPE_WITH_BUCKET)) << ropeFirst;
    EXPECT_EQ(Component(kYard, CMP_WELL)->GetInputChannel(), -1);
    Leave();
    // SetUp runs once for the whole test, not once per round. Without this reset the second round
    // would start with bucket and rope already in the well, and its first message would not be
    // hint1.
    profile->GetSceneState(26)->bits = 0;
  }
}

TEST_F(Scene26Test, FourTurnsOfTheWinchBringUpTheBucketOfWater) {
  LowerTheBucket();
  EXPECT_FALSE(Enabled(kYard, CMP_WELL));
  EXPECT_TRUE(Enabled(kYard, CMP_WINCH));
  for (int turn = 1; turn <= 4; ++turn) {
    ClickOn(kYard, CMP_WINCH);
    // The turn counts at the click, while the winch stays disabled until the turn has played; 0.55
    // s is enough for it to take the next click.
    EXPECT_EQ(scene.GetWinchTurns(), turn);
    EXPECT_FALSE(Enabled(kYard, CMP_WINCH));
    RunFor(0.55);
  }
  EXPECT_FALSE(Enabled(kYard, CMP_WINCH));  // no fifth turn
  Posted().clear();
  ASSERT_TRUE(RunUntil(EV_SCENE_26_TAKE_WATER, 0.6));
  EXPECT_TRUE(Bit(BIT_WATER_TAKEN));
  ASSERT_NE(Last(EV_TAKE_ITEM), nullptr);
  EXPECT_EQ(Last(EV_TAKE_ITEM)->data, Component(kYard, ITEM_BUCKET_WATER));
  EXPECT_EQ(Marker(MINIGAME_WELL), 0);

  // The radio line once the reward is closed, and never again.
  ForgetRadioRequest();
  // The test posts the closing of the reward itself; the radio line is expected only after that.
  Post(EV_REWARD_CLOSED);
  RunFor(0.6);
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE_WATER);
  // Forgetting the request makes the -1 below mean that the revisit asked for no line.
  ForgetRadioRequest();
  Revisit();
  RunFor(0.1);
  EXPECT_EQ(RadioRequest().lineId, -1);
  EXPECT_FALSE(Enabled(kYard, CMP_WINCH));
  EXPECT_TRUE(Shown(kYard, CMP_ROPE_WINDING));
}

TEST_F(Scene26Test, TurnsAreNotKeptAcrossAVisitButTheLoweredBucketIs) {
  LowerTheBucket();
  ClickOn(kYard, CMP_WINCH);
  RunFor(0.6);
  ClickOn(kYard, CMP_WINCH);
  // The second turn is left without running the clock. The count falls from 2 to 0, while the
  // lowered bucket comes back from its stored bit, so the winch is ready and the well is not.
  Revisit();
  EXPECT_EQ(scene.GetWinchTurns(), 0);
  EXPECT_TRUE(Enabled(kYard, CMP_WINCH));
  EXPECT_FALSE(Enabled(kYard, CMP_WELL));
  EXPECT_FALSE(Shown(kYard, CMP_HUNG_BUCKET));
  EXPECT_TRUE(Shown(kYard, CMP_ROPE_WINDING));
}

TEST_F(Scene26Test, TheFirstVisitFlashesAndRemarksOnceAndTheRainStartsAtOnceWhileItRains) {
  Enter();
  const PostedEvent* remark = Last(EV_PLAY_REMARK);
  ASSERT_NE(remark, nullptr);
  EXPECT_EQ(remark->desc, REMARK_FIRST_LOOK);
  RunFor(0.5);
  EXPECT_TRUE(Shown(kYard, CMP_BLOOM));
  EXPECT_GT(Alpha(kYard, CMP_BLOOM), 0.5f);
  EXPECT_FALSE(WasPosted(EV_RAIN_START));  // dry: asked for 20 to 22 s later
  Leave();

  // The first visit's remark must leave the log, or the check that no second one is posted would
  // fail.
  Posted().clear();
  SetBitOf(26, 20);  // it rains
  Enter();
  EXPECT_FALSE(WasPosted(EV_PLAY_REMARK));
  EXPECT_FALSE(Shown(kYard, CMP_BLOOM));
  // No time has run since Enter, so the rain must be switched on during entry and not by the
  // delayed timer of a dry visit.
  EXPECT_TRUE(WasPosted(EV_SCENE_26_RAIN_ON));
  EXPECT_TRUE(Component(kYard, CMP_RINGS_A)->AsParticleEmitter()->IsRunning());
  Post(EV_RAIN_STOP);
  EXPECT_FALSE(Component(kYard, CMP_RINGS_A)->AsParticleEmitter()->IsRunning());
}

TEST_F(Scene26Test, HintsFollowTheShovelThePadlockTheHuntTheWellAndTheWinch) {
  Enter();
  const struct {
    const char* state;
    std::function<void()> set;
    bool inZoom;
    int event;
    std::optional<int> target;
  } cases[] = {
      {"shovel", [] {}, false, EV_HINT_ANSWER, ITEM_SHOVEL},
      {"key: the cellar", [&] { Own({ITEM_SHOVEL, ITEM_KEY}); }, false, EV_FREE_HINT_ANSWER, CMP_CELLAR},
      {"key: the padlock", [] {}, true, EV_HINT_ANSWER, CMP_PADLOCK},
      {"the hunt", [&] { OwnUsed({ITEM_KEY}); }, false, EV_FREE_HINT_ANSWER, CMP_CELLAR},
      {"the rope", [&] { profile->SetScenePassed(HIDDEN_OBJECT_SCENE); Own({ITEM_ROPE}); }, false, EV_HINT_ANSWER,
       CMP_WELL},
      {"lowering", [&] { OwnUsed({ITEM_ROPE, ITEM_BUCKET}); }, false, EV_HINT_ANSWER, CMP_WELL},
      {"lowering, from the padlock", [] {}, true, EV_HINT_ANSWER, CMP_WELL},  // whatever menu is on top
      {"the winch", [&] { SetBits({BIT_BUCKET_LOWERED}); }, false, EV_HINT_ANSWER, CMP_WINCH},
      {"the winch, from the padlock", [] {}, true, EV_HINT_ANSWER, CMP_WINCH},
      {"nothing left", [&] { SetBits({BIT_WATER_TAKEN}); }, false, EV_HINT_ANSWER, std::nullopt},
  };
  // The rows form one playthrough and depend on their order: each adds to the state left by those
  // above, and an empty step asks again from the same state. Enter ran once before them, so the
  // hints must follow the profile as it changes during a visit.
  for (const auto& c : cases) {
    c.set();
    if (c.inZoom) gui->ShowMenu(kZoom);
    const scenetest::cHintAnswer answer = AskHint(&scene);
    // Only the padlock lies in the close-up. For the other targets the expected x is taken from
    // the yard, even when the close-up is open; with no target the menu chosen here is not used.
    const int spotMenu = c.target == CMP_PADLOCK ? kZoom : kYard;
    ExpectHint(answer, c.event, c.target ? std::optional(SpotOf(spotMenu, *c.target).x) : std::nullopt, c.state);
    // The close-up is hidden after each row, so a row with inZoom false starts from the yard.
    gui->HideMenu(kZoom);
  }
}
