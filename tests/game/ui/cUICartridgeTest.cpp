// The interface cartridge's frame: the menus Load builds, what Activate
// resets and replays, the per-frame update and the events it answers.
#include "game/ui/cUICartridge.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/cCartridgeManager.h"
#include "engine/core/cTextTable.h"
#include "engine/gui/cWindow.h"
#include "game/state/cInventoryObject.h"
#include "tests/game/ui/UITestFixture.h"

namespace {

using testsupport::LogCapture;
using uitest::UIFixture;

// Drives the interface cartridge through its life: LoadUI builds the menus, Activate resets them
// and replays the profile's saved states, Update runs the per-frame work and OnEvent answers
// single events. Results are read back from the shown-menu order, the posted events, the log and
// the current profile. The event manager, profile store and settings are singletons, so a test
// puts them into the state it needs before it acts. Menus that Load does not build, such as the
// flags and a scene's own menu, have to be made with MakeMenu before they can be shown.
class UICartridgeTest : public UIFixture {
 protected:
  // A menu with plain windows of the given ids (a scene's, or one the main menu builds).
  cGUIMenu* MakeMenu(int menuId, std::initializer_list<int> ids) {
    // An empty id list gives a menu without components, which is enough for the flag menus: being
    // shown or not is all they tell.
    gui->CreateMenu(menuId);
    for (int id : ids) gui->AddWindow(menuId)->Create(0, id, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
    return gui->GetMenu(menuId);
  }
  // The path is relative to the fixture's folder, and its directories are made first because the
  // write needs them to exist. The text is written as UTF-16LE behind a byte order mark, one
  // key=value record per line. Call this before LoadUI, which reads the tables.
  void WriteText(const std::string& path, const std::wstring& records) {
    std::filesystem::create_directories(std::filesystem::path(folder.File(path)).parent_path());
    testsupport::WriteFileBytes(folder.File(path), testsupport::Utf16Le(L"\xFEFF" + records));
  }
};

TEST_F(UICartridgeTest, LoadCreatesTheEighteenMenusInOrderAndShowsNone) {
  const std::vector<int> expected = {
      MENU_MODAL_SHADE, MENU_HELP,       MENU_UI_PANEL,   MENU_SKIP_CONFIRM, MENU_HINT_WINDOW,     MENU_FOUND_EFFECTS,
      MENU_ITEM_EFFECT, MENU_REWARD_TIP, MENU_SPEECH_BAR, MENU_TOP_BAR,      MENU_TRANSITION,      MENU_MAP,
      MENU_MAP_PAGE_4,  MENU_MAP_PAGE_3, MENU_MAP_PAGE_2, MENU_MAP_PAGE_1,   MENU_JOURNAL_PICTURE, MENU_JOURNAL,
  };
  // Compared as a whole vector, so an added, missing or swapped menu fails here. A change to the
  // creation order has to be made in the expected list too.
  const auto order = cUICartridge::MenuOrder();
  EXPECT_EQ(std::vector<int>(order.begin(), order.end()), expected);
  {
    LogCapture log;
    LoadUI();
  }
  for (int id : expected) EXPECT_NE(gui->GetMenu(id), nullptr) << id;
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(ui.GetPanelModePicture(0), FindTexture(L"data/ui/mode0_idle.png"));
  EXPECT_EQ(ui.GetPanelModePicture(1), FindTexture(L"data/ui/mode1_idle.png"));
  ui.Unload();  // the menus stay with the GUI manager
  EXPECT_NE(gui->GetMenu(MENU_UI_PANEL), nullptr);
}

// How the main menu holds it: added under its id (Load runs), activated at
// every scene start, updated and given the broadcasts only while active.
TEST_F(UICartridgeTest, AddedUnderItsIdItLoadsAndWhileActiveGetsTheFramesAndBroadcasts) {
  // Needed before Add, since Add itself runs Load here and LoadUI is not called.
  PreloadPanelPictures();
  cCartridgeManager& cartridges = cCartridgeManager::GetInstance();
  {
    LogCapture quiet;  // no text tables here
    cartridges.Add(&ui, CART_UI);
  }
  EXPECT_EQ(ui.GetId(), CART_UI);
  EXPECT_NE(gui->GetMenu(MENU_UI_PANEL), nullptr);
  EXPECT_TRUE(Shown().empty());
  // Two probes show whether the cartridge is reached: Update would hide this flag menu, and the
  // broadcast would set a tutorial bit. Before activation both stay as they were.
  MakeMenu(MENU_FLAG_HO_FIND, {});
  gui->ShowMenu(MENU_FLAG_HO_FIND);
  cartridges.Update();
  cartridges.BroadcastEvent(EV_SKIP_ALL_TUTORIALS, nullptr, -1);
  EXPECT_TRUE(gui->IsMenuShown(MENU_FLAG_HO_FIND));
  EXPECT_EQ(Profile().tutbits, 0);

  // From here the same two calls take effect: the flag goes down and tutbits turns from 0 to 1.
  cartridges.Activate(CART_UI);
  EXPECT_TRUE(gui->IsMenuShown(MENU_UI_PANEL));
  cartridges.Update();
  cartridges.BroadcastEvent(EV_SKIP_ALL_TUTORIALS, nullptr, -1);
  EXPECT_FALSE(gui->IsMenuShown(MENU_FLAG_HO_FIND));
  EXPECT_EQ(Profile().tutbits, 1);
  // The manager is a singleton that was given the address of the fixture's ui, so the entry must
  // go before the fixture does.
  cartridges.Remove(CART_UI);
  EXPECT_EQ(cartridges.Find(CART_UI), nullptr);
}

TEST_F(UICartridgeTest, MainStoryTextsWinOverBonusChapterTextsOfTheSameKey) {
  // page1 and rec1 are in both the main and the bonus files, with different texts, and must come
  // back with the main one. page2 and rechint0 are in the bonus files alone and must still be
  // found. The caret in the file comes back as a line break.
  WriteText("data/journal/text.txt", L"page1=Main^story\n");
  WriteText("data/ce/journal/text.txt", L"page1=Bonus\npage2=Only bonus\n");
  WriteText("data/recordings/text.txt", L"rec1=Main tape\n");
  WriteText("data/ce/recordings/text.txt", L"rec1=Bonus tape\nrechint0=Hint\n");
  LoadUI();
  EXPECT_STREQ(view.GetJournalTexts().Get(L"page1"), L"Main\nstory");
  EXPECT_STREQ(view.GetJournalTexts().Get(L"page2"), L"Only bonus");
  EXPECT_STREQ(view.GetRecordingTexts().Get(L"rec1"), L"Main tape");
  EXPECT_STREQ(view.GetRecordingTexts().Get(L"rechint0"), L"Hint");
}

TEST_F(UICartridgeTest, ActivateShowsThePanelPassingInputThroughAndIsSafeToRepeat) {
  LoadUI();
  MakeMenu(MENU_FLAG_ITEM_EFFECT, {});
  MakeMenu(MENU_FLAG_FOUND_EFFECT, {});
  // Both flags are up before Activate, so a shown list holding just the panel proves that it
  // lowered them.
  gui->ShowMenu(MENU_FLAG_ITEM_EFFECT);
  gui->ShowMenu(MENU_FLAG_FOUND_EFFECT);
  cEventManager& events = cEventManager::GetInstance();
  // Posted with a delay of 2 s, so they are still waiting in the queue when Activate runs.
  for (int id : {EV_CLOSE_SPEECH_BAR, EV_SPEECH_BAR_STEP_5, EV_HINT_EFFECT_FADE}) events.PostEvent(id, nullptr, -1, 2.0f);
  ui.Activate();
  EXPECT_EQ(Shown(), std::vector<int>{MENU_UI_PANEL});
  EXPECT_TRUE(gui->PassesInputThrough(MENU_UI_PANEL));
  EXPECT_FALSE(gui->HasAlwaysInput(MENU_UI_PANEL));
  EXPECT_TRUE(WasPosted(EV_REFRESH_INVENTORY_BAR));
  // The last scene's radio-line and hint-effect steps never arrive.
  Posted().clear();
  // 3 s is past the 2 s delay: a step left in the queue would be delivered by the next Update.
  Advance(3.0);
  events.Update();
  for (int id : {EV_CLOSE_SPEECH_BAR, EV_SPEECH_BAR_STEP_5, EV_HINT_EFFECT_FADE}) EXPECT_FALSE(WasPosted(id)) << id;
  ui.Activate();
  EXPECT_EQ(Shown(), std::vector<int>{MENU_UI_PANEL});
  EXPECT_EQ(view.GetPanelLock(), -1);
  EXPECT_EQ(view.GetSavedBackTarget(), -1);
  EXPECT_EQ(view.GetTopBarState(), 0);
  EXPECT_EQ(view.GetOpenCloseup().first, -1);
  EXPECT_FALSE(view.IsCloseupClosing());
}

TEST_F(UICartridgeTest, ActivateReplaysTheProfilesSavedComponentStates) {
  LoadUI();
  cGUIMenu* scene = MakeMenu(103100, {1, 2, 3});
  cPlayerProfile& profile = Profile();
  // The values after the two ids are visible, enabled and alpha. Component 2 gets no record and
  // must stay as it was built.
  profile.SetObjectState(103100, 1, false, false, 0.25f);
  profile.SetObjectState(103999, 1, false, false, 0.0f);  // a scene that is not loaded
  profile.SetObjectState(103100, 77, false, false, 0.0f);  // a component its scene lacks
  profile.SetObjectState(103100, 3, true, false, 0.5f);   // still applied after the bad one
  // Hidden by hand first, so that being visible afterwards can come only from the replayed record.
  scene->GetComponent(3)->SetVisible(false);
  LogCapture log;
  ui.Activate();
  iGUIComponent* first = scene->GetComponent(1);
  EXPECT_FALSE(first->IsVisible());
  EXPECT_FALSE(first->IsEnabled());
  EXPECT_FLOAT_EQ(first->GetAlpha(), 0.25f);
  EXPECT_TRUE(scene->GetComponent(2)->IsVisible());
  EXPECT_TRUE(scene->GetComponent(3)->IsVisible());
  EXPECT_FALSE(scene->GetComponent(3)->IsEnabled());
  EXPECT_FLOAT_EQ(scene->GetComponent(3)->GetAlpha(), 0.5f);
  // One error: the missing component, reported by the interface. Its record
  // goes, so that the next entry is quiet and the next save leaves it out;
  // the record of the scene not loaded stays for its scene.
  const std::string text = log.Text();
  // The line is followed by the frame's events, as the interface's errors are.
  const size_t at = text.find("--->Error in file: cUICartridge, on line:1901\r\nLast frame event log:");
  EXPECT_NE(at, std::string::npos) << text;
  // Searching on from just behind the first hit finds a second error, if there is one. The bad
  // record must cost one error line, however many good ones surround it.
  EXPECT_EQ(text.find("--->Error", at + 1), std::string::npos) << text;
  // The first and the last occurrence are the same position only when the event dump was written
  // once.
  EXPECT_EQ(text.find("Last frame event log"), text.rfind("Last frame event log")) << "dumped once: " << text;
  EXPECT_NE(text.find("Saved states of missing components dropped=1"), std::string::npos) << text;
  EXPECT_NE(text.find("The first: component=77"), std::string::npos) << text;
  // Four records went in. Those of components 1 and 3 and of the scene not loaded remain; the one
  // for 77 is dropped.
  ASSERT_EQ(profile.objectState.size(), 3u);
  for (const cObjectState& state : profile.objectState) EXPECT_NE(state.componentId, 77);
  LogCapture again;
  ui.Activate();
  EXPECT_FALSE(again.HasErrors()) << again.Text();
  EXPECT_FALSE(scene->GetComponent(1)->IsVisible());
}

TEST_F(UICartridgeTest, ActivateWithoutSavedStatesOrProfileChangesNoComponent) {
  LoadUI();
  cGUIMenu* scene = MakeMenu(103100, {1});
  scene->GetComponent(1)->SetAlpha(0.4f);
  ui.Activate();
  EXPECT_FLOAT_EQ(scene->GetComponent(1)->GetAlpha(), 0.4f);
  // With no profile left there is nothing to replay. Activate must take that as normal: no error,
  // and the panel is still shown.
  cPlayerProfileDB::GetInstance().Clear();
  LogCapture log;
  ui.Activate();
  EXPECT_FALSE(log.HasErrors());
  EXPECT_EQ(Shown(), std::vector<int>{MENU_UI_PANEL});
}

TEST_F(UICartridgeTest, AnItemStillHeldAtASceneStartGoesBackToTheBar) {
  LoadUI();
  // The bar's slots as the inventory feature makes them, one holding the
  // held-item channel.
  for (int slot = 10; slot <= 17; ++slot) {
    // Eight slots, of which just 12 carries the held-item channel; the check below expects -1 in
    // all of them.
    cWindow* w = gui->AddWindow(MENU_UI_PANEL)->Create(0, slot, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
    w->SetInputChannel(slot == 12 ? cGUIMenu::CHAN_HELD_ITEM : -1);
  }
  MakeMenu(MENU_FLAG_ITEM_EFFECT, {});
  gui->ShowMenu(MENU_FLAG_ITEM_EFFECT);
  cInventoryObject key, lamp;
  cPlayerProfile& profile = Profile();
  // The backups hold both items in their order, while the current lists lack the key, as they do
  // while it is being held. Activate has to bring the key back in its old place, before the lamp.
  profile.heldItemsBackup = {&key, &lamp};
  profile.barItemsBackup = {&key, &lamp};
  profile.heldItems = {&lamp};
  profile.barItems = {&lamp};
  profile.selectedInvObject = &key;
  cUICartridge::sHeldObject = &key;
  cGUIMenu::SetChannelFilter(cGUIMenu::CHAN_HELD_ITEM);

  ui.Activate();
  EXPECT_EQ(cUICartridge::sHeldObject, nullptr);
  EXPECT_EQ(cGUIMenu::GetChannelFilter(), -1);
  EXPECT_EQ(profile.selectedInvObject, nullptr);
  EXPECT_EQ(profile.heldItems, (std::vector<cInventoryObject*>{&key, &lamp}));
  for (int slot = 10; slot <= 17; ++slot) EXPECT_EQ(Component(MENU_UI_PANEL, slot)->GetInputChannel(), -1) << slot;
  EXPECT_FALSE(gui->IsMenuShown(MENU_FLAG_ITEM_EFFECT));
  EXPECT_TRUE(WasPosted(EV_HIDE_HELD_ITEM_COPY));
  EXPECT_TRUE(WasPosted(EV_RESTORE_CURSOR_OPACITY));

  // Nothing held: nothing of the hold is touched.
  Posted().clear();
  // The hold was cleared by the first Activate, so sHeldObject is null now. A selected object
  // alone does not count as held and must survive the scene start.
  profile.selectedInvObject = &lamp;
  ui.Activate();
  EXPECT_EQ(profile.selectedInvObject, &lamp);
  EXPECT_FALSE(WasPosted(EV_RESTORE_CURSOR_OPACITY));
}

TEST_F(UICartridgeTest, DeactivateLeavesHintModeAndChangesNoMenu) {
  LoadUI();
  ui.Activate();
  ui.Deactivate();
  EXPECT_FALSE(view.IsHintModeOn());
  EXPECT_EQ(Shown(), std::vector<int>{MENU_UI_PANEL});
}

// ---- per-frame update ----

class UIUpdateTest : public UICartridgeTest {
 protected:
  // The base SetUp runs first because LoadUI and MakeMenu need what it prepares. LoadUI already
  // makes the speech bar; the other menus that the update cases show are made here. The casts give
  // the braced list a single element type.
  void SetUp() override {
    UICartridgeTest::SetUp();
    LoadUI();
    for (int id : {int(MENU_OPTIONS), int(MENU_FILM_GRAIN), int(MENU_WIN_WARNING), int(MENU_RESTART_NOTICE),
                   int(MENU_FLAG_HO_FIND), kCover})
      MakeMenu(id, {});
  }
  static constexpr int kCover = 103100;  // a scene's menu shown over the options
};

TEST_F(UIUpdateTest, TheHiddenObjectFindFlagLastsUntilTheNextUpdate) {
  gui->ShowMenu(MENU_FLAG_HO_FIND);
  ui.Update();
  EXPECT_FALSE(gui->IsMenuShown(MENU_FLAG_HO_FIND));
  ui.Update();  // also when it is not shown
  EXPECT_FALSE(gui->IsMenuShown(MENU_FLAG_HO_FIND));
}

TEST_F(UIUpdateTest, OptionsComeBackOnTopUnlessANoticeCoversThem) {
  struct Case {
    int cover;
    bool coverPassesInput;
    bool speechBarBelow;
    bool optionsOnTop;
  };
  const Case cases[] = {
      {kCover, false, false, true},                // a scene's menu: options come back
      {MENU_WIN_WARNING, false, false, false},     // the notices stay above
      {MENU_RESTART_NOTICE, false, false, false},
      {MENU_SPEECH_BAR, true, false, true},        // the speech bar never covers them
      {kCover, true, false, false},                // options still take input: left in place
  };
  for (const Case& c : cases) {
    // Clears the order left by the case before, so that each one starts with the options directly
    // under its cover.
    gui->HideAllMenus();
    gui->ShowMenu(MENU_OPTIONS);
    // The last argument lets input through the cover. The two kCover cases differ in it alone:
    // blocked options come to the front, reachable ones stay where they are. The speech bar lets
    // input through as well, yet the options still rise above it.
    gui->ShowMenu(c.cover, false, c.coverPassesInput);
    ui.Update();
    EXPECT_EQ(Shown().back() == MENU_OPTIONS, c.optionsOnTop) << c.cover;
  }
}

TEST_F(UIUpdateTest, FilmGrainGoesOnTopAfterTheOptionsOnlyWithItsOptionOn) {
  gui->ShowMenu(MENU_FILM_GRAIN);
  gui->ShowMenu(MENU_OPTIONS);
  gui->ShowMenu(kCover);
  ui.Update();  // option off: the grain keeps its place
  // The order runs from bottom to top. It was grain, options, cover; only the options moved.
  EXPECT_EQ(Shown(), (std::vector<int>{MENU_FILM_GRAIN, kCover, MENU_OPTIONS}));
  cGameSettings::GetInstance().filmgrain = true;
  // Puts the cover over the options again, giving grain, options, cover. The update then lifts the
  // options and after them the grain; the other way round the options would end above the grain.
  gui->BringMenuToFront(kCover);
  ui.Update();  // the options come forward first, the grain over them
  EXPECT_EQ(Shown(), (std::vector<int>{kCover, MENU_OPTIONS, MENU_FILM_GRAIN}));
}

// ---- events ----

TEST_F(UICartridgeTest, HoverHighlightStaysLitWhileHoveredAndGoesOutTwoFramesAfter) {
  LoadUI();
  cGUIMenu* journal = gui->GetMenu(MENU_JOURNAL);
  gui->AddWindow(MENU_JOURNAL)->Create(0, 600, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
  // The highlight is the component whose id is one above the hovered picture's, here 601 for 600.
  // It starts transparent, so alpha 1 means lit.
  gui->AddWindow(MENU_JOURNAL)->Create(0, 601, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f))->SetAlpha(0.0f);
  iGUIComponent* picture = journal->GetComponent(600);
  iGUIComponent* highlight = journal->GetComponent(601);
  cEventManager& events = cEventManager::GetInstance();

  // Without a delay the event is handled inside PostEvent, so the highlight is lit before any
  // Update.
  events.PostEvent(EV_HOVER_HIGHLIGHT, picture, -1);
  EXPECT_FLOAT_EQ(highlight->GetAlpha(), 1.0f);
  EXPECT_TRUE(WasPosted(EV_CURSOR_ZOOM));
  for (int frame = 0; frame < 5; ++frame) {  // hovered every frame
    events.Update();
    events.ClearFrameLog();
    // Each new hover has to put off the switch-off started by the earlier ones; otherwise the
    // highlight would flicker under a resting pointer.
    events.PostEvent(EV_HOVER_HIGHLIGHT, picture, -1);
    EXPECT_FLOAT_EQ(highlight->GetAlpha(), 1.0f) << frame;
  }
  // No hover follows the last one in the loop: the first pass still finds the highlight lit, the
  // second puts it out.
  events.Update();
  EXPECT_FLOAT_EQ(highlight->GetAlpha(), 1.0f);
  events.Update();
  EXPECT_FLOAT_EQ(highlight->GetAlpha(), 0.0f);
}

TEST_F(UICartridgeTest, EventsWithoutTheirComponentOrProfileAreLoggedAndDoNothing) {
  LoadUI();
  gui->AddWindow(MENU_JOURNAL)->Create(0, 700, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
  struct Case {
    int id;
    void* data;
  };
  const Case cases[] = {
      {EV_HOVER_HIGHLIGHT, nullptr},
      {EV_HOVER_HIGHLIGHT, Component(MENU_JOURNAL, 55)},  // the recorder's last button: no 56 to light
      {EV_HOVER_HIGHLIGHT_OFF, nullptr},
  };
  for (const Case& c : cases) {
    LogCapture log;
    Posted().clear();
    // Called directly instead of through the event manager, so the posted list holds just what the
    // handler itself posts. A hover that succeeds posts the cursor zoom, so its absence shows that
    // the handler stopped early.
    ui.OnEvent(c.id, c.data, -1);
    EXPECT_NE(log.Text().find("cUICartridge"), std::string::npos) << c.id;
    EXPECT_FALSE(WasPosted(EV_CURSOR_ZOOM));
  }
  cPlayerProfileDB::GetInstance().Clear();
  LogCapture log;
  ui.OnEvent(EV_SKIP_ALL_TUTORIALS, nullptr, -1);
  EXPECT_TRUE(log.HasErrors());
}

TEST_F(UICartridgeTest, SkipAllTutorialsSetsTheFirstTutorialBitAndClearsTheSecond) {
  LoadUI();
  // Bit 8 belongs to neither change and must survive: 2 | 8 = 10 becomes 1 | 8 = 9.
  Profile().tutbits = 2 | 8;
  ui.OnEvent(EV_SKIP_ALL_TUTORIALS, nullptr, -1);
  EXPECT_EQ(Profile().tutbits, 1 | 8);
}

TEST_F(UICartridgeTest, ScenesUnloadedEmptiesTheHiddenObjectList) {
  LoadUI();
  ui.OnEvent(EV_SCENES_UNLOADED, nullptr, -1);
  // The cartridge does not empty the list itself in this check; it passes the request on as
  // another event.
  EXPECT_TRUE(WasPosted(EV_RESET_HO_PANEL));
}

TEST_F(UICartridgeTest, EventsOfNoHandlerDoNothing) {
  LoadUI();
  ui.Activate();
  const std::vector<int> shown = Shown();
  // A value that the tutorial skip would turn into 1, so a wrongly matched id would show in the
  // last check.
  Profile().tutbits = 2;
  for (int id : {108360, 108363, 108364, 108365, 108368, 108369, 107532, 108199, 109098}) {
    LogCapture log;
    Posted().clear();
    // Null data and an arbitrary desc: an id that fell into some handler would probably post or
    // log something. The direct call keeps the id itself out of the posted list.
    ui.OnEvent(id, nullptr, 7);
    EXPECT_TRUE(Posted().empty()) << id;
    EXPECT_FALSE(log.HasErrors()) << id;
  }
  EXPECT_EQ(Shown(), shown);
  EXPECT_EQ(Profile().tutbits, 2);
}

}  // namespace
