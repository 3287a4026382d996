// The in-game interface in play, through real clicks on the data kit: a new
// game in the first location, taking the tuner and the ball through the
// reward tip into the bar, a game closed while a tip is open, the opening
// radio line with its recording and the journal, a puzzle close-up
// whose skip opens only when its lock has run out, and the open map taking
// a click over the panel for itself, and the panel's buttons keeping
// their clicks from the room under them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utils.h"
#include "engine/core/cCartridgeManager.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cTextTable.h"
#include "engine/core/iFrameworkCartridge.h"
#include "engine/gui/cGUIManager.h"
#include "engine/gui/cGUIMenu.h"
#include "engine/gui/cHotlink.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cTexture.h"
#include "game/frontend/FrontendIds.h"
#include "game/state/CursorEvents.h"
#include "game/state/SceneEvents.h"
#include "game/scenes/floor2_opening/cScene0.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cIntPair.h"
#include "game/state/cInventoryObject.h"
#include "game/state/cJournalTable.h"
#include "game/state/cPlayerProfile.h"
#include "game/state/cPuzzleModeDesc.h"
#include "game/state/cRecordingTable.h"
#include "game/ui/UIIds.h"
#include "game/ui/UIInventoryBar.h"
#include "game/ui/UIGameMenu.h"
#include "game/ui/UIHintIds.h"
#include "game/ui/UIJournalIds.h"
#include "game/ui/UIMapIds.h"
#include "game/ui/UIPanelLayout.h"
#include "game/ui/UIRewardIds.h"
#include "game/ui/UISpeechIds.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"
#include "tests/support/TempFolder.h"
#include "tools/driver/cTestDriver.h"
#include "tests/scenario/ScenarioHelpers.h"

namespace {

using namespace scenario;


constexpr int kRoom = cScene0::MENU_SCENE_0;
constexpr int kTuner = 200;
constexpr int kBall = 401;
constexpr int kIntroLine = 10003;
std::wstring TextOf(int menuId, int id) {
  iGUIComponent* c = Component(menuId, id);
  cText* text = c != nullptr ? c->AsText() : nullptr;
  return text != nullptr && text->GetText() != nullptr ? text->GetText() : L"";
}
// The item a slot of the bar shows: the picture's file, empty when none.
std::wstring SlotPicture(int slot) {
  iGUIComponent* c = Component(MENU_UI_PANEL, uiinvbar::kSlotFirst + slot);
  cWindow* window = c != nullptr ? c->AsWindow() : nullptr;
  cTexture* texture = window != nullptr ? window->GetTexture() : nullptr;
  return texture != nullptr && texture->GetFileName() != nullptr ? texture->GetFileName() : L"";
}

#ifdef KIT_DATA_DIR
// The program on the data kit, with a user folder that outlives one run.
class InterfaceScenario : public ::testing::Test {
 protected:
  void SetUp() override { plat::SetDataRoot(plat::FromUtf8(KIT_DATA_DIR)); }
  void TearDown() override { plat::SetDataRoot(L""); }

  cTestDriver::cOptions Options() const {
    cTestDriver::cOptions options;
    options.userDataHome = home.Path();
    options.mixSound = true;  // the radio's voices end
    return options;
  }
  static bool MainMenuReady(cTestDriver& driver) {
    return driver.IsCartridgeActive(CART_MAIN_MENU) && !driver.HasCartridge(CART_IR) && Shown(MENU_MAIN_SCREEN);
  }
  // A new player in the first location, the opening video seen; the play
  // button and the difficulty dialog lead in (normal difficulty), and the
  // room's opening runs until the ball lies on the floor.
  void EnterFirstLocation(cTestDriver& driver) {
    ASSERT_EQ(driver.Start(), cApplication::kGoOn);
    ASSERT_TRUE(driver.RunUntil([&] { return MainMenuReady(driver); }, 40 * kSecond));
    ASSERT_TRUE(driver.CreateProfile(L"Ann"));
    cPlayerProfile& profile = *driver.CurrentProfile();
    profile.lastChapter = 0;
    profile.lastScene = 0;
    profile.lastSceneEvent = EV_GOTO_SCENE_0;
    SetBit(&profile.GetSceneState(0)->bits, kIntroSeenBit, true);
    ASSERT_TRUE(driver.ClickComponent(MENU_MAIN_SCREEN, 10));
    ASSERT_TRUE(driver.RunUntil([] { return Shown(MENU_DIFFICULTY); }, 10));
    driver.RunTicks(2);
    ASSERT_TRUE(driver.ClickComponent(MENU_DIFFICULTY, 3));
    driver.RunTicks(2);
    ASSERT_TRUE(driver.ClickComponent(MENU_DIFFICULTY, 4));
    ASSERT_TRUE(driver.RunUntil([&] { return driver.IsCartridgeActive(cScene0::CART_SCENE_0); }, 5 * kSecond));
    ASSERT_TRUE(driver.RunUntil(
        [] {
          iGUIComponent* ball = Component(kRoom, kBall);
          return ball != nullptr && ball->IsEnabled() && ball->IsVisible();
        },
        10 * kSecond));
  }
  // Clicks a scene's object and closes the tip that shows it; true when the
  // object then lies in the bar with nothing left in flight.
  ::testing::AssertionResult TakeThroughTheTip(cTestDriver& driver, int itemId) {
    if (!driver.ClickComponent(kRoom, itemId)) return ::testing::AssertionFailure() << "no object " << itemId;
    if (!driver.RunUntil([] { return Shown(MENU_REWARD_TIP); }, 10))
      return ::testing::AssertionFailure() << "no tip for " << itemId;
    iGUIComponent* picture = Component(MENU_REWARD_TIP, itemId);
    if (picture == nullptr || !picture->IsVisible()) return ::testing::AssertionFailure() << "no picture";
    if (driver.CurrentProfile()->waitingInvItem != itemId) return ::testing::AssertionFailure() << "not waiting";
    driver.RunTicks(2);
    if (!driver.ClickComponent(MENU_REWARD_TIP, CMP_REWARD_CLOSE)) return ::testing::AssertionFailure() << "no close";
    if (!driver.RunUntil([] { return !Shown(MENU_REWARD_TIP); }, 10))
      return ::testing::AssertionFailure() << "the tip stays";
    if (!driver.RunUntil([] { return !Shown(MENU_FLAG_ITEM_EFFECT); }, 3 * kSecond))
      return ::testing::AssertionFailure() << "still in flight";
    driver.RunTicks(kSecond);  // the input comes back
    if (!driver.CurrentProfile()->IsInInventoryBar(itemId))
      return ::testing::AssertionFailure() << itemId << " not in the bar";
    return ::testing::AssertionSuccess();
  }

  testsupport::TempFolder home;
};

TEST_F(InterfaceScenario, TheTunerAndTheBallGoThroughTheTipAndFlyIntoTheBar) {
  cTestDriver driver(Options());
  EnterFirstLocation(driver);
  ASSERT_TRUE(TakeThroughTheTip(driver, kTuner));
  EXPECT_FALSE(Component(kRoom, kTuner)->IsVisible());
  ASSERT_TRUE(TakeThroughTheTip(driver, kBall));
  cPlayerProfile& profile = *driver.CurrentProfile();
  EXPECT_EQ(profile.waitingInvItem, -1);
  ASSERT_EQ(profile.barItems.size(), 2u);
  EXPECT_EQ(profile.barItems[0]->GetId(), kTuner);
  EXPECT_EQ(profile.barItems[1]->GetId(), kBall);
  EXPECT_EQ(SlotPicture(0), profile.barItems[0]->GetIconPath());
  EXPECT_EQ(SlotPicture(1), profile.barItems[1]->GetIconPath());
  // Taken in a location, the objects never lead out of it.
  EXPECT_TRUE(driver.IsCartridgeActive(cScene0::CART_SCENE_0));
  // The kit holds every picture the interface asks for, and nothing failed on the way.
  EXPECT_FALSE(driver.LogContains("Interface picture not loaded"));
  EXPECT_FALSE(driver.LogContains("Error in file: cUICartridge"));
  EXPECT_EQ(driver.Close(), 0);
}

TEST_F(InterfaceScenario, AGameClosedWhileATipIsOpenGivesTheItemOnTheNextStart) {
  {
    cTestDriver driver(Options());
    EnterFirstLocation(driver);
    ASSERT_TRUE(driver.ClickComponent(kRoom, kTuner));
    ASSERT_TRUE(driver.RunUntil([] { return Shown(MENU_REWARD_TIP); }, 10));
    EXPECT_FALSE(driver.CurrentProfile()->IsInInventoryBar(kTuner));
    EXPECT_EQ(driver.Close(), 0);
  }
  cTestDriver driver(Options());
  ASSERT_EQ(driver.Start(), cApplication::kGoOn);
  ASSERT_TRUE(driver.RunUntil([&] { return MainMenuReady(driver); }, 40 * kSecond));
  cPlayerProfile& profile = *driver.CurrentProfile();
  EXPECT_EQ(profile.playerName, std::wstring(L"Ann"));
  ASSERT_EQ(profile.heldItems.size(), 1u);
  EXPECT_EQ(profile.heldItems[0]->GetId(), kTuner);
  EXPECT_EQ(profile.waitingInvItem, -1);
  // Back in the game, the bar shows it.
  ASSERT_TRUE(driver.ClickComponent(MENU_MAIN_SCREEN, 10));
  ASSERT_TRUE(driver.RunUntil([&] { return driver.IsCartridgeActive(cScene0::CART_SCENE_0); }, 5 * kSecond));
  driver.RunTicks(kSecond);
  EXPECT_TRUE(profile.IsInInventoryBar(kTuner));
  EXPECT_EQ(SlotPicture(0), profile.heldItems[0]->GetIconPath());
  EXPECT_EQ(driver.Close(), 0);
}

// The ball's landing starts the opening line: its text on the bar, its
// voice to the end, then the journal holds the room's entry and the
// recordings tab the line.
TEST_F(InterfaceScenario, TheOpeningLineShowsEndsAndIsInTheJournalWithTheRoomsEntry) {
  cTestDriver driver(Options());
  EnterFirstLocation(driver);
  ASSERT_TRUE(driver.RunUntil([] { return Shown(MENU_SPEECH_BAR); }, kSecond));
  const cRecordingEntry* line = cRecordingTable::GetInstance().FindByIndex(kIntroLine);
  ASSERT_NE(line, nullptr);
  const wchar_t* text = cTextTable::FindInAll(line->fullTextID.c_str());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(TextOf(MENU_SPEECH_BAR, CMP_SPEECH_TEXT), text);
  ASSERT_TRUE(driver.RunUntil([] { return !Shown(MENU_SPEECH_BAR); }, 10 * kSecond));
  EXPECT_EQ(driver.CountEvents(EV_RADIO_LINE_ENDED), 2);
  cPlayerProfile& profile = *driver.CurrentProfile();
  ASSERT_EQ(profile.GetRecordingCount(), 1);
  EXPECT_EQ(profile.discoveredRecordings[0], kIntroLine);
  EXPECT_TRUE(profile.HasJournalEntry(0));

  driver.RunTicks(4 * kSecond);  // the entry's arrival
  ASSERT_TRUE(driver.ClickComponent(MENU_UI_PANEL, CMP_JOURNAL_BUTTON));
  ASSERT_TRUE(driver.RunUntil([] { return Shown(MENU_JOURNAL); }, 10));
  EXPECT_EQ(profile.unreadJournalEntryFlag, 0);
  EXPECT_EQ(TextOf(MENU_JOURNAL, CMP_JOURNAL_LEFT_PICTURE + JOURNAL_PAGE_TEXT),
            cTextTable::FindInAll(cJournalTable::GetInstance().FindByIndex(0)->text0id.c_str()));
  driver.RunTicks(2);
  ASSERT_TRUE(driver.ClickComponent(MENU_JOURNAL, CMP_JOURNAL_RECORDINGS_TAB));
  driver.RunTicks(2);
  EXPECT_EQ(profile.currentJournalPagePair, -1);
  EXPECT_EQ(TextOf(MENU_JOURNAL, CMP_RECORDINGS_ROW_FIRST),
            L" 1. " + std::wstring(cTextTable::FindInAll(line->titleID.c_str())));
  EXPECT_EQ(driver.Close(), 0);
}

// A close-up of a test room that asks for puzzle mode with a lock of five
// seconds, solves itself when told to skip, and then closes.
class cPuzzleCloseup : public iFrameworkCartridge {
 public:
  static constexpr int kId = 199901;
  static constexpr int kMenu = 199902;
  static constexpr int kRecord = 90;
  static constexpr float kLock = 5.0f;

  void Load() override {
    cGUIManager* gui = cGUIManager::GetInstance();
    gui->CreateMenu(kMenu);
    Vec2 centre;
    VirtualToWorld(&centre, 512, 320);
    cWindow* board = gui->AddWindow(kMenu);
    board->Create(0, 1, GetNullTexture(), Vec2(0, 0), PixelsToWorldSize(400, 300));
    board->SetCenter(centre);
  }
  void Activate() override {
    cIntPair closeup;
    closeup.first = kMenu;
    closeup.second = -1;
    cEventManager::GetInstance().PostEvent(EV_OPEN_CLOSEUP, &closeup, -1);
    cPuzzleModeDesc puzzle;
    puzzle.skipRecord = kRecord;
    puzzle.skipLockTime = kLock;
    puzzle.helpText = L"Set the board right.";
    cEventManager::GetInstance().PostEvent(EV_PUZZLE_MODE, &puzzle, -1);
  }
  void Deactivate() override {}
  void Update() override {}
  void OnEvent(int id, void*, int) override {
    if (id != EV_SKIP_PUZZLE) return;
    ++skips;
    cEventManager& events = cEventManager::GetInstance();
    events.PostEvent(EV_PUZZLE_SOLVED, nullptr, -1);
    events.PostEvent(EV_CLOSE_CLOSEUP, nullptr, -1);
    events.PostEvent(EV_HINT_MODE, nullptr, -1);
  }
  void Unload() override { cGUIManager::GetInstance()->DeleteMenu(kMenu); }

  int skips = 0;
};

TEST_F(InterfaceScenario, APuzzleCanBeSkippedOnlyOnceItsLockHasRunOutAndThroughTheConfirmation) {
  cTestDriver driver(Options());
  EnterFirstLocation(driver);
  cPuzzleCloseup closeup;
  cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
  cartridges.Add(&closeup, cPuzzleCloseup::kId);
  cartridges.Activate(cPuzzleCloseup::kId);
  driver.RunTicks(2);
  cPlayerProfile& profile = *driver.CurrentProfile();
  // Its first opening sets the lock, which counts from there.
  EXPECT_NEAR(profile.skipLockTime[cPuzzleCloseup::kRecord], cPuzzleCloseup::kLock, 0.1f);
  ASSERT_TRUE(Shown(MENU_HELP));
  iGUIComponent* skip = Component(MENU_UI_PANEL, CMP_SKIP_BUTTON);
  ASSERT_TRUE(skip->IsVisible());

  // Refused while the lock runs (twice its time at normal difficulty).
  driver.RunTicks(5 * kSecond);
  ASSERT_TRUE(driver.ClickComponent(MENU_UI_PANEL, CMP_SKIP_BUTTON));
  driver.RunTicks(2);
  EXPECT_FALSE(Shown(MENU_SKIP_CONFIRM));

  ASSERT_TRUE(driver.RunUntil([&] { return skip->IsEnabled(); }, 6 * kSecond));
  ASSERT_TRUE(driver.ClickComponent(MENU_UI_PANEL, CMP_SKIP_BUTTON));
  ASSERT_TRUE(driver.RunUntil([] { return Shown(MENU_SKIP_CONFIRM); }, 10));
  driver.RunTicks(2);
  ASSERT_TRUE(driver.ClickComponent(MENU_SKIP_CONFIRM, CMP_SKIP_CONFIRM_YES));
  ASSERT_TRUE(driver.RunUntil([&] { return closeup.skips == 1; }, 10));
  driver.RunTicks(kSecond);
  EXPECT_FLOAT_EQ(profile.skipLockTime[cPuzzleCloseup::kRecord], 1000000.0f);
  EXPECT_FALSE(Shown(MENU_SKIP_CONFIRM));
  EXPECT_FALSE(skip->IsVisible());  // the room is back in hint mode
  EXPECT_TRUE(Component(MENU_UI_PANEL, 30)->IsVisible());
  cartridges.Remove(cPuzzleCloseup::kId);
  EXPECT_EQ(driver.Close(), 0);
}

// The open map covers the panel: a click on the Menu button's place closes the
// map and opens nothing under it.
TEST_F(InterfaceScenario, AClickOverTheOpenMapNeverReachesThePanelUnderIt) {
  cTestDriver driver(Options());
  EnterFirstLocation(driver);
  driver.RunTicks(kSecond);
  ASSERT_TRUE(driver.ClickComponent(MENU_UI_PANEL, CMP_MAP_BUTTON));
  ASSERT_TRUE(driver.RunUntil([] { return Shown(MENU_MAP); }, 10));
  driver.RunTicks(kSecond);
  driver.ClearEvents();
  ASSERT_TRUE(driver.ClickComponent(MENU_UI_PANEL, uigamemenu::kMenuButton));
  driver.RunTicks(kSecond);
  EXPECT_FALSE(Shown(MENU_MAP));
  for (int id : driver.Events()) EXPECT_NE(id, EV_MENU_BUTTON_CLICKED);
  EXPECT_EQ(driver.Close(), 0);
}
// The panel's buttons take their clicks where they are drawn: with the item
// band up, every pixel of a button's picture on the screen lies in its hit
// area, and its hit area is drawn (a pixel or so of rounding at the rim aside).
TEST_F(InterfaceScenario, ThePanelsButtonsTakeTheirClicksWhereTheyAreDrawn) {
  cTestDriver driver(Options());
  EnterFirstLocation(driver);
  driver.MoveTo(512, 760);  // over the band, which comes up
  driver.RunTicks(kSecond);
  const struct {
    int id;
    const char* what;
  } buttons[] = {{CMP_JOURNAL_BUTTON, "journal"}, {CMP_MAP_BUTTON, "map"}, {1005, "guide"},
                 {30, "hint"},                    {uigamemenu::kMenuButton, "menu"}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.what);
    iGUIComponent* button = Component(MENU_UI_PANEL, b.id);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsVisible());
    const Vec2 topLeft = *button->GetPosition(), size = *button->GetSize();
    int drawn = 0, drawnMissed = 0, hitBlank = 0;
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x) {
        const Vec2 pixel(float(x) + 0.5f, float(y) + 0.5f);
        Vec2 p;
        WindowPixelToWorld(&pixel, &p);
        const bool inBox = p.x >= topLeft.x && p.x <= topLeft.x + size.x && p.y <= topLeft.y && p.y >= topLeft.y - size.y;
        const bool shows = inBox && button->HitTestPixel(p.x, p.y);
        const bool hits = button->HitTest(p.x, p.y);
        drawn += shows;
        drawnMissed += shows && !hits;
        hitBlank += hits && !shows;
      }
    ASSERT_GT(drawn, 1000);
    EXPECT_LE(drawnMissed, drawn / 50) << "of " << drawn << " pixels drawn";
    EXPECT_LE(hitBlank, drawn / 50) << "of " << drawn << " pixels drawn";
  }
  EXPECT_EQ(driver.Close(), 0);
}
// An item picked up with a quick click (press and release in one frame)
// and then a click on the Menu button: the panel's buttons take no click
// while an item is held, so that click refuses the item, with words; the
// next one opens the menu. No click is spent without an answer.
TEST_F(InterfaceScenario, AClickOnTheMenuButtonWithAnItemHeldRefusesItAndTheNextOpensTheMenu) {
  cTestDriver driver(Options());
  EnterFirstLocation(driver);
  ASSERT_TRUE(TakeThroughTheTip(driver, kTuner));
  driver.MoveTo(512, 760);  // the band comes up
  driver.RunTicks(kSecond);
  ASSERT_TRUE(driver.ClickComponent(MENU_UI_PANEL, uiinvbar::kSlotFirst));
  driver.RunTicks(2);
  ASSERT_NE(driver.CurrentProfile()->GetSelectedInvObject(), nullptr);
  driver.ClearEvents();
  ASSERT_TRUE(driver.ClickComponent(MENU_UI_PANEL, uigamemenu::kMenuButton));
  driver.RunTicks(2 * kSecond);  // the wiggle and the flight back
  EXPECT_EQ(driver.CountEvents(EV_HELD_ITEM_REJECTED), 1);
  EXPECT_FALSE(Shown(MENU_OPTIONS));
  EXPECT_EQ(driver.CurrentProfile()->GetSelectedInvObject(), nullptr);
  EXPECT_TRUE(driver.CurrentProfile()->IsInInventoryBar(kTuner));
  ASSERT_TRUE(driver.ClickComponent(MENU_UI_PANEL, uigamemenu::kMenuButton));
  driver.RunTicks(2);
  EXPECT_TRUE(Shown(MENU_OPTIONS));
  EXPECT_EQ(driver.Close(), 0);
}

// A room of a test whose one hot spot lies under the whole panel and takes
// items, as a room's place under a panel button would: it counts the clicks
// that reach it.
class cRoomUnderThePanel : public iFrameworkCartridge {
 public:
  static constexpr int kId = 199911;
  static constexpr int kMenu = 199912;
  static constexpr int kClicked = 199913;

  void Load() override {
    cGUIManager* gui = cGUIManager::GetInstance();
    gui->CreateMenu(kMenu);
    gui->AddHotlink(kMenu)->Create(0, 1, Vec2(-2, 2), Vec2(4, 4));
    gui->GetLastComponent()->SetClickEvent(kClicked)->SetInputChannel(cGUIMenu::CHAN_HELD_ITEM);
  }
  void Activate() override { cGUIManager::GetInstance()->ShowMenuBelow(kMenu, MENU_UI_PANEL, false, false); }
  void Deactivate() override {}
  void Update() override {}
  void OnEvent(int id, void*, int) override { clicks += id == kClicked; }
  void Unload() override { cGUIManager::GetInstance()->DeleteMenu(kMenu); }

  int clicks = 0;
};

// Every button of the panel, the bar's slots (with an item and empty) and
// its arrows (shown, though nothing can scroll) take their own clicks: the
// room's place under them never hears of one, though the panel passes the
// clicks beside them on to the room. What the button opens is closed again
// before the next one.
TEST_F(InterfaceScenario, AClickThatAPanelButtonTakesNeverReachesTheRoomUnderIt) {
  cTestDriver driver(Options());
  EnterFirstLocation(driver);
  ASSERT_TRUE(TakeThroughTheTip(driver, kTuner));
  cRoomUnderThePanel room;
  cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
  cartridges.Add(&room, cRoomUnderThePanel::kId);
  cartridges.Activate(cRoomUnderThePanel::kId);
  driver.RunTicks(2);
  const struct {
    int id;
    const char* what;
    int opens;                // the menu it opens, -1: none
    int closeMenu, closeId;   // what closes it again (a click anywhere closes the map)
  } buttons[] = {
      {CMP_MAP_BUTTON, "map", MENU_MAP, MENU_UI_PANEL, uigamemenu::kMenuButton},
      {CMP_JOURNAL_BUTTON, "journal", MENU_JOURNAL, MENU_JOURNAL, CMP_JOURNAL_CLOSE},
      {uipanel::kGuideButton, "guide", MENU_STRATEGY_GUIDE, MENU_STRATEGY_GUIDE, 3},
      {uigamemenu::kMenuButton, "menu", MENU_OPTIONS, MENU_OPTIONS, 67},
      {CMP_HINT_BUTTON, "hint", -1, -1, -1},
      {uiinvbar::kSlotFirst, "slot with the tuner", -1, -1, -1},
      {uiinvbar::kSlotFirst + 3, "empty slot", -1, -1, -1},
      {uiinvbar::kScrollLeft, "left arrow", -1, -1, -1},
      {uiinvbar::kScrollRight, "right arrow", -1, -1, -1},
  };
  cPlayerProfile& profile = *driver.CurrentProfile();
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.what);
    driver.MoveTo(512, 760);  // the band comes up
    driver.RunTicks(kSecond);
    room.clicks = 0;
    ASSERT_TRUE(driver.ClickComponent(MENU_UI_PANEL, b.id));
    driver.RunTicks(2);
    EXPECT_EQ(room.clicks, 0);
    if (b.id == uiinvbar::kSlotFirst) {
      EXPECT_NE(profile.GetSelectedInvObject(), nullptr);
    }
    if (b.opens >= 0) {
      ASSERT_TRUE(driver.RunUntil([&] { return Shown(b.opens); }, kSecond));
      driver.RunTicks(kSecond);
      ASSERT_TRUE(driver.ClickComponent(b.closeMenu, b.closeId));
      ASSERT_TRUE(driver.RunUntil([&] { return !Shown(b.opens); }, 2 * kSecond));
    }
    if (profile.GetSelectedInvObject() != nullptr) {  // the tuner picked up: back to its slot
      driver.PressRight();
      driver.ReleaseRight();
      ASSERT_TRUE(driver.RunUntil([&] { return profile.IsInInventoryBar(kTuner); }, 2 * kSecond));
    }
    driver.RunTicks(3 * kSecond);  // a hint's ring goes
  }
  // Beside the buttons, the room still takes its clicks.
  room.clicks = 0;
  driver.Click(512, 300);
  driver.RunTicks(2);
  EXPECT_EQ(room.clicks, 1);
  cartridges.Remove(cRoomUnderThePanel::kId);
  EXPECT_EQ(driver.Close(), 0);
}

#endif  // KIT_DATA_DIR

}  // namespace
