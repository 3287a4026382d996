// Saves that cannot be made are said aloud: a message box at start when the
// user folder cannot be written, the failed file in the log, and an exit
// code that is not 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/cApplication.h"
#include "platform/system/Files.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Text.h"
#include "tests/support/TempFolder.h"
#include "tools/driver/cTestDriver.h"

namespace {

// Each of these paths, made a folder, cannot be saved. A profile's file is
// made one once the game has started: at the start a folder there is set
// aside with the profiles that cannot be read.
struct FolderInTheWay {
  const char* file;
  const char* named;  // what the notice names, under the user folder
  bool afterStart = false;
};

class SaveFailureScenario : public ::testing::TestWithParam<FolderInTheWay> {};

TEST_P(SaveFailureScenario, AFileThatCannotBeSavedIsNamedAndTheExitCodeSaysSo) {
  testsupport::TempFolder home;
  const std::filesystem::path user = std::filesystem::path(home.Path()) / "Tarnwick" / "Tessaly CE";
  if (!GetParam().afterStart) std::filesystem::create_directories(user / GetParam().file);
  cTestDriver::cOptions options;
  options.userDataHome = home.Path();
  cTestDriver driver(options);
  plat::ClearRecordedMessageBoxes();
  ASSERT_EQ(driver.Start(), cApplication::kGoOn);
  if (GetParam().afterStart) {
    std::filesystem::remove(user / GetParam().file);
    std::filesystem::create_directories(user / GetParam().file);
  }
  driver.RunTicks(10);
  EXPECT_EQ(driver.Close(), cApplication::kSaveFailed);
  EXPECT_TRUE(driver.LogContains(std::string("Not saved=") + (user / GetParam().file).string()));
  // The player is told once, with the place that could not be written (and
  // not that the folder itself cannot be written).
  ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
  EXPECT_EQ(plat::RecordedMessageBoxes()[0].caption, L"Saving failed");
  EXPECT_NE(plat::RecordedMessageBoxes()[0].text.find(plat::FromUtf8((user / GetParam().named).string())),
            std::wstring::npos);
}

INSTANTIATE_TEST_SUITE_P(Paths, SaveFailureScenario,
                         ::testing::Values(FolderInTheWay{"settings.ini", "settings.ini"},
                                           FolderInTheWay{"tw__.pro", "", true},
                                           FolderInTheWay{"profiles.ini", "profiles.ini"}));

TEST(SaveFailureScenarioStart, AnUnwritableUserFolderIsSaidOnceAtStart) {
  // Nothing can be made under /proc, not even by the super-user: the data
  // home and the fallback folder inside the data root both fail.
  const std::wstring savedRoot = plat::DataRoot();
  plat::SetDataRoot(L"/proc/self");
  cTestDriver::cOptions options;
  options.userDataHome = "/proc/self/no-such-home";
  cTestDriver driver(options);
  plat::ClearRecordedMessageBoxes();
  ::testing::internal::CaptureStderr();
  const int started = driver.Start();
  plat::SetDataRoot(savedRoot);
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  // The log cannot be written there either: its lines go to standard error.
  EXPECT_NE(stderrText.find("The game cannot save"), std::string::npos);
  EXPECT_NE(stderrText.find("Vlm:Tessalyne(EN)"), std::string::npos);
  ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
  EXPECT_EQ(plat::RecordedMessageBoxes()[0].caption, L"Saving is not possible");
  // It names the folder the game meant to save in, not the fall-back.
  EXPECT_NE(plat::RecordedMessageBoxes()[0].text.find(L"\"/proc/self/no-such-home/Tarnwick/Tessaly CE/\""),
            std::wstring::npos);
  if (started == cApplication::kGoOn) {
    EXPECT_EQ(driver.Close(), cApplication::kSaveFailed);
  }
}

}  // namespace
