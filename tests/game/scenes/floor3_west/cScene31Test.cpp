// Location 31 on the real GUI manager and the virtual clock: the slides in
// either order, the grill, the picture grid played by clicks through its
// stages (and reset, and skipped), the case and the horn, the revisits in
// every state, the radio lines and the hints.
#include "game/scenes/floor3_west/cScene31.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

#include "tests/game/scenes/SceneFixture.h"

using namespace scene31;

namespace {

constexpr int kRoom = MENU_SCENE_31;
constexpr int kZoom = MENU_SCENE_31_SCREEN_ZOOM;
constexpr int kCells = cPictureGrid::kCells;
constexpr double kTurn = 0.2;  // one cell's turn and the check after it
// The middles of the screen's and the slot's hot spots.
constexpr Vec2 kScreen{(-0.1147f + 0.1253f) / 2.0f, (0.0005f - 0.2395f) / 2.0f};
// Works out to x = 0.00755 and y = 0.4646; the screen's middle above is x = 0.0053 and y =
// -0.1195. The hint test expects these points, so they must follow the hot spots if those are
// moved.
constexpr Vec2 kSlot{(-0.0932f + 0.1083f) / 2.0f, (0.5097f + 0.4195f) / 2.0f};

}  // namespace

class Scene31Test : public SceneTest<cScene31> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteText("data/scene31/text.txt", L"hint0=Something goes in here\nhint1=Do not touch\nhelp=One picture\n");
    Picture("reset.png", 64, 32);
    Picture("resetClick.png", 64, 32);
    Picture("z_horn.png");
  }
  // The bit has to be set before Enter. Without it the entry leads to the first radio line about 5
  // s later, as the radio test shows.
  void EnterSeen() {
    SetBits({BIT_VICTIM_SEEN});
    Enter();
  }
  // The item is put down again after the click, so that the next click of a test is made with an
  // empty hand.
  void Use(int item, int menu, int id) {
    Hold(item);
    ClickOn(menu, id);
    Drop();
  }
  void OpenScreen() {
    ClickOn(kRoom, CMP_SCREEN);
    ASSERT_EQ(scenetest::g_shownCloseUp, kZoom);
  }
  // Both slides in before, the screen opened on the grid.
  void OpenGrid(std::initializer_list<int> bits = {}) {
    // The slides are given as bits before the entry, so the room restores an open grid and the
    // slides' run and the grill's opening are not played. Extra bits choose the stage: none starts
    // at the first, BIT_STAGE_1 at the second.
    SetBits({BIT_FIRST_SLIDE, BIT_SECOND_SLIDE});
    SetBits(bits);
    EnterSeen();
    RunFor(0.1);
    OpenScreen();
  }
  const cPictureGrid& Grid() const { return scene.GetGrid(); }
  // Waits out the turn, because no cell takes a click while one is turning. A test that needs the
  // moment within the turn uses ClickOn directly.
  void ClickCell(int k) {
    ClickOn(kZoom, CMP_CELL_FIRST + k);
    RunFor(kTurn);
  }
  // Every cell clicked round to the stage's target, the last one last.
  void PlayStage() {
    // Read once before the clicks. The last cell finishes the stage and Stage() moves on at once,
    // so asking for the target again inside the loop could give the next stage's picture.
    const int target = Grid().Target();
    // A cell already on the target is not clicked. Three turns bring a cell back to where it was,
    // so no cell needs more than two clicks.
    for (int k = 0; k < kCells; ++k)
      while (Grid().Cell(k) != target) ClickCell(k);
  }
};

TEST_F(Scene31Test, TheSlidesGoInEitherOrderAndTheSecondOpensTheGrillOnTheGrid) {
  const struct {
    int first, second, firstShown, secondShown;
  } orders[] = {{ITEM_TREE_SLIDE, ITEM_KNIGHT_SLIDE, CMP_TREE_SLIDE, CMP_KNIGHT_SLIDE},
                {ITEM_KNIGHT_SLIDE, ITEM_TREE_SLIDE, CMP_KNIGHT_SLIDE, CMP_TREE_SLIDE}};
  for (const auto& o : orders) {
    SCOPED_TRACE(o.first);
    // Takes the slides of the first order out again, so that the second order also starts from an
    // empty slot.
    profile->GetSceneState(31)->bits = 0;
    EnterSeen();
    OpenScreen();
    // Clicked before any slide is held, which is the case that gives the hint text.
    ClickOn(kZoom, CMP_SLIDE_SLOT);
    EXPECT_STREQ(MessageText(), L"Something goes in here");
    Own({o.first, o.second});
    Use(o.first, kZoom, CMP_SLIDE_SLOT);
    EXPECT_TRUE(Bit(BIT_FIRST_SLIDE));
    EXPECT_FALSE(Enabled(kZoom, CMP_SLIDE_SLOT));  // not while the slide runs in
    EXPECT_TRUE(Shown(kZoom, o.firstShown));
    RunFor(0.8);
    EXPECT_TRUE(Shown(kZoom, CMP_LAMP_FIRST_A) && Shown(kRoom, CMP_DIODE_FIRST_B));
    EXPECT_FALSE(Shown(kZoom, CMP_LAMP_SECOND_A));
    EXPECT_FLOAT_EQ(Alpha(kZoom, CMP_DIGIT_2), 0.0f);  // the display counts 2 down to 1
    EXPECT_FLOAT_EQ(Alpha(kZoom, CMP_DIGIT_1), 1.0f);
    EXPECT_TRUE(Enabled(kZoom, CMP_SLIDE_SLOT));  // ready for the other slide
    EXPECT_FALSE(Enabled(kZoom, CMP_CELL_FIRST));

    Posted().clear();
    Use(o.second, kZoom, CMP_SLIDE_SLOT);
    EXPECT_TRUE(Bit(BIT_SECOND_SLIDE));
    EXPECT_TRUE(Shown(kZoom, o.secondShown));
    // Stops at the event instead of running a fixed time, so the checks below look at the state
    // the opened grill leaves. The event has to come within 1.5 s of the second slide.
    ASSERT_TRUE(RunUntil(EV_SCENE_31_GRILL_OPENED, 1.5));
    EXPECT_TRUE(Shown(kZoom, CMP_LAMP_SECOND_B) && Shown(kRoom, CMP_DIODE_SECOND_A));
    EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
    EXPECT_TRUE(Enabled(kZoom, CMP_CELL_FIRST + 48) && Enabled(kZoom, CMP_RESET));
    // The projector's slides are used up from the highest index down: +2 is there for the first
    // stage, and once that stage is done it is gone while +1 remains.
    EXPECT_TRUE(Shown(kRoom, CMP_PROJECTOR_SLIDE_FIRST + 2));
    EXPECT_FALSE(Enabled(kZoom, CMP_SLIDE_SLOT));
    Leave();
  }
}

// Each block adds bits to those set before and enters again, so the states are reached in the
// order of play: one slide, both slides with a stage done, solved, horn taken.
TEST_F(Scene31Test, RevisitsShowTheSlidesInTheStagesReachedAndTheCaseAndHornAsLeft) {
  SetBits({BIT_FIRST_SLIDE});
  EnterSeen();
  RunFor(0.1);
  EXPECT_TRUE(Shown(kZoom, CMP_LAMP_FIRST_A) && !Shown(kZoom, CMP_LAMP_SECOND_A));
  // The digit is absent from the start here, whereas after a fresh insertion it fades out. A
  // revisit does not replay the countdown.
  EXPECT_FALSE(Shown(kZoom, CMP_DIGIT_2));
  EXPECT_TRUE(Enabled(kZoom, CMP_SLIDE_SLOT));

  SetBits({BIT_SECOND_SLIDE, BIT_STAGE_1});
  Revisit();
  RunFor(0.1);
  EXPECT_TRUE(Shown(kZoom, CMP_LAMP_SECOND_A) && Shown(kRoom, CMP_DIODE_SECOND_B));
  EXPECT_FALSE(Shown(kZoom, CMP_GRILL));
  EXPECT_FALSE(Shown(kZoom, CMP_RADAR));
  EXPECT_TRUE(Enabled(kZoom, CMP_CELL_FIRST));
  EXPECT_EQ(Grid().Stage(), 1);
  EXPECT_TRUE(Shown(kZoom, CMP_STAGE_LAMP_FIRST) && !Shown(kZoom, CMP_STAGE_LAMP_FIRST + 1));
  EXPECT_TRUE(Shown(kRoom, CMP_DIODE_STAGE_FIRST));
  EXPECT_FALSE(Shown(kRoom, CMP_PROJECTOR_SLIDE_FIRST + 2));
  EXPECT_TRUE(Shown(kRoom, CMP_PROJECTOR_SLIDE_FIRST + 1));

  SetBits({BIT_STAGE_2, BIT_SOLVED});
  Revisit();
  RunFor(1.0);
  EXPECT_FALSE(Enabled(kZoom, CMP_CELL_FIRST));
  // A picture's component is its kind plus the cell number, so the bare kind is the picture of
  // cell 0.
  EXPECT_FALSE(Shown(kZoom, cPictureGrid::kTree));
  EXPECT_TRUE(Shown(kRoom, CMP_CASE_OPEN) && Shown(kRoom, CMP_HORN_IN_ROOM));
  EXPECT_TRUE(Enabled(kZoom, ITEM_HORN));
  // Solving alone does not retire the screen, because the horn is still to be taken through it.
  // Only BIT_HORN_TAKEN does, as the last block checks.
  EXPECT_TRUE(Enabled(kRoom, CMP_SCREEN));

  SetBits({BIT_HORN_TAKEN});
  Revisit();
  RunFor(1.0);
  EXPECT_FALSE(Enabled(kRoom, CMP_SCREEN));
  EXPECT_FALSE(Shown(kRoom, CMP_HORN_IN_ROOM));
}

TEST_F(Scene31Test, AClickTurnsOneCellAfterItsTurnAndThreeTurnItBack) {
  OpenGrid();
  const int before = Grid().Cell(10), other = Grid().Cell(11);
  ClickOn(kZoom, CMP_CELL_FIRST + 10);
  EXPECT_FALSE(Shown(kZoom, before + 10));
  EXPECT_TRUE(Shown(kZoom, CMP_TURN_FIRST + 10));
  EXPECT_FALSE(Enabled(kZoom, CMP_CELL_FIRST + 11));  // no click meanwhile
  // The grid's value changes when the turn ends, not at the click, while the old picture is hidden
  // at once and the turning one covers the gap.
  EXPECT_EQ(Grid().Cell(10), before);
  RunFor(kTurn);
  EXPECT_EQ(Grid().Cell(10), cPictureGrid::Next(before));
  EXPECT_TRUE(Shown(kZoom, Grid().Cell(10) + 10));
  EXPECT_FALSE(Shown(kZoom, CMP_TURN_FIRST + 10));
  EXPECT_TRUE(Enabled(kZoom, CMP_CELL_FIRST + 11));
  // With the click above these make three turns, a full cycle through the three pictures.
  ClickCell(10);
  ClickCell(10);
  EXPECT_EQ(Grid().Cell(10), before);
  EXPECT_EQ(Grid().Cell(11), other);
}

TEST_F(Scene31Test, AResetTurnsOnlyTheChangedCellsBackToTheStagesLayout) {
  OpenGrid();
  // Cell 0 is left one turn away from the layout and cell 5 two turns away, so the reset has to
  // cope with both distances.
  ClickCell(0);
  ClickCell(5);
  ClickCell(5);
  // Makes sure the clicks changed something; otherwise the reset could pass by doing nothing.
  ASSERT_NE(Grid().Cell(0), Grid().Backup(0));
  ClickOn(kZoom, CMP_RESET);
  EXPECT_TRUE(Shown(kZoom, CMP_TURN_FIRST) && Shown(kZoom, CMP_TURN_FIRST + 5));
  EXPECT_FALSE(Shown(kZoom, CMP_TURN_FIRST + 1));
  EXPECT_FALSE(Enabled(kZoom, CMP_CELL_FIRST + 1));
  // A single turn's time is enough even for cell 5, so a reset goes straight to the saved layout
  // and does not step through the pictures between.
  RunFor(kTurn);
  for (int k = 0; k < kCells; ++k) {
    ASSERT_EQ(Grid().Cell(k), Grid().Backup(k)) << k;
    ASSERT_TRUE(Shown(kZoom, Grid().Cell(k) + k)) << k;
  }
  EXPECT_TRUE(Enabled(kZoom, CMP_CELL_FIRST + 1));
}

TEST_F(Scene31Test, AStageDoneLightsItsLampAndDrawsTheNextStagesLayout) {
  OpenGrid();
  Posted().clear();
  PlayStage();
  EXPECT_TRUE(Bit(BIT_STAGE_1));
  EXPECT_EQ(Grid().Stage(), 1);
  EXPECT_TRUE(Shown(kZoom, CMP_STAGE_LAMP_FIRST) && Shown(kRoom, CMP_DIODE_STAGE_FIRST));
  EXPECT_FALSE(Shown(kRoom, CMP_PROJECTOR_SLIDE_FIRST + 2));  // the tree's slide is used up
  EXPECT_FALSE(WasPosted(EV_PUZZLE_SOLVED));
  // The next layout is drawn some time after the stage is done, so the pictures are compared only
  // once the grid is enabled again.
  ASSERT_TRUE(RunUntil(EV_SCENE_31_ENABLE_GRID, 1.0));
  EXPECT_TRUE(Enabled(kZoom, CMP_CELL_FIRST));
  for (int k = 0; k < kCells; ++k) ASSERT_TRUE(Shown(kZoom, Grid().Cell(k) + k)) << k;
  EXPECT_FALSE(Bit(BIT_STAGE_2));
}

// The last stage played out ends the puzzle once, as a skip does, and the
// grid is no puzzle on the next opening.
TEST_F(Scene31Test, TheLastStagePlayedOutSolvesOnceOpensTheCaseAndGivesTheHorn) {
  OpenGrid({BIT_STAGE_1, BIT_STAGE_2});
  ASSERT_EQ(Grid().Target(), cPictureGrid::kWoron);
  // Forgets any request from the entry, so that the line read below must come from the solving.
  ForgetRadioRequest();
  Posted().clear();
  PlayStage();
  RunFor(0.1);
  EXPECT_TRUE(Bit(BIT_SOLVED));
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  EXPECT_FALSE(Enabled(kZoom, CMP_CELL_FIRST) || Enabled(kZoom, CMP_RESET));
  EXPECT_FALSE(Shown(kZoom, CMP_GRILL_MASK) || Shown(kZoom, CMP_CLOSED_DOOR));
  EXPECT_TRUE(Shown(kZoom, CMP_CASE_DOOR) && Shown(kRoom, CMP_CASE_OPEN));
  RunFor(1.0);
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE_SOLVED);
  EXPECT_TRUE(Enabled(kZoom, ITEM_HORN));
  // Counted a second time after another second, to catch a solved event posted late by something
  // still queued.
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);

  Post(EV_CLOSE_CLOSEUP);
  Step();
  // Cleared after the close-up has shut, so that the check for puzzle mode covers this new opening
  // alone.
  Posted().clear();
  OpenScreen();
  EXPECT_FALSE(WasPosted(EV_PUZZLE_MODE));
  ClickOn(kZoom, ITEM_HORN);
  EXPECT_TRUE(Bit(BIT_HORN_TAKEN));
  EXPECT_EQ(scenetest::g_shownCloseUp, -1);
  EXPECT_FALSE(Enabled(kRoom, CMP_SCREEN));
  EXPECT_FALSE(Shown(kRoom, CMP_HORN_IN_ROOM));
  EXPECT_EQ(profile->GetSceneState(31)->map_puzzle[0], 0);
}

TEST_F(Scene31Test, ASkipInAnyStageSolvesAndTheHornFollows) {
  OpenGrid({BIT_STAGE_1});
  ClickCell(3);
  Post(EV_SKIP_PUZZLE);
  Step();
  EXPECT_TRUE(Bit(BIT_SOLVED));
  EXPECT_FALSE(Enabled(kZoom, CMP_CELL_FIRST + 3));
  RunFor(1.0);
  EXPECT_TRUE(Enabled(kZoom, ITEM_HORN));
}

// A skip while a turn or a stage change is still to come ends the grid for
// good: nothing queued lays pictures over the opened case or lets a cell
// take a click again.
TEST_F(Scene31Test, ASkipCutsTheTurnsAndTheNextStageStillToCome) {
  const struct {
    const char* when;
    std::function<void()> before;
  } cases[] = {
      {"within a cell's turn", [this] { ClickOn(kZoom, CMP_CELL_FIRST + 10); }},
      {"between two stages",
       [this] {
         PlayStage();
         // Proves that the skip really falls between two stages. Without a queued next stage the
         // case would pass without testing anything.
         ASSERT_TRUE(cEventManager::GetInstance().IsQueued(EV_SCENE_31_NEXT_STAGE));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    profile->GetSceneState(31)->bits = 0;
    OpenGrid();
    c.before();
    Post(EV_SKIP_PUZZLE);
    Step();
    ASSERT_TRUE(Bit(BIT_SOLVED));
    // Gives whatever was still queued time to fire before the cells are looked at.
    RunFor(1.0);
    for (int k = 0; k < kCells; ++k) {
      for (int kind : {cPictureGrid::kWoron, cPictureGrid::kKnight, cPictureGrid::kTree})
        ASSERT_FALSE(Shown(kZoom, kind + k)) << k;
      ASSERT_FALSE(Shown(kZoom, CMP_TURN_FIRST + k)) << k;
      ASSERT_FALSE(Enabled(kZoom, CMP_CELL_FIRST + k)) << k;
    }
    EXPECT_FALSE(Enabled(kZoom, CMP_RESET));
    // A skip sets BIT_SOLVED without marking the stages it passed over.
    EXPECT_FALSE(Bit(BIT_STAGE_2));
    Leave();
  }
}

TEST_F(Scene31Test, TheFirstLineWaitsForTheVictimViewAndTheSolvedLineForTheCase) {
  Enter();
  // Brackets the first line at about 5 s after an entry without the victim view.
  EXPECT_FALSE(RunUntil(EV_PLAY_RADIO_LINE, 4.9));
  ASSERT_TRUE(RunUntil(EV_PLAY_RADIO_LINE, 0.2));
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE_FIRST);
  SetBits({BIT_VICTIM_SEEN});
  Posted().clear();
  Revisit();
  RunFor(0.5);
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 0);  // played before
  // The solved state is set by bits, so the line has not been heard yet and this entry plays it.
  // The next revisit in the same state stays silent.
  SetBits({BIT_FIRST_SLIDE, BIT_SECOND_SLIDE, BIT_SOLVED});
  Revisit();
  RunFor(1.0);
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 1);
  EXPECT_EQ(RadioRequest().lineId, RADIO_LINE_SOLVED);
  Posted().clear();
  Revisit();
  RunFor(1.0);
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 0);
}

TEST_F(Scene31Test, HintsNameTheScreenForEachSlideThenTheGridAndNothingOnceTheHornIsTaken) {
  EnterSeen();
  // The states add up from row to row. With a slide in hand, the room gives a free hint to the
  // screen and the close-up an ordinary hint to the slot.
  const struct {
    const char* state;
    std::function<void()> set;
    int menu;
    int event;
    std::optional<Vec2> spot;
  } cases[] = {
      {"no slide", [] {}, kRoom, EV_HINT_ANSWER, std::nullopt},
      {"the tree slide: the screen", [&] { Own({ITEM_TREE_SLIDE}); }, kRoom, EV_FREE_HINT_ANSWER, kScreen},
      {"the tree slide: the slot", [] {}, kZoom, EV_HINT_ANSWER, kSlot},
      {"the knight slide", [&] { OwnUsed({ITEM_TREE_SLIDE}); Own({ITEM_KNIGHT_SLIDE}); }, kZoom, EV_HINT_ANSWER,
       kSlot},
      {"the grid", [&] { OwnUsed({ITEM_KNIGHT_SLIDE}); }, kRoom, EV_FREE_HINT_ANSWER, kScreen},
      {"the horn taken", [&] { Own({ITEM_HORN}); }, kRoom, EV_HINT_ANSWER, std::nullopt},
  };
  for (const auto& c : cases) {
    c.set();
    if (c.menu != kRoom) gui->ShowMenu(c.menu);
    ExpectHintAt(AskHint(&scene), c.event, c.spot, c.state);
    if (c.menu != kRoom) gui->HideMenu(c.menu);
  }
}
