// Scene 66 on the real GUI manager and the virtual clock: the cartridge and
// the power-up, the weights flown between the stock, the magnet and the
// pans, the displays, the solve (played from the solver's answer) and the
// skip with the star that follows, and what a later visit restores.
#include "game/scenes/floor3_flooded/cScene66.h"

#include <gtest/gtest.h>

#include "engine/gui/cButton.h"
#include "game/scenes/floor3_flooded/Scene66Ids.h"
#include "tests/game/scenes/floor3_flooded/BalanceSolver.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene66;

namespace {

constexpr int kMachine = MENU_SCENE_66;

}  // namespace

class Scene66Test : public SceneTest<cScene66> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene66/text.txt", L"help=level them\nhint0=an empty socket\n");
    AnswerUsesOn(EV_HELD_ITEM_USED);
  }
  void Insert() {
    profile->foundInvObjects = {ITEM_CARTRIDGE};
    Hold(ITEM_CARTRIDGE);
    ClickOn(kMachine, CMP_SLOT);
    RunFor(2.3);
  }
  // Powered on an earlier visit.
  void EnterPowered() {
    SetBits(66, {BIT_CARTRIDGE_IN});
    PointAway();
    Enter();
    RunFor(0.1);
  }
  // The pointer outside the magnet's area: the magnet stays where it is.
  void PointAway() { PointAt(Vec2(0.9f, 0.6f)); }
  Vec2 Over(cPanRef pan) { return Vec2(kPanX[size_t(2 * pan.balance + (pan.right ? 1 : 0))], -0.1f); }
  // The pointer over a pan, the magnet following it.
  void PointOver(cPanRef pan) {
    PointAt(Over(pan));
    Step();
  }
  void Take(int value) {
    ClickOn(kMachine, WeightButton(value - 1));
    RunFor(0.25);
  }
  // A click of the magnet over a pan: a drop, a lift or a refusal.
  void MagnetOver(cPanRef pan) {
    PointOver(pan);
    Click(Over(pan));
    RunFor(0.25);
  }
  void Put(int value, cPanRef pan) {
    Take(value);
    MagnetOver(pan);
  }
  int LitLights(int j) {
    int n = 0;
    for (int k = 0; k < kCopies; ++k) n += Alpha(kMachine, StockLight(j, k)) > 0.5f ? 1 : 0;
    return n;
  }
  bool ShowsSolvedMachine() {
    return BitOf(66, BIT_SOLVED) && Shown(kMachine, ITEM_STAR) && !Enabled(kMachine, CMP_MAGNET) &&
           !Enabled(kMachine, CMP_RESET) && !Enabled(kMachine, WeightButton(0));
  }
};

// Before the cartridge the whole machine is its slot: an empty hand hears
// what it needs and the journal notes it, another item does nothing. The
// cartridge powers it up with the pointer resting until the buttons come on.
TEST_F(Scene66Test, TheCartridgePowersTheMachineUpOnceAndForGood) {
  Enter();
  EXPECT_EQ(Record(40)->map_puzzle[0], 1);
  ClickOn(kMachine, CMP_SLOT);
  EXPECT_STREQ(MessageText(), L"an empty socket");
  EXPECT_FALSE(WasPosted(EV_ADD_JOURNAL_ENTRY));
  EXPECT_TRUE(FiresWithin(EV_ADD_JOURNAL_ENTRY, 0.6));
  Hold(9999);
  ClickOn(kMachine, CMP_SLOT);
  EXPECT_FALSE(BitOf(66, BIT_CARTRIDGE_IN));
  Drop();
  profile->foundInvObjects = {ITEM_CARTRIDGE};
  const auto hint = AskHint(&scene);
  ASSERT_TRUE(hint.spot.has_value());
  EXPECT_TRUE(IsOn(*hint.spot, kMachine, CMP_SLOT));

  Posted().clear();
  Hold(ITEM_CARTRIDGE);
  ClickOn(kMachine, CMP_SLOT);
  RunFor(0.1);
  EXPECT_TRUE(BitOf(66, BIT_CARTRIDGE_IN));
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  EXPECT_TRUE(WasPosted(EV_HIDE_MESSAGE));
  EXPECT_TRUE(scene.IsInputLocked());
  RunFor(1.9);
  EXPECT_TRUE(scene.IsInputLocked());
  EXPECT_FALSE(Enabled(kMachine, WeightButton(0)));
  RunFor(0.2);
  EXPECT_FALSE(scene.IsInputLocked());
  for (int j = 0; j < kValues; ++j) EXPECT_EQ(LitLights(j), kCopies) << j;
  EXPECT_TRUE(Enabled(kMachine, WeightButton(13)));
  EXPECT_GT(Alpha(kMachine, CMP_CARTRIDGE), 0.99f);
  EXPECT_FALSE(AskHint(&scene).spot.has_value());

  Posted().clear();
  PointAway();
  Revisit();
  RunFor(0.1);
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  EXPECT_FALSE(scene.IsInputLocked());
  EXPECT_TRUE(Shown(kMachine, CMP_CARTRIDGE));
  EXPECT_FALSE(Shown(kMachine, CMP_SLOT_LOOK));
  EXPECT_FALSE(Enabled(kMachine, CMP_SLOT));
  EXPECT_TRUE(Enabled(kMachine, WeightButton(0)));
  EXPECT_TRUE(Enabled(kMachine, CMP_MAGNET));
  EXPECT_NEAR(CentreOf(kMachine, CMP_MAGNET).x, 0.0008f, 1e-4f);
}

// A visit cut short in the power-up leaves the pointer free, and the next
// visit starts powered without the show.
TEST_F(Scene66Test, LeavingDuringThePowerUpGivesThePointerBack) {
  Enter();
  Hold(ITEM_CARTRIDGE);
  profile->foundInvObjects = {ITEM_CARTRIDGE};
  ClickOn(kMachine, CMP_SLOT);
  RunFor(0.5);
  Leave();
  EXPECT_FALSE(scene.IsInputLocked());
  EXPECT_FALSE(FiresWithin(EV_SCENE_66_POWER_STEP, 2.5));
  EXPECT_FALSE(FiresWithin(EV_SCENE_66_LIGHT_ON, 0.1));
  Enter();
  RunFor(0.1);
  EXPECT_FALSE(scene.IsInputLocked());
  EXPECT_TRUE(Enabled(kMachine, WeightButton(5)));
}

// A button sends a copy up to the magnet (the copies from the right, the
// lights filling from the left); the magnet follows the pointer over the
// nearest pan, drops there and lifts the top weight off again. The beam
// tips, the display shows the total.
TEST_F(Scene66Test, WeightsFlyBetweenTheStockTheMagnetAndThePans) {
  EnterPowered();
  Take(5);
  EXPECT_EQ(scene.GetMachine().Carried(), (cWeight{4, 2}));
  EXPECT_EQ(LitLights(4), 2);
  EXPECT_TRUE(Enabled(kMachine, CMP_MAGNET));
  PointOver({2, true});
  EXPECT_EQ(scene.GetCurrentPan(), (cPanRef{2, true}));
  EXPECT_NEAR(CentreOf(kMachine, CMP_MAGNET).x, scene.NextPlace({2, true}).x, 1e-4f);
  const Vec2 landing = scene.NextPlace({2, true});
  MagnetOver({2, true});
  EXPECT_TRUE(scene.GetMachine().Carried().IsEmpty());
  EXPECT_EQ(scene.GetMachine().Pan({2, true}).Sum(), 5);
  EXPECT_NEAR(CentreOf(kMachine, WeightWindow(4, 2)).y, landing.y, 0.02f);
  const Vec2 zero = PixelsToWorldSize(0, -275), five = PixelsToWorldSize(0, -124);
  EXPECT_NEAR(Component(kMachine, DigitUnits(2))->GetOffset()->y, five.y, 1e-4f);
  EXPECT_NEAR(Component(kMachine, DigitUnits(1))->GetOffset()->y, zero.y, 1e-4f);
  EXPECT_NE(Component(kMachine, DigitTens(2))->GetOffset()->y, 0.0f);  // the blank

  Put(3, {2, false});
  Take(4);
  MagnetOver({2, true});
  EXPECT_EQ(scene.GetMachine().Pan({2, true}).Sum(), 9);
  // An empty magnet lifts the top weight.
  MagnetOver({2, true});
  EXPECT_EQ(scene.GetMachine().Carried(), (cWeight{3, 2}));
  EXPECT_EQ(scene.GetMachine().Pan({2, true}).Sum(), 5);
  // Over an empty pan an empty magnet lifts nothing.
  MagnetOver({5, false});
  MagnetOver({5, false});
  MagnetOver({5, false});
  EXPECT_TRUE(scene.GetMachine().Carried().IsEmpty());
  EXPECT_EQ(scene.GetMachine().Pan({5, false}).Sum(), 4);
}

// The carried value's own button puts the weight back and takes nothing;
// another value's puts it back and takes the new one in the same click. The
// magnet stays off until the new weight has arrived, although the old one
// is home first.
TEST_F(Scene66Test, AButtonPutsTheCarriedWeightBackOrSwapsIt) {
  EnterPowered();
  Take(1);
  ClickOn(kMachine, WeightButton(0));
  RunFor(0.3);
  EXPECT_TRUE(scene.GetMachine().Carried().IsEmpty());
  EXPECT_EQ(LitLights(0), kCopies);

  Take(1);
  ClickOn(kMachine, WeightButton(1));
  for (int i = 0; i < 29; ++i) Step(0.005);  // the old weight is home, the new one still flies
  EXPECT_TRUE(scene.GetMachine().Carried() == (cWeight{1, 2}));
  EXPECT_FALSE(Enabled(kMachine, CMP_MAGNET));
  EXPECT_TRUE(scene.IsInputLocked());
  RunFor(0.1);
  EXPECT_TRUE(Enabled(kMachine, CMP_MAGNET));
  EXPECT_FALSE(scene.IsInputLocked());
  EXPECT_EQ(scene.GetMachine().Carried(), (cWeight{1, 2}));
  EXPECT_EQ(LitLights(0), kCopies);
  EXPECT_EQ(LitLights(1), 2);

  // The last copy out: its button still takes it back while it is carried,
  // and goes off once it lies on a pan.
  MagnetOver({0, false});
  Put(2, {0, false});
  Take(2);
  EXPECT_EQ(LitLights(1), 0);
  EXPECT_TRUE(Enabled(kMachine, WeightButton(1)));
  MagnetOver({0, false});
  EXPECT_FALSE(Enabled(kMachine, WeightButton(1)));
}

// A pan takes seven weights: the eighth stays on the magnet and the lamps
// say why. The reset brings every weight home.
TEST_F(Scene66Test, AFullPanRefusesTheEighthAndTheResetEmptiesEveryPan) {
  EnterPowered();
  for (int value = 1; value <= kPanLimit; ++value) Put(value, {4, false});
  Take(8);
  PointOver({4, false});
  EXPECT_GT(Alpha(kMachine, CMP_LAMP_YELLOW_A), 0.0f);
  MagnetOver({4, false});
  EXPECT_EQ(scene.GetMachine().Carried().index, 7);
  EXPECT_EQ(scene.GetMachine().Pan({4, false}).count, kPanLimit);
  EXPECT_TRUE(WasPosted(EV_SCENE_66_PAN_FULL));
  PointOver({4, true});
  EXPECT_LE(Alpha(kMachine, CMP_LAMP_YELLOW_A), 0.0f);

  ClickOn(kMachine, CMP_RESET);
  RunFor(0.3);
  EXPECT_EQ(scene.GetMachine().Pan({4, false}).count, 0);
  EXPECT_TRUE(scene.GetMachine().Carried().IsEmpty());
  for (int j = 0; j < kValues; ++j) EXPECT_EQ(LitLights(j), kCopies) << j;
  EXPECT_EQ(Alpha(kMachine, WeightWindow(0, 2)), 0.0f);
}

// Played from the solver's answer through the machine: the last weight
// solves it once; the machine locks with the weights in place, the magnet
// rides out and back with the star, which is taken, and the tip's close
// leads back to location 40. A later visit never shows the star again.
TEST_F(Scene66Test, SolvingLocksTheMachineAndBringsTheStar) {
  const auto answer = balancetest::Solve();
  ASSERT_TRUE(answer.has_value());
  EnterPowered();
  Posted().clear();
  for (int p = 0; p < 2 * kBalances; ++p)
    for (int value : (*answer)[size_t(p)]) Put(value, {p / 2, p % 2 == 1});
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  EXPECT_TRUE(BitOf(66, BIT_SOLVED));
  EXPECT_EQ(Record(40)->map_puzzle[0], 0);
  EXPECT_FALSE(Enabled(kMachine, CMP_MAGNET));
  EXPECT_GT(Alpha(kMachine, WeightWindow(13, 2)), 0.99f);  // the weights stay on their pans
  EXPECT_FALSE(Enabled(kMachine, ITEM_STAR));
  RunFor(6.0);
  EXPECT_TRUE(Shown(kMachine, ITEM_STAR));
  EXPECT_TRUE(Enabled(kMachine, ITEM_STAR));
  EXPECT_NEAR(CentreOf(kMachine, CMP_MAGNET).x, 0.0008f, 1e-3f);
  EXPECT_TRUE(WasPosted(EV_SCENE_66_BLINK_ODD));
  const auto hint = AskHint(&scene);
  ASSERT_TRUE(hint.spot.has_value());
  EXPECT_TRUE(IsOn(*hint.spot, kMachine, ITEM_STAR));

  Posted().clear();
  ClickOn(kMachine, ITEM_STAR);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(BitOf(66, BIT_STAR_TAKEN));
  EXPECT_FALSE(FiresWithin(EV_SCENE_66_BLINK_EVEN, 0.6));
  Post(EV_REWARD_CLOSED);
  RunFor(0.1);
  EXPECT_TRUE(scene.IsInputLocked());
  EXPECT_TRUE(RunUntil(EV_GO_BACK, 0.7));
  // With the star taken the machine is entered again only by resuming a
  // game closed before the way back: it goes back to 40 at once.
  Posted().clear();
  Revisit();
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_40));
  RunFor(0.5);
  EXPECT_FALSE(Shown(kMachine, ITEM_STAR));
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 0);
}

// A skip ends the machine as a solve does, the weights fading, and lets
// the interface count the solve; before the cartridge it does nothing.
// Left before the star is taken, the next visit shows the solved machine
// at once, the star ready under the parked magnet.
TEST_F(Scene66Test, ASkipReachesTheSameEndAndALaterVisitRestoresIt) {
  Enter();
  Post(EV_SKIP_PUZZLE);
  RunFor(0.1);
  EXPECT_FALSE(BitOf(66, BIT_SOLVED));
  Leave();
  EnterPowered();
  Put(14, {6, true});
  Posted().clear();
  Post(EV_SKIP_PUZZLE);
  Post(EV_SKIP_PUZZLE);
  RunFor(0.4);
  EXPECT_TRUE(BitOf(66, BIT_SOLVED));
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 0);
  EXPECT_EQ(Count(EV_SCENE_66_LOCK_DOWN), 1);
  EXPECT_LT(Alpha(kMachine, WeightWindow(13, 2)), 0.01f);
  EXPECT_EQ(Record(40)->map_puzzle[0], 0);
  RunFor(0.5);  // the magnet on its way out

  Posted().clear();
  Revisit();
  RunFor(0.4);
  EXPECT_TRUE(ShowsSolvedMachine());
  EXPECT_TRUE(Enabled(kMachine, ITEM_STAR));
  EXPECT_NEAR(CentreOf(kMachine, CMP_MAGNET).x, 0.0008f, 1e-4f);
  EXPECT_FALSE(WasPosted(EV_SCENE_66_MAGNET_EXIT));
  EXPECT_FALSE(WasPosted(EV_PUZZLE_MODE));
  EXPECT_EQ(Record(40)->map_puzzle[0], 0);
  EXPECT_TRUE(FiresWithin(EV_SCENE_66_BLINK_ODD, 0.3));
}

// A magnet click that reaches the locked machine (its button is disabled,
// so only a click already under way) leaves the magnet in its plain look.
TEST_F(Scene66Test, TheSolvedMachinesMagnetKeepsItsPlainLook) {
  WritePicture("data/scene66/magnet.png", 32, 32);
  WritePicture("data/scene66/magnet1.png", 32, 32);
  SetBits(66, {BIT_CARTRIDGE_IN, BIT_SOLVED});
  Enter();
  RunFor(0.1);
  cButton* magnet = Component(kMachine, CMP_MAGNET)->AsButton();
  ASSERT_NE(magnet, nullptr);
  ASSERT_NE(magnet->GetPressedTexture(), magnet->GetNormalTexture());
  Post(EV_SCENE_66_MAGNET_CLICKED);
  EXPECT_EQ(magnet->GetPressedTexture(), magnet->GetNormalTexture());
  EXPECT_EQ(magnet->GetHoverTexture(), magnet->GetNormalTexture());
}
