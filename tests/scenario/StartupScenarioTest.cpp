// The program from its start to the main menu and back out, driven like a
// player would: through window messages only.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/Utils.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cHotlink.h"
#include "engine/gui/cText.h"
#include "engine/core/cTimer.h"
#include "engine/sound/cSoundEngine.h"
#include "engine/sound/cSoundMoodSettings.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cFramework.h"
#include "game/frontend/FrontendIds.h"
#include "game/frontend/cFrontEnd.h"
#include "engine/core/FrameworkSeams.h"
#include "platform/gfx/cRecorder.h"
#include "game/state/cPlayerProfile.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Text.h"
#include "platform/system/cNamedMutex.h"
#include "tests/support/TempFolder.h"
#include "tools/driver/cTestDriver.h"
#include "tests/scenario/ScenarioHelpers.h"

namespace {

using namespace scenario;


// The byte-order mark and the one record "Dummy=0" with a line feed, UTF-16LE.
const std::string kDefaultSettings("\xFF\xFE" "D\0u\0m\0m\0y\0=\0" "0\0\n\0", 18);

}  // namespace

TEST(StartupScenario, FirstStartCreatesSettingsAndReachesTheMainMenu) {
  cTestDriver driver;
  ASSERT_EQ(driver.Start(), cApplication::kGoOn);
  EXPECT_EQ(driver.ReadUserFile("settings.ini"), kDefaultSettings);
  const std::string log = driver.Log();
  const char* lines[] = {"Vlm:Tessalyne(EN)", "Generating settings filename...",
                         "Settings file not found, creating file...", "Loading settings...", "Loading profiles...",
                         "Initializing Direct3D9...", "Entering game loop..."};
  size_t at = 0;
  for (const char* line : lines) {
    const size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << line;
    at = found;
  }
  EXPECT_TRUE(driver.IsCartridgeActive(CART_SPLASH_SCREEN));
  EXPECT_TRUE(driver.IsCartridgeActive(CART_CUSTOM_MOUSE));
  EXPECT_TRUE(driver.HasCartridge(CART_IR));
  EXPECT_FALSE(driver.IsCartridgeActive(CART_IR));

  // Splash (developer picture, logo: 7 s and the 0.1 s tail), loading hold
  // (3 s), main menu's end hold (3.5 s), the fade-out (0.75 s).
  ASSERT_TRUE(driver.RunUntil([&] { return MainMenuReady(driver); }, 60 * 20));
  EXPECT_FALSE(driver.HasCartridge(CART_SPLASH_SCREEN));
  EXPECT_TRUE(driver.HasCartridge(CART_ENTRY));
  EXPECT_FALSE(driver.IsCartridgeActive(CART_ENTRY));
  const cSoundMoodSettings* mood = cSoundEngine::FindMoodSettings(106000);
  ASSERT_NE(mood, nullptr);
  EXPECT_EQ(mood->trackGap, 5.0f);
  EXPECT_EQ(mood->fadeIns[5], 0.5f);
  EXPECT_GT(driver.Ticks(), 60 * 14);
  ASSERT_NE(driver.Recorder(), nullptr);
  EXPECT_GE(driver.Recorder()->Count(plat::CALL_PRESENT), static_cast<size_t>(driver.Ticks()));
  EXPECT_GE(driver.Recorder()->Count(plat::CALL_PRESENT), static_cast<size_t>(driver.Ticks()));

  EXPECT_EQ(driver.Close(), 0);
  EXPECT_TRUE(driver.LogContains("Exiting game..."));
}

TEST(StartupScenario, SecondInstanceExitsWithOne) {
  cTestDriver first;
  ASSERT_EQ(first.Start(), cApplication::kGoOn);
  plat::ClearRecordedMessageBoxes();
  cTestDriver second;
  EXPECT_EQ(second.Start(), 1);
  ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
  EXPECT_EQ(plat::RecordedMessageBoxes()[0].text, L"This game is already running!");
  EXPECT_EQ(plat::RecordedMessageBoxes()[0].caption, L"Error");
  EXPECT_FALSE(second.UserFileExists("settings.ini"));
  EXPECT_EQ(first.Close(), 0);
}

// A game of another login of the same user has a runtime folder (and lock)
// of its own, but plays in the same user folder: its lock there keeps a
// second game out before it clears that game's log or writes a file.
TEST(StartupScenario, GameOfAnotherLoginInTheSameUserFolderKeepsASecondOut) {
  testsupport::TempFolder home;
  cTestDriver::cOptions options;
  options.userDataHome = home.Path();
  std::string folder;
  {
    cTestDriver earlier(options);
    ASSERT_EQ(earlier.Start(), cApplication::kGoOn);
    folder = earlier.UserFolder();
    EXPECT_EQ(earlier.Close(), 0);
  }
  const int otherLogin = ::open((folder + "TVANE_MUTEX.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(otherLogin, 0);
  ASSERT_EQ(::flock(otherLogin, LOCK_EX | LOCK_NB), 0);
  plat::ClearRecordedMessageBoxes();
  cTestDriver second(options);
  EXPECT_EQ(second.Start(), 1);
  ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
  EXPECT_EQ(plat::RecordedMessageBoxes()[0].text, L"This game is already running!");
  EXPECT_TRUE(second.LogContains("Exiting game...")) << "the running game's log is kept";
  ::close(otherLogin);
  EXPECT_EQ(second.Start(), cApplication::kGoOn);
  EXPECT_EQ(second.Close(), 0);
}

// A copy of the game the user runs holds the lock in the user's runtime
// folder; a driven program keeps its own lock elsewhere and starts.
TEST(StartupScenario, DrivenProgramDoesNotMeetARunningCopysLock) {
  testsupport::TempFolder runtime;
  const char* before = std::getenv("XDG_RUNTIME_DIR");
  const std::string saved = before != nullptr ? before : "";
  ::setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
  {
    plat::cNamedMutex runningCopy;
    ASSERT_EQ(runningCopy.Create(L"TVANE_MUTEX"), plat::cNamedMutex::Result::Created);
    cTestDriver driver;
    EXPECT_EQ(driver.Start(), cApplication::kGoOn);
    const char* during = std::getenv("XDG_RUNTIME_DIR");
    EXPECT_NE(std::string(during != nullptr ? during : ""), runtime.Path());
    if (driver.IsRunning()) {
      EXPECT_EQ(driver.Close(), 0);
    }
    EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), runtime.Path());  // put back after the run
  }
  if (before != nullptr) {
    ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_RUNTIME_DIR");
  }
}

namespace {

// A scene of the registry as the tests need it: counts its slots.
class cTestScene : public iFrameworkCartridge {
 public:
  void Load() override { ++loads; }
  void Activate() override { ++activations; }
  void Deactivate() override {}
  void Update() override {}
  void OnEvent(int, void*, int) override {}
  void Unload() override { ++unloads; }
  int loads = 0;
  int activations = 0;
  int unloads = 0;
};

// Starts the program and runs it to the main menu.
void StartToMainMenu(cTestDriver& driver) {
  ASSERT_EQ(driver.Start(), cApplication::kGoOn);
  ASSERT_TRUE(driver.RunUntil([&] { return MainMenuReady(driver); }, 60 * 20));
}

}  // namespace

TEST(StartupScenario, ClosingTheWindowRewritesTheSettingsAndWritesTheProfile) {
  cTestDriver driver;
  StartToMainMenu(driver);
  ASSERT_EQ(driver.ReadUserFile("settings.ini"), kDefaultSettings);
  ASSERT_TRUE(driver.CreateProfile(L"Ann"));
  driver.CurrentProfile()->hints = 4;
  driver.ClearEvents();
  EXPECT_EQ(driver.Close(), 0);
  EXPECT_GE(driver.CountEvents(EV_SAVE), 1);
  const std::string lastProfile("\xFF\xFE" "l\0a\0s\0t\0p\0r\0o\0f\0i\0l\0e\0=\0A\0n\0n\0\n\0", 34);
  EXPECT_EQ(driver.ReadUserFile("settings.ini"), lastProfile);
  const std::string saved = driver.ReadUserFile("Ann.pro");
  EXPECT_FALSE(saved.empty());

  // The next start selects that player again.
  cTestDriver again(cTestDriver::cOptions{12345, 1.0 / 60.0, driver.UserDataHome()});
  ASSERT_EQ(again.Start(), cApplication::kGoOn);
  ASSERT_NE(again.CurrentProfile(), nullptr);
  EXPECT_EQ(again.CurrentProfile()->playerName, L"Ann");
  EXPECT_EQ(again.CurrentProfile()->hints, 4);
  EXPECT_FALSE(again.LogContains("Settings file not found"));
  EXPECT_EQ(again.Close(), 0);
}

TEST(StartupScenario, FocusLossPausesOnceAndAClickResumes) {
  cTestDriver driver;
  StartToMainMenu(driver);
  cFramework* framework = cFramework::GetInstance();
  driver.ClearEvents();
  driver.LoseFocus();
  driver.RunTicks(10);
  EXPECT_TRUE(framework->IsPaused());
  EXPECT_EQ(driver.CountEvents(EV_GAME_PAUSED), 1);
  EXPECT_EQ(driver.CountEvents(EV_SAVE), 1);  // once for the whole spell of inactivity

  driver.GainFocus();
  driver.Click(512, 384);
  driver.Pump();
  EXPECT_FALSE(framework->IsPaused());
  EXPECT_EQ(driver.CountEvents(EV_GAME_RESUMED), 1);
  EXPECT_EQ(framework->GetMouseHoldOff(), 4);
  driver.RunTicks(4);
  EXPECT_EQ(framework->GetMouseHoldOff(), 0);
}

TEST(StartupScenario, GoingToARegisteredSceneSwitchesWithTheFadeAndSaves) {
  cTestScene scene;
  cTestDriver driver;
  StartToMainMenu(driver);
  ASSERT_TRUE(driver.CreateProfile(L"Bo"));
  cPlayerProfile& profile = *driver.CurrentProfile();
  profile.lastChapter = 0;
  profile.lastScene = 12;
  profile.lastSceneEvent = 110084;
  ASSERT_TRUE(cFrontEnd::Current()->GetMainMenu().GetSceneHost().AttachCartridge(110012, &scene));
  // The in-game interface makes the transition overlay.
  FrameworkGui().CreateMenu(MENU_TRANSITION);
  FrameworkGui().AddPlainWindow(MENU_TRANSITION, 0);

  driver.ClearEvents();
  cEventManager::GetInstance().PostEvent(cMainMenuCartridge::EV_ENTER_GAME);  // the play button's event
  EXPECT_TRUE(driver.IsCartridgeActive(CART_ENTRY));
  EXPECT_EQ(driver.CountEvents(110084), 1);  // the resume went to scene 12
  EXPECT_EQ(driver.CountEvents(EV_CAPTURE_TRANSITION), 1);
  EXPECT_EQ(scene.loads, 0);

  ASSERT_TRUE(driver.RunUntil([&] { return scene.activations == 1; }, 10));
  EXPECT_EQ(scene.loads, 1);
  EXPECT_EQ(driver.CountEvents(EV_SCENES_UNLOADED), 2);  // the resume's and the load's
  EXPECT_GE(driver.CountEvents(EV_SAVE), 2);
  EXPECT_EQ(driver.CountEvents(EV_TRANSITION_FADED), 0);
  EXPECT_TRUE(FrameworkGui().IsMenuShown(MENU_TRANSITION));
  EXPECT_EQ(profile.lastScene, 12);
  EXPECT_EQ(profile.prevLastScene, 12);

  ASSERT_TRUE(driver.RunUntil([&] { return driver.CountEvents(EV_TRANSITION_FADED) == 1; }, 30));
  EXPECT_EQ(driver.Close(), 0);
  EXPECT_EQ(scene.unloads, 1);
  EXPECT_FALSE(driver.ReadUserFile("Bo.pro").empty());
}

TEST(StartupScenario, AClickReachesAComponentThroughTheWholePath) {
  constexpr int kMenu = 990001;
  constexpr int kClicked = 990002;
  cTestDriver driver;
  StartToMainMenu(driver);
  // A button-sized hot link in the middle of the design screen.
  cGUIManager* gui = cGUIManager::GetInstance();
  ASSERT_NE(gui, nullptr);
  gui->CreateMenu(kMenu);
  Vec2 pos;
  VirtualToWorld(&pos, 462, 359);
  Vec2 size;
  PixelsToWorldSize(&size, 100, 50);
  gui->AddHotlink(kMenu)->Create(0, 7, pos, size)->SetClickEvent(kClicked);
  gui->ShowMenu(kMenu);
  driver.ClearEvents();

  driver.Click(20, 20);  // outside it
  driver.RunTicks(2);
  EXPECT_EQ(driver.CountEvents(kClicked), 0);
  ASSERT_TRUE(driver.ClickComponent(kMenu, 7));
  driver.RunTicks(2);
  EXPECT_EQ(driver.CountEvents(kClicked), 1);
  EXPECT_EQ(driver.Close(), 0);
}

TEST(StartupScenario, AltEnterSwitchesAtTheNextTickAndAWindowMovePausesAndResumes) {
  cTestDriver driver;
  StartToMainMenu(driver);
  cFramework* framework = cFramework::GetInstance();
  driver.ClearEvents();
  driver.AltEnter();
  driver.Pump();
  EXPECT_TRUE(framework->IsFullscreenToggleRequested());
  EXPECT_EQ(driver.CountEvents(EV_DISPLAY_MODE_CHANGED), 0);  // not before the tick
  driver.RunTicks(1);
  EXPECT_FALSE(framework->IsFullscreenToggleRequested());
  EXPECT_TRUE(framework->IsToggling());
  EXPECT_EQ(driver.CountEvents(EV_DISPLAY_MODE_CHANGED), 1);
  EXPECT_EQ(driver.CountEvents(EV_STORE_OPTIONS), 1);

  driver.BeginWindowMove();
  driver.Pump();
  EXPECT_EQ(driver.CountEvents(EV_GAME_PAUSED), 1);
  EXPECT_TRUE(cTimer::IsMostlyFrozen());
  driver.EndWindowMove();
  driver.Pump();
  EXPECT_EQ(driver.CountEvents(EV_GAME_RESUMED), 1);
  EXPECT_FALSE(cTimer::IsMostlyFrozen());
  EXPECT_EQ(driver.Close(), 0);
}

// A saved window position is kept where the window fits on the display, and
// brought back onto it where it does not: far past the display's end (near
// the largest int) or before its start.
TEST(StartupScenario, ASavedWindowPositionIsBroughtOntoTheDisplay) {
  cTestDriver first;
  StartToMainMenu(first);
  ASSERT_TRUE(first.CreateProfile(L"Win"));
  ASSERT_EQ(first.Close(), 0);
  const std::string saved = first.ReadUserFile("Win.pro");
  ASSERT_GT(saved.size(), 2u);
  const std::wstring text = plat::FromUtf16(std::u16string(reinterpret_cast<const char16_t*>(saved.data() + 2),
                                                           (saved.size() - 2) / 2));
  // A desktop the window fits on with room to spare.
  plat::DisplayMode& desktopMode = plat::GetRecordingConfig().desktop;
  const plat::DisplayMode savedDesktop = desktopMode;
  desktopMode.width = 1600;
  desktopMode.height = 1200;
  const plat::Rect desktop{0, 0, desktopMode.width, desktopMode.height};
  struct cCase {
    const wchar_t* x;
    const wchar_t* y;
    int left, top;  // -1: against the display's far edge
  } cases[] = {{L"40", L"30", 40, 30}, {L"2147483600", L"2147483647", -1, -1}, {L"-2147483648", L"-5", 0, 0}};
  for (const cCase& c : cases) {
    std::wstring edited = std::regex_replace(text, std::wregex(L"wndPosX=-?[0-9]+"), std::wstring(L"wndPosX=") + c.x);
    edited = std::regex_replace(edited, std::wregex(L"wndPosY=-?[0-9]+"), std::wstring(L"wndPosY=") + c.y);
    edited = std::regex_replace(edited, std::wregex(L"windowed=[01]"), L"windowed=1");
    const std::u16string units = plat::ToUtf16(edited);
    testsupport::WriteFileBytes(first.UserFolder() + "Win.pro",
                                saved.substr(0, 2) + std::string(reinterpret_cast<const char*>(units.data()),
                                                                 units.size() * sizeof(char16_t)));
    cTestDriver driver(cTestDriver::cOptions{12345, 1.0 / 60.0, first.UserDataHome()});
    ASSERT_EQ(driver.Start(), cApplication::kGoOn);
    ASSERT_NE(driver.Windows().MainWindow(), nullptr);
    const plat::Rect outer = driver.Windows().MainWindow()->GetWindowRect();
    EXPECT_EQ(outer.left, c.left >= 0 ? c.left : desktop.right - outer.Width()) << plat::ToUtf8(c.x);
    EXPECT_EQ(outer.top, c.top >= 0 ? c.top : desktop.bottom - outer.Height()) << plat::ToUtf8(c.y);
    EXPECT_EQ(driver.Close(), 0);
  }
  desktopMode = savedDesktop;
}

// The only player's file cannot be loaded at the next start (cut short, or
// a folder or a link to nothing in its place): the file is set aside and
// named in the log, and the main screen tells the player which file it was.
TEST(StartupScenario, TheOnlyPlayersFileSetAsideIsToldOnTheMainScreen) {
  const struct {
    const char* what;
    void (*spoil)(const std::string& path);
  } kinds[] = {
      {"cut short", [](const std::string& path) {
         testsupport::WriteFileBytes(path, testsupport::ReadFileBytes(path).substr(0, 200));
       }},
      {"a folder", [](const std::string& path) {
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
       }},
      {"a link to nothing", [](const std::string& path) {
         std::filesystem::remove(path);
         std::filesystem::create_symlink(path + ".gone", path);
       }},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.what);
    cTestDriver first;
    StartToMainMenu(first);
    ASSERT_TRUE(first.CreateProfile(L"Ann"));
    ASSERT_EQ(first.Close(), 0);
    const std::string file = first.UserFolder() + "Ann.pro";
    kind.spoil(file);

    cTestDriver driver(cTestDriver::cOptions{12345, 1.0 / 60.0, first.UserDataHome()});
    StartToMainMenu(driver);
    ASSERT_TRUE(driver.RunUntil([] { return Shown(MENU_CORRUPTED_NOTICE); }, 5 * kSecond));
    iGUIComponent* notice = Component(MENU_CORRUPTED_NOTICE, 1);
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(std::wstring(notice->AsText()->GetText()).find(L" Ann.pro. "), std::wstring::npos);
    EXPECT_TRUE(driver.LogContains("=" + file)) << driver.Log();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(file + ".bad")));
    EXPECT_EQ(driver.Close(), 0);
  }
}
