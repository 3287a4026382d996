// Every segment of the main road played twice: straight, and closing the
// game and starting it again after every change of scene and once in the
// middle of every timed sequence. Both runs must end with the same user
// files, apart from the profile's fields that record time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "tests/scenario/PlaythroughSegments.h"
#include "tools/driver/cPlaythrough.h"
#include "tools/driver/cTestDriver.h"

namespace {

// Profile keys whose values follow the clock, not the player's moves: the
// hint's recharge and each scene's skip lock count down in play time, and a
// restart's main menu and fades add to it.
bool RecordsTime(const std::string& key) {
  return key == "hintRechargeAmount" || key.rfind("skiplockTIME", 0) == 0;
}

// Keys a resume rewrites by design: the play button enters the saved scene
// by its go-to event, which records the move like any other, so the scene
// before it becomes the scene itself.
bool RewrittenByResume(const std::string& key) { return key == "prevLastScene" || key == "prevLastSceneEvent"; }

// A user file as text to compare: UTF-16 files (the profiles, the player
// list) a line each, with the values of the fields above blanked; others as
// they are.
std::string Comparable(const std::string& bytes) {
  if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE') return bytes;
  std::u16string units((bytes.size() - 2) / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = char16_t(uint8_t(bytes[2 + 2 * i]) | (uint8_t(bytes[3 + 2 * i]) << 8));
  std::istringstream lines(plat::ToUtf8(plat::FromUtf16(units)));
  std::string text, line;
  while (std::getline(lines, line)) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos && (RecordsTime(line.substr(0, equals)) || RewrittenByResume(line.substr(0, equals))))
      line.erase(equals + 1);
    text += line + "\n";
  }
  return text;
}

// Every file of the user folder but the log, by name.
std::map<std::string, std::string> UserFiles(const cTestDriver& driver) {
  std::map<std::string, std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(driver.UserFolder(), error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name != "TESVANE-log.txt") files[name] = Comparable(driver.ReadUserFile(name));
  }
  return files;
}

// The lines of `a` and `b` that differ, for the failure's message.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines only one run wrote (a multiset difference: the profile's
// lines are key=value, some keys repeated), for the failure's message.
std::string Differences(const std::string& a, const std::string& b) {
  std::vector<std::string> left = Lines(a), right = Lines(b), onlyLeft, onlyRight;
  std::sort(left.begin(), left.end());
  std::sort(right.begin(), right.end());
  std::set_difference(left.begin(), left.end(), right.begin(), right.end(), std::back_inserter(onlyLeft));
  std::set_difference(right.begin(), right.end(), left.begin(), left.end(), std::back_inserter(onlyRight));
  std::string text;
  for (const std::string& line : onlyLeft) text += "  straight only:  " + line + "\n";
  for (const std::string& line : onlyRight) text += "  restarted only: " + line + "\n";
  return text.empty() ? "  the same lines in another order\n" : text;
}

TEST(PlaythroughRestartCompare, OnlyTheTimeFieldsAreBlanked) {
  auto utf16 = [](const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) bytes += {char(unit & 0xFF), char(unit >> 8)};
    return bytes;
  };
  EXPECT_EQ(Comparable(utf16(u"hints=1\nhintRechargeAmount=12.5\nskiplockTIME7=3\nbits7=5\nprevLastScene=3\nlastScene=4\n")),
            "hints=1\nhintRechargeAmount=\nskiplockTIME7=\nbits7=5\nprevLastScene=\nlastScene=4\n");
  EXPECT_NE(Comparable(utf16(u"bits7=5\n")), Comparable(utf16(u"bits7=4\n")));
  EXPECT_EQ(Comparable("plain=1"), "plain=1");
}

#if defined(KIT_DATA_DIR) && defined(PLAYTHROUGH_DIR)

std::vector<std::string> RestartSegments() { return scenario::PlaythroughScripts(PLAYTHROUGH_DIR); }

std::string Script(const std::string& name) {
  std::ifstream file(std::filesystem::path(PLAYTHROUGH_DIR) / name);
  std::stringstream script;
  script << file.rdbuf();
  return script.str();
}

class PlaythroughRestarts : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { plat::SetDataRoot(std::filesystem::path(KIT_DATA_DIR).wstring()); }
  void TearDown() override { plat::SetDataRoot(L""); }

  // The segment played to its end and the game closed: its user files.
  std::map<std::string, std::string> Play(bool restarts, int* count) {
    cTestDriver driver;
    cPlaythrough::cOptions options;
    options.restarts = restarts;
    cPlaythrough runner(driver, PLAYTHROUGH_DIR, options);
    const cPlaythrough::cResult result = runner.Run(Script(GetParam()));
    std::string where;
    for (const std::string& line : runner.RestartLog()) where += "\n  restart at " + line;
    EXPECT_TRUE(result.ok) << GetParam() << (restarts ? " with restarts:" : ":") << result.line << ": "
                           << result.message << where;
    driver.Close();
    if (count) *count = runner.Restarts();
    return UserFiles(driver);
  }
};

// The first room restarts once it is entered; the game comes back in it
// and the script goes on with the room's opening.
TEST_F(PlaythroughRestarts, ARestartComesBackInTheSameSceneAndTheScriptGoesOn) {
  cTestDriver driver;
  cPlaythrough::cOptions options;
  options.restarts = true;
  cPlaythrough runner(driver, PLAYTHROUGH_DIR, options);
  const cPlaythrough::cResult result =
      runner.Run("player Ann\nnew-game casual\nwait-scene 0 90\nwait-bit 0 6 10\nexpect-scene 0\n");
  std::string where;
  for (const std::string& line : runner.RestartLog()) where += "\n  " + line;
  ASSERT_TRUE(result.ok) << result.line << ": " << result.message << where;
  ASSERT_GE(runner.Restarts(), 1) << where;
  EXPECT_NE(runner.RestartLog()[0].find("scene 0: a new scene"), std::string::npos) << where;
  EXPECT_TRUE(driver.IsRunning());
}

// A segment with restarts costs the straight run again plus about ten
// seconds of the program's start-up a restart: the suite plays these
// segments, and GAME_RESTARTS_ALL=1 plays every segment.
bool PlayedInSuite(const std::string& segment) {
  static const char* const kSuite[] = {"floor2_opening_1.play"};
  const char* all = std::getenv("GAME_RESTARTS_ALL");
  if (all != nullptr && std::string(all) == "1") return true;
  return std::find(std::begin(kSuite), std::end(kSuite), segment) != std::end(kSuite);
}

TEST_P(PlaythroughRestarts, EndWithTheStraightRunsFiles) {
  if (!PlayedInSuite(GetParam())) GTEST_SKIP() << "played with GAME_RESTARTS_ALL=1";
  const std::map<std::string, std::string> straight = Play(false, nullptr);
  int restarts = 0;
  const std::map<std::string, std::string> restarted = Play(true, &restarts);
  RecordProperty("restarts", restarts);
  std::cout << GetParam() << ": " << restarts << " restarts\n";
  for (const auto& [name, text] : straight) {
    const auto other = restarted.find(name);
    if (other == restarted.end()) {
      ADD_FAILURE() << name << " is missing after the run with restarts";
    } else if (other->second != text) {
      ADD_FAILURE() << name << " differs after the run with restarts:\n" << Differences(text, other->second);
    }
  }
  for (const auto& [name, text] : restarted)
    if (!straight.count(name)) ADD_FAILURE() << name << " is only made by the run with restarts";
}

INSTANTIATE_TEST_SUITE_P(MainRoad, PlaythroughRestarts, ::testing::ValuesIn(RestartSegments()), scenario::SegmentTestName);

#endif

}  // namespace
