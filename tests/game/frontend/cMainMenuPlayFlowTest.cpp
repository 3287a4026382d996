// The main menu's road into the game and back, its notices, the quit
// confirmation and the main screen's own animation, on the real GUI manager
// over the recording graphics device and the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cGameSettings.h"
#include "engine/core/cTimer.h"
#include "engine/gui/cCheckbox.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "engine/sound/cSoundEngine.h"
#include "game/frontend/FrontendIds.h"
#include "game/frontend/cDialogService.h"
#include "game/frontend/cMainMenuCartridge.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/sound/Sound.h"
#include "platform/system/Clock.h"
#include "platform/system/Files.h"
#include "platform/window/cScriptedWindowSystem.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MediaTools.h"
#include "tests/support/TempFolder.h"
#include "tests/game/frontend/StandInGameCartridges.h"

namespace fs = std::filesystem;

namespace {

// Drives the main menu cartridge through its events and clicks, with time that moves only when a
// test runs frames. Posted events wait in the event manager's queue until a frame's end, when
// Deliver records them with their virtual time and passes them on to the cartridges. Tests then
// check the shown menus, the active cartridges and the record. The record and the clock are static
// and outlive a test, so SetUp empties the record and times are compared only as differences.
// SetUp must build the GUI, cover and profile before it activates the menu; TearDown removes the
// cartridges before it takes these away.
class PlayFlowTest : public testsupport::RenderFixture {
 protected:
  struct Delivered {
    int id;
    int desc;
    double at;  // virtual seconds
  };

  // Function-local static, because Deliver is registered as a plain function and has no fixture
  // object to reach. It keeps its entries from test to test unless cleared.
  static std::vector<Delivered>& DeliveredEvents() {
    static std::vector<Delivered> list;
    return list;
  }

  // One tick is a sixtieth of a second, so 60 calls of Tick make one virtual second however long
  // the test really takes.
  static plat::cVirtualClock& TestClock() {
    static plat::cVirtualClock clock{1.0 / 60.0};
    return clock;
  }

  static double Now() {
    return static_cast<double>(TestClock().Counter()) / static_cast<double>(TestClock().Frequency());
  }

  // The event is recorded before the broadcast, so the record holds it already while the
  // cartridges handle it. The data pointer is not kept, since it may not outlive the delivery.
  static void Deliver(int id, void* data, int desc) {
    DeliveredEvents().push_back({id, desc, Now()});
    cCartridgeManager::GetInstance().BroadcastEvent(id, data, desc);
  }

  void SetUp() override {
    frontendtest::GiveStandIns(menu);
    RenderFixture::SetUp();
    Desktop(1024, 768);
    Modes({{1024, 768}});
    Start(false);
    // The timers are resynchronised straight after the clock is exchanged, as readings of the
    // former clock mean nothing on the virtual one. TearDown does the same on the way back.
    plat::SetClock(&TestClock());
    cTimer::ResyncAll();
    // Pictures for the controls that test their pixels.
    for (const char* name : {"data/ui/difc.png", "data/ui/difu.png", "data/ui/play0.png", "data/mainmenu/yes0.png",
                             "data/mainmenu/no0.png"}) {
      WritePicture(name, 64, 32);
    }
    // Tones for the hover sounds, where sox can make them.
    if (testsupport::ToolExists("sox")) {
      fs::create_directories(folder.File("data/audio/sfx"));
      const std::string tone = testsupport::MakeTone(folder.Path(), "tone.ogg", 1.0, 22050, 1, 0.5);
      for (const char* id : {"6", "46", "7"}) {
        if (!tone.empty()) fs::copy_file(tone, folder.File(std::string("data/audio/sfx/") + id + ".ogg"));
      }
    }
    plat::SetDataRoot(folder.WFile("data"));
    // A fresh manager is taken only after the data root points to the test's folder, so nothing
    // loaded under another root stays in use.
    cGUIManager::ResetInstance();
    gui = cGUIManager::GetInstance();
    // The framework's black cover.
    gui->CreateMenu(MENU_SPLASH);
    // The cover spans the whole virtual screen from its origin. The menu fades it in and out, so
    // it has to exist before the cartridge is activated.
    Vec2 origin, screen;
    GetVirtualOriginWorld(&origin);
    GetWorldScreenSize(&screen);
    gui->AddWindow(MENU_SPLASH)->Create(0, 0, nullptr, origin, screen);
    // Events left in the queue by earlier work are dropped before the listener is added; otherwise
    // they would reach this test's cartridges and its counts.
    cEventManager::GetInstance().Clear();
    cEventManager::GetInstance().AddListener(&Deliver);
    DeliveredEvents().clear();
    cSoundEngine::GetInstance().Init(1);
    cGameSettings::GetInstance().filmgrain = false;
    cPlayerProfileDB& profiles = cPlayerProfileDB::GetInstance();
    profiles.Clear();
    profiles.SetFolder(folder.WPath().c_str());
    // Profile() dereferences the current profile without a check, so there must be one before any
    // test body runs. The welcome line test also relies on this name.
    profiles.CreateProfile(L"Ann");
    {
      testsupport::LogCapture quiet;  // most shared files are missing here
      cCartridgeManager::GetInstance().Add(&menu, CART_MAIN_MENU);
      cCartridgeManager::GetInstance().Activate(CART_MAIN_MENU);
    }
    // Two frames let the events of the activation run out; clearing the record afterwards makes
    // each test count only what it causes itself.
    Frames(2);
    DeliveredEvents().clear();
  }

  void TearDown() override {
    cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
    {
      testsupport::LogCapture quiet;
      // The credits cartridge is on the list because a test may end while the credits still run.
      // The menu is a member of the fixture and was added by address, so it has to leave the
      // manager before the fixture is destroyed.
      for (int id : {int(CART_ENDING_TITRES2), int(CART_MAIN_MENU), int(CART_UI), int(CART_ENTRY)}) cartridges.Remove(id);
    }
    cPlayerProfileDB::GetInstance().Clear();
    cEventManager::GetInstance().RemoveListener(&Deliver);
    cEventManager::GetInstance().Clear();
    cSoundEngine::DestroyInstance();
    plat::sound::Close();
    cGUIManager::ResetInstance();
    plat::SetDataRoot(L"");
    plat::SetClock(nullptr);
    cTimer::ResyncAll();
    RenderFixture::TearDown();
  }

  // Every pixel is opaque white, so a control that tests its picture's pixels accepts a click at
  // its centre. A failed assertion here leaves only this helper, not the calling test.
  void WritePicture(const std::string& path, int width, int height) {
    fs::create_directories(fs::path(folder.File(path)).parent_path());
    const std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0xFFFFFFFFu);
    ASSERT_TRUE(plat::WritePng(folder.File(path), pixels.data(), width, height));
  }

  // One frame in the framework's order: input, GUI, cartridges, queue.
  void Frames(int n) {
    // The clock ticks first, so all steps of a frame see the same new time. The queue comes last:
    // a posted event is handled after the GUI and the cartridges have updated, and what it changes
    // reaches their updates in the next frame.
    for (int i = 0; i < n; ++i) {
      TestClock().Tick();
      gui->Update();
      cCartridgeManager::GetInstance().Update();
      cEventManager::GetInstance().Update();
      // Drawn, so that the controls that test their pixels know their picture.
      gui->Render();
      gui->EndRender();
    }
  }
  // Rounds to the nearest whole frame: 0.27 s gives 16.2 + 0.5, cut to 16 frames, which is about
  // 0.267 s.
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

  // Runs the one frame that delivers the event, so its direct effects can be checked on return.
  // Effects that take a further event or update need more frames.
  void Post(int id, int desc = -1) {
    cEventManager::GetInstance().PostEvent(id, nullptr, desc);
    Frames(1);
  }

  // A click on a component's centre through the GUI manager.
  void Click(int menuId, int componentId) {
    iGUIComponent* c = Component(menuId, componentId);
    ASSERT_NE(c, nullptr);
    Vec2 centre;
    c->GetCenter(&centre);
    // The hover comes before the button goes down, as with a real pointer, so the press meets a
    // component that already knows the pointer is on it.
    gui->OnHover(centre.x, centre.y);
    gui->OnLButtonDown(centre.x, centre.y);
    gui->OnLButtonUp(centre.x, centre.y);
    Frames(1);
  }

  // Returns null for an unknown menu instead of failing, so callers that dereference the result
  // rely on the menu and the component being there.
  iGUIComponent* Component(int menuId, int id) {
    cGUIMenu* m = gui->GetMenu(menuId);
    return m != nullptr ? m->GetComponent(id) : nullptr;
  }
  bool Checked(int id) { return Component(MENU_DIFFICULTY, id)->AsCheckbox()->IsChecked(); }

  int Count(int id) const {
    return static_cast<int>(std::count_if(DeliveredEvents().begin(), DeliveredEvents().end(),
                                          [id](const Delivered& e) { return e.id == id; }));
  }
  // The result points into the record, so it is valid only until the next delivery or clear. The
  // tests use it at once.
  const Delivered* First(int id) const {
    for (const Delivered& e : DeliveredEvents()) {
      if (e.id == id) return &e;
    }
    return nullptr;
  }

  cPlayerProfile& Profile() { return *cPlayerProfileDB::GetInstance().GetCurrentProfile(); }

  testsupport::TempFolder folder;
  cGUIManager* gui = nullptr;
  cMainMenuCartridge menu;
};

TEST_F(PlayFlowTest, TheDifficultyBoxesAreARadioPairAndClosingForgetsTheChoice) {
  ASSERT_TRUE(gui->IsMenuShown(MENU_MAIN_SCREEN));
  Click(MENU_MAIN_SCREEN, 10);  // play
  Frames(2);
  ASSERT_TRUE(gui->IsMenuShown(MENU_DIFFICULTY));
  // Box 2 is preselected when no difficulty is stored, and the cover is still away: the fade waits
  // for the player's choice.
  EXPECT_TRUE(Checked(2));
  EXPECT_FALSE(Checked(3));
  EXPECT_FALSE(gui->IsMenuShown(MENU_SPLASH));

  Click(MENU_DIFFICULTY, 3);
  EXPECT_EQ(Count(EV_DIFFICULTY_2_CLICKED), 1);
  EXPECT_FALSE(Checked(2));
  EXPECT_TRUE(Checked(3));
  Click(MENU_DIFFICULTY, 3);  // the chosen box stays chosen
  EXPECT_FALSE(Checked(2));
  EXPECT_TRUE(Checked(3));

  // The frame's close button: no choice is kept, and the next play asks again.
  Post(EV_DIFFICULTY_CLOSED);
  Frames(3);
  // Zero means that no difficulty was chosen. Box 3 was checked when the dialog closed, so this
  // proves that a click on a box alone stores nothing.
  EXPECT_EQ(Profile().gameDifficulty, 0);
  EXPECT_FALSE(gui->IsMenuShown(MENU_DIFFICULTY));
  Click(MENU_MAIN_SCREEN, 10);
  Frames(2);
  ASSERT_TRUE(gui->IsMenuShown(MENU_DIFFICULTY));
  EXPECT_TRUE(Checked(2));  // preselected again

  Click(MENU_DIFFICULTY, 3);
  Click(MENU_DIFFICULTY, 4);  // play
  Frames(2);
  // Only the play button stores the choice: box 2 stands for difficulty 1 and box 3 for difficulty
  // 2.
  EXPECT_EQ(Profile().gameDifficulty, 2);
  EXPECT_TRUE(gui->IsMenuShown(MENU_SPLASH));
}

TEST_F(PlayFlowTest, TheGameIsEnteredAfterTheFadeAndLeftThroughTheFadeBackWithTheScenesUnloaded) {
  // With a difficulty already stored, play skips the dialog and starts the fade at once.
  Profile().gameDifficulty = 1;
  testsupport::LogCapture quiet;  // the scenes' pictures are missing here
  const double start = Now();
  Post(EV_PLAY);
  EXPECT_TRUE(gui->IsMenuShown(MENU_SPLASH));
  EXPECT_TRUE(gui->IsMenuShown(MENU_MAIN_SCREEN));
  // The post took one frame and this takes 18, together about 0.317 s, just short of the 0.35 s
  // fade. The six frames after the next check bring it to about 0.417 s, past its end.
  Seconds(0.3);
  EXPECT_EQ(Count(EV_GAME_FADE_DONE), 0);
  Seconds(0.1);
  ASSERT_NE(First(EV_GAME_FADE_DONE), nullptr);
  EXPECT_NEAR(First(EV_GAME_FADE_DONE)->at - start, 0.35, 0.05);
  EXPECT_TRUE(cCartridgeManager::GetInstance().Find(CART_ENTRY)->IsActive());
  EXPECT_FALSE(gui->IsMenuShown(MENU_MAIN_SCREEN));
  // The main menu's cartridge stays active under the game, since it has to handle the return event
  // below.
  EXPECT_TRUE(cCartridgeManager::GetInstance().Find(CART_MAIN_MENU)->IsActive());

  DeliveredEvents().clear();
  const double back = Now();
  Post(EV_RETURN_TO_MAIN_MENU);
  Frames(1);
  ASSERT_NE(First(cMainMenuCartridge::EV_BACK_IN_MAIN_MENU), nullptr);
  EXPECT_TRUE(gui->IsMenuShown(MENU_MAIN_SCREEN));
  EXPECT_TRUE(gui->IsMenuShown(MENU_SPLASH));  // fading out
  EXPECT_FALSE(cCartridgeManager::GetInstance().Find(CART_ENTRY)->IsActive());
  Seconds(0.45);
  ASSERT_NE(First(EV_MAIN_MENU_FADE_DONE), nullptr);
  // The fade back starts up to two frames after the post, hence the 2/60 added to its 0.35 s.
  EXPECT_NEAR(First(EV_MAIN_MENU_FADE_DONE)->at - back, 0.35 + 2.0 / 60.0, 0.05);
  EXPECT_FALSE(gui->IsMenuShown(MENU_SPLASH));
  EXPECT_FALSE(gui->IsMenuShown(MENU_DIFFICULTY));
  // The record was cleared before the return, so this counts the way back only: the scenes are
  // unloaded once, not again by a later step.
  EXPECT_EQ(Count(cMainMenuCartridge::EV_UNLOAD_SCENES), 1);
  EXPECT_GE(Count(EV_SAVE), 1);
}

TEST_F(PlayFlowTest, AFinishedGameOnlyShowsItsNoticeAndTheBonusButtonFollowsTheChapter) {
  Profile().chapterindex = 2;
  // A difficulty is stored so that the difficulty dialog cannot be what keeps the game from
  // starting; only the finished chapter can.
  Profile().gameDifficulty = 1;
  Click(MENU_MAIN_SCREEN, 10);
  Frames(2);
  EXPECT_TRUE(gui->IsMenuShown(MENU_GAME_DONE_NOTICE));
  EXPECT_FALSE(gui->IsMenuShown(MENU_SPLASH));
  // Half a second is longer than the 0.35 s fade, so a fade started by mistake would have reported
  // its end by now.
  Seconds(0.5);
  EXPECT_EQ(Count(EV_GAME_FADE_DONE), 0);
  EXPECT_EQ(Count(cMainMenuCartridge::EV_UNLOAD_SCENES), 0);
  Click(MENU_GAME_DONE_NOTICE, 1);
  EXPECT_FALSE(gui->IsMenuShown(MENU_GAME_DONE_NOTICE));

  // Bonus button: locked notice in the main story, the notice of a finished
  // game at the end, the game itself in the bonus chapter.
  Profile().chapterindex = 0;
  Post(EV_BONUS_CHAPTER_CLICKED);
  EXPECT_TRUE(gui->IsMenuShown(cDialogService::MENU_BONUS_NOTICE));
  Post(cDialogService::EV_CLOSE_BONUS_NOTICE);
  EXPECT_FALSE(gui->IsMenuShown(cDialogService::MENU_BONUS_NOTICE));
  Profile().chapterindex = 2;
  Post(EV_BONUS_CHAPTER_CLICKED);
  Frames(1);
  EXPECT_TRUE(gui->IsMenuShown(MENU_GAME_DONE_NOTICE));
  Post(EV_CLOSE_GAME_DONE_NOTICE);
  // The chapter is changed without refreshing the main screen: the button's handler reads the
  // profile at the moment of the click. The difficulty is still 1, so the cover comes without a
  // dialog.
  Profile().chapterindex = 1;
  Post(EV_BONUS_CHAPTER_CLICKED);
  EXPECT_TRUE(gui->IsMenuShown(MENU_SPLASH));
  EXPECT_FALSE(gui->IsMenuShown(cDialogService::MENU_BONUS_NOTICE));
}

TEST_F(PlayFlowTest, QuittingAsksFirstAndOnlyYesRequestsTheEnd) {
  Click(MENU_MAIN_SCREEN, 14);
  Frames(2);
  ASSERT_TRUE(gui->IsMenuShown(MENU_QUIT_CONFIRM));
  // Being shown is not enough: a dialog that took no input would let the clicks below miss its
  // buttons.
  EXPECT_TRUE(gui->MenuReceivesInput(MENU_QUIT_CONFIRM));
  Click(MENU_QUIT_CONFIRM, 1);  // no
  Frames(3);
  EXPECT_FALSE(gui->IsMenuShown(MENU_QUIT_CONFIRM));
  EXPECT_EQ(Count(EV_QUIT_REQUEST), 0);

  Click(MENU_MAIN_SCREEN, 14);
  Frames(2);
  Click(MENU_QUIT_CONFIRM, 0);  // yes
  EXPECT_EQ(Count(EV_QUIT_REQUEST), 1);
  EXPECT_EQ(Count(EV_QUIT_CONFIRMED), 0);  // run directly, never posted
}

TEST_F(PlayFlowTest, BonusLightsBlinkOnlyInTheBonusChapter) {
  // Collects the lights the player can really see. A light may count as visible and still be faded
  // out, so its effective alpha is tested too.
  auto lit = [this] {
    std::vector<int> ids;
    for (int id = 20; id < 28; ++id) {
      iGUIComponent* light = Component(MENU_MAIN_SCREEN, id);
      if (light->IsVisible() && light->GetEffectiveAlpha() > 0.0f) ids.push_back(id);
    }
    return ids;
  };
  EXPECT_FALSE(menu.AreBonusLightsOn());
  Seconds(2.0);
  EXPECT_TRUE(lit().empty());

  Profile().chapterindex = 1;
  // The lights follow the chapter only when the main screen is refreshed; changing the profile
  // alone does not start them.
  menu.RefreshMainScreen();
  DeliveredEvents().clear();
  EXPECT_TRUE(menu.AreBonusLightsOn());
  // The first blink comes at once.
  EXPECT_EQ(lit(), (std::vector<int>{20, 24, 25, 27}));
  // Sixteen frames, about 0.267 s, go just past the quarter second after which the lights change
  // over. The second group is exactly those of lights 20 to 27 that were dark in the first.
  Seconds(0.27);
  EXPECT_EQ(lit(), (std::vector<int>{21, 22, 23, 26}));
  // Five blinks, a quarter second apart, then the cross-fade and the rest.
  Seconds(1.0 + 0.6 + 0.1);
  // By now about 1.97 s have passed since the refresh, enough for the blinks and the cross-fade
  // but not for a second fade.
  EXPECT_GE(Count(EV_BONUS_LIGHTS_SETTLE), 1);
  EXPECT_EQ(Count(EV_BONUS_LIGHTS_FADE), 1);
}

TEST_F(PlayFlowTest, TheWelcomeLineShrinksItsFaceForLongNamesAndHidesThePlaceholder) {
  auto* welcome = Component(MENU_MAIN_SCREEN, 107492)->AsText();
  ASSERT_NE(welcome, nullptr);
  EXPECT_EQ(std::wstring(welcome->GetText()), L"Ann !");
  EXPECT_EQ(welcome->GetFont(), cFont::Find(FONT_TIMES_35_ITALIC));
  EXPECT_TRUE(welcome->IsVisible());

  Profile().SetPlayerName(L"Wwwwwwwwwwwwwwwwwwwwwwwwwwwwww");
  // The line is rebuilt by this event, so it has to follow each change of the name.
  Post(EV_UPDATE_WELCOME_TEXT);
  EXPECT_EQ(welcome->GetFont(), cFont::Find(FONT_TIMES_23_ITALIC));

  Profile().SetPlayerName(L"TW__");
  Post(EV_UPDATE_WELCOME_TEXT);
  EXPECT_FALSE(welcome->IsVisible());
}

// The pointer rests on a component: the window's cursor and the GUI's hover.
void PointAt(cGUIManager* gui, iGUIComponent* c) {
  // Moves the scripted cursor as well as the GUI's hover, so code that asks the window for the
  // pointer and code that is told of it agree. The position is read back before the hover because
  // the cursor holds whole pixels and the centre may lie between two.
  auto* windows = dynamic_cast<plat::cScriptedWindowSystem*>(&plat::GetWindowSystem());
  ASSERT_NE(windows, nullptr);
  ASSERT_NE(c, nullptr);
  Vec2 centre, pixel;
  c->GetCenter(&centre);
  WorldToWindowPixel(&centre, &pixel);
  windows->SetCursorClientPos(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  GetMouseWorldPos(&centre);
  gui->OnHover(centre.x, centre.y);
}

TEST_F(PlayFlowTest, AHoverSoundPlaysOnceOnEnteringAButtonAndQuickHoversOverlap) {
  REQUIRE_TOOL("sox");
  cSoundEngine& sound = cSoundEngine::GetInstance();
  PointAt(gui, Component(MENU_MAIN_SCREEN, 10));
  // Checked before any frame runs: the sound starts within the hover call itself, while the menu's
  // hovered button is read after an update.
  EXPECT_TRUE(sound.IsSoundPlaying(SND_MAIN_HOVER));
  Frames(1);
  EXPECT_EQ(menu.HoveredMainButton(), 10);

  // Resting on the button starts nothing (a second sound would take the
  // copy, the first one still playing).
  PointAt(gui, Component(MENU_MAIN_SCREEN, 10));
  Frames(1);
  EXPECT_FALSE(sound.IsSoundPlaying(SND_MAIN_HOVER_2));

  // Straight on to the next button while the first sound plays: its copy.
  PointAt(gui, Component(MENU_MAIN_SCREEN, 11));
  EXPECT_TRUE(sound.IsSoundPlaying(SND_MAIN_HOVER_2));
  Frames(1);
  EXPECT_EQ(menu.HoveredMainButton(), 11);

  // The bonus button has a sound of its own, so it can be heard whatever the two main hover sounds
  // are doing.
  PointAt(gui, Component(MENU_MAIN_SCREEN, 7));
  EXPECT_TRUE(sound.IsSoundPlaying(SND_BONUS_HOVER));
}

TEST_F(PlayFlowTest, TheCreditsRunBehindTheCoverAndTheMainScreenComesBackAfterThem) {
  testsupport::LogCapture quiet;  // the credits' texts and pictures are missing here
  cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
  Click(MENU_MAIN_SCREEN, 12);
  EXPECT_TRUE(gui->IsMenuShown(MENU_SPLASH));
  Seconds(0.3);
  // About 0.317 s after the click the fade still runs. The credits cartridge is not even added
  // until the cover is closed, so the lookup gives null rather than an inactive cartridge.
  EXPECT_EQ(cartridges.Find(CART_ENDING_TITRES2), nullptr);
  Seconds(0.1);
  EXPECT_EQ(Count(EV_CREDITS_FADE_DONE), 1);
  // The end of the fade is an event of its own, and one more frame is allowed for the cartridge to
  // be added and activated.
  Frames(1);
  ASSERT_NE(cartridges.Find(CART_ENDING_TITRES2), nullptr);
  EXPECT_TRUE(cartridges.Find(CART_ENDING_TITRES2)->IsActive());
  EXPECT_FALSE(gui->IsMenuShown(MENU_MAIN_SCREEN));

  Post(EV_CREDITS_FINISHED);
  Frames(1);
  EXPECT_EQ(cartridges.Find(CART_ENDING_TITRES2), nullptr);  // removed
  EXPECT_TRUE(gui->IsMenuShown(MENU_MAIN_SCREEN));
  Seconds(0.45);
  EXPECT_EQ(Count(EV_CREDITS_FADE_BACK_DONE), 1);
  EXPECT_FALSE(gui->IsMenuShown(MENU_SPLASH));
  EXPECT_EQ(Count(cMainMenuCartridge::EV_UNLOAD_SCENES), 1);

  // A second time works the same.
  Click(MENU_MAIN_SCREEN, 12);
  Seconds(0.5);
  // The first run removed the cartridge, so finding it here shows that it was added anew. The test
  // ends with the credits running and leaves their removal to TearDown.
  ASSERT_NE(cartridges.Find(CART_ENDING_TITRES2), nullptr);
  EXPECT_TRUE(cartridges.Find(CART_ENDING_TITRES2)->IsActive());
}

}  // namespace
