// The front end's dialogs as a player uses them, through window messages on
// the headless program with the data kit: players, options, full screen,
// the extras and the strategy guide. The desktop is the recording shell's:
// no test changes a desktop or opens a browser.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cGameSettings.h"
#include "engine/gui/cCheckbox.h"
#include "engine/gui/cEditbox.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cText.h"
#include "engine/gui/cTrackbar.h"
#include "engine/render/cDirect3D9Graphics.h"
#include "engine/sound/cSoundEngine.h"
#include "game/frontend/FrontendIds.h"
#include "game/frontend/cExtras.h"
#include "game/ui/UIIds.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "platform/gfx/cRecorder.h"
#include "platform/shell/cRecordingShell.h"
#include "platform/sound/Sound.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "platform/window/LeftButton.h"
#include "tools/driver/cTestDriver.h"
#include "tests/scenario/ScenarioHelpers.h"

namespace {

using namespace scenario;


cGUIManager* Gui() { return cGUIManager::GetInstance(); }

// Every test plays on the data kit the build makes beside the program.
class FrontendScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetDataRoot(plat::FromUtf8(KIT_DATA_DIR));
    plat::GetRecordingShell().Clear();
  }
  void TearDown() override {
    plat::SetDataRoot(L"");
    plat::ResetRecordingConfig();
  }

  // Starts the program and waits for the main screen.
  void StartToMainMenu(cTestDriver& driver) {
    ASSERT_EQ(driver.Start(), cApplication::kGoOn);
    ASSERT_TRUE(driver.RunUntil([&] { return driver.IsCartridgeActive(CART_MAIN_MENU) && !driver.HasCartridge(CART_IR); },
                                60 * 20));
  }

  // Clicks a component and lets the click be handled.
  static void Click(cTestDriver& driver, int menuId, int id, int ticks = 2) {
    ASSERT_TRUE(driver.ClickComponent(menuId, id)) << menuId << "/" << id;
    driver.RunTicks(ticks);
  }

  static void TypeName(cTestDriver& driver, const std::wstring& name) {
    for (wchar_t c : name) driver.Type(c);
    driver.RunTicks(1);
  }

  // A first start asks for the player's name: typed, then Enter.
  static void FirstPlayer(cTestDriver& driver, const std::wstring& name) {
    ASSERT_TRUE(driver.RunUntil([] { return Shown(MENU_NEW_PLAYER); }, 60));
    driver.RunTicks(2);
    TypeName(driver, name);
    driver.Type(13);  // Enter leaves the box, and its release creates
    driver.KeyUp(13);
    ASSERT_TRUE(driver.RunUntil([] { return !Shown(MENU_NEW_PLAYER); }, 60));
  }

  static cPlayerProfile* Current() { return cPlayerProfileDB::GetInstance().GetCurrentProfile(); }
};

// A desktop and the display modes the recording adapter reports.
void Display(int width, int height, std::initializer_list<std::pair<int, int>> sizes) {
  plat::GetRecordingConfig().desktop = {width, height, 60, plat::FMT_X8R8G8B8};
  auto& modes = plat::GetRecordingConfig().modes;
  modes.clear();
  for (plat::Format f : {plat::FMT_X8R8G8B8, plat::FMT_R5G6B5}) {
    for (const auto& [w, h] : sizes) modes.push_back({w, h, 60, f});
  }
}

// The window pixel at a component's centre.
std::pair<int, int> CentrePixel(int menuId, int id) {
  Vec2 centre, pixel;
  Component(menuId, id)->GetCenter(&centre);
  WorldToWindowPixel(&centre, &pixel);
  return {int(pixel.x), int(pixel.y)};
}

// The loudest output sample over a tenth of a second of the pulled mixer.
int OutputPeak() {
  std::vector<int16_t> mix(4410 * 2);
  plat::sound::MixFrames(mix.data(), 4410);
  int peak = 0;
  for (int16_t s : mix) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

// Clicks the track of an options slider at a fraction of its length.
void ClickSlider(cTestDriver& driver, int id, float fraction) {
  cTrackbar* slider = Component(MENU_OPTIONS, id)->AsTrackbar();
  const Vec2& at = *slider->GetTrack()->GetPosition();
  const Vec2& size = *slider->GetTrack()->GetSize();
  const Vec2 thumb = *slider->GetThumb()->GetSize();
  Vec2 world(at.x + thumb.x / 2 + (size.x - thumb.x) * fraction, at.y - size.y / 2), pixel;
  WorldToWindowPixel(&world, &pixel);
  driver.Click(int(pixel.x + 0.5f), int(pixel.y + 0.5f));
  driver.RunTicks(1);
}

}  // namespace

TEST_F(FrontendScenario, PlayersAreMadeChosenAndDeletedWithTheirFiles) {
  cTestDriver driver;
  StartToMainMenu(driver);
  // A first start asks for a name; the typed letters click.
  driver.ClearEvents();
  FirstPlayer(driver, L"Ann");
  EXPECT_EQ(driver.CountEvents(EV_NAME_KEY_SOUND), 3);
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Current()->playerName, L"Ann");
  EXPECT_TRUE(driver.UserFileExists("Ann.pro"));
  EXPECT_FALSE(driver.UserFileExists("tw__.pro"));
  EXPECT_EQ(cPlayerProfileDB::GetInstance().GetProfileCount(), 1);

  // A second player through the players dialog.
  Click(driver, MENU_MAIN_SCREEN, 11);
  ASSERT_TRUE(Shown(MENU_PLAYERS));
  driver.ClearEvents();
  TypeName(driver, L"Bob7");  // a digit clicks as the letters do
  EXPECT_EQ(driver.CountEvents(EV_NAME_KEY_SOUND), 4);
  Click(driver, MENU_PLAYERS, 2);  // create
  ASSERT_TRUE(driver.RunUntil([] { return !Shown(MENU_PLAYERS); }, 60));
  EXPECT_EQ(Current()->playerName, L"Bob7");
  EXPECT_TRUE(driver.UserFileExists("Bob7.pro"));

  // Ann again, chosen by her slot.
  Click(driver, MENU_MAIN_SCREEN, 11);
  Click(driver, MENU_PLAYERS, 20);
  ASSERT_TRUE(driver.RunUntil([] { return !Shown(MENU_PLAYERS); }, 60));
  EXPECT_EQ(Current()->playerName, L"Ann");

  // Bob is deleted after the confirmation; his file goes with him.
  Click(driver, MENU_MAIN_SCREEN, 11);
  Click(driver, MENU_PLAYERS, 31);
  ASSERT_TRUE(driver.RunUntil([] { return Shown(MENU_DELETE_CONFIRM) && !Shown(MENU_PLAYERS); }, 10));
  driver.RunTicks(1);
  Click(driver, MENU_DELETE_CONFIRM, 0);  // yes
  ASSERT_TRUE(driver.RunUntil([] { return Shown(MENU_PLAYERS) && !Shown(MENU_DELETE_CONFIRM); }, 10));
  EXPECT_FALSE(driver.UserFileExists("Bob7.pro"));
  EXPECT_TRUE(driver.UserFileExists("Ann.pro"));
  EXPECT_EQ(cPlayerProfileDB::GetInstance().GetProfileCount(), 1);
  EXPECT_EQ(Current()->playerName, L"Ann");
  EXPECT_EQ(driver.Close(), 0);
}

TEST_F(FrontendScenario, VolumesActOnTheMixerAndFullScreenFollowsItsBox) {
  Display(1920, 1080, {{1024, 768}, {1920, 1080}});  // a window fits this desktop
  cTestDriver driver;
  StartToMainMenu(driver);
  FirstPlayer(driver, L"Ann");
  Click(driver, MENU_MAIN_SCREEN, 13);
  ASSERT_TRUE(Shown(MENU_OPTIONS));
  // Quiet first: only the test sound will play.
  cSoundEngine::GetInstance().StopMood();
  cSoundEngine::GetInstance().StopAllSounds();
  OutputPeak();

  // The effects slider plays its test sound at the volume it sets.
  ClickSlider(driver, 2, 0.9f);
  const float loud = cSoundEngine::GetInstance().GetEffectsVolume();
  const int loudPeak = OutputPeak();
  driver.RunTicks(4);  // the test sound stops two frames after the last move
  EXPECT_FALSE(cSoundEngine::GetInstance().IsSoundPlaying(SND_TEST_EFFECT));
  ClickSlider(driver, 2, 0.3f);
  const float soft = cSoundEngine::GetInstance().GetEffectsVolume();
  const int softPeak = OutputPeak();
  EXPECT_NEAR(loud, 0.9f, 0.05f);
  EXPECT_NEAR(soft, 0.3f, 0.05f);
  ASSERT_GT(loudPeak, 0);
  EXPECT_NEAR(double(softPeak) / loudPeak, soft / loud, 0.1);

  // Full screen: the box asks for the switch, the framework makes it at the
  // next tick and the profile keeps it.
  const bool wasFull = cDirect3D9Graphics::GetInstance()->IsFullscreen();
  Click(driver, MENU_OPTIONS, 4, 3);
  EXPECT_NE(cDirect3D9Graphics::GetInstance()->IsFullscreen(), wasFull);
  EXPECT_EQ(Component(MENU_OPTIONS, 4)->AsCheckbox()->IsChecked(), !wasFull);
  Click(driver, MENU_OPTIONS, 67, 3);  // close
  EXPECT_FALSE(Shown(MENU_OPTIONS));
  EXPECT_EQ(Current()->options.windowed, wasFull);
  EXPECT_NEAR(Current()->options.sfxvol, soft, 0.001f);
  EXPECT_EQ(driver.Close(), 0);
}

TEST_F(FrontendScenario, TheInGameMenuIsTheOptionsDialogAndTheGameRunsOnWhenItCloses) {
  cTestDriver driver;
  StartToMainMenu(driver);
  ASSERT_TRUE(driver.CreateProfile(L"Ann"));
  // Standing in the first location, the opening video seen, casual play.
  cPlayerProfile& profile = *Current();
  profile.lastChapter = 0;
  profile.lastScene = 0;
  profile.lastSceneEvent = EV_GOTO_SCENE_0;
  profile.gameDifficulty = 1;
  SetBit(&profile.GetSceneState(0)->bits, 21, true);
  Click(driver, MENU_MAIN_SCREEN, 10);
  ASSERT_TRUE(driver.RunUntil([&] { return driver.IsCartridgeActive(CART_UI) && Shown(MENU_UI_PANEL); }, 60 * 5));

  // The panel's menu button, once the room's arrival lets the mouse in.
  const auto [x, y] = CentrePixel(MENU_UI_PANEL, 5);
  driver.MoveTo(x, y);
  ASSERT_TRUE(driver.RunUntil(
      [] {
        Rect4f open;
        Gui()->GetInputRect(&open);
        return open.top > 0.0f;
      },
      60 * 10));
  driver.ClearEvents();
  Click(driver, MENU_UI_PANEL, 5);
  ASSERT_TRUE(Shown(MENU_OPTIONS));
  EXPECT_EQ(driver.CountEvents(EV_GAME_PAUSED), 1);
  EXPECT_TRUE(Component(MENU_OPTIONS, 66)->IsEnabled());  // back to the main menu, in game only

  Click(driver, MENU_OPTIONS, 67, 4);  // close
  EXPECT_FALSE(Shown(MENU_OPTIONS));
  EXPECT_EQ(driver.CountEvents(EV_GAME_RESUMED), 1);
  EXPECT_TRUE(driver.IsCartridgeActive(CART_UI));
  EXPECT_EQ(driver.Close(), 0);
}

TEST_F(FrontendScenario, AltEnterKeepsFullScreenWhereAWindowWouldNotFit) {
  // A 1280 x 800 desktop: the game plays at that size, a window would not
  // fit, so Alt+Enter refuses it as the options' full-screen box does.
  Display(1280, 800, {{1024, 768}, {1280, 800}});
  cTestDriver driver;
  StartToMainMenu(driver);
  FirstPlayer(driver, L"Ann");
  cDirect3D9Graphics* graphics = cDirect3D9Graphics::GetInstance();
  ASSERT_TRUE(graphics->IsFullscreen());
  for (int press = 0; press < 2; ++press) {
    driver.AltEnter();
    driver.RunTicks(2);
    EXPECT_TRUE(graphics->IsFullscreen());
    EXPECT_FALSE(Current()->options.windowed);
  }

  // A main button held and dragged into the left side bar is let go there.
  const auto [x, y] = CentrePixel(MENU_MAIN_SCREEN, 10);  // the play button
  driver.MoveTo(x, y);
  driver.PressLeft();
  driver.RunTicks(1);
  ASSERT_TRUE(plat::IsLeftButtonHeld());
  driver.ClearEvents();
  driver.MoveTo(20, 300);
  driver.RunTicks(2);
  EXPECT_FALSE(plat::IsLeftButtonHeld());
  EXPECT_EQ(driver.CountEvents(EV_MOUSE_LEFT_UP), 1);
  EXPECT_EQ(driver.CountEvents(EV_PLAY), 0);
  EXPECT_EQ(driver.Close(), 0);
}

TEST_F(FrontendScenario, EveryExtrasPageOpensAndItsControlsReachTheDesktopThroughTheShell) {
  cTestDriver driver;
  StartToMainMenu(driver);
  FirstPlayer(driver, L"Ann");
  Current()->chapterindex = 1;  // the story is finished: every page is open
  Click(driver, MENU_MAIN_SCREEN, 8);
  ASSERT_TRUE(driver.RunUntil([&] { return driver.IsCartridgeActive(CART_EXTRAS); }, 60));
  ASSERT_TRUE(driver.RunUntil([] { return Shown(cExtras::MENU_EXTRAS_MORE_GAMES) && !Shown(MENU_SPLASH); }, 60));
  using Kind = plat::cRecordingShell::cRequest::Kind;
  plat::cRecordingShell& shell = plat::GetRecordingShell();

  // A link opens its web address.
  Click(driver, cExtras::MENU_EXTRAS_MORE_GAMES, 2);
  ASSERT_EQ(shell.RequestsOf(Kind::kWebAddress).size(), 1u);
  EXPECT_EQ(shell.RequestsOf(Kind::kWebAddress)[0].first, L"https://example.org/");

  const int pages[] = {cExtras::MENU_EXTRAS_SOUNDTRACK, cExtras::MENU_EXTRAS_CONCEPT_ART,
                       cExtras::MENU_EXTRAS_WALLPAPERS, cExtras::MENU_EXTRAS_STORY_PAPERS,
                       cExtras::MENU_EXTRAS_INTERVIEW};
  for (int i = 0; i < 5; ++i) {
    Click(driver, cExtras::MENU_EXTRAS, 3 + i);
    EXPECT_TRUE(Shown(pages[i])) << pages[i];
    EXPECT_FALSE(Shown(cExtras::MENU_EXTRAS_LOCKED));
    if (pages[i] == cExtras::MENU_EXTRAS_SOUNDTRACK) {
      // The first piece plays, and the copy button puts it on the desktop.
      Click(driver, cExtras::MENU_EXTRAS_SOUNDTRACK, 100);
      EXPECT_TRUE(cSoundEngine::GetInstance().IsMusicCuePlaying(105050));
      Click(driver, cExtras::MENU_EXTRAS_SOUNDTRACK, 0);
      ASSERT_EQ(shell.RequestsOf(Kind::kCopy).size(), 1u);
      EXPECT_EQ(shell.RequestsOf(Kind::kCopy)[0].second, L"/home/player/Desktop/Main Theme - Tessalyne.ogg");
      EXPECT_TRUE(Shown(cExtras::MENU_EXTRAS_COPY_DONE));
      Click(driver, cExtras::MENU_EXTRAS_COPY_DONE, 1);
      EXPECT_FALSE(Shown(cExtras::MENU_EXTRAS_COPY_DONE));
    }
    if (pages[i] == cExtras::MENU_EXTRAS_WALLPAPERS) {
      // The next wallpaper, then its 1366 x 768 file as the desktop picture.
      Click(driver, cExtras::MENU_EXTRAS, cExtras::CMP_NEXT);
      Click(driver, cExtras::MENU_EXTRAS, cExtras::CMP_SET_WALLPAPER);
      ASSERT_TRUE(Shown(cExtras::MENU_EXTRAS_WALLPAPER_SIZE));
      Click(driver, cExtras::MENU_EXTRAS_WALLPAPER_SIZE, 11);
      ASSERT_EQ(shell.RequestsOf(Kind::kDesktopPicture).size(), 1u);
      EXPECT_EQ(shell.RequestsOf(Kind::kDesktopPicture)[0].first, L"data/ce/extras/wallpaper11366.BMP");
      ASSERT_TRUE(driver.RunUntil([] { return Shown(cExtras::MENU_EXTRAS_WALLPAPER_SET); }, 30));
      Click(driver, cExtras::MENU_EXTRAS_WALLPAPER_SET, 1);
    }
    if (pages[i] == cExtras::MENU_EXTRAS_INTERVIEW) {
      Click(driver, cExtras::MENU_EXTRAS_INTERVIEW, 1);  // play
      auto* extras = dynamic_cast<cExtras*>(cCartridgeManager::GetInstance().Find(CART_EXTRAS));
      ASSERT_NE(extras, nullptr);
      EXPECT_TRUE(extras->IsVideoOpened());
      EXPECT_TRUE(extras->IsVideoPlaying());
      EXPECT_TRUE(cSoundEngine::GetInstance().IsMusicCuePlaying(cExtras::SND_EXTRAS_INTERVIEW));
      // The captions follow the clip's frames (the kit's question opens it,
      // a subtitle and a name follow at its second second) and the time
      // left counts down in minutes and seconds.
      auto caption = [](int id) { return Component(cExtras::MENU_EXTRAS_INTERVIEW, id); };
      auto text = [&caption](int id) { return std::wstring(caption(id)->AsText()->GetText()); };
      ASSERT_TRUE(driver.RunUntil([&] { return caption(8)->IsVisible(); }, 60));
      EXPECT_EQ(text(8), L"How did the story begin?");
      ASSERT_TRUE(driver.RunUntil([&] { return caption(4)->IsVisible() && caption(7)->IsVisible(); }, 60 * 4));
      EXPECT_FALSE(text(4).empty());
      EXPECT_TRUE(Component(cExtras::MENU_EXTRAS_INTERVIEW, 4444)->IsVisible());  // the subtitle's box
      EXPECT_FALSE(caption(8)->IsVisible());
      ASSERT_TRUE(caption(9)->IsVisible());
      const std::wstring left = text(9);
      EXPECT_TRUE(left.size() == 4 && left.substr(0, 3) == L"0:0" && left[3] >= L'5' && left[3] <= L'9') << plat::ToUtf8(left);
    }
  }

  // Back to the main screen, the extras removed.
  Click(driver, cExtras::MENU_EXTRAS, cExtras::CMP_BACK);
  ASSERT_TRUE(driver.RunUntil([&] { return !driver.HasCartridge(CART_EXTRAS); }, 90));
  ASSERT_TRUE(driver.RunUntil([] { return Shown(MENU_MAIN_SCREEN) && !Shown(MENU_SPLASH); }, 90));
  EXPECT_EQ(driver.Close(), 0);
}

TEST_F(FrontendScenario, TheGuidesPagesTurnAndThePlayerKeepsHisPage) {
  cTestDriver driver;
  StartToMainMenu(driver);
  FirstPlayer(driver, L"Ann");
  Click(driver, MENU_MAIN_SCREEN, 9);
  ASSERT_TRUE(Shown(MENU_STRATEGY_GUIDE));
  EXPECT_EQ(Current()->strategyGuidePage, 0);  // the contents first
  Click(driver, MENU_STRATEGY_GUIDE, 7);        // next
  EXPECT_EQ(Current()->strategyGuidePage, 1);
  Click(driver, MENU_STRATEGY_GUIDE, 7);
  EXPECT_EQ(Current()->strategyGuidePage, 2);
  Click(driver, MENU_STRATEGY_GUIDE, 6);  // previous
  EXPECT_EQ(Current()->strategyGuidePage, 1);
  EXPECT_TRUE(Component(MENU_STRATEGY_GUIDE, 20)->IsVisible());  // the page's screenshot
  Click(driver, MENU_STRATEGY_GUIDE, 4);                          // contents
  EXPECT_EQ(Current()->strategyGuidePage, 0);
  Click(driver, MENU_STRATEGY_GUIDE, 12);  // the third chapter's line
  EXPECT_GT(Current()->strategyGuidePage, 2);
  const int page = Current()->strategyGuidePage;
  Click(driver, MENU_STRATEGY_GUIDE, 3);  // close
  EXPECT_FALSE(Shown(MENU_STRATEGY_GUIDE));
  Click(driver, MENU_MAIN_SCREEN, 9);
  EXPECT_EQ(Current()->strategyGuidePage, page);
  EXPECT_EQ(driver.Close(), 0);
}

TEST_F(FrontendScenario, ClicksOverTheMenuMusicLeaveHeadroom) {
  cTestDriver driver;
  StartToMainMenu(driver);
  FirstPlayer(driver, L"Ann");
  // The mixer is pulled only here, so that every sound a click starts
  // begins in the same output frame as the music under it: the loudest case.
  long clipped = 0;
  int peak = 0;
  auto listen = [&clipped, &peak] {
    std::vector<int16_t> mix(4410 * 2 * 5);
    plat::sound::MixFrames(mix.data(), mix.size() / 2);
    for (int16_t s : mix) {
      clipped += (s >= 32767 || s <= -32767) ? 1 : 0;
      peak = std::max(peak, std::abs(int(s)));
    }
  };
  listen();
  const struct {
    int button, dialog, close;
  } dialogs[] = {{11, MENU_PLAYERS, 3}, {13, MENU_OPTIONS, 67}, {9, MENU_STRATEGY_GUIDE, 3}, {14, MENU_QUIT_CONFIRM, 1}};
  for (const auto& d : dialogs) {  // hover, click and open sound; then the close sound
    const auto [x, y] = CentrePixel(MENU_MAIN_SCREEN, d.button);
    driver.MoveTo(x, y);
    driver.RunTicks(1);
    Click(driver, MENU_MAIN_SCREEN, d.button);
    ASSERT_TRUE(Shown(d.dialog)) << d.dialog;
    listen();
    Click(driver, d.dialog, d.close, 4);
    ASSERT_FALSE(Shown(d.dialog)) << d.dialog;
    listen();
  }
  EXPECT_GT(peak, 32768 / 8);  // the sounds were heard
  EXPECT_EQ(clipped, 0);
  EXPECT_EQ(driver.Close(), 0);
}
