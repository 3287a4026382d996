// A scene's failures are reported under its own source name and a fixed
// number each: one table a scene, of the failures its events can meet.
// (The map query's line of every scene: SceneTablesTest.)
#include <gtest/gtest.h>

#include "engine/gui/cGUITransform.h"
#include "game/scenes/floor1_first/cScene18.h"
#include "game/scenes/floor2_corridor/cScene12.h"
#include "game/scenes/floor2_opening/cScene0.h"
#include "game/scenes/floor2_opening/cScene1.h"
#include "game/scenes/floor2_opening/cScene2.h"
#include "game/scenes/floor2_opening/cScene60.h"
#include "game/scenes/floor3_flooded/cScene41.h"
#include "game/scenes/floor3_flooded/cScene66.h"
#include "game/scenes/floor3_fountain/cScene64.h"
#include "game/scenes/floor3_fountain/cScene72.h"
#include "tests/game/scenes/SceneFixture.h"
#include "tests/support/ErrorLineCases.h"

namespace {

using testsupport::ExpectErrorLines;

// Enters the scene before the test body runs, so a row needs nothing more than a Post. Post hands
// the event to the fixture's listener, which broadcasts it to the hosted scene before Post
// returns; the error is therefore raised inside the row that caused it.
template <class Scene>
class SceneErrorLines : public SceneTest<Scene> {
 protected:
  void SetUp() override {
    SceneTest<Scene>::SetUp();
    // Entering comes last because the base SetUp clears the hosting flag and creates the profile
    // and its map markers. Without Enter the flag stays down and no posted event reaches the
    // scene. The base is named in full because it depends on Scene, and a bare Enter() would not
    // be looked up there.
    SceneTest<Scene>::Enter();
  }
};

using Scene0ErrorLines = SceneErrorLines<cScene0>;
using Scene1ErrorLines = SceneErrorLines<cScene1>;
using Scene2ErrorLines = SceneErrorLines<cScene2>;
using Scene60ErrorLines = SceneErrorLines<cScene60>;
using Scene18ErrorLines = SceneErrorLines<cScene18>;
using Scene41ErrorLines = SceneErrorLines<cScene41>;
using Scene64ErrorLines = SceneErrorLines<cScene64>;
using Scene66ErrorLines = SceneErrorLines<cScene66>;
using Scene72ErrorLines = SceneErrorLines<cScene72>;

TEST_F(Scene0ErrorLines, TutorialStepsClosedWithoutTheirButton) {
  using namespace scene0;
  // Post defaults to null data and a desc of -1, so leaving out its second argument is what takes
  // the button away.
  ExpectErrorLines({
      {"step 1", [this] { Post(EV_TUTORIAL_1_CLOSE); }, "cScene0", 2150},
      {"step 2", [this] { Post(EV_TUTORIAL_2_CLOSE); }, "cScene0", 2115},
      {"step 3", [this] { Post(EV_TUTORIAL_3_CLOSE); }, "cScene0", 2069},
      {"step 4", [this] { Post(EV_TUTORIAL_4_CLOSE); }, "cScene0", 2028},
  });
}

TEST_F(Scene1ErrorLines, TheTipsClosedWithoutTheirButton) {
  ExpectErrorLines({{"step 9", [this] { Post(scene1::EV_TUTORIAL_9_CLOSE); }, "cScene1", 1395}});
}

TEST_F(Scene60ErrorLines, TheTipsClosedWithoutTheirButton) {
  ExpectErrorLines({{"step 10", [this] { Post(scene60::EV_TUTORIAL_10_CLOSE); }, "cScene60", 1000}});
}

TEST_F(Scene2ErrorLines, TutorialStepsAndTheGuitarsArrows) {
  using namespace scene2;
  ExpectErrorLines({
      {"step 5 closed without its button", [this] { Post(EV_TUTORIAL_5_CLOSE); }, "cScene2", 2456},
      {"step 6 closed without its button", [this] { Post(EV_TUTORIAL_6_CLOSE); }, "cScene2", 2412},
      {"step 7 closed without its button", [this] { Post(EV_TUTORIAL_7_CLOSE); }, "cScene2", 2369},
      {"step 8 closed without its button", [this] { Post(EV_TUTORIAL_8_CLOSE); }, "cScene2", 2325},
      {"a turn asked by something other than an arrow",
       [this] {
         iGUIComponent* peg = Component(MENU_SCENE_2_GUITAR_ZOOM, CMP_PEG_FIRST);
         // The peg is clicked first, then sent again as the sender of an arrow's event. That
         // sender is a real component, unlike the null ones in the rows above, so this row gets
         // past a mere null test.
         Post(EV_SCENE_2_PEG_CLICKED, peg);
         Post(EV_SCENE_2_ARROW_CLICKED, peg);
       },
       "cScene2", 1833},
  });
}

// Scene 12 answers its own GetValues (the puzzle's), so it is hosted plainly.
class Scene12ErrorLines : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // The markers need the profile made by the base SetUp and must be there before the scene
    // loads. Close-ups are not played here: one asked for is noted but not shown.
    MakeMapMarkers(2);
    Enter(scene);
  }
  // The cartridge manager is given this member's address. TearDown destroys the manager before the
  // fixture's members go, so the scene outlives its host.
  cScene12 scene;
};

TEST_F(Scene12ErrorLines, TileClicksAndSwapsWithoutTheirTiles) {
  using namespace scene12;
  iGUIComponent* tile = Component(MENU_SCENE_12_PUZZLE, CMP_FIRST_TILE);
  iGUIComponent* notATile = Component(MENU_SCENE_12_PUZZLE, CMP_FIRST_TILE_GLOW);
  // The rows share one scene, and their order matters. The swap's end with nothing selected comes
  // before any tile is clicked, and the last row sends a single click, counting on the tile
  // selected by the row before it as the first of the pair.
  ExpectErrorLines({
      {"a neighbour test against no cell", [] { cScene12Cell().IsNeighbour(nullptr); }, "cScene12.h", 49},
      {"a tile click without its tile", [this] { Post(EV_SCENE_12_TILE_CLICKED); }, "cScene12", 1453},
      {"a swap's end with nothing selected", [this] { Post(EV_SCENE_12_SWAP_DONE); }, "cScene12", 1409},
      {"a swap's end with one tile selected",
       [&] {
         Post(EV_SCENE_12_TILE_CLICKED, tile);
         Post(EV_SCENE_12_SWAP_DONE);
       },
       "cScene12", 1415},
      {"a swap whose second tile is none of the board's", [&] { Post(EV_SCENE_12_TILE_CLICKED, notATile); },
       "cScene12", 633},
  });
}

TEST_F(Scene18ErrorLines, TheTrayOpensWithNothingDelivered) {
  ExpectErrorLines({{"no item on its way", [this] { Post(scene18::EV_SCENE_18_TRAY_OPEN); }, "cScene18", 846}});
}

TEST_F(Scene41ErrorLines, ALampPieceLandsWithoutItsTween) {
  // The landing event would carry its tween as data; here the data is null.
  ExpectErrorLines(
      {{"no tween", [this] { Post(scene41::EV_SCENE_41_LAMP_PIECE_LANDED); }, "cScene41", 1157}});
}

TEST_F(Scene64ErrorLines, MovesAndSteps) {
  using namespace scene64;
  // A real component to send the move requests, so that only the direction code in desc is at
  // fault: 0 is up, and 4 is one past left.
  iGUIComponent* arrow = gui->AddWindow(MENU_SCENE_64)->Create(0, CMP_ARROW_UP, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
  ExpectErrorLines({
      {"a direction code past left", [&] { Post(EV_SCENE_64_MOVE_REQUEST, arrow, 4); }, "cScene64", 422},
      {"a move up from the top row", [&] { Post(EV_SCENE_64_MOVE_REQUEST, arrow, 0); }, "cScene64", 427},
      {"a cell past the grid", [this] { Post(EV_SCENE_64_ENTER_CELL, nullptr, 88); }, "cScene64", 443},
      {"a step past the last lamp",
       [this] {
         // Walks on cell by cell, the number travelling in desc, until the steps outrun the lamps.
         for (int cell = 1; cell <= 35; ++cell) Post(EV_SCENE_64_ENTER_CELL, nullptr, cell);
       },
       "cScene64", 493},
  });
}

TEST_F(Scene66ErrorLines, TheStockAndThePans) {
  using namespace scene66;
  iGUIComponent* belowTheStock = Component(MENU_SCENE_66, CMP_MAGNET);  // an id below the first button's
  // A null here would turn the second row into a repeat of the first, which expects 1673 and not
  // 1683.
  ASSERT_NE(belowTheStock, nullptr);
  ExpectErrorLines({
      {"a weight button's click without its button", [this] { Post(EV_SCENE_66_WEIGHT_BUTTON); }, "cScene66",
       1673},
      {"a weight button below the stock's first", [&] { Post(EV_SCENE_66_WEIGHT_BUTTON, belowTheStock); },
       "cScene66", 1683},
      {"a flight up from the stock with no weight taken", [this] { Post(EV_SCENE_66_WEIGHT_TAKEN); }, "cScene66",
       1627},
      {"a push onto a pan that holds ten",
       [] {
         cPan pan;
         // The <= is meant: with ten slots, i runs from 0 to 10, so ten pushes fill the pan and
         // the eleventh is the one reported.
         for (int i = 0; i <= kPanSlots; ++i) pan.Push({0, 0});
       },
       "cScene66.h", 56},
  });
}

TEST_F(Scene72ErrorLines, RodsWithoutTheirComponentOrTween) {
  using namespace scene72;
  // Never attached to a component, so its address gives the rows a tween that is not null yet has
  // no target. Each rod event is thus tried with null data and with the wrong data, and each case
  // has its own number.
  cGUITransform unattached;
  ExpectErrorLines({
      {"a rod's hover without the rod", [this] { Post(EV_SCENE_72_ROD_HOVER); }, "cScene72", 1100},
      {"a rod's hover from a component of no colour",
       [this] { Post(EV_SCENE_72_ROD_HOVER, Component(MENU_SCENE_72, CMP_DISK)); }, "cScene72", 1110},
      {"a rod out without its tween", [this] { Post(EV_SCENE_72_ROD_OUT); }, "cScene72", 1216},
      {"a rod out whose tween moves nothing", [&] { Post(EV_SCENE_72_ROD_OUT, &unattached); }, "cScene72", 1222},
      {"a rod back without its tween", [this] { Post(EV_SCENE_72_ROD_BACK); }, "cScene72", 1174},
      {"a rod back whose tween moves nothing", [&] { Post(EV_SCENE_72_ROD_BACK, &unattached); }, "cScene72", 1182},
  });
}

}  // namespace
