// Location 12 on the real GUI manager and the virtual clock: the falling
// frame, the missing tile, the triangle solved by clicking tiles along the
// solver's way or skipped to the same end, the selection rules, the ticket,
// the radio line and the hints.
#include "game/scenes/floor2_corridor/cScene12.h"

#include <gtest/gtest.h>

#include "engine/gui/cCheckbox.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "tests/game/scenes/SceneFixture.h"
#include "tests/game/scenes/floor2_corridor/SeeThroughPicture.h"
#include "tests/game/scenes/floor2_corridor/TriangleSolver.h"

using namespace scene12;

namespace {

// Each test drives the scene through clicks, hovers and virtual time, then reads the result from
// the menus, the recorded events and the saved location state. Tiles are addressed by where they
// lie, so a test turns the solver's cells into component ids just before each click and waits for
// the swap to finish before the next lookup. The scene is entered and left several times within
// one test, and what must survive a visit is carried by the profile. Events are counted from the
// last clearing of the record.
constexpr int kRoom = cScene12::MENU_SCENE_12;
constexpr int kPuzzle = cScene12::MENU_SCENE_12_PUZZLE;


class Scene12Test : public SceneFixture {
 protected:
  // The pictures and texts are written before a test enters the scene. hint0 is the very text the
  // missing tile test expects back, so the two must change together.
  void SetUp() override {
    SceneFixture::SetUp();
    MakeMapMarkers(2);
    WriteText("data/scene12/text.txt", L"help=Make every triangle light\nhint0=A piece is missing\n");
    for (int n = 1; n <= 5; ++n) {
      WritePicture("data/scene12/" + std::to_string(n) + "_on.png", 64, 64);
      WritePicture("data/scene12/" + std::to_string(n) + "_off.png", 64, 64);
    }
    WritePicture("data/scene12/frame.png", 128, 128);
    WritePicture("data/scene12/numbers.png", 128, 128);
    WritePicture("data/scene12/numbersdefault.png", 128, 128);
  }
  // The click only records the request to open the board. Without the explicit ShowMenu the puzzle
  // menu would stay closed and later clicks on tiles would have nothing to hit.
  void OpenBoard() {
    PostClick(EV_SCENE_12_OPEN_PUZZLE, kRoom, CMP_BOARD_SPOT);
    gui->ShowMenu(kPuzzle);  // as the interface does on the request
  }
  // The tile that lies in cell k (reading order) now.
  int TileIn(int k) {
    const Vec2 cell = CellCentre(k);
    // Swaps move the tiles, so the id cannot be worked out from k and all ten positions are
    // compared with the cell's centre, within 0.001 on each axis. A tile still on its way matches
    // no cell, so call this only when the board is at rest.
    for (int id = CMP_FIRST_TILE; id <= CMP_FIRST_TILE + 9; ++id) {
      const Vec2 c = SpotOf(kPuzzle, id);
      if (std::fabs(c.x - cell.x) < 1e-3f && std::fabs(c.y - cell.y) < 1e-3f) return id;
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with -1 as
    // a tile id.
    ADD_FAILURE() << "no tile in cell " << k;
    return -1;
  }
  // The rows hold one, two, three and four cells from the top: 0, then 1 to 2, 3 to 5 and 6 to 9.
  // So k = 4 is the middle of the third row, at (0.0203, -0.0053). There is no range check; k must
  // be 0 to 9.
  static Vec2 CellCentre(int k) {
    static const Vec2 centres[] = {{0.0068f, 0.3917f},  {-0.0985f, 0.1932f}, {0.1195f, 0.1917f},
                                   {-0.2097f, -0.0158f}, {0.0203f, -0.0053f}, {0.2278f, 0.0053f},
                                   {-0.3255f, -0.2323f}, {-0.088f, -0.2112f}, {0.1316f, -0.1902f},
                                   {0.3285f, -0.1737f}};
    return centres[k];
  }
  bool Checked(int tile) { return Component(kPuzzle, tile)->AsCheckbox()->IsChecked(); }

  // A snapshot of what the player and the save can tell apart after the puzzle ends. The defaulted
  // comparison covers every field, so a field added here is compared without further work, but
  // EndState must fill it.
  struct cEndState {
    int bits;
    int mapPuzzle;
    bool ticket, ticketEnabled, ticketSeen, openedBoard, boardFace, compartment, tilesEnabled, inputLocked;
    bool operator==(const cEndState&) const = default;
  };
  // The values are matched to the fields by position, and most are bools, so two swapped entries
  // would compile unnoticed. The tiles are folded into one flag that is true if even one of the
  // ten is still enabled.
  cEndState EndState() {
    bool tiles = false;
    for (int id = CMP_FIRST_TILE; id <= CMP_FIRST_TILE + 9; ++id) tiles = tiles || Enabled(kPuzzle, id);
    return {profile->GetSceneState(12)->bits, profile->GetSceneState(12)->map_puzzle[0],
            Shown(kPuzzle, ITEM_TICKET),              Enabled(kPuzzle, ITEM_TICKET),
            Shown(kRoom, CMP_TICKET_SEEN),               Shown(kRoom, CMP_OPENED_BOARD),
            Shown(kPuzzle, CMP_BOARD_FACE),                Shown(kPuzzle, CMP_COMPARTMENT),
            tiles,                            scene.IsInputLocked()};
  }

  cScene12 scene;
};

// The house is taken anywhere in its rectangle, not only on its picture's
// opaque pixels.
TEST_F(Scene12Test, TheHouseIsTakenInItsRectangle) {
  // The picture has to be in place before the scene is entered, or the click would not be tested
  // against see-through pixels.
  WriteSeeThroughPicture(folder.File("data/scene12/houseScene.png"));
  EnterSettled(scene);
  Posted().clear();
  Click(Vec2(-0.5746f, -0.1561f));  // near a corner of the rectangle
  // This has to be an ASSERT, since the next line reads through the last recorded event.
  ASSERT_EQ(Count(EV_TAKE_ITEM), 1);
  EXPECT_EQ(static_cast<iGUIComponent*>(Last(EV_TAKE_ITEM)->data), Component(kRoom, ITEM_HOUSE));
}

TEST_F(Scene12Test, TheFrameFallsOnceAndItsRemarkOutlivesTheVisit) {
  EnterSettled(scene);
  Posted().clear();
  Hover(SpotOf(kRoom, CMP_FRAME));
  // The fall is saved at the hover itself, not when the frame lands, so leaving during the fall
  // cannot bring the frame back.
  EXPECT_TRUE(BitOf(12, cScene12::BIT_FRAME_FALLEN));
  EXPECT_FALSE(Enabled(kRoom, CMP_FRAME));
  Hover(SpotOf(kRoom, CMP_FRAME));  // the hover comes once
  RunFor(0.9);
  EXPECT_TRUE(WasPosted(EV_SCENE_12_FRAME_SETTLED));
  // At 0.9 s the frame has settled but the remark is still pending. Leaving exactly here shows
  // that the remark does not depend on the scene being active.
  EXPECT_FALSE(WasPosted(EV_PLAY_REMARK));
  Leave();
  EXPECT_TRUE(FiresWithin(EV_PLAY_REMARK, 0.5));
  const PostedEvent* remark = Last(EV_PLAY_REMARK);
  ASSERT_NE(remark->data, nullptr);
  EXPECT_EQ(static_cast<const cRemarkDesc*>(remark->data)->soundIds[0], REMARK_FRAME_FIRST);
  EXPECT_EQ(static_cast<const cRemarkDesc*>(remark->data)->soundIds[1], REMARK_FRAME_SECOND);

  EnterSettled(scene);
  EXPECT_FALSE(Shown(kRoom, CMP_FRAME));
  EXPECT_TRUE(Shown(kRoom, CMP_FALLEN_FRAME));
}

TEST_F(Scene12Test, TheMissingTileIsPlacedThenTheSolversSwapsLightEveryTriangleOnce) {
  EnterSettled(scene);
  OpenBoard();
  EXPECT_EQ(OpenedCloseUp(), kPuzzle);
  EXPECT_FALSE(WasPosted(EV_PUZZLE_MODE));  // nothing to solve yet
  for (int light = CMP_FIRST_LIGHT; light <= CMP_FIRST_LIGHT + 8; ++light) EXPECT_FALSE(Shown(kPuzzle, light));

  // Without the tile: the gap blinks and a text says so; a skip does nothing.
  Posted().clear();
  Click(SpotOf(kPuzzle, CMP_TRIANGLE));
  EXPECT_STREQ(MessageText(), L"A piece is missing");
  EXPECT_FALSE(Enabled(kPuzzle, CMP_FIRST_TILE));
  // A skip is refused while the tile is missing; otherwise the board could be solved with the tile
  // still unplaced.
  cEventManager::GetInstance().PostEvent(EV_SKIP_PUZZLE);
  EXPECT_FALSE(BitOf(12, cScene12::BIT_SOLVED));

  Posted().clear();
  Hold(ITEM_MISSING_TILE);
  PostClick(EV_SCENE_12_BOARD_CLICKED, kPuzzle, CMP_TRIANGLE);
  Drop();
  EXPECT_TRUE(WasPosted(EV_HELD_ITEM_USED));
  EXPECT_TRUE(WasPosted(EV_PUZZLE_MODE));
  EXPECT_TRUE(BitOf(12, cScene12::BIT_TILE_PLACED));
  EXPECT_TRUE(Shown(kPuzzle, CMP_MISSING_TILE));
  EXPECT_FALSE(Enabled(kPuzzle, CMP_TRIANGLE));
  EXPECT_STREQ(Component(kRoom, CMP_BOARD)->AsWindow()->GetTexture()->GetFileName(), L"data/scene12/numbers.png");
  EXPECT_TRUE(scene.IsInputLocked());
  // The board comes to life between 0.7 and 0.8 s after the placing. Both sides are checked, so a
  // change of that delay has to be followed here.
  RunFor(0.7);
  EXPECT_FALSE(Enabled(kPuzzle, CMP_FIRST_TILE));
  RunFor(0.1);
  EXPECT_FALSE(scene.IsInputLocked());
  EXPECT_TRUE(Enabled(kPuzzle, CMP_FIRST_TILE));

  // The path is computed from the values the scene holds now, so the test does not depend on a
  // fixed starting order.
  const auto path = triangle::Solve(scene.GetValues(), cScene12::kTargets);
  ASSERT_TRUE(path.has_value());
  Posted().clear();
  for (const triangle::cSwap& swap : *path) {
    // The solver names cells, not tiles. Both lookups are done afresh for each swap because the
    // earlier swaps have changed which tile lies where.
    Click(SpotOf(kPuzzle, TileIn(swap.first)));
    Click(SpotOf(kPuzzle, TileIn(swap.second)));
    EXPECT_TRUE(scene.IsInputLocked());  // the tiles are moving
    // The swap needs to end before the next pass: while tiles move the input is locked and TileIn
    // finds no tile at the cell's centre.
    RunFor(0.6);
  }
  EXPECT_TRUE(cNumberTriangle::IsSolved(scene.GetValues(), cScene12::kTargets));
  EXPECT_TRUE(BitOf(12, cScene12::BIT_SOLVED));
  for (int id = CMP_FIRST_TILE; id <= CMP_FIRST_TILE + 9; ++id) {
    EXPECT_FALSE(Checked(id));
    EXPECT_FALSE(Enabled(kPuzzle, id));
  }
  // The solved bit is already set, but the compartment opens a moment later. The counts below
  // reach back to before the first swap, so an event posted twice along the way would show.
  RunFor(0.6);
  EXPECT_EQ(Count(EV_SCENE_12_SOLVED), 1);
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  EXPECT_EQ(profile->GetSceneState(12)->map_puzzle[0], 0);
  EXPECT_TRUE(Shown(kPuzzle, ITEM_TICKET));
  EXPECT_TRUE(Enabled(kPuzzle, ITEM_TICKET));
  EXPECT_TRUE(Shown(kRoom, CMP_TICKET_SEEN));
  EXPECT_FALSE(scene.IsInputLocked());
  for (int light = CMP_FIRST_LIGHT; light <= CMP_FIRST_LIGHT + 8; ++light) EXPECT_FALSE(Shown(kPuzzle, light));
}

// Left in the moment between the tile's placing and the tiles coming to life
// (a game closed then), the next visit has the tiles live and takes the
// remark's chance once.
TEST_F(Scene12Test, TheRemarksChanceCutByLeavingComesWithTheNextVisit) {
  EnterSettled(scene);
  OpenBoard();
  Hold(ITEM_MISSING_TILE);
  PostClick(EV_SCENE_12_BOARD_CLICKED, kPuzzle, CMP_TRIANGLE);
  Drop();
  // 0.3 s is well short of the 0.7 s at which the tiles are still dead, so the visit ends inside
  // the gap.
  RunFor(0.3);
  Leave();
  gui->HideAllMenus();
  EXPECT_FALSE(BitOf(12, cScene12::BIT_REMARK_TAKEN));
  // A fresh object has no memory of the first visit, so what it knows comes from the saved state,
  // as after a restart.
  cScene12 again;
  EnterSettled(again);
  EXPECT_TRUE(BitOf(12, cScene12::BIT_REMARK_TAKEN));
  EXPECT_FALSE(again.IsInputLocked());
  OpenBoard();
  EXPECT_TRUE(Enabled(kPuzzle, CMP_FIRST_TILE));
  Leave();  // before the second visit's scene goes out of scope
}

TEST_F(Scene12Test, ASkipWithTheTilePlacedOpensTheSameCompartmentAsSolving) {
  // The end states are compared with their whole bit set, so both runs must begin with the same
  // two bits. The second run sets them again after zeroing the rest.
  SetBitOf(12, cScene12::BIT_RADIO_INTRO);
  SetBitOf(12, cScene12::BIT_TILE_PLACED);
  profile->usedInvObjects = {ITEM_MISSING_TILE};
  EnterSettled(scene);
  OpenBoard();
  const auto path = triangle::Solve(scene.GetValues(), cScene12::kTargets);
  ASSERT_TRUE(path.has_value());
  for (const triangle::cSwap& swap : *path) {
    Click(SpotOf(kPuzzle, TileIn(swap.first)));
    Click(SpotOf(kPuzzle, TileIn(swap.second)));
    RunFor(0.6);
  }
  RunFor(0.6);
  const cEndState solved = EndState();
  Leave();

  profile->GetSceneState(12)->bits = 0;
  SetBitOf(12, cScene12::BIT_RADIO_INTRO);
  SetBitOf(12, cScene12::BIT_TILE_PLACED);
  // The map marker is part of the compared state too, so it is put back before the second run.
  profile->GetSceneState(12)->map_puzzle[0] = 0;
  EnterSettled(scene);
  OpenBoard();
  Click(SpotOf(kPuzzle, TileIn(0)));  // a tile selected when the skip comes
  Posted().clear();
  cEventManager::GetInstance().PostEvent(EV_SKIP_PUZZLE);
  RunFor(0.6);
  // Any difference between skipping and solving fails here: saved bits, marker, ticket, board
  // pictures, tiles or input lock.
  EXPECT_EQ(EndState(), solved);
  EXPECT_EQ(Count(EV_SCENE_12_SOLVED), 1);
  EXPECT_EQ(Count(EV_PUZZLE_SOLVED), 1);
  for (int id = CMP_FIRST_TILE; id <= CMP_FIRST_TILE + 9; ++id) EXPECT_FALSE(Checked(id));

  // The ticket: taken from the opened board, the board stays shut for good.
  Posted().clear();
  OpenBoard();
  EXPECT_FALSE(WasPosted(EV_PUZZLE_MODE));
  PostClick(EV_SCENE_12_TAKE_TICKET, kPuzzle, ITEM_TICKET);
  EXPECT_TRUE(WasPosted(EV_TAKE_ITEM));
  EXPECT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
  EXPECT_FALSE(Enabled(kRoom, CMP_BOARD_SPOT));
  EXPECT_FALSE(Shown(kRoom, CMP_TICKET_SEEN));
  EXPECT_EQ(profile->GetSceneState(12)->map_puzzle[0], 0);
  Leave();
  // The test records the ticket as found by hand, which is the state a later visit meets.
  profile->foundInvObjects.push_back(ITEM_TICKET);
  EnterSettled(scene);
  EXPECT_FALSE(Enabled(kRoom, CMP_BOARD_SPOT));
  EXPECT_FALSE(Shown(kRoom, CMP_TICKET_SEEN));
  EXPECT_TRUE(Shown(kRoom, CMP_OPENED_BOARD));
}

TEST_F(Scene12Test, ANonNeighbourTakesTheSelectionAndASecondClickDropsIt) {
  SetBitOf(12, cScene12::BIT_TILE_PLACED);
  EnterSettled(scene);
  OpenBoard();
  // These are the three corners of the triangle, no two of them neighbours, so no click below
  // starts a swap and the ids stay valid throughout.
  const int top = TileIn(0), bottomLeft = TileIn(6), bottomRight = TileIn(9);
  Click(SpotOf(kPuzzle, top));
  EXPECT_TRUE(Checked(top));
  Click(SpotOf(kPuzzle, bottomLeft));  // far from the top
  EXPECT_FALSE(Checked(top));
  EXPECT_TRUE(Checked(bottomLeft));
  ASSERT_NE(scene.GetFirstSelected(), nullptr);
  EXPECT_EQ(scene.GetFirstSelected()->tile, Component(kPuzzle, bottomLeft));
  // An unlocked input proves that no swap was begun; the selection merely moved.
  EXPECT_FALSE(scene.IsInputLocked());
  Click(SpotOf(kPuzzle, bottomRight));  // still no neighbour
  EXPECT_EQ(scene.GetFirstSelected()->tile, Component(kPuzzle, bottomRight));
  Click(SpotOf(kPuzzle, bottomRight));  // again: dropped
  EXPECT_EQ(scene.GetFirstSelected(), nullptr);
  EXPECT_FALSE(Checked(bottomRight));
}

TEST_F(Scene12Test, TheRadioLineComesOnTheFirstVisitOnlyAndHintsFollowTheBoard) {
  // Plain Enter is used because the delay is measured from the entry. The line comes between 0.7
  // and 0.8 s.
  Enter(scene);
  Posted().clear();
  RunFor(0.7);
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));
  RunFor(0.1);
  EXPECT_EQ(Count(EV_PLAY_RADIO_LINE), 1);
  Leave();
  Posted().clear();
  EnterSettled(scene);
  RunFor(1.0);
  EXPECT_FALSE(WasPosted(EV_PLAY_RADIO_LINE));

  // One row is a whole situation: items found, items used, bit numbers to set and whether the
  // board is open. x is the expected horizontal place of the hint, with 0 standing for an answer
  // without data.
  struct Case {
    std::vector<int> found, used, bits;
    bool boardOpen;
    int answer;
    float x;  // 0: null data
  };
  // Neighbouring rows differ in little, to show what decides. With the tile found and unused, the
  // hint points at -0.1812 while the board is closed and at 0.0173 once it is open. With bits 1
  // and 2 set and the board closed, the place is again -0.1812 but the answer is the free one.
  const Case cases[] = {
      {{}, {}, {}, false, EV_HINT_ANSWER, 0.6548f},
      {{ITEM_TUMBLER}, {}, {}, false, EV_HINT_ANSWER, -0.4698f},
      {{ITEM_TUMBLER, ITEM_HOUSE}, {}, {}, false, EV_HINT_ANSWER, 0.0f},  // the tile not found yet
      {{ITEM_TUMBLER, ITEM_HOUSE, ITEM_MISSING_TILE}, {}, {}, false, EV_HINT_ANSWER, -0.1812f},
      {{ITEM_TUMBLER, ITEM_HOUSE, ITEM_MISSING_TILE}, {}, {}, true, EV_HINT_ANSWER, 0.0173f},
      {{ITEM_TUMBLER, ITEM_HOUSE, ITEM_MISSING_TILE}, {ITEM_MISSING_TILE}, {2}, false, EV_HINT_ANSWER, -0.1812f},
      {{ITEM_TUMBLER, ITEM_HOUSE, ITEM_MISSING_TILE}, {ITEM_MISSING_TILE}, {2}, true, EV_HINT_ANSWER, 0.0f},
      {{ITEM_TUMBLER, ITEM_HOUSE, ITEM_MISSING_TILE}, {ITEM_MISSING_TILE}, {1, 2}, false, EV_FREE_HINT_ANSWER, -0.1812f},
      {{ITEM_TUMBLER, ITEM_HOUSE, ITEM_MISSING_TILE}, {ITEM_MISSING_TILE}, {1, 2}, true, EV_HINT_ANSWER, 0.0639f},
      {{ITEM_TUMBLER, ITEM_HOUSE, ITEM_MISSING_TILE, ITEM_TICKET}, {ITEM_MISSING_TILE}, {1, 2}, false, EV_HINT_ANSWER, 0.0f},
  };
  for (const Case& c : cases) {
    profile->foundInvObjects = c.found;
    profile->usedInvObjects = c.used;
    // The bits are cleared for each row, or those of an earlier row would linger and change the
    // answer.
    profile->GetSceneState(12)->bits = 0;
    for (int b : c.bits) SetBitOf(12, b);
    if (c.boardOpen)
      gui->ShowMenu(kPuzzle);
    else
      gui->HideMenu(kPuzzle);
    // The label is the row's index, taken as its distance from the start of the array, so the
    // third row reads "case 2". This works only because c is a reference into the array, not a
    // copy.
    ExpectHint(AskHint(&scene), c.answer, c.x == 0.0f ? std::nullopt : std::optional(c.x),
               "case " + std::to_string(&c - cases));
  }

  // Starting from -1 shows that the scene really wrote the answer.
  int answer[2] = {-1, -1};
  scene.OnEvent(EV_QUERY_MAP_LOCATION, answer, -1);
  EXPECT_EQ(answer[0], 12);
  // A query without a buffer must be survived and leave its number in the log.
  scene.OnEvent(EV_QUERY_MAP_LOCATION, nullptr, -1);
  EXPECT_NE(log.Text().find("1156"), std::string::npos);
}

}  // namespace
