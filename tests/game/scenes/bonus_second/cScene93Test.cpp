// Location 93, the power station: the handle and the arrow through their
// hot spots, the ladder's rise on the virtual clock (and a visit cut short
// during it), the four parts in any order, the colour gate swapped to its
// solution through the cells' hit tests, picks undone and the reset, the
// skip, revisits of every panel state, the radio line, the electric glow's
// bounded fading, and the hints.
#include "game/scenes/bonus_second/cScene93.h"

#include <cmath>

#include "engine/gui/cAnimatedWindowUV2.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene93;

namespace {

constexpr int kRoom = MENU_SCENE_93;
constexpr int kPanel = MENU_SCENE_93_PUZZLE;

class Scene93Test : public SceneTest<cScene93> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    settleOnEnter = 0.05;
    WriteText("data/ce/scene93/text.txt", L"hint0=parts\nhint1=mechanism\nhint2=no ladder\nhelp=help\n");
    for (const char* name : {"energy0", "energy1", "energy2", "ladderAnim0", "ladderAnim1", "openPassageAnim"})
      WriteAtlas("ce/scene93", name, 8);
    WriteAtlas("ce/scene93", "button", 36);
    WritePicture("data/ce/scene93/handle.png", 128, 64);
    WritePicture("data/ce/scene93/deactivatorMain.png", 256, 256);
    for (const char* name : {"resetIdle", "resetOver", "resetClick"})
      WritePicture(std::string("data/ce/scene93/") + name + ".png", 64, 32);
    // The script holds no records, so the changes to records 87 and 96 on the first visit do not
    // come from it.
    WriteData("data/scripts/93.xml", "<profilestate></profilestate>");
  }
  void OpenPanel() {
    ClickOn(kRoom, CMP_PANEL_SPOT);
    // A failed ASSERT in a helper leaves the helper and not the test that called it, so the test's
    // later checks still run and may fail as a result of this one.
    ASSERT_EQ(OpenedCloseUp(), kPanel);
    RunFor(0.05);
  }
  // The four parts into the panel, in the order given.
  void PlaceParts(std::initializer_list<int> order) {
    // The same slot takes each part, whichever it is, and the part must be in the inventory before
    // it is used. The wait at the end matters after the fourth part, when the grid is dealt and
    // checked.
    for (int part : order) {
      profile->AddFoundInvObject(part);
      ClickOn(kPanel, CMP_PART_SLOT, part);
    }
    RunFor(0.1);  // the deal and its check
  }
  int CellOf(int element) {
    // Searches the grid for an element's present cell, since swaps move elements about. Callers
    // pass ids that are on the grid; -1 means not found and must not be used as a cell.
    for (int k = 0; k < cColourGate::kCells; ++k)
      if (scene.Gate().Element(k) == element) return k;
    return -1;
  }
  // Two cells picked through their hit tests; the swap fires on the next pass.
  void SwapByClicks(int a, int b) {
    Click(SpotOf(kPanel, CMP_FIRST_CELL + a));
    Click(SpotOf(kPanel, CMP_FIRST_CELL + b));
    // Both the swap and the check that follows it run in this wait. Input is shut meanwhile, so
    // without the wait the next pair of clicks could be lost.
    RunFor(0.05);
  }
  // Each cell (r, c) brought to colour (r + c) mod 6, left to right, top to bottom.
  void SolveByClicks() {
    // A reference and not a copy: the colours read in the loop must be those after the latest
    // swap.
    const cColourGate& gate = scene.Gate();
    for (int cell = 0; cell < cColourGate::kCells; ++cell) {
      // The row is cell / 6 and the column cell % 6, so cell 8 is row 1, column 2 and wants colour
      // 3, while cell 35 wants (5 + 5) mod 6 = 4.
      const int want = (cell / 6 + cell % 6) % 6;
      if (gate.Colour(cell) == want) continue;
      // The partner is looked for only among later cells, so cells already put right are not
      // disturbed. One swap settles the cell, which is why the loop stops at the first match; no
      // cell needs more than one.
      for (int other = cell + 1; other < cColourGate::kCells; ++other)
        if (gate.Colour(other) == want) {
          SwapByClicks(cell, other);
          break;
        }
    }
  }
  int LitLights() {
    int lit = 0;
    // Counts over the whole run of light ids, so it relies on those ids being consecutive. A
    // solved or skipped panel gives 24.
    for (int id = CMP_FIRST_LED_BOTTOM; id <= CMP_LAST_LED; ++id) lit += Shown(kPanel, id) ? 1 : 0;
    return lit;
  }
};

}  // namespace

TEST_F(Scene93Test, TheHandleIsTakenAndTheArrowRaisesTheLadderInSevenSteps) {
  // Set by hand before the visit, so that the check below can see the visit clear it again.
  Record(96)->passed = true;  // the store's first hunt over
  Enter();
  EXPECT_TRUE(Record(87)->map_ho[0]) << "the first visit marks the plaza's hunt";
  EXPECT_FALSE(Record(96)->passed) << "and opens the store for its second hunt";
  Click(SpotOf(kRoom, CMP_HANDLE));
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  ClickOn(kRoom, CMP_ARROW_SLOT);
  EXPECT_TRUE(MessageIs(L"mechanism"));
  profile->AddFoundInvObject(ITEM_ARROW);
  ClickOn(kRoom, CMP_ARROW_SLOT, ITEM_ARROW);
  EXPECT_TRUE(Bit(BIT_LADDER));
  EXPECT_TRUE(WasPosted(EV_USE_HELD_ITEM));
  EXPECT_TRUE(Shown(kRoom, CMP_ARROW));
  // The ladder's bit was set by the arrow's click, but half a second in the rise is still going
  // on. The exit must therefore go by the end of the rise and not by the bit, or it would let the
  // player through here.
  RunFor(0.5);
  EXPECT_FALSE(Shown(kRoom, CMP_WATER));
  ClickOn(kRoom, CMP_EXIT);
  EXPECT_TRUE(MessageIs(L"no ladder")) << "the exit waits for the whole rise";
  EXPECT_FALSE(WasPosted(EV_GOTO_SCENE_94));
  ASSERT_TRUE(RunUntil(EV_SCENE_93_LADDER_UP, 1.3));
  for (int k = 0; k < 7; ++k) EXPECT_TRUE(Shown(kRoom, CMP_FIRST_RISEN + k)) << k;
  EXPECT_TRUE(Shown(kRoom, CMP_WATER_RISEN));
  EXPECT_FALSE(Shown(kRoom, CMP_WATER_RISING));
  EXPECT_EQ(Component(kRoom, CMP_EXIT)->GetState().hoverEvent, EV_CURSOR_NORTH);
  ClickOn(kRoom, CMP_EXIT);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_94));
}

TEST_F(Scene93Test, AVisitCutShortDuringTheRiseFindsTheLadderStanding) {
  SetBits({20});
  profile->AddFoundInvObject(ITEM_ARROW);
  Enter();
  ClickOn(kRoom, CMP_ARROW_SLOT, ITEM_ARROW);
  RunFor(0.3);
  Revisit();
  // The rise was cut after 0.3 s, so EV_SCENE_93_LADDER_UP did not come. The revisit goes by the
  // bit and puts up the final pictures at once, with the rising ones hidden.
  EXPECT_TRUE(scene.IsLadderUp());
  EXPECT_TRUE(Shown(kRoom, CMP_ARROW));
  EXPECT_FALSE(Shown(kRoom, CMP_FIRST_RISING));
  EXPECT_TRUE(Shown(kRoom, CMP_FIRST_RISEN + 6));
  EXPECT_FALSE(Shown(kRoom, CMP_WATER));
  EXPECT_TRUE(Shown(kRoom, CMP_WATER_RISEN));
  EXPECT_FALSE(Enabled(kRoom, CMP_ARROW_SLOT));
  // Longer than the 0.5 + 1.3 = 1.8 s a whole rise may take, so a step left over from the cut
  // visit would have come by now.
  RunFor(2.0);
  EXPECT_FALSE(WasPosted(EV_SCENE_93_LADDER_STEP)) << "the cut chain does not run on";
  ClickOn(kRoom, CMP_EXIT);
  EXPECT_TRUE(WasPosted(EV_GOTO_SCENE_94));
}

TEST_F(Scene93Test, PartsFillTheCornersInOrderWhicheverComesAndTheFourthDealsAnIncompleteGrid) {
  SetBits({20});
  Enter();
  profile->AddFoundInvObject(ITEM_PART_C);
  Hold(ITEM_PART_C);
  ClickOn(kRoom, CMP_PANEL_SPOT);
  EXPECT_NE(profile->GetSelectedInvObject(), nullptr) << "the part stays on the pointer in the close-up";
  Drop();
  ClickOn(kPanel, CMP_PART_SLOT);
  EXPECT_TRUE(MessageIs(L"parts"));
  EXPECT_FALSE(WasPosted(EV_PUZZLE_MODE));
  // D and B come first, yet they set the first two bits and fill the first two corners. The bits
  // count how many parts are in, not which ones they are.
  PlaceParts({ITEM_PART_D, ITEM_PART_B});
  EXPECT_TRUE(Bit(BIT_FIRST_PART) && Bit(BIT_FIRST_PART + 1));
  EXPECT_FALSE(Bit(BIT_FIRST_PART + 2));
  EXPECT_TRUE(Shown(kPanel, CMP_FIRST_PLACED + 1));
  EXPECT_TRUE(Shown(kRoom, CMP_ROOM_FIRST_PART + 1));
  EXPECT_FALSE(Enabled(kPanel, CMP_FIRST_CORNER + 1));
  EXPECT_FALSE(Shown(kPanel, CMP_FIRST_ELEMENT));
  Posted().clear();
  PlaceParts({ITEM_PART_A, ITEM_PART_C});
  EXPECT_TRUE(Bit(BIT_ALL_PARTS));
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  EXPECT_TRUE(Shown(kRoom, CMP_ROOM_GATES));
  EXPECT_FALSE(Shown(kRoom, CMP_ROOM_GATES_OFF));
  EXPECT_FALSE(Enabled(kPanel, CMP_PART_SLOT));
  // Row 0 is dealt already in the order that SolveByClicks wants, since (0 + c) mod 6 is c. Its
  // swaps therefore begin in a later row, and the grid as a whole is still unsolved.
  for (int c = 0; c < 6; ++c) EXPECT_EQ(scene.Gate().Colour(c), c) << "row 0 reads red to cyan";
  EXPECT_FALSE(scene.Gate().IsSolved());
  EXPECT_TRUE(Shown(kPanel, CMP_FIRST_LED_LEFT) && Shown(kPanel, CMP_FIRST_LED_RIGHT));
  EXPECT_TRUE(Enabled(kPanel, CMP_FIRST_CELL + 35));
  EXPECT_TRUE(Enabled(kPanel, CMP_RESET));
  // Cell 20 is row 3, column 2. The picture found at the cell's spot has to be the element that
  // the gate reports there, which ties the drawn grid to its data.
  const int element = scene.Gate().Element(20);
  EXPECT_TRUE(IsOn(SpotOf(kPanel, CMP_FIRST_CELL + 20), kPanel, element)) << "elements sit on their cells";
}

TEST_F(Scene93Test, APickIsUndoneBySecondClickAndTheResetGoesBackToTheDeal) {
  SetBits({20});
  Enter();
  OpenPanel();
  PlaceParts(std::initializer_list<int>{ITEM_PART_A, ITEM_PART_B, ITEM_PART_C, ITEM_PART_D});
  // Kept as a copy, so the later swaps cannot change what the reset is compared with.
  const auto dealt = scene.Gate().Dealt();
  Click(SpotOf(kPanel, CMP_FIRST_CELL + 7));
  // The glow's id is the element's id plus a fixed offset, so the glow belongs to the element
  // picked and not to the cell it lies on.
  EXPECT_TRUE(Shown(kPanel, scene.Gate().Element(7) + CMP_GLOW_OFFSET));
  Click(SpotOf(kPanel, CMP_FIRST_CELL + 7));
  RunFor(0.05);
  EXPECT_EQ(scene.Gate().Element(7), dealt[7]) << "a pick clicked again is undone, nothing swaps";
  // Two elements of one colour swap and change no light.
  const int red = CellOf(cColourGate::kFirstElement + 1);
  const int otherRed = CellOf(cColourGate::kFirstElement + 2);
  const int lit = LitLights();
  SwapByClicks(red, otherRed);
  EXPECT_EQ(scene.Gate().Element(red), cColourGate::kFirstElement + 2);
  EXPECT_EQ(LitLights(), lit);
  EXPECT_TRUE(Enabled(kPanel, CMP_FIRST_CELL)) << "input comes back after the swap's check";
  Click(SpotOf(kPanel, CMP_RESET));
  RunFor(0.05);
  // The reset is checked by element and not by colour: the two reds were swapped, so comparing
  // colours would not notice if they stayed swapped.
  EXPECT_EQ(scene.Gate().Element(red), dealt[size_t(red)]);
  EXPECT_TRUE(IsOn(SpotOf(kPanel, CMP_FIRST_CELL + red), kPanel, dealt[size_t(red)]));
}

TEST_F(Scene93Test, SwapsToASolutionSolveOnceOpenTheGatesAndTheDeactivatorBringsTheLine) {
  SetBits({20, BIT_FIRST_PART, BIT_FIRST_PART + 1, BIT_FIRST_PART + 2, BIT_FIRST_PART + 3, BIT_ALL_PARTS});
  Enter();
  OpenPanel();
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  SolveByClicks();
  ASSERT_TRUE(scene.Gate().IsSolved());
  EXPECT_TRUE(Bit(BIT_SOLVED));
  // Counted rather than just looked for, because the late skip below must leave the count at one.
  // A second solving would start the gates again.
  EXPECT_EQ(Count(EV_SCENE_93_GRID_SOLVED), 1);
  EXPECT_EQ(LitLights(), 24);
  EXPECT_FALSE(Enabled(kPanel, CMP_FIRST_CELL));
  EXPECT_FALSE(Shown(kPanel, CMP_FIRST_ELEMENT));
  EXPECT_TRUE(Shown(kRoom, CMP_ROOM_LEDS));
  EXPECT_FALSE(Enabled(kPanel, CMP_DEACTIVATOR));
  Post(EV_SKIP_PUZZLE);
  RunFor(0.05);
  EXPECT_EQ(Count(EV_SCENE_93_GRID_SOLVED), 1) << "a late skip solves nothing twice";
  ASSERT_TRUE(RunUntil(EV_SCENE_93_GATES_OPEN, 1.1));
  EXPECT_TRUE(Enabled(kPanel, CMP_DEACTIVATOR));
  EXPECT_NE(CaughtSparkle(SPARKLE_DEACTIVATOR, CMP_DEACTIVATOR), nullptr);
  Posted().clear();
  Click(SpotOf(kPanel, CMP_DEACTIVATOR));
  EXPECT_TRUE(Bit(BIT_DEACTIVATOR_TAKEN));
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
  EXPECT_FALSE(Record()->map_puzzle[0]);
  EXPECT_FALSE(Enabled(kRoom, CMP_PANEL_SPOT));
  EXPECT_FALSE(Shown(kRoom, CMP_ROOM_DEACTIVATOR));
  Post(EV_REWARD_CLOSED);
  ASSERT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.6));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE);
  Post(EV_RADIO_LINE_ENDED, nullptr, RADIO_LINE);
  RunFor(0.05);
  EXPECT_EQ(Last(EV_PLAY_REMARK)->desc, REMARK_AFTER_LINE);
}

TEST_F(Scene93Test, TheSkipLightsEveryLightAndEachVisitShowsThePanelAsItWasLeft) {
  SetBits({20, BIT_FIRST_PART, BIT_FIRST_PART + 1, BIT_FIRST_PART + 2, BIT_FIRST_PART + 3, BIT_ALL_PARTS});
  Enter();
  RunFor(0.1);
  const auto firstDeal = scene.Gate().Dealt();
  Revisit();
  RunFor(0.1);
  EXPECT_NE(scene.Gate().Dealt(), firstDeal) << "every visit deals a new grid";
  OpenPanel();
  // The grid is not put in order by the skip, yet all 24 lights must be on. Later visits go by the
  // solved bit and show the same lights, with the grid hidden and its cells shut.
  Post(EV_SKIP_PUZZLE);
  RunFor(0.05);
  EXPECT_TRUE(Bit(BIT_SOLVED));
  EXPECT_EQ(LitLights(), 24);
  Revisit();
  RunFor(0.2);
  EXPECT_EQ(LitLights(), 24);
  EXPECT_TRUE(Enabled(kPanel, CMP_DEACTIVATOR));
  EXPECT_TRUE(Shown(kPanel, CMP_GATE_LOWER));
  EXPECT_FALSE(Shown(kPanel, CMP_FIRST_ELEMENT));
  EXPECT_FALSE(Enabled(kPanel, CMP_FIRST_CELL)) << "no invisible cells take clicks behind the open gates";
  EXPECT_FALSE(Enabled(kPanel, CMP_RESET));
  OpenPanel();
  EXPECT_FALSE(WasPosted(EV_PUZZLE_MODE));
  // Sets the bit directly instead of clicking the deactivator, so the next visit is tested on the
  // stored state alone.
  SetSceneBit(93, BIT_DEACTIVATOR_TAKEN);
  Revisit();
  EXPECT_FALSE(Enabled(kRoom, CMP_PANEL_SPOT));
  EXPECT_FALSE(Shown(kPanel, CMP_DEACTIVATOR));
  EXPECT_FALSE(Enabled(kPanel, CMP_DEACTIVATOR));
}

TEST_F(Scene93Test, TheGlowFadesThroughOneAlphaFactorAndTheFlowsFlickerInStep) {
  Enter();
  int darkFrames = 0;
  for (int frame = 0; frame < 240; ++frame) {
    Step();
    for (int id : {int(CMP_ELECTRICITY_A), int(CMP_ELECTRICITY_B)}) {
      const iGUIComponent::cState& st = Component(kRoom, id)->GetState();
      // The fade must rewrite its one factor in place. Adding another on each frame would make the
      // list grow and the factors multiply, and the glow would sink to black.
      ASSERT_LE(st.alphaFactors.size(), 1u);
      const int n = scene.GlowFadeFrames();
      // The factor halves with each frame of fading: 3 frames give 2^-3 = 0.125, and none gives 1.
      // An empty list means the same as a factor of 1, so both forms are accepted.
      const float expected = n > 0 ? std::ldexp(1.0f, -n) : 1.0f;
      EXPECT_FLOAT_EQ(st.alphaFactors.empty() ? 1.0f : st.alphaFactors[0], expected);
    }
    darkFrames = std::max(darkFrames, scene.GlowFadeFrames());
    const auto* b = dynamic_cast<cAnimatedWindowUV2*>(Component(kRoom, CMP_FIRST_FLOW + 1));
    const auto* c = dynamic_cast<cAnimatedWindowUV2*>(Component(kRoom, CMP_FIRST_FLOW + 2));
    ASSERT_TRUE(b && c);
    EXPECT_EQ(b->GetSequence(), c->GetSequence());
  }
  // The factors above would also match if no fading took place at all. A count above 1 shows that
  // at some point the fade lasted for at least two frames.
  EXPECT_GT(darkFrames, 1) << "the flows leave the glow dark for some frames";
}

TEST_F(Scene93Test, HintsFollowTheTable) {
  Enter();
  // The later rows include the container's handle, because without it the first row's answer comes
  // before the others. After that the hints go to the arrow's slot, then to the panel, whose
  // answer is free with a part in hand, paid while the grid is unsolved and free again once it is
  // solved. With the deactivator taken there is no spot left.
  ExpectHints({{{}, {}, {}, -1, EV_HINT_ANSWER, 0.0849f},
               {{ITEM_CONTAINER_HANDLE, ITEM_ARROW}, {}, {}, -1, EV_HINT_ANSWER, 0.1571f},
               {{ITEM_CONTAINER_HANDLE, ITEM_PART_B}, {}, {}, -1, EV_FREE_HINT_ANSWER, -0.3556f},
               {{ITEM_CONTAINER_HANDLE, ITEM_PART_B}, {}, {}, kPanel, EV_HINT_ANSWER, 0.0068f},
               {{ITEM_CONTAINER_HANDLE}, {}, {BIT_ALL_PARTS}, -1, EV_HINT_ANSWER, -0.3541f},
               {{ITEM_CONTAINER_HANDLE}, {}, {BIT_ALL_PARTS}, kPanel, EV_HINT_ANSWER, 0.0263f},
               {{ITEM_CONTAINER_HANDLE}, {}, {BIT_ALL_PARTS, BIT_SOLVED}, -1, EV_FREE_HINT_ANSWER, -0.3541f},
               {{ITEM_CONTAINER_HANDLE}, {}, {BIT_ALL_PARTS, BIT_SOLVED, BIT_DEACTIVATOR_TAKEN}, -1, EV_HINT_ANSWER,
                std::nullopt}},
              {kPanel});
}
