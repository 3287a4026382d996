// Scene 62 on the real GUI manager and the virtual clock: the lid, the
// panel's cover, the switch placed and turned on two clicks, the pipe tiles
// moved ring by ring until the panel is solved (and the same end by skip),
// the train and the cutter, the return to location 25, a revisit, the
// input given back when the scene is left while it is locked, and the hints.
#include "game/scenes/floor2_west/cScene62.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "engine/core/FrameworkEvents.h"
#include "engine/gui/cAnimatedWindowUV2.h"
#include "engine/gui/cButton.h"
#include "game/scenes/floor2_west/Scene62Ids.h"
#include "game/scenes/floor2_west/Scene62Puzzle.h"
#include "tests/game/scenes/floor2_west/Scene62Solution.h"
#include "tests/game/scenes/SceneFixture.h"

using namespace scene62;

namespace {

using scene62test::cTurn;
using scene62test::kSolution;

constexpr int kRoom = cScene62::MENU_SCENE_62;
constexpr int kPanel = cScene62::MENU_SCENE_62_PANEL;

}  // namespace

class Scene62Test : public SceneTest<cScene62> {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    PlayCloseUps();
    MakeMapMarkers(4);
    WriteText("data/scene62/text.txt", L"tip0=A socket\ntip1=A box\nhelp=Lead the flow\n");
    WriteTrain(16);
    for (const char* arrow : {"arrow0", "arrow3"}) WritePicture(std::string("data/scene62/") + arrow + ".png");
    Record(25)->map_puzzle = {0};
  }
  void WriteTrain(int frames) {
    WritePicture("data/scene62/train_anim.png", 256, 64);
    std::ostringstream xml;
    xml << "<root>\n";
    for (int f = 0; f < frames; ++f)
      xml << " <frame index=\"" << f << "\" rect=\"" << (f % 16) * 16 << "," << (f / 16) * 16 << ",16,16\"/>\n";
    xml << "</root>\n";
    WriteData("data/scene62/train_anim.xml", xml.str());
  }
  bool InputOpen() {
    Rect4f r;
    gui->GetInputRect(&r);
    return r.left < 0.0f && r.right > 0.0f;
  }
  void OpenPanel() {
    Post(EV_SCENE_62_OPEN_PANEL, Component(kRoom, CMP_PANEL_SPOT), CHAN_HELD_ITEM);
    RunFor(1.9);  // the first opening slides the cover
  }
  void PlaceAndTurnSwitch() {
    Hold(ITEM_SWITCH);
    Post(EV_SCENE_62_SOCKET_CLICKED, Component(kPanel, CMP_SOCKET), CHAN_HELD_ITEM);
    Drop();
    profile->usedInvObjects.push_back(ITEM_SWITCH);  // as the interface records the use
    Step();
    Post(EV_SCENE_62_SWITCH_CLICKED, Component(kPanel, CMP_SWITCH));
    RunFor(0.6);
  }
  // The lid opened, the panel opened and its switch turned on.
  void ReadyPuzzle() {
    Enter();
    Post(EV_SCENE_62_LID_CLICKED, Component(kRoom, CMP_LID));
    OpenPanel();
    PlaceAndTurnSwitch();
  }
  // A place selected and one arrow clicked, as the player does it.
  void Turn(int row, int column, bool ccw) {
    Post(EV_SCENE_62_TILE_SELECTED, Component(kPanel, CMP_FIRST_SELECT + Place(row, column)));
    Post(EV_SCENE_62_ARROW_CLICKED, Component(kPanel, ccw ? CMP_ARROW_CCW : CMP_ARROW_CW));
    RunFor(0.3);
  }
  void Deselect() {
    PointAt(Vec2(-0.6f, -0.4f));  // nowhere near the arrows
    Post(EV_MOUSE_LEFT_UP);
    Step();
  }
  Vec2 CentreOfTile(int row, int column) { return CentreOf(kPanel, CMP_FIRST_TILE + Place(row, column)); }
};

TEST_F(Scene62Test, TheLidThePanelsCoverAndTheSwitchComeInTheirOrder) {
  Enter();
  EXPECT_FALSE(Component(kRoom, CMP_PANEL_SPOT)->IsEnabled());
  Post(EV_SCENE_62_BOX_CLICKED, Component(kRoom, CMP_BOX));
  EXPECT_TRUE(WasPosted(EV_SHOW_MESSAGE));
  Post(EV_SCENE_62_LID_CLICKED, Component(kRoom, CMP_LID));
  EXPECT_TRUE(Bit(62, BIT_LID_OPEN));
  EXPECT_FALSE(Component(kRoom, CMP_LID)->IsEnabled());
  EXPECT_TRUE(Component(kRoom, CMP_PANEL_SPOT)->IsEnabled());

  // The first opening slides the cover with the input locked, then writes the journal.
  Posted().clear();
  Post(EV_SCENE_62_OPEN_PANEL, Component(kRoom, CMP_PANEL_SPOT), CHAN_HELD_ITEM);
  EXPECT_TRUE(gui->IsMenuShown(kPanel));
  EXPECT_FALSE(InputOpen());
  EXPECT_FALSE(WasPosted(EV_PUZZLE_MODE));  // the switch is not on yet
  ASSERT_TRUE(RunUntil(EV_SCENE_62_COVER_SLID, 2.0));
  EXPECT_TRUE(InputOpen());
  EXPECT_TRUE(RunUntil(EV_ADD_JOURNAL_ENTRY, 0.5));

  // The socket says what it wants until the switch is in; placing it does
  // not also turn it (the switch takes clicks only from the next pass).
  for (int i = 0; i < 2; ++i) {
    Posted().clear();
    Post(EV_SCENE_62_SOCKET_CLICKED, Component(kPanel, CMP_SOCKET), CHAN_HELD_ITEM);
    EXPECT_TRUE(WasPosted(EV_SHOW_MESSAGE));
  }
  Hold(ITEM_SWITCH);
  Post(EV_SCENE_62_SOCKET_CLICKED, Component(kPanel, CMP_SOCKET), CHAN_HELD_ITEM);
  Drop();
  EXPECT_TRUE(Bit(62, BIT_SWITCH_PLACED));
  EXPECT_FALSE(Component(kPanel, CMP_SOCKET)->IsEnabled());
  EXPECT_TRUE(Component(kPanel, CMP_SWITCH)->IsVisible());
  EXPECT_FALSE(Component(kPanel, CMP_SWITCH)->IsEnabled());
  EXPECT_TRUE(Component(kRoom, CMP_TRIGGER_OFF)->IsVisible());
  EXPECT_FALSE(Component(kPanel, CMP_FIRST_SELECT)->IsEnabled());
  Step();
  EXPECT_TRUE(Component(kPanel, CMP_SWITCH)->IsEnabled());
  Posted().clear();
  Post(EV_SCENE_62_SWITCH_CLICKED, Component(kPanel, CMP_SWITCH));
  EXPECT_TRUE(Bit(62, BIT_SWITCH_ON));
  EXPECT_TRUE(Component(kRoom, CMP_TRIGGER_ON)->IsVisible());
  EXPECT_FALSE(Component(kRoom, CMP_TRIGGER_OFF)->IsVisible());
  EXPECT_TRUE(Component(kPanel, CMP_FIRST_SELECT)->IsEnabled());
  EXPECT_TRUE(Component(kPanel, CMP_RESET)->IsEnabled());
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  // The turn's end traces the flow: the cross and its right-hand tile are lit.
  RunFor(0.6);
  EXPECT_TRUE(scene.IsLit(2, 2));
  EXPECT_TRUE(scene.IsLit(2, 3));
  EXPECT_FALSE(scene.IsLit(2, 1));

  // A later visit: cover slid, switch turned, the flow traced again on opening.
  Leave();
  Enter();
  Posted().clear();
  Post(EV_SCENE_62_OPEN_PANEL, Component(kRoom, CMP_PANEL_SPOT), CHAN_HELD_ITEM);
  EXPECT_TRUE(InputOpen());
  Step();
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  EXPECT_FALSE(WasPosted(EV_SCENE_62_COVER_SLID));
  EXPECT_TRUE(scene.IsLit(2, 3));
  EXPECT_TRUE(Component(kPanel, CMP_FIRST_SELECT)->IsEnabled());
}

TEST_F(Scene62Test, RingMovesSlideTheTilesAsTheModelSaysAndJumpTheEdge) {
  ReadyPuzzle();
  // A corner: three tiles, one jumps the two missing sides in two half-slides.
  const Vec2 cornerTile = CentreOfTile(0, 1);
  Posted().clear();
  Post(EV_SCENE_62_TILE_SELECTED, Component(kPanel, CMP_FIRST_SELECT + Place(0, 0)));
  EXPECT_TRUE(Component(kPanel, CMP_ARROW_CCW)->IsVisible());
  EXPECT_FALSE(Component(kPanel, CMP_FIRST_SELECT + Place(3, 3))->IsEnabled());  // one selection at a time
  Post(EV_SCENE_62_ARROW_CLICKED, Component(kPanel, CMP_ARROW_CW));
  RunFor(0.3);
  EXPECT_EQ(Count(EV_SCENE_62_WRAP_HALF_DONE), 1);
  cLayout expected = kStartLayout;
  Rotate(expected, Place(0, 0), false);
  EXPECT_EQ(scene.GetLayout(), expected);
  // The tile that stood on (0, 1) now stands on (1, 1)'s place... its window with it.
  const Vec2 moved = CentreOf(kPanel, CMP_FIRST_TILE + Place(0, 1));
  EXPECT_NEAR(moved.x, CentreOfTile(1, 0).x, 0.002f);
  EXPECT_NE(moved.y, cornerTile.y);
  // The selection stays for the next move; the other arrow undoes it.
  EXPECT_NE(scene.GetSelected(), nullptr);
  Post(EV_SCENE_62_ARROW_CLICKED, Component(kPanel, CMP_ARROW_CCW));
  RunFor(0.3);
  EXPECT_EQ(scene.GetLayout(), kStartLayout);

  // A release away from the arrows deselects; one on an arrow does not.
  PointAt(CentreOf(kPanel, CMP_ARROW_CW));
  Post(EV_MOUSE_LEFT_UP);
  Step();
  EXPECT_NE(scene.GetSelected(), nullptr);
  Deselect();
  EXPECT_EQ(scene.GetSelected(), nullptr);
  EXPECT_FALSE(Component(kPanel, CMP_ARROW_CCW)->IsVisible());
  EXPECT_TRUE(Component(kPanel, CMP_FIRST_SELECT + Place(3, 3))->IsEnabled());

  // Moves anywhere keep model and panel together; reset brings the start back at once.
  for (const cTurn& t : {cTurn{2, 1, false}, cTurn{1, 4, true}, cTurn{4, 2, false}}) Turn(t.row, t.column, t.ccw);
  cLayout model = kStartLayout;
  for (const cTurn& t : {cTurn{2, 1, false}, cTurn{1, 4, true}, cTurn{4, 2, false}})
    Rotate(model, Place(t.row, t.column), t.ccw);
  EXPECT_EQ(scene.GetLayout(), model);
  const std::array<bool, kPlaces> lit = Flow(model);
  for (int p = 0; p < kPlaces; ++p) EXPECT_EQ(scene.IsLit(p / kSize, p % kSize), lit[size_t(p)]) << p;
  Post(EV_SCENE_62_RESET_CLICKED, Component(kPanel, CMP_RESET));
  EXPECT_EQ(scene.GetLayout(), kStartLayout);
  EXPECT_EQ(scene.GetSelected(), nullptr);
  const Vec2 back = CentreOf(kPanel, CMP_FIRST_TILE + Place(0, 1));
  EXPECT_NEAR(back.x, cornerTile.x, 1e-4f);
  EXPECT_NEAR(back.y, cornerTile.y, 1e-4f);
  EXPECT_TRUE(scene.IsLit(2, 3));
}

// The panel lights exactly what the flow model reaches, move after move,
// wherever the ring turns (edges and corners included).
TEST_F(Scene62Test, ThePanelsLightsAgreeWithTheFlowModelOverManyMoves) {
  ReadyPuzzle();
  std::mt19937 dice(62);
  cLayout model = kStartLayout;
  for (int n = 0; n < 40 && !Bit(62, BIT_SOLVED); ++n) {
    const int row = int(dice() % kSize), column = int(dice() % kSize);
    const bool ccw = dice() % 2 == 0;
    Turn(row, column, ccw);
    Deselect();
    Rotate(model, Place(row, column), ccw);
    ASSERT_EQ(scene.GetLayout(), model) << n;
    const std::array<bool, kPlaces> lit = Flow(model);
    for (int p = 0; p < kPlaces; ++p) ASSERT_EQ(scene.IsLit(p / kSize, p % kSize), lit[size_t(p)]) << n << " " << p;
  }
}

TEST_F(Scene62Test, SolvingRunsTheTrainGivesTheCutterOnceAndASkipEndsTheSame) {
  // By hand, ring by ring; then by skip on a second profile.
  struct cEnd {
    cLayout layout;
    bool corners[4];
    unsigned bits;
  } ends[2];
  for (int way = 0; way < 2; ++way) {
    if (way == 1) {
      Leave();
      cPlayerProfileDB::GetInstance().CreateProfile(L"Skip");
      profile = cPlayerProfileDB::GetInstance().GetCurrentProfile();
      Record(25)->map_puzzle = {0};
    }
    ReadyPuzzle();
    Posted().clear();
    if (way == 0) {
      for (const cTurn& t : kSolution) {
        EXPECT_FALSE(Bit(62, BIT_SOLVED));
        Turn(t.row, t.column, t.ccw);
      }
    } else {
      Post(EV_SKIP_PUZZLE);
    }
    RunFor(0.05);
    ASSERT_TRUE(Bit(62, BIT_SOLVED)) << way;
    EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
    Post(EV_SKIP_PUZZLE);  // a late skip solves nothing twice
    EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
    EXPECT_FALSE(Component(kPanel, CMP_FIRST_SELECT)->IsVisible());
    EXPECT_FALSE(InputOpen());
    EXPECT_FALSE(Component(kRoom, CMP_PANEL_SPOT)->IsEnabled());
    ends[way].layout = scene.GetLayout();
    for (int c = 0; c < 4; ++c) ends[way].corners[c] = Component(kPanel, 1012 + 22 * c)->IsVisible();

    // The panel closes, the train runs, then the cutter and the radio line.
    RunFor(0.55);
    EXPECT_FALSE(gui->IsMenuShown(kPanel));
    EXPECT_TRUE(InputOpen());
    EXPECT_TRUE(Component(kRoom, CMP_TRAIN_RUN)->IsVisible());
    EXPECT_FALSE(Component(kRoom, CMP_CUTTER)->IsVisible());
    Posted().clear();
    RunFor(3.5);
    EXPECT_TRUE(Component(kRoom, CMP_CUTTER)->IsEnabled());
    EXPECT_TRUE(Component(kRoom, CMP_TRAIN)->IsVisible());
    EXPECT_FALSE(Component(kRoom, CMP_TRAIN_RUN)->IsVisible());
    RunFor(0.6);
    EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 1);
    EXPECT_TRUE(Bit(62, BIT_RADIO_PLAYED));

    // The cutter: taken, the scene passed, the marker off, back to 25.
    Posted().clear();
    Post(EV_SCENE_62_CUTTER_CLICKED, Component(kRoom, CMP_CUTTER));
    EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
    EXPECT_TRUE(profile->IsScenePassed(62));
    EXPECT_EQ(Record(25)->map_puzzle[0], 0);
    EXPECT_FALSE(RunUntil(EV_GOTO_SCENE_25, 0.75));
    EXPECT_TRUE(RunUntil(EV_GOTO_SCENE_25, 0.2));
    ends[way].bits = unsigned(Record(62)->bits);
  }
  // The solve lit every corner; the skip ends in the same state of the
  // scene (the tiles stay where the player left them).
  for (int c = 0; c < 4; ++c) EXPECT_TRUE(ends[0].corners[c]);
  EXPECT_TRUE(IsSolved(ends[0].layout));
  EXPECT_EQ(ends[0].bits, ends[1].bits);
}

TEST_F(Scene62Test, AVisitAfterTheCutterReturnsAfterHalfASecondOfMainViewTime) {
  profile->SetScenePassed(62);
  SetSceneBit(62, BIT_SOLVED);
  Enter();
  gui->CreateMenu(990062);
  gui->ShowMenu(990062);  // a menu over the box (the map, the journal): the countdown waits
  EXPECT_FALSE(RunUntil(EV_GOTO_SCENE_25, 1.0));
  gui->HideMenu(990062);
  EXPECT_TRUE(RunUntil(EV_GOTO_SCENE_25, 0.6));
}

// Left (or the game closed) while the cover slides, the box gives the
// input back, and the cover's journal entry comes with the next visit
// (only while the journal lacks it).
TEST_F(Scene62Test, LeavingWhileTheCoverSlidesGivesTheInputBackAndTheEntryLater) {
  Enter();
  Post(EV_SCENE_62_LID_CLICKED, Component(kRoom, CMP_LID));
  Post(EV_SCENE_62_OPEN_PANEL, Component(kRoom, CMP_PANEL_SPOT), CHAN_HELD_ITEM);
  RunFor(0.5);
  ASSERT_FALSE(InputOpen());
  Leave();
  EXPECT_TRUE(InputOpen());
  Posted().clear();
  Enter();
  Step();
  ASSERT_TRUE(WasPosted(EV_ADD_JOURNAL_ENTRY));
  EXPECT_EQ(Last(EV_ADD_JOURNAL_ENTRY)->desc, JOURNAL_ENTRY);
  Leave();
  profile->AddJournalEntry(JOURNAL_ENTRY);
  Posted().clear();
  Enter();
  Step();
  EXPECT_FALSE(WasPosted(EV_ADD_JOURNAL_ENTRY));
}

// The cover's slide and the solve block the input while the player waits,
// but leave the pointer as bright as it was: dimming is for intros.
TEST_F(Scene62Test, TheCoverSlideAndTheSolveBlockInputWithoutDimmingThePointer) {
  Enter();
  Click(SpotOf(kRoom, CMP_LID));
  RunFor(0.05);
  ASSERT_TRUE(Bit(62, BIT_LID_OPEN));
  Click(SpotOf(kRoom, CMP_PANEL_SPOT));
  RunFor(0.1);
  ASSERT_TRUE(gui->IsMenuShown(kPanel));
  EXPECT_FALSE(InputOpen());
  EXPECT_FALSE(scene.GetScreen().IsPointerChanged());
  ASSERT_TRUE(RunUntil(EV_SCENE_62_COVER_SLID, 2.0));
  Step();
  EXPECT_TRUE(InputOpen());

  PlaceAndTurnSwitch();
  Post(EV_SKIP_PUZZLE);
  RunFor(0.05);
  ASSERT_TRUE(Bit(62, BIT_SOLVED));
  EXPECT_FALSE(InputOpen());
  EXPECT_FALSE(scene.GetScreen().IsPointerChanged());
  ASSERT_TRUE(RunUntil(EV_SCENE_62_START_TRAIN, 1.0));
  Step();
  EXPECT_TRUE(InputOpen());
}

TEST_F(Scene62Test, ATrainWithoutItsPicturesStillLeavesTheCutter) {
  WriteData("data/scene62/train_anim.xml", "not an atlas");
  SetSceneBit(62, BIT_LID_OPEN);
  SetSceneBit(62, BIT_COVER_SLID);
  SetSceneBit(62, BIT_SWITCH_ON);
  Enter();
  Post(EV_SCENE_62_OPEN_PANEL, Component(kRoom, CMP_PANEL_SPOT), CHAN_HELD_ITEM);
  Post(EV_SKIP_PUZZLE);
  RunFor(1.2);
  EXPECT_TRUE(Component(kRoom, CMP_CUTTER)->IsVisible());
  EXPECT_TRUE(Component(kRoom, CMP_CUTTER)->IsEnabled());
  EXPECT_TRUE(InputOpen());
}

TEST_F(Scene62Test, HintsFollowTheSwitchAndTheCutterButNeverThePuzzle) {
  Enter();
  EXPECT_EQ(Hint(), 0);  // nothing found yet
  profile->AddFoundInvObject(ITEM_SWITCH);
  EXPECT_EQ(Hint(), EV_FREE_HINT_ANSWER);
  EXPECT_NEAR(HintSpot().x, 0.3420f, 1e-4f);
  Post(EV_SCENE_62_LID_CLICKED, Component(kRoom, CMP_LID));
  OpenPanel();
  EXPECT_EQ(Hint(), EV_HINT_ANSWER);
  EXPECT_NEAR(HintSpot().x, -0.3165f, 1e-4f);  // the socket
  PlaceAndTurnSwitch();
  EXPECT_EQ(Hint(), 0);  // the panel open: the puzzle is not hinted
  Post(EV_CLOSE_CLOSEUP);
  EXPECT_EQ(Hint(), EV_HINT_ANSWER);
  EXPECT_NEAR(HintSpot().x, 0.3420f, 1e-4f);
  SetSceneBit(62, BIT_SOLVED);
  EXPECT_EQ(Hint(), EV_HINT_ANSWER);
  EXPECT_NEAR(HintSpot().x, 0.4052f, 1e-4f);  // the cutter
  profile->AddFoundInvObject(ITEM_GLASS_CUTTER);
  EXPECT_EQ(Hint(), 0);
}
