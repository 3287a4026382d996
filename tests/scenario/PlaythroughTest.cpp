// The playthrough runner: its script language, and every segment of the
// main road in tests/playthrough, played on the data kit through the test
// driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "game/state/cPlayerProfile.h"
#include "platform/system/Files.h"
#include "tests/scenario/PlaythroughSegments.h"
#include "tests/support/TempFolder.h"
#include "tools/driver/cPlaythrough.h"
#include "tools/driver/cTestDriver.h"

namespace {

TEST(PlaythroughScript, AMalformedLineFailsWithItsNumber) {
  struct Case {
    const char* script;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"player Ann\nfly 3\n", 2, "unknown step"},
      {"# a comment\n\nclick 103047\n", 3, "wrong number of arguments"},
      {"click 103047 tuner\n", 1, "is not a number"},
      {"wait-bit 0 6 10 20\n", 1, "wrong number of arguments"},
      {"expect-bit 0 x set\n", 1, "is not a number"},
      {"click-until 110443 2030\n", 1, "wrong number of arguments"},
      {"part\n", 1, "wrong number of arguments"},
      {"resume now\n", 1, "wrong number of arguments"},
      {"hover-at 103082 12 -40\n", 1, "wrong number of arguments"},
      {"hover-at 103082 12 -40 left\n", 1, "is not a number"},
      {"aim 116729 51 38 38\n", 1, "wrong number of arguments"},
      {"swap-into 116847 165 94 6\n", 1, "wrong number of arguments"},
  };
  for (const Case& c : cases) {
    const cPlaythrough::cResult result = cPlaythrough::Parse(c.script, nullptr);
    EXPECT_FALSE(result.ok) << c.script;
    EXPECT_EQ(result.line, c.line) << c.script;
    EXPECT_NE(result.message.find(c.says), std::string::npos) << result.message;
  }
  std::vector<cPlaythrough::cStep> steps;
  ASSERT_TRUE(cPlaythrough::Parse("player Ann  # the first\nwait 0.5\nexpect-item 200 bar\n", &steps).ok);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[1].command, "wait");
  EXPECT_EQ(steps[2].words, (std::vector<std::string>{"200", "bar"}));
}

#if defined(KIT_DATA_DIR) && defined(PLAYTHROUGH_DIR)

std::vector<std::string> Segments() { return scenario::PlaythroughScripts(PLAYTHROUGH_DIR); }

class PlaythroughSegment : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { plat::SetDataRoot(std::filesystem::path(KIT_DATA_DIR).wstring()); }
  void TearDown() override { plat::SetDataRoot(L""); }
};

TEST_P(PlaythroughSegment, PlaysToItsEnd) {
  std::ifstream file(std::filesystem::path(PLAYTHROUGH_DIR) / GetParam());
  std::stringstream script;
  script << file.rdbuf();
  cTestDriver driver;
  cPlaythrough runner(driver, PLAYTHROUGH_DIR);
  const cPlaythrough::cResult result = runner.Run(script.str());
  EXPECT_TRUE(result.ok) << GetParam() << ":" << result.line << ": " << result.message;
}

// The drag step holds the button down over a component for the time given:
// the right door of the first room posts its held event every frame and
// leaves when the button comes up over it.
TEST_F(PlaythroughSegment, ADragHoldsTheButtonForItsTimeAndEndsWithTheRelease) {
  cTestDriver driver;
  cPlaythrough runner(driver, PLAYTHROUGH_DIR);
  const cPlaythrough::cResult result = runner.Run(
      "player Cal\nnew-game normal\nwait-scene 0 90\nwait-bit 0 6 10\n"
      "drag 103047 2 0 0 0.5\nexpect-goto 2\n");
  ASSERT_TRUE(result.ok) << result.line << ": " << result.message;
  EXPECT_GE(driver.CountEvents(110320), 25);  // EV_SCENE_0_HOVER_RIGHT_DOOR, held
  const cPlaythrough::cResult missing = runner.Run("drag 103047 4242 0 0 0.5\n");
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.line, 1);
}

// A conditional click: a disabled component is passed over, an enabled one
// takes the click, and a component that does not exist fails.
TEST_F(PlaythroughSegment, AClickIfEnabledPassesOverADisabledComponentOnly) {
  cTestDriver driver;
  cPlaythrough runner(driver, PLAYTHROUGH_DIR);
  ASSERT_TRUE(runner.Run("player Cal\nnew-game normal\nwait-scene 0 90\nwait-bit 0 6 10\n").ok);
  iGUIComponent* door = cGUIManager::GetInstance()->GetMenu(103047)->GetComponent(2);
  ASSERT_NE(door, nullptr);
  door->SetEnabled(false);
  driver.ClearEvents();
  const cPlaythrough::cResult passed = runner.Run("click-if-enabled 103047 2\nwait 0.5\nexpect-scene 0\n");
  EXPECT_TRUE(passed.ok) << passed.line << ": " << passed.message;
  EXPECT_EQ(driver.CountEvents(110320), 0);  // EV_SCENE_0_HOVER_RIGHT_DOOR: the door never heard the pointer
  door->SetEnabled(true);
  const cPlaythrough::cResult clicked = runner.Run("click-if-enabled 103047 2\nexpect-goto 2\n");
  EXPECT_TRUE(clicked.ok) << clicked.line << ": " << clicked.message;
  const cPlaythrough::cResult missing = runner.Run("click-if-enabled 103047 4242\n");
  EXPECT_FALSE(missing.ok);
}

// A drag whose target never hears the button (here: it no longer takes
// input) fails as a step instead of passing.
TEST_F(PlaythroughSegment, ADragThatMissesItsTargetFails) {
  cTestDriver driver;
  cPlaythrough runner(driver, PLAYTHROUGH_DIR);
  ASSERT_TRUE(runner.Run("player Cal\nnew-game normal\nwait-scene 0 90\nwait-bit 0 6 10\n").ok);
  iGUIComponent* door = cGUIManager::GetInstance()->GetMenu(103047)->GetComponent(2);
  ASSERT_NE(door, nullptr);
  door->SetEnabled(false);
  const cPlaythrough::cResult missed = runner.Run("drag 103047 2 0 0 0.2\n");
  EXPECT_FALSE(missed.ok);
  EXPECT_NE(missed.message.find("component 2 of menu 103047 never heard the press"), std::string::npos)
      << missed.message;
  // What the press reaches is listed, and the door is not among it.
  EXPECT_NE(missed.message.find("reaches 103047/"), std::string::npos) << missed.message;
  for (const char* door : {" 103047/2,", " 103047/2 "}) EXPECT_EQ(missed.message.find(door), std::string::npos);
}

// A turned picture is pressed where it is drawn: location 15's leaves stand
// turned about the ring's centre, each opaque only in its upper half. The
// drag-turn step carries a leaf round to the turn asked for; a press on the
// leaf's see-through half leaves it where it stands, and a leaf locked at
// home takes no press: both are failed steps.
TEST_F(PlaythroughSegment, ADragTurnPressesATurnedPictureWhereItIsDrawn) {
  testsupport::TempFolder folder;
  testsupport::WriteFileBytes(folder.File("ring.fixture"), "difficulty 1\nat 15\ntutorial 0 31\n");
  cTestDriver driver;
  cPlaythrough runner(driver, folder.Path());
  ASSERT_TRUE(runner.Run("fixture ring.fixture Flo\nnew-game casual\nwait-scene 15 30\nwait 1\n"
                         "click 103103 20\nwait-shown 116472\nwait 1\n").ok);
  // Leaf 0 (grip 11) starts in the last slot, at 330 degrees: one slot on
  // anticlockwise to its home at the top, where the release locks it.
  const cPlaythrough::cResult home = runner.Run("drag-turn 116472 11 0 -64 0 1\n");
  ASSERT_TRUE(home.ok) << home.message;
  iGUIComponent* placed = cGUIManager::GetInstance()->GetMenu(116472)->GetComponent(2011);
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(placed->IsVisible());
  const cPlaythrough::cResult locked = runner.Run("drag-turn 116472 11 0 -64 30 1\n");
  EXPECT_FALSE(locked.ok);
  EXPECT_NE(locked.message.find("takes no press"), std::string::npos) << locked.message;
  // Leaf 1 stands in slot 8: held by its see-through half it stays there.
  const cPlaythrough::cResult clear = runner.Run("drag-turn 116472 12 0 64 30 1\n");
  EXPECT_FALSE(clear.ok);
  EXPECT_NE(clear.message.find("stands at 240 degrees, not 30"), std::string::npos) << clear.message;
}

// A segment that fails with an item on the pointer leaves that game's
// held-item filter behind; the next segment in the same process still starts
// clean and plays.
TEST_F(PlaythroughSegment, ASegmentThatFailsHoldingAnItemLeavesTheNextACleanStart) {
  {
    cTestDriver driver;
    cPlaythrough runner(driver, PLAYTHROUGH_DIR);
    const cPlaythrough::cResult held = runner.Run(
        "fixture floor2_opening_2.fixture Ann\nnew-game casual\nwait-scene 0 30\nwait 1\nuse 1000 103047 4242\n");
    ASSERT_FALSE(held.ok);
    ASSERT_EQ(held.line, 5) << held.message;  // the gear on the pointer, its target missing
  }
  cTestDriver driver;
  cPlaythrough runner(driver, PLAYTHROUGH_DIR);
  const cPlaythrough::cResult next = runner.Run("fixture floor2_opening_2.fixture Bea\nnew-game casual\nwait-scene 0 30\n");
  EXPECT_TRUE(next.ok) << next.line << ": " << next.message;
}

// A close-up opened with nothing held closes on a click beside it, and the
// room's back strip answers again: the close-up's own backdrop must not
// reach the screen's edge, where the click lands.
TEST_F(PlaythroughSegment, AClickBesideACloseUpClosesItAndTheWayBackAnswers) {
  struct cCase {
    int location, menu, hotspot, closeUp;
  };
  const cCase cases[] = {
      {35, 103152, 9, 103246},       // the stone door yard's hose and cylinder
      {38, 103155, 32, 103229},      // the house front's box
      {21, 103117, 99998, 103283},   // the west branch's ring lock
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.location);
    testsupport::TempFolder folder;
    const std::string fixture = folder.File("at.fixture");
    std::ofstream(fixture) << "difficulty 1\nat " << c.location << "\ntutorial 0 31\n";
    cTestDriver driver;
    cPlaythrough runner(driver, PLAYTHROUGH_DIR);
    const std::string open = "click " + std::to_string(c.menu) + " " + std::to_string(c.hotspot) +
                             "\nwait-shown " + std::to_string(c.closeUp) + " 2\n";
    const cPlaythrough::cResult r =
        runner.Run("fixture " + fixture + " Cal\nnew-game casual\nwait-scene " + std::to_string(c.location) +
                   " 30\nwait 1\n" + open + "close-closeup\nwait 1\nback\n");
    EXPECT_TRUE(r.ok) << r.line << ": " << r.message;
  }
}

// An item the place does not take is refused with the interface's words
// and flies back, and the next click on the place with an empty hand does
// its work: the runner picks the item up with a quick click, whose press and
// release come in one frame.
TEST_F(PlaythroughSegment, AWrongItemIsRefusedWithWordsAndTheNextClickIsNotLost) {
  struct cCase {
    const char* fixture;    // the location, the item and the state
    const char* open;       // steps that bring the place into view
    const char* use;        // the wrong item on the place
    const char* emptyHand;  // the same place clicked again, and what shows it was heard
  };
  const cCase cases[] = {
      // The demolition site's machine, clean, before its wheel strip: the
      // rubber band is not taken yet.
      {"difficulty 1\nat 27\nitems 261\nbits 27 9 11\ntutorial 0 31\n",
       "click 103126 28\nwait-shown 110433 2\nwait 1\n", "use 261 110433 19\n",
       "click 110433 19\nexpect-bit 27 3 set\n"},
      // The well yard's winch, the bucket let down: the oiler turns nothing.
      {"difficulty 1\nat 26\nitems 428\nbits 26 4 5 6\ntutorial 0 31\n", "", "use 428 103122 27\n",
       "click 103122 27\nwait-event 110361 1\n"},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.use);
    testsupport::TempFolder folder;
    testsupport::WriteFileBytes(folder.File("at.fixture"), c.fixture);
    cTestDriver driver;
    cPlaythrough runner(driver, folder.Path());
    const cPlaythrough::cResult start =
        runner.Run(std::string("fixture at.fixture Cal\nnew-game casual\nwait 3\n") + c.open);
    ASSERT_TRUE(start.ok) << start.line << ": " << start.message;
    driver.ClearEvents();
    const cPlaythrough::cResult refused = runner.Run(std::string(c.use) + "wait 2\n");
    ASSERT_TRUE(refused.ok) << refused.line << ": " << refused.message;
    EXPECT_EQ(driver.CountEvents(107526), 1);  // EV_HELD_ITEM_REJECTED
    EXPECT_EQ(driver.CountEvents(107039), 1);  // EV_SHOW_MESSAGE: the refusal's words
    EXPECT_EQ(driver.CurrentProfile()->GetSelectedInvObject(), nullptr);
    const cPlaythrough::cResult heard = runner.Run(c.emptyHand);
    EXPECT_TRUE(heard.ok) << heard.line << ": " << heard.message;
  }
}

INSTANTIATE_TEST_SUITE_P(MainRoad, PlaythroughSegment, ::testing::ValuesIn(Segments()), scenario::SegmentTestName);

#endif

}  // namespace
