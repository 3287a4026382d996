// Moving around: a scene's arrival, the back zone at the bottom of the
// screen and close-ups over the modal shade.
#include <gtest/gtest.h>

#include "engine/core/FrameworkEvents.h"
#include "engine/gui/cHotlink.h"
#include "game/state/cIntPair.h"
#include "game/state/cSceneState.h"
#include "game/state/SceneEvents.h"
#include "game/ui/UINavigation.h"
#include "game/ui/UITopBarIds.h"  // EV_STOP_RADIO_LINE
#include "game/ui/UIPanelLayout.h"
#include "tests/game/ui/UIFlowFixture.h"

namespace {

using testsupport::LogCapture;

// Points of the screen, in world units (y up).
const Vec2 kStripLeft{-0.3f, -0.5f};   // inside both back-zone rectangles
const Vec2 kStripRight{0.3f, -0.5f};
const Vec2 kAboveStrip{0.0f, -0.3f};
const Vec2 kGuideButton{-0.56f, -0.46f};  // inside the hidden-object zone too

class UINavigationTest : public uitest::UIFlowFixture {
 protected:
  static constexpr int kBackGoto = 110070;  // a scene's go-to event
  static constexpr int kCloseup = 103500;   // a scene's close-up menu
  static constexpr int kOtherCloseup = 103501;
  static constexpr int kSceneMenu = 103400;  // the scene's own hotspots
  static constexpr int kSceneClick = 110999;

  void SetUp() override {
    UIFlowFixture::SetUp();
    ui.Activate();
    Posted().clear();
  }
  // The panel's alpha mask over the strip: opaque on the left half of the
  // screen, clear on the right.
  void AddPanelMask() {
    auto* mask = static_cast<cWindow*>(Component(MENU_UI_PANEL, uinav::kPanelMask));
    ASSERT_NE(mask, nullptr);
    halfOpaque.SetPixels(2, 1, {0xFF000000u, 0x00000000u});
    mask->SetTexture(&halfOpaque);
    mask->SetPosition(Vec2(-0.6f, -0.4f));
    mask->SetSize(Vec2(1.2f, 0.2f));
  }
  bool WentBack() const { return WasPosted(kBackGoto); }

  // A scene close-up: a visible picture in the middle, an invisible piece
  // and a fully transparent piece beside it.
  void MakeCloseup(int menuId) {
    gui->CreateMenu(menuId);
    Filled(&solid, 4, 4);
    gui->AddWindow(menuId)->Create(0, 1, &solid, Vec2(-0.2f, 0.2f), Vec2(0.4f, 0.4f));
    gui->AddWindow(menuId)->Create(0, 2, &solid, Vec2(0.3f, 0.2f), Vec2(0.2f, 0.2f))->SetVisible(false);
    gui->AddWindow(menuId)->Create(0, 3, &solid, Vec2(-0.5f, 0.2f), Vec2(0.2f, 0.2f))->SetAlpha(0.0f);
  }
  void Open(int menuId, int group = -1) {
    request = {menuId, group};
    Post(EV_OPEN_CLOSEUP, -1, &request);
  }
  bool ShadeArmed() { return Component(MENU_MODAL_SHADE, uinav::kModalShade)->IsEnabled(); }

  cTexture solid;
  cIntPair request;
};

TEST_F(UINavigationTest, TheBackZoneGoesBackBesideThePanelPictureAndItsButtonsOnly) {
  AddPanelMask();
  Post(EV_SCENE_BACK_TARGET, kBackGoto);
  EXPECT_EQ(view.GetPanelMode(), 0);
  EXPECT_EQ(uinav::BackTarget(), kBackGoto);
  struct Case {
    Vec2 at;
    bool goesBack;
  } cases[] = {
      {kStripLeft, false},   // on the panel picture
      {kStripRight, true},   // on the strip beside it
      {kAboveStrip, false},  // outside the zone
  };
  for (const Case& c : cases) {
    Posted().clear();
    Click(c.at);
    EXPECT_EQ(WentBack(), c.goesBack) << c.at.x << "," << c.at.y;
  }

  // A hidden-object scene: the panel picture is not tested, the zone is lower.
  Post(EV_HO_BACK_TARGET, kBackGoto);
  EXPECT_EQ(view.GetPanelMode(), 1);
  Posted().clear();
  Click(kStripLeft);
  EXPECT_TRUE(WentBack());
  Posted().clear();
  Click(Vec2(0.3f, -0.43f));  // inside the inventory-mode zone only
  EXPECT_FALSE(WentBack());
  // The guide button opens the guide and never counts as the back zone.
  Posted().clear();
  Click(kGuideButton);
  EXPECT_TRUE(WasPosted(EV_OPEN_STRATEGY_GUIDE));
  EXPECT_TRUE(WasPosted(EV_BACK_ZONE_CLICKED));
  EXPECT_FALSE(WentBack());
}

TEST_F(UINavigationTest, HoverShowsTheBackArrowOnlyWhereAClickWouldGoBack) {
  Hover(kStripRight);
  EXPECT_FALSE(WasPosted(EV_CURSOR_SOUTH));  // no back target yet
  Post(EV_SCENE_BACK_TARGET, kBackGoto);
  Hover(kStripRight);
  EXPECT_TRUE(WasPosted(EV_CURSOR_SOUTH));
  // A scene without a back exit (back target -1).
  Post(EV_SCENE_BACK_TARGET, -1);
  Posted().clear();
  Hover(kStripRight);
  Click(kStripRight);
  EXPECT_FALSE(WasPosted(EV_CURSOR_SOUTH));
  EXPECT_TRUE(WasPosted(EV_BACK_ZONE_CLICKED));
  EXPECT_FALSE(WentBack());
}

TEST_F(UINavigationTest, BlockRectanglesLastUntilTheNextInventoryModeSceneStart) {
  Post(EV_SCENE_BACK_TARGET, kBackGoto);
  Rect4f block{0.2f, -0.45f, 0.4f, -0.55f};
  Post(EV_BLOCK_BACK_ZONE, -1, &block);
  block.left = 5.0f;  // the interface keeps its own copy
  Click(kStripRight);
  EXPECT_FALSE(WentBack());
  Hover(kStripRight);
  EXPECT_FALSE(WasPosted(EV_CURSOR_SOUTH));

  Post(EV_HO_BACK_TARGET, kBackGoto);  // a hidden-object scene keeps the blocks
  Click(kStripRight);
  EXPECT_FALSE(WentBack());
  Post(EV_SCENE_BACK_TARGET, kBackGoto);  // a location scene clears them
  Click(kStripRight);
  EXPECT_TRUE(WentBack());

  Post(EV_BLOCK_BACK_ZONE, -1, &block);
  Post(EV_CLEAR_BACK_ZONE_BLOCKS);
  EXPECT_TRUE(view.GetBackZoneBlocks().empty());
  LogCapture log;
  Post(EV_BLOCK_BACK_ZONE);
  EXPECT_NE(log.Text().find("line:5356"), std::string::npos);
  EXPECT_TRUE(view.GetBackZoneBlocks().empty());
}

TEST_F(UINavigationTest, TheBackTargetIsSetClearedAndPostedByTheScenes) {
  Post(EV_SCENE_BACK_TARGET, kBackGoto);
  Post(EV_SET_BACK_TARGET, kBackGoto + 1);
  Posted().clear();
  Post(EV_GO_BACK);
  EXPECT_TRUE(WasPosted(kBackGoto + 1));
  EXPECT_FALSE(WentBack());
  Post(EV_CLEAR_BACK_TARGET);
  Posted().clear();
  Post(EV_GO_BACK);
  Click(kStripRight);
  EXPECT_TRUE(WasPosted(EV_BACK_ZONE_CLICKED));
  EXPECT_FALSE(WentBack());
  EXPECT_FALSE(WasPosted(kBackGoto + 1));
}

// While an item is held only the held-item channel posts input events: the
// back zone, whose channel is the back target, stays quiet.
TEST_F(UINavigationTest, TheBackZoneIsSilentWhileAnItemIsHeld) {
  Post(EV_SCENE_BACK_TARGET, kBackGoto);
  cGUIMenu::SetChannelFilter(cGUIMenu::CHAN_HELD_ITEM);
  Hover(kStripRight);
  Click(kStripRight);
  EXPECT_FALSE(WentBack());
  EXPECT_FALSE(WasPosted(EV_CURSOR_SOUTH));
}

TEST_F(UINavigationTest, AFirstVisitPutsTheLocationOnTheMapTimelineOnce) {
  for (int location : {5, 12, 5, 0}) Post(EV_SCENE_VISITED, location);
  EXPECT_EQ(Profile().map_discoveredScenesTimeline, (std::vector<int>{5, 12, 0}));
  EXPECT_TRUE(Profile().GetSceneState(12)->map_sceneDiscoveredFlag);
  for (int bad : {-1, 100}) {
    LogCapture log;
    Post(EV_SCENE_VISITED, bad);
    EXPECT_NE(log.Text().find("line:2935"), std::string::npos) << bad;
  }
  EXPECT_EQ(Profile().map_discoveredScenesTimeline.size(), 3u);
}

TEST_F(UINavigationTest, ACloseupOpensOverTheShadeUnderThePanelAndPutsTheBackTargetAside) {
  MakeCloseup(kCloseup);
  gui->CreateMenu(kSceneMenu);
  gui->AddHotlink(kSceneMenu)->Create(0, 1, Vec2(-1, 1), Vec2(2, 2))->SetClickEvent(kSceneClick);
  gui->ShowMenu(kSceneMenu);
  gui->BringMenuToFront(MENU_UI_PANEL);
  Post(EV_SCENE_BACK_TARGET, kBackGoto);

  Open(kCloseup);
  EXPECT_EQ(Shown(), (std::vector<int>{kSceneMenu, MENU_MODAL_SHADE, kCloseup, MENU_UI_PANEL}));
  EXPECT_TRUE(gui->PassesInputThrough(kCloseup));
  EXPECT_FALSE(gui->PassesInputThrough(MENU_MODAL_SHADE));
  EXPECT_EQ(view.GetOpenCloseup().first, kCloseup);
  EXPECT_EQ(view.GetSavedBackTarget(), kBackGoto);
  EXPECT_EQ(uinav::BackTarget(), -1);
  cWindow* shade = static_cast<cWindow*>(Component(MENU_MODAL_SHADE, uinav::kModalShade));
  EXPECT_NEAR(shade->GetEffectiveAlpha(), 0.85f, 1e-5f);

  // The click that opened it is delivered before the shade takes clicks.
  Posted().clear();
  Click(Vec2(0.0f, 0.5f));
  EXPECT_FALSE(WasPosted(EV_MODAL_SHADE_CLICKED));
  EXPECT_FALSE(WasPosted(kSceneClick));
  Pass();
  EXPECT_TRUE(ShadeArmed());

  // Clicks on the close-up's visible picture and on the panel outline keep it open.
  for (Vec2 at : {Vec2(0.0f, 0.0f), Vec2(-0.7f, -0.45f)}) {
    Posted().clear();
    Click(at);
    EXPECT_FALSE(WasPosted(EV_CLOSE_CLOSEUP)) << at.x;
  }
  // The back zone does nothing meanwhile.
  Click(kStripRight);
  EXPECT_FALSE(WentBack());

  // A click on an invisible or transparent piece is a click beside it.
  Click(Vec2(0.4f, 0.1f));
  EXPECT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
  EXPECT_TRUE(WasPosted(EV_CLOSEUP_CLOSED));
  EXPECT_EQ(Shown(), (std::vector<int>{kSceneMenu, MENU_UI_PANEL}));
  EXPECT_EQ(view.GetOpenCloseup().first, -1);
  EXPECT_FALSE(view.IsCloseupClosing());
  EXPECT_TRUE(gui->GetMenu(MENU_MODAL_SHADE)->IsEnabled());
  EXPECT_EQ(uinav::BackTarget(), kBackGoto);
  Posted().clear();
  Click(kStripRight);
  EXPECT_TRUE(WentBack());

  // Opened again, it starts from the saved shade: disarmed until the next pass.
  Open(kCloseup);
  EXPECT_FALSE(ShadeArmed());
  Posted().clear();
  Click(Vec2(-0.45f, 0.1f));
  Pass();
  Click(Vec2(-0.45f, 0.1f));
  EXPECT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
}

// A press on the close-up that is let go beside it (a piece dragged off
// its place) is no click beside it, even after frames of the button held
// there (each of which posts EV_MOUSE_LEFT_DOWN again); a press and release
// beside it is.
TEST_F(UINavigationTest, TheReleaseOfAPressOnTheCloseupDoesNotCloseIt) {
  MakeCloseup(kCloseup);
  Open(kCloseup);
  Pass();
  const Vec2 on(0.0f, 0.0f), beside(0.4f, 0.1f);
  for (const Vec2& pressed : {on, beside}) {
    Posted().clear();
    PointAt(pressed);
    Post(EV_MOUSE_LEFT_PRESSED);
    Post(EV_MOUSE_LEFT_DOWN);
    for (int frame = 0; frame < 3; ++frame) {
      PointAt(beside);
      Post(EV_MOUSE_LEFT_DOWN);
    }
    Click(beside);
    EXPECT_EQ(WasPosted(EV_CLOSE_CLOSEUP), pressed.x == beside.x) << pressed.x;
  }
}

TEST_F(UINavigationTest, AClickThatStopsTheRadioLineKeepsTheCloseupOpen) {
  MakeCloseup(kCloseup);
  Open(kCloseup);
  Pass();
  Post(EV_STOP_RADIO_LINE);
  Click(Vec2(0.0f, 0.5f));
  EXPECT_FALSE(WasPosted(EV_CLOSE_CLOSEUP));
  Pass();
  gui->ShowMenu(MENU_HELP, false, true);
  // Closing the close-up hides the help window too.
  Click(Vec2(0.0f, 0.5f));
  EXPECT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
  EXPECT_FALSE(gui->IsMenuShown(MENU_HELP));
}

TEST_F(UINavigationTest, ACloseupOfTheExcludedGroupDoesNotCountAsPartOfIt) {
  MakeCloseup(kCloseup);
  Component(kCloseup, 1)->SetGroup(7);
  Open(kCloseup, 7);
  Pass();
  Click(Vec2(0.0f, 0.0f));
  EXPECT_TRUE(WasPosted(EV_CLOSE_CLOSEUP));
}

TEST_F(UINavigationTest, OpeningAnotherCloseupClosesTheFirstAndOpensTheSecondShortlyAfter) {
  MakeCloseup(kCloseup);
  MakeCloseup(kOtherCloseup);
  Post(EV_SCENE_BACK_TARGET, kBackGoto);
  Open(kCloseup);
  Pass();
  Open(kOtherCloseup);
  EXPECT_FALSE(gui->IsMenuShown(kCloseup));
  EXPECT_FALSE(gui->IsMenuShown(kOtherCloseup));
  Pass(0.005);
  EXPECT_FALSE(gui->IsMenuShown(kOtherCloseup));
  Pass(0.01);
  EXPECT_EQ(Shown(), (std::vector<int>{MENU_MODAL_SHADE, kOtherCloseup, MENU_UI_PANEL}));
  EXPECT_EQ(view.GetSavedBackTarget(), kBackGoto);
  EXPECT_EQ(uinav::BackTarget(), -1);
  Post(EV_CLOSE_CLOSEUP);
  EXPECT_EQ(uinav::BackTarget(), kBackGoto);
  EXPECT_EQ(Shown(), (std::vector<int>{MENU_UI_PANEL}));
}

// A scene that hid its close-up before closing it still gets the shade
// taken away: nothing is left over the scene to swallow its clicks.
TEST_F(UINavigationTest, ACloseupTheSceneHidItselfStillClosesCompletely) {
  MakeCloseup(kCloseup);
  Open(kCloseup);
  gui->HideMenu(kCloseup);
  Post(EV_CLOSE_CLOSEUP);
  EXPECT_EQ(Shown(), (std::vector<int>{MENU_UI_PANEL}));
  EXPECT_EQ(view.GetOpenCloseup().first, -1);
  MakeCloseup(kOtherCloseup);
  Open(kOtherCloseup);
  EXPECT_TRUE(gui->IsMenuShown(kOtherCloseup));
}

TEST_F(UINavigationTest, CloseupRequestsWithoutDataOrMenuAreLoggedAndIgnored) {
  struct Case {
    cIntPair* data;
    const char* line;
  };
  cIntPair missing{kCloseup, -1};
  for (const Case& c : {Case{nullptr, "line:6049"}, Case{&missing, "line:6068"}}) {
    LogCapture log;
    Post(EV_OPEN_CLOSEUP, -1, c.data);
    EXPECT_NE(log.Text().find(c.line), std::string::npos) << c.line;
    EXPECT_EQ(view.GetOpenCloseup().first, -1);
    EXPECT_FALSE(gui->IsMenuShown(MENU_MODAL_SHADE));
  }
  // Closing with nothing open does nothing.
  Posted().clear();
  Post(EV_CLOSE_CLOSEUP);
  EXPECT_FALSE(WasPosted(EV_CLOSEUP_CLOSED));
}

TEST_F(UINavigationTest, ASceneStartForgetsTheOpenCloseupAndTheBackTargetPutAside) {
  MakeCloseup(kCloseup);
  Post(EV_SCENE_BACK_TARGET, kBackGoto);
  Open(kCloseup);
  gui->HideAllMenus();  // the scene change
  ui.Activate();
  EXPECT_EQ(view.GetOpenCloseup().first, -1);
  EXPECT_EQ(view.GetSavedBackTarget(), -1);
  MakeCloseup(kOtherCloseup);
  Open(kOtherCloseup);
  EXPECT_TRUE(gui->IsMenuShown(kOtherCloseup));
}

}  // namespace
