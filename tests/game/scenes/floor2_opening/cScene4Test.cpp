// Location 4: the house built in its order, the red button's release of the
// snake eye on the virtual clock, leaving during it, the shake, the first
// visit's script and the hints.
#include "game/scenes/floor2_opening/cScene4.h"

#include <map>

#include "engine/gui/cAnimatedWindowUV2.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene4;

namespace {

// Follows location 4 from the empty floor to the taken snake eye. Three pieces offered in order
// set bits 0 to 2, after which the red button releases the eye over a stretch of clock time and a
// click takes it. Tests that are not about building skip it by setting those bits before Enter,
// because the scene sets up its components from the record at that moment. The remaining tests
// cover the house's shake, the glints, the dust and the hints.
constexpr int kRoom = MENU_SCENE_4;
constexpr int EV_RED_BUTTON = EV_SCENE_4_RED_BUTTON;
constexpr int EV_FLOOR_ITEM = EV_SCENE_4_FLOOR_ITEM;
constexpr int EV_TOUCH_HOUSE = EV_SCENE_4_TOUCH_HOUSE;
constexpr int EV_TAKE_SNAKE_EYE = EV_SCENE_4_TAKE_SNAKE_EYE;
constexpr int EV_EYE_RAISED = EV_SCENE_4_EYE_RAISED;
constexpr int kBase = ITEM_HOUSE_BASE, kHouse = ITEM_HOUSE, kTop = ITEM_HOUSE_TOP;
constexpr int kStrangeItem = 213;  // an item the floor does not take

class Scene4Test : public SceneTest<cScene4> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WritePicture("data/scene4/out_anim.png", 128, 512);
    WriteText("data/scene4/text.txt",
              L"hint0=Nothing happens\nhint1=Something stands here\nhint2=A base\nhint3=A house\n"
              L"hint4=Not yet\nhint5=It rattles\n");
    // The script changes another location's record: it sets bit 5 of record 26, so its effect can
    // be told apart from location 4's own bits.
    WriteData("data/scripts/4.xml",
              "<profilestate><record><index>26</index><setbittrue>5</setbittrue></record></profilestate>");
    // Both lists start with a single 0, so a 1 found after Enter was written by the scene.
    profile->GetSceneState(4)->map_minigame = {0};
    profile->GetSceneState(26)->map_ho = {0};
  }
  // Makes one complete attempt to put an item on the floor. The log is cleared after the item is
  // held and the rejection queued, so it covers the click and what follows. Dropping the item and
  // cancelling the rejection keep one attempt from affecting the next, while the log stays for the
  // caller to read.
  void Offer(int item) {
    Hold(item);
    cEventManager::GetInstance().QueueEvent(EV_HELD_ITEM_REJECTED);
    Posted().clear();
    PostClick(EV_FLOOR_ITEM, kRoom, CMP_FLOOR_ITEM_SPOT, CHAN_HELD_ITEM);
    Drop();
    cEventManager::GetInstance().CancelQueued(EV_HELD_ITEM_REJECTED);
  }
};

TEST_F(Scene4Test, TheFirstVisitAppliesItsScriptOnceAndMarksTheHiddenObjectEntrance) {
  Enter();
  EXPECT_TRUE(TestBit(profile->GetSceneState(26)->bits, 5));
  EXPECT_EQ(profile->GetSceneState(26)->map_ho[0], 1);
  EXPECT_EQ(profile->GetSceneState(4)->map_minigame[0], 1);
  Leave();
  // The bit is cleared by hand between the visits; a second run of the script would set it again.
  SetBit(&profile->GetSceneState(26)->bits, 5, false);
  Enter();
  EXPECT_FALSE(TestBit(profile->GetSceneState(26)->bits, 5)) << "never again";
}

TEST_F(Scene4Test, ThePiecesGoOnTheFloorOnlyInTheirOrder) {
  Enter();
  struct Case {
    int item;
    bool returned, used;
    // The cases build on each other. House and top are refused on the empty floor, the top is
    // refused again when only the base is down, and each is accepted once the piece below it is
    // there.
    int bit;  // set afterwards, -1: none
  } cases[] = {
      {kHouse, true, false, -1}, {kTop, true, false, -1},  {kStrangeItem, false, false, -1},
      {kBase, false, true, 0},   {kTop, true, false, -1},  {kHouse, false, true, 1},
      {kTop, false, true, 2},
  };
  int placed = 0;
  for (const Case& c : cases) {
    Offer(c.item);
    EXPECT_EQ(WasPosted(EV_RETURN_HELD_ITEM), c.returned) << c.item;
    EXPECT_EQ(WasPosted(EV_HELD_ITEM_USED), c.used) << c.item;
    if (c.returned) {
      EXPECT_STREQ(Message(), L"Not yet") << c.item;
    }
    if (c.bit >= 0) ++placed;
    // The bits must fill from the bottom. After the base, placed is 1, so bit 0 is set and bits 1
    // and 2 are clear; a refused offer leaves placed, and so the expected bits, unchanged.
    for (int b = 0; b < 3; ++b) EXPECT_EQ(Bit(b), b < placed) << c.item << " bit " << b;
    if (c.used) {
      // The new piece shows at once and takes clicks from the next pass.
      const int piece = c.bit == 0 ? CMP_BASE : c.bit == 1 ? CMP_HOUSE : CMP_MODEL;
      EXPECT_TRUE(Component(kRoom, piece)->IsVisible());
      EXPECT_FALSE(Component(kRoom, piece)->IsEnabled());
      Step();
      EXPECT_TRUE(Component(kRoom, piece)->IsEnabled());
    }
  }
  EXPECT_FALSE(Component(kRoom, CMP_FLOOR_SPOT)->IsEnabled());
  EXPECT_FALSE(Component(kRoom, CMP_BASE)->IsEnabled());
  EXPECT_FALSE(Component(kRoom, CMP_HOUSE)->IsEnabled()) << "each stage is covered by the next";
  EXPECT_TRUE(Component(kRoom, CMP_BASE)->IsVisible()) << "and stays drawn below it";
}

TEST_F(Scene4Test, TheButtonWaitsForTheHouseThenReleasesTheEyeInThreeAndAQuarterSeconds) {
  Enter();
  // Pressed twice, because the refusal must repeat and must not use the button up.
  for (int k = 0; k < 2; ++k) {
    Posted().clear();
    PostClick(EV_RED_BUTTON, kRoom, CMP_BUTTON);
    EXPECT_STREQ(Message(), L"Nothing happens");
  }
  EXPECT_FALSE(Bit(cScene4::BIT_EYE_RELEASED));
  Leave();
  // The house is completed between two visits, so the next Enter finds it in the record. The used
  // items are filled in to match the bits.
  SetBits({0, 1, 2});
  profile->usedInvObjects = {kBase, kHouse, kTop};
  Enter();
  EXPECT_TRUE(Component(kRoom, CMP_MODEL)->IsEnabled()) << "a later visit shows the house ready";
  Posted().clear();
  PostClick(EV_RED_BUTTON, kRoom, CMP_BUTTON);
  EXPECT_TRUE(Bit(cScene4::BIT_EYE_RELEASED));
  // The first visit had raised this entry to 1; pressing the button with the house complete takes
  // it back to 0.
  EXPECT_EQ(profile->GetSceneState(4)->map_minigame[0], 0);
  EXPECT_FALSE(Component(kRoom, CMP_BUTTON)->IsEnabled());
  EXPECT_FALSE(Component(kRoom, CMP_MODEL)->IsEnabled());
  iGUIComponent* eye = Component(kRoom, ITEM_SNAKE_EYE);
  EXPECT_TRUE(eye->IsVisible());
  EXPECT_FALSE(eye->IsEnabled());
  // The two runs bracket the release time of 3.25 s: at 3.1 s the eye must still refuse clicks, at
  // 3.4 s it must accept them.
  RunFor(3.1);
  EXPECT_FALSE(eye->IsEnabled());
  EXPECT_FALSE(WasPosted(EV_EYE_RAISED));
  RunFor(0.3);
  EXPECT_TRUE(WasPosted(EV_EYE_RAISED));
  EXPECT_TRUE(eye->IsEnabled());
  Vec2 light;
  Component(kRoom, CMP_WINDOW_LIGHT)->GetCenter(&light);
  // By now the light has finished its travel, so its centre is compared with the end point.
  EXPECT_NEAR(light.x, -0.2127f, 1e-3f);
  EXPECT_NEAR(light.y, 0.1676f, 1e-3f);

  Posted().clear();
  PostClick(EV_TAKE_SNAKE_EYE, kRoom, ITEM_SNAKE_EYE, 2);
  ASSERT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(Bit(cScene4::BIT_EYE_TAKEN));
}

TEST_F(Scene4Test, LeavingDuringTheReleaseLeavesTheEyeReadyOnTheNextVisit) {
  SetBits({0, 1, 2});
  Enter();
  PostClick(EV_RED_BUTTON, kRoom, CMP_BUTTON);
  // One second is well inside the release, so the raised event has not come yet. The next visit
  // has to show the end state from the released bit.
  RunFor(1.0);
  Leave();
  Enter();
  EXPECT_TRUE(Component(kRoom, ITEM_SNAKE_EYE)->IsVisible());
  EXPECT_TRUE(Component(kRoom, ITEM_SNAKE_EYE)->IsEnabled());
  EXPECT_FALSE(Component(kRoom, CMP_WINDOW_LIGHT)->IsVisible()) << "the travelling light is gone";
  EXPECT_FALSE(Component(kRoom, CMP_HOUSE_MASK)->IsVisible());
  EXPECT_EQ(Component(kRoom, CMP_OPENING)->AsAnimatedWindowUV2()->GetSequence(), std::vector<int>{0});
  EXPECT_FALSE(Component(kRoom, CMP_BUTTON)->IsEnabled());
}

TEST_F(Scene4Test, TouchingTheHouseShakesItOnceAtATimeAndPutsItBack) {
  SetBits({0, 1, 2});
  Enter();
  Posted().clear();
  PostClick(EV_TOUCH_HOUSE, kRoom, CMP_MODEL);
  EXPECT_STREQ(Message(), L"It rattles");
  EXPECT_EQ(Count(EV_PLAY_REMARK), 1);
  EXPECT_TRUE(scene.IsShaking());
  // The second touch comes while the shake still runs: it shows the message again but must not
  // play the remark. The check for the end follows 0.9 s after the first touch.
  RunFor(0.3);
  Posted().clear();
  PostClick(EV_TOUCH_HOUSE, kRoom, CMP_MODEL);
  EXPECT_STREQ(Message(), L"It rattles");
  EXPECT_EQ(Count(EV_PLAY_REMARK), 0) << "a running shake is not started again";
  RunFor(0.6);
  EXPECT_FALSE(scene.IsShaking());
  // The house is drawn from several components that shake together. Their offsets must return to
  // exactly zero, since a small remainder could add up over many touches.
  for (int id : {CMP_BASE, CMP_WINDOW_DARK, CMP_WINDOW_LIGHT, CMP_HOUSE, CMP_MODEL, CMP_OPENING, CMP_HOUSE_MASK}) {
    EXPECT_EQ(Component(kRoom, id)->GetOffset()->x, 0.0f) << id;
    EXPECT_EQ(Component(kRoom, id)->GetOffset()->y, 0.0f) << id;
  }
}

// The floor spot's, the pin's and the eye's glints are smaller than the
// placed pieces' and the button's.
TEST_F(Scene4Test, EachGlintHasItsOwnScale) {
  const struct {
    std::vector<int> bits;
    std::map<int, float> scales;  // by sparkle window
  } cases[] = {
      {{BIT_BASE_PLACED}, {{SPARKLE_FLOOR_SPOT, 0.9f}, {SPARKLE_PIN, 0.9f}, {SPARKLE_BASE, 0.95f}}},
      {{BIT_BASE_PLACED, BIT_HOUSE_PLACED, BIT_TOP_PLACED, BIT_EYE_RELEASED}, {{SPARKLE_SNAKE_EYE, 0.9f}}},
  };
  for (const auto& c : cases) {
    // Each case starts from an empty record, so bits of the case before do not change which glints
    // appear.
    Record()->bits = 0;
    for (int b : c.bits) SetBitOf(OwnRecord(), b);
    // The scales are kept in a global that outlives a visit, so old entries must go before Enter
    // records new ones.
    scenetest::g_sparkleScale.clear();
    Enter();
    std::map<int, float> scales = scenetest::g_sparkleScale;
    for (const auto& [sparkle, scale] : c.scales) {
      // The presence check comes first because operator[] would insert a missing sparkle with
      // scale 0 and report it as a wrong size.
      ASSERT_TRUE(scales.count(sparkle)) << sparkle;
      EXPECT_FLOAT_EQ(scales[sparkle], scale) << sparkle;
    }
    Leave();
  }
}

TEST_F(Scene4Test, TheDustIsBornInTheLampsCone) {
  Enter();
  RunFor(1.2);
  // The cone widens from 0.18 at y 0.35 (-0.08 to 0.1) to 0.6 at y -0.35 (-0.29 to 0.31).
  constexpr Vec2 kCone[] = {{-0.08f, 0.35f}, {0.1f, 0.35f}, {0.31f, -0.35f}, {-0.29f, -0.35f}};
  for (int id : {CMP_DUST, CMP_DUST_MORE}) ExpectBornIn(kRoom, id, kCone);
}

TEST_F(Scene4Test, HintsFollowTheHouseAndThePin) {
  Enter();
  const int charged = EV_HINT_ANSWER;
  // Each row moves one step on: the pieces found but not yet used decide the next spot. With the
  // house built and the pin missing, the hint still goes to the button, at -0.2037.
  ExpectHints({{{}, {}, {}, -1, charged, -0.4924f},
               {{ITEM_PIN, kBase}, {}, {}, -1, charged, -0.2203f},
               {{ITEM_PIN, kBase, kHouse}, {kBase}, {0}, -1, charged, -0.2263f},
               {{ITEM_PIN, kBase, kHouse, kTop}, {kBase, kHouse}, {0, 1}, -1, charged, -0.2173f},
               {{kBase, kHouse, kTop}, {kBase, kHouse, kTop}, {0, 1, 2}, -1, charged, -0.2037f},  // the button first
               {{ITEM_PIN, kBase, kHouse, kTop, ITEM_SNAKE_EYE}, {kBase, kHouse, kTop}, {0, 1, 2, 3, 4}, -1, charged, std::nullopt}},
              {});
  // With the eye out and waiting, the hint points at it.
  SetBits({0, 1, 2, 3});
  profile->foundInvObjects = {ITEM_PIN, kBase, kHouse, kTop};
  profile->usedInvObjects = {kBase, kHouse, kTop};
  // The bits were set after Enter and no release has run, so the eye has to be enabled by hand to
  // count as waiting.
  Component(kRoom, ITEM_SNAKE_EYE)->SetEnabled(true);
  const scenetest::cHintAnswer eye = HintWith();
  ASSERT_TRUE(eye.spot.has_value());
  EXPECT_FLOAT_EQ(eye.spot->x, -0.2158f);
}

TEST_F(Scene4Test, TheButtonsHintDoesNotAskWhetherTheRoomHasTheInput) {
  Enter();
  constexpr int kCover = 990001;  // a dialog over the room
  gui->CreateMenu(kCover);
  // The released bit is set but the eye is still disabled, so the hint stays with the button.
  // Enabling the eye below moves the hint to it, and the covering menu then leaves no answer.
  SetBits({0, 1, 2, 3});
  profile->foundInvObjects = {kBase, kHouse, kTop};
  profile->usedInvObjects = {kBase, kHouse, kTop};
  const scenetest::cHintAnswer button = HintWith(kCover);
  ASSERT_TRUE(button.spot.has_value());
  EXPECT_FLOAT_EQ(button.spot->x, -0.2037f);
  // The eye, once out, needs the room: covered, nothing is left to hint.
  Component(kRoom, ITEM_SNAKE_EYE)->SetEnabled(true);
  EXPECT_FALSE(HintWith(kCover).spot.has_value());
}

}  // namespace
