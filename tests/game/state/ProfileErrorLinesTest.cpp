// The profile's script and map-marker errors are reported under the
// profile's own source name, each with the line of its operation.
#include <gtest/gtest.h>

#include <string>

#include "game/state/cPlayerProfile.h"
#include "game/state/cSceneState.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::LogCapture;

// Builds the log text to search for; 57 gives a message that ends in "on line:57".
std::string ErrorLine(int line) { return "--->Error in file: cPlayerProfile, on line:" + std::to_string(line); }

TEST(ProfileErrorLines, EachMarkerSetterNamesItsOwnLineAndChangesNothing) {
  struct Case {
    void (cSceneState::*op)(int);
    int line;
  };
  // Pairs each operation with the number it must report. The setters and clearers share one
  // signature, so a single loop can drive all eight through a member pointer.
  const Case cases[] = {
      {&cSceneState::SetMapLock, 57},      {&cSceneState::ClearMapLock, 67}, {&cSceneState::SetMapMinigame, 77},
      {&cSceneState::ClearMapMinigame, 87}, {&cSceneState::SetMapHO, 97},    {&cSceneState::ClearMapHO, 107},
      {&cSceneState::SetMapPuzzle, 117},   {&cSceneState::ClearMapPuzzle, 127},
  };
  for (const Case& c : cases) {
    cSceneState state;
    // Each list gets one element, so index 0 is the only valid one and both 1 and -1 fall just
    // outside.
    state.map_lock = state.map_minigame = state.map_ho = state.map_puzzle = {1};
    LogCapture log;
    (state.*c.op)(1);   // one past the end
    (state.*c.op)(-1);  // before the start
    EXPECT_NE(log.Text().find(ErrorLine(c.line)), std::string::npos) << c.line;
    // All four lists are compared whole, which catches a list that grew to fit the index as well
    // as a write into a neighbouring list.
    for (const auto* v : {&state.map_lock, &state.map_minigame, &state.map_ho, &state.map_puzzle})
      EXPECT_EQ(*v, std::vector<int>{1});
  }
}

TEST(ProfileErrorLines, ScriptsReportAMissingFileAndAnUnknownElement) {
  testsupport::TempFolder dir;
  cPlayerProfile profile;
  {
    // Each block has its own capture, so a message from one script cannot satisfy or spoil the
    // check of the next.
    LogCapture log;
    profile.ApplyProfileState(dir.WFile("none.xml").c_str());
    EXPECT_NE(log.Text().find(ErrorLine(598)), std::string::npos);
  }
  {
    // A file that exists but holds nothing is reported with the same number as a missing one.
    testsupport::WriteFileBytes(dir.File("empty.xml"), "");
    LogCapture log;
    profile.ApplyProfileState(dir.WFile("empty.xml").c_str());
    EXPECT_NE(log.Text().find(ErrorLine(598)), std::string::npos);
  }
  {
    // The unknown `colour` element stands after the valid ones in the same record. It gets its own
    // number, and the check for 598 shows that the file itself was read.
    testsupport::WriteFileBytes(dir.File("odd.xml"),
                                "<profilestate><r><index>3</index><setbittrue>2</setbittrue><colour>1</colour>"
                                "</r></profilestate>");
    LogCapture log;
    profile.ApplyProfileState(dir.WFile("odd.xml").c_str());
    EXPECT_NE(log.Text().find(ErrorLine(684)), std::string::npos);
    EXPECT_EQ(log.Text().find(ErrorLine(598)), std::string::npos);
    // Index 3 with `setbittrue` 2 sets the value 1 << 2 = 4 in scene 3.
    EXPECT_EQ(profile.GetSceneState(3)->bits, 1 << 2) << "the known elements still apply";
  }
}

}  // namespace
